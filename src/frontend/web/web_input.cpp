#include "frontend/web/web_input.h"

#include <algorithm>
#include <cstring>

#include <emscripten/html5.h>

namespace ember::web {
namespace {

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
        if (!t.isChanged) continue;
        static_cast<WebInput*>(self)->OnTouch(t.identifier, t.targetX, t.targetY, PhaseOf(type));
    }
    return EM_TRUE;  // no scrolling, zooming or made-up mouse events
}

EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* self) {
    static_cast<WebInput*>(self)->OnMouse(e->button, e->targetX, e->targetY, PhaseOf(type));
    return EM_TRUE;
}

EM_BOOL Key(int, const EmscriptenKeyboardEvent* e, void* self) {
    if (e->repeat || std::strcmp(e->key, "Escape") != 0) return EM_FALSE;
    static_cast<WebInput*>(self)->OnEscape();
    return EM_TRUE;
}

}  // namespace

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
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Key);
}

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
    if (phase != Phase::Move && button != 0) return;
    if (phase == Phase::Down) {
        touched_ = true;
        mouseHeld_ = mousePressed_ = true;
    } else if (phase == Phase::Up) {
        if (!mouseHeld_) return;
        mouseHeld_ = false;
        mouseReleased_ = true;
    }
    mouseX_ = x;
    mouseY_ = y;
}

void WebInput::Poll(InputState& input, double scale, double cssHeight) {
    auto toScreen = [&](double x, double y) {
        return Vec2{static_cast<float>(x * scale), static_cast<float>((cssHeight - y) * scale)};
    };
    input.mouseHeld = mouseHeld_;
    input.mousePressed = mousePressed_;
    input.mouseReleased = mouseReleased_;
    input.mousePosition = toScreen(mouseX_, mouseY_);
    input.escapePressed = escape_;
    mousePressed_ = mouseReleased_ = escape_ = false;
    input.touches.clear();
    for (const Finger& f : fingers_) input.touches.push_back({f.id, toScreen(f.cssX, f.cssY), f.phase});
    // Fingers that ended are gone next frame; the others are stationary until they move.
    std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::Ended; });
    for (Finger& f : fingers_) f.phase = f.liftsNextFrame ? TouchPhase::Ended : TouchPhase::Stationary;
}

}  // namespace ember::web
