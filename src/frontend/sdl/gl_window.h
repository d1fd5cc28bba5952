// The game's window: SDL2 with an OpenGL 3.3 core context through libepoxy. Works in a real
// window, under Xvfb, and without any X server (SDL_VIDEODRIVER=offscreen). Resizable and aware
// of high-DPI displays: sizes in window points and drawable pixels are told apart.
#pragma once

#include <string>

struct SDL_Window;

namespace ember::gl {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
    std::string title = "Emberpath";
    bool openGlEs = false;  // an OpenGL ES 3.0 context instead of 3.3 core (checks the shaders)
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // False (with `error`) when no window or no GL 3.3 context can be had.
    bool Open(const WindowOptions& options, std::string* error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    void Swap();
    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }
    // Size of the picture in pixels (larger than the window size on high-DPI displays).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    bool VsyncActive() const { return vsync_; }
    SDL_Window* Handle() const { return window_; }
    std::string RendererName() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool ownsVideo_ = false;
};

}  // namespace ember::gl
