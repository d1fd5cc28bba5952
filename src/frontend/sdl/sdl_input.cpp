#include "frontend/sdl/sdl_input.h"

#include <algorithm>

#include <SDL.h>

#include "frontend/sdl/gl_window.h"

namespace ember::gl {

Vec2 SdlInput::ToScreen(GlWindow& window, float x, float y) const {
    int ww, wh, dw, dh;
    window.WindowSize(ww, wh);
    window.DrawableSize(dw, dh);
    float sx = ww > 0 ? static_cast<float>(dw) / ww : 1, sy = wh > 0 ? static_cast<float>(dh) / wh : 1;
    return {x * sx, static_cast<float>(dh) - y * sy};
}

int SdlInput::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
        if (!used) return id;
    }
}

void SdlInput::Poll(GlWindow& window, InputState& input) {
    // Fingers that ended last frame are gone; the others are stationary until they move.
    std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::Ended; });
    for (Finger& f : fingers_) f.phase = TouchPhase::Stationary;
    int dw, dh;
    window.DrawableSize(dw, dh);
    SDL_Event e;
    input.ctrlHeld = (SDL_GetModState() & KMOD_CTRL) != 0;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE) input.escapePressed = true;
                input.ctrlHeld = (e.key.keysym.mod & KMOD_CTRL) != 0;
                if (e.key.keysym.sym == SDLK_BACKSPACE) input.keysPressed.push_back(Key::Backspace);
                if (e.key.keysym.sym == SDLK_z) input.keysPressed.push_back(Key::Z);
                if (e.key.keysym.sym == SDLK_y) input.keysPressed.push_back(Key::Y);
                if (e.key.keysym.sym == SDLK_F11) window.ToggleFullscreen();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                input.mouseHeld = true;
                input.mousePressed = true;
                input.mousePosition = ToScreen(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                input.mouseHeld = false;
                input.mouseReleased = true;
                input.mousePosition = ToScreen(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.mousePosition = ToScreen(window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_FINGERDOWN: {
                Vec2 p{e.tfinger.x * dw, (1 - e.tfinger.y) * dh};
                fingers_.push_back({static_cast<int64_t>(e.tfinger.fingerId), FreeFingerId(), p, TouchPhase::Began});
                break;
            }
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
                    return f.sdlId == static_cast<int64_t>(e.tfinger.fingerId) && f.phase != TouchPhase::Ended;
                });
                if (it == fingers_.end()) break;
                it->position = {e.tfinger.x * dw, (1 - e.tfinger.y) * dh};
                if (e.type == SDL_FINGERUP) {
                    it->phase = TouchPhase::Ended;
                } else if (it->phase != TouchPhase::Began) {
                    it->phase = TouchPhase::Moved;
                }
                break;
            }
            default:
                break;
        }
    }
    input.touches.clear();
    for (const Finger& f : fingers_) input.touches.push_back({f.id, f.position, f.phase});
}

}  // namespace ember::gl
