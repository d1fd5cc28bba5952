/*
 * Owns the SDL window, its OpenGL context and, if nobody had started it, SDL's video subsystem.
 * Open acquires them in that dependency order, video first, and on failure hands back whatever it
 * had through Close, which the destructor calls too. The swap, size and full-screen calls use the
 * window without checking it, so they need a successful Open first.
 */
#include "frontend/sdl/gl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace ember::gl {

GlWindow::~GlWindow() { Close(); }

bool GlWindow::Open(const WindowOptions& o, std::string* error) {
    // The message is built before Close runs, because further SDL calls may replace the text
    // SDL_GetError returns.
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        Close();
        return false;
    };
    // Video that was already running belongs to someone else; ownsVideo_ keeps Close from shutting
    // it down.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
        ownsVideo_ = true;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        o.openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.openGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               o.width, o.height, flags);
    if (!window_) return fail("window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail(o.openGlEs ? "OpenGL ES 3.0 context" : "OpenGL 3.3 core context");
    // epoxy gives the version as major * 10 + minor, so 3.3 is 33. SDL reports no error in this
    // case, hence the separate message.
    if (epoxy_gl_version() < (o.openGlEs ? 30 : 33)) {
        if (error) *error = o.openGlEs ? "OpenGL ES 3.0 is not available" : "OpenGL 3.3 is not available";
        Close();
        return false;
    }
    fullscreen_ = o.fullscreen;
    // Vsync where the driver allows it; frame pacing covers the rest.
    vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // The interval is set to 0 explicitly, since the driver's default may be to wait.
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    return true;
}

void GlWindow::Close() {
    // Released in reverse order of creation. Each member is reset, so a second Close, or one after
    // a half-finished Open, does no harm.
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

void GlWindow::Swap() {
    // Where the swap is no swap (SDL's offscreen driver draws into a pbuffer), nothing else hands
    // the frame to the driver's rasteriser, and its commands would pile up frame after frame
    // (on llvmpipe 1.6 MB each at the menu).
    glFlush();
    SDL_GL_SwapWindow(window_);
}

void GlWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GlWindow::DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
void GlWindow::WindowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

std::string GlWindow::RendererName() const {
    // glGetString returns null when it fails, and a std::string must not be built from null.
    const GLubyte* r = glGetString(GL_RENDERER);
    const GLubyte* v = glGetString(GL_VERSION);
    return std::string(r ? reinterpret_cast<const char*>(r) : "?") + " / " +
           (v ? reinterpret_cast<const char*>(v) : "?");
}

}  // namespace ember::gl
