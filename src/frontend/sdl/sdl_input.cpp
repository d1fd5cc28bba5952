/*
 * Turns the pending SDL events into one frame of input state. Poll first settles the fingers left
 * over from the previous call, then drains the queue, and last copies the finger list out as the
 * frame's touches. Mouse and key events go straight into the caller's state, while fingers live in
 * fingers_ because a touch spans many frames. Mouse coordinates arrive in window points and go
 * through ToScreen; finger coordinates arrive as fractions of the window and are scaled by the
 * drawable size directly.
 */
#include "frontend/sdl/sdl_input.h"

#include <algorithm>

#include <SDL.h>

#include "frontend/sdl/gl_window.h"

namespace ember::gl {

// Scales by drawable pixels per window point, then flips y. With an 800x600 window and a 1600x1200
// drawable, the point (100, 100) becomes (200, 1000). A window with a zero side falls back to a
// scale of 1 instead of dividing by zero.
Vec2 SdlInput::ToScreen(GlWindow& window, float x, float y) const {
    int ww, wh, dw, dh;
    window.WindowSize(ww, wh);
    window.DrawableSize(dw, dh);
    float sx = ww > 0 ? static_cast<float>(dw) / ww : 1, sy = wh > 0 ? static_cast<float>(dh) / wh : 1;
    return {x * sx, static_cast<float>(dh) - y * sy};
}

// Returns the smallest id that no listed finger holds: with ids 0 and 2 in the list it gives 1. A
// finger that has ended but is still listed keeps its id until the next Poll drops it.
int SdlInput::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
        if (!used) return id;
    }
}

namespace {
// The keys of keyboard play; both Shift keys and both Enter keys count.
bool GameKey(SDL_Keycode code, Key& out) {
    switch (code) {
        case SDLK_LEFT: out = Key::Left; return true;
        case SDLK_RIGHT: out = Key::Right; return true;
        case SDLK_UP: out = Key::Up; return true;
        case SDLK_DOWN: out = Key::Down; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out = Key::Enter; return true;
        case SDLK_SPACE: out = Key::Space; return true;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: out = Key::Shift; return true;
        case SDLK_r: out = Key::R; return true;
        case SDLK_TAB: out = Key::Tab; return true;
        case SDLK_BACKSPACE: out = Key::Backspace; return true;
        case SDLK_z: out = Key::Z; return true;
        case SDLK_y: out = Key::Y; return true;
        case SDLK_LCTRL:
        case SDLK_RCTRL: out = Key::Ctrl; return true;
        default: return false;
    }
}
}  // namespace

void SdlInput::Poll(GlWindow& window, InputState& input) {
    // Fingers that ended last frame are gone; the others are stationary until they move.
    std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::Ended; });
    // This has to run before the event loop, which then overrides the phase of the fingers that
    // move or lift in this frame.
    for (Finger& f : fingers_) f.phase = TouchPhase::Stationary;
    int dw, dh;
    window.DrawableSize(dw, dh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYDOWN: {
                // A held key sends repeated key-down events; skipping them leaves one press per
                // physical press.
                if (e.key.repeat) break;
                input.anyKeyPressed = true;
                if (e.key.keysym.sym == SDLK_ESCAPE) input.escapePressed = true;
                if (e.key.keysym.sym == SDLK_F11) window.ToggleFullscreen();
                Key k;
                // k is set only when GameKey returns true, so it must not be read outside this
                // condition.
                if (GameKey(e.key.keysym.sym, k)) input.PressKey(k);
                break;
            }
            case SDL_KEYUP: {
                Key k;
                if (GameKey(e.key.keysym.sym, k)) input.ReleaseKey(k);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a finger as a mouse with this id. Dropping those events
                // keeps one finger from acting as both a touch and a mouse press.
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
                // FreeFingerId runs before the new entry is added, so it sees only the earlier
                // fingers. Adding at the back keeps the list in the order of touching down.
                fingers_.push_back({static_cast<int64_t>(e.tfinger.fingerId), FreeFingerId(), p, TouchPhase::Began});
                break;
            }
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
                    // An ended finger stays listed until the next Poll, so a new touch with the
                    // same SDL id must not be matched to the old entry.
                    return f.sdlId == static_cast<int64_t>(e.tfinger.fingerId) && f.phase != TouchPhase::Ended;
                });
                if (it == fingers_.end()) break;
                it->position = {e.tfinger.x * dw, (1 - e.tfinger.y) * dh};
                if (e.type == SDL_FINGERUP) {
                    it->phase = TouchPhase::Ended;
                } else if (it->phase != TouchPhase::Began) {
                    // A finger that began in this same Poll stays Began even if it has already
                    // moved; only its position is updated, so the game does not miss the start.
                    it->phase = TouchPhase::Moved;
                }
                break;
            }
            default:
                break;
        }
    }
    // Rebuilt from scratch each time. An ended finger is still in the list here, so it is reported
    // once before the next Poll erases it.
    input.touches.clear();
    for (const Finger& f : fingers_) input.touches.push_back({f.id, f.position, f.phase});
}

}  // namespace ember::gl
