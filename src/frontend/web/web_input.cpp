/*
 * Gathers browser events as they arrive and hands them to the game once a frame. The callbacks set
 * by Install only change stored state: mouse flags, the escape flag, queued keys and the finger
 * list, with positions kept in CSS pixels from the top. Poll converts and copies that state, then
 * clears the edges and moves each finger's phase on, so a second call within a frame would lose
 * events.
 */
#include "frontend/web/web_input.h"

#include <algorithm>
#include <cstring>

#include <emscripten/html5.h>

namespace ember::web {
namespace {

// A cancelled touch lands in the default case, so it ends like a lifted one and no finger stays
// down.
WebInput::Phase PhaseOf(int eventType) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            return WebInput::Phase::Down;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            return WebInput::Phase::Move;
        default:
            return WebInput::Phase::Up;
    }
}

EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* self) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that did not change; passing those on would mark a resting
        // finger as moved or lift it along with another.
        if (!t.isChanged) continue;
        static_cast<WebInput*>(self)->OnTouch(t.identifier, t.targetX, t.targetY, PhaseOf(type));
    }
    return EM_TRUE;  // no scrolling, zooming or made-up mouse events
}

EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* self) {
    static_cast<WebInput*>(self)->OnMouse(e->button, e->targetX, e->targetY, PhaseOf(type));
    return EM_TRUE;
}

// The page's key names for the keys the game plays with.
bool GameKey(const char* name, Key& out) {
    struct Named {
        const char* name;
        Key key;
    };
    // The page reports the typed character, so Shift or Caps Lock turns z into Z. Listing both
    // forms lets either reach the same key.
    static const Named keys[] = {
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down}, {"Enter", Key::Enter},      {" ", Key::Space},
        {"Shift", Key::Shift},    {"r", Key::R},              {"R", Key::R},
        {"Tab", Key::Tab},        {"Backspace", Key::Backspace}, {"z", Key::Z},
        {"Z", Key::Z},            {"y", Key::Y},              {"Y", Key::Y},
        {"Control", Key::Ctrl}};
    for (const Named& k : keys)
        if (std::strcmp(name, k.name) == 0) {
            out = k.key;
            return true;
        }
    return false;
}

EM_BOOL KeyChange(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down && e->repeat) return EM_TRUE;
    if (std::strcmp(e->key, "Escape") == 0) {
        if (down) input.OnEscape();
        return EM_TRUE;
    }
    Key k;
    // Returning false leaves keys the game does not use to the browser.
    if (!GameKey(e->key, k)) return EM_FALSE;
    input.OnKey(k, down);
    return EM_TRUE;  // Tab, Space and Backspace stay with the game, not the page
}

}  // namespace

// The callbacks keep this pointer as their user data, so the object must stay at the same address
// for as long as they are installed.
void WebInput::Install() {
    const char* canvas = "#canvas";
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, Touch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, Touch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, Touch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, Touch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, Mouse);
    // Moves and releases outside the canvas still belong to a drag that began on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, Mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, Mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, KeyChange);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, KeyChange);
}

// Gives the smallest id not in the list, so ids stay small as fingers come and go: with 0 and 2
// listed, the next is 1.
int WebInput::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
        if (!used) return id;
    }
}

void WebInput::OnTouch(int64_t pageId, double x, double y, Phase phase) {
    touched_ = true;
    if (phase == Phase::Down) {
        fingers_.push_back({pageId, FreeFingerId(), x, y, TouchPhase::Began});
        return;
    }
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
        // The browser may reuse an identifier after a lift, so an ended entry that Poll has not
        // yet dropped must not match.
        return f.pageId == pageId && f.phase != TouchPhase::Ended;
    });
    if (it == fingers_.end()) return;
    it->cssX = x;
    it->cssY = y;
    if (phase == Phase::Up && it->phase == TouchPhase::Began) {
        it->liftsNextFrame = true;  // a quick tap: the game sees it begin, then end
    } else if (phase == Phase::Up) {
        it->phase = TouchPhase::Ended;
    } else if (it->phase != TouchPhase::Began) {
        it->phase = TouchPhase::Moved;
    }
}

void WebInput::OnMouse(int button, double x, double y, Phase phase) {
    // The button field says nothing useful on a move, so only presses and releases are limited to
    // the main button.
    if (phase != Phase::Move && button != 0) return;
    if (phase == Phase::Down) {
        touched_ = true;
        mouseHeld_ = mousePressed_ = true;
    } else if (phase == Phase::Up) {
        // Releases are heard from the whole document; one whose press did not start on the canvas
        // is ignored.
        if (!mouseHeld_) return;
        mouseHeld_ = false;
        mouseReleased_ = true;
    }
    mouseX_ = x;
    mouseY_ = y;
}

// scale is screen pixels per CSS pixel. With a scale of 2 and a height of 600, the point (10, 20)
// becomes (20, 1160), with y up.
void WebInput::Poll(InputState& input, double scale, double cssHeight) {
    auto toScreen = [&](double x, double y) {
        return Vec2{static_cast<float>(x * scale), static_cast<float>((cssHeight - y) * scale)};
    };
    input.mouseHeld = mouseHeld_;
    input.mousePressed = mousePressed_;
    input.mouseReleased = mouseReleased_;
    input.mousePosition = toScreen(mouseX_, mouseY_);
    input.escapePressed = escape_;
    if (escape_) input.anyKeyPressed = true;
    // Cleared only after being copied, so a click that starts and ends between two calls is still
    // reported, with both pressed and released set and held false.
    mousePressed_ = mouseReleased_ = escape_ = false;
    // A key that went down and up between two frames is seen held for one frame: the rest of
    // the queue waits for the next, so Ctrl+Z typed quickly still holds Control with the Z.
    size_t used = 0;
    // Holds the keys pressed in this call. For Ctrl down, Z down, Z up, Ctrl up, the first call
    // presses both and stops at the Z release; the next call releases both.
    std::vector<Key> pressedNow;
    for (; used < keys_.size(); ++used) {
        const KeyEvent& k = keys_[used];
        if (k.down) {
            input.PressKey(k.key);
            pressedNow.push_back(k.key);
        } else if (std::find(pressedNow.begin(), pressedNow.end(), k.key) != pressedNow.end()) {
            break;
        } else {
            input.ReleaseKey(k.key);
        }
    }
    // Removes only the events handled above; the rest stay in order at the front for the next
    // call.
    keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(used));
    input.touches.clear();
    for (const Finger& f : fingers_) input.touches.push_back({f.id, toScreen(f.cssX, f.cssY), f.phase});
    // Fingers that ended are gone next frame; the others are stationary until they move.
    std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::Ended; });
    // Must follow the erase: a quick tap was reported as Began just now and turns to Ended here,
    // and erasing after this step would drop it before the game saw the end.
    for (Finger& f : fingers_) f.phase = f.liftsNextFrame ? TouchPhase::Ended : TouchPhase::Stationary;
}

}  // namespace ember::web
