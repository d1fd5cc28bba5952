/*
 * Turns the input of successive frames into lines of an input script, gathered in text_ until
 * Write saves them. Record finds what changed since the last call by means of the remembered mouse
 * and touch state, Point scales positions to the replay's screen, and Emit puts a wait before a
 * command where time has passed. Calls must come in order of game time, as each wait is measured
 * from the previous command.
 */
#include "frontend/sdl/input_recorder.h"

#include <cmath>
#include <cstdio>

#include "frontend/session/session.h"

namespace ember::gl {

std::string InputRecorder::Point(Vec2 p, Vec2 windowSize) const {
    // A window 1920 wide replayed at 1280 turns x = 960 into 640. A size of zero leaves the
    // position unscaled.
    float sx = windowSize.x > 0 ? replaySize_.x / windowSize.x : 1;
    float sy = windowSize.y > 0 ? replaySize_.y / windowSize.y : 1;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f %.0f", p.x * sx, p.y * sy);
    return buf;
}

void InputRecorder::Emit(const std::string& command, double gameTime) {
    // Every command takes one frame of its own; the rest of the gap is a wait.
    double gap = started_ ? gameTime - lastTime_ - frameTime_ : gameTime;
    // Gaps up to half a frame are dropped as rounding. With frames of 0.02 s and a command at
    // 1.00, one at 1.02 needs no wait and one at 1.50 gets 0.480.
    if (gap > frameTime_ * 0.5) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "wait %.3f\n", gap);
        text_ += buf;
    }
    text_ += command + "\n";
    lastTime_ = gameTime;
    started_ = true;
}

void InputRecorder::Record(const InputState& in, double t, Vec2 windowSize) {
    if (in.mousePressed) {
        Emit("press " + Point(in.mousePosition, windowSize), t);
    } else if (in.mouseReleased) {
        Emit("release", t);
    } else if (in.mouseHeld && !(in.mousePosition == lastMouse_)) {
        Emit("move " + Point(in.mousePosition, windowSize), t);
    }
    lastMouse_ = in.mousePosition;
    if (!in.touches.empty()) {
        const Touch& t0 = in.touches.front();
        // A finger not yet written down starts a touch whatever its phase, so the script has no
        // move or end without a beginning.
        if (t0.phase == TouchPhase::Began || !touchDown_) {
            Emit("touch " + Point(t0.position, windowSize), t);
            touchDown_ = true;
            if (t0.phase == TouchPhase::Ended) {
                // A tap within one frame gets its end stamped a frame later, which is just the
                // frame the first command takes, so no wait comes between.
                Emit("touch-end", t + frameTime_);
                touchDown_ = false;
            }
        } else if (t0.phase == TouchPhase::Ended) {
            Emit("touch-end", t);
            touchDown_ = false;
        } else if (t0.phase == TouchPhase::Moved && !(t0.position == lastTouch_)) {
            Emit("touch-move " + Point(t0.position, windowSize), t);
        }
        lastTouch_ = t0.position;
    } else if (touchDown_) {
        // The finger vanished without an Ended phase; the script must still lift it.
        Emit("touch-end", t);
        touchDown_ = false;
    }
    if (in.escapePressed) Emit("key escape", t);
    // Game keys as the script's chords: Shift, Enter or Control held with the key pressed.
    static const char* names[] = {"left", "right", "up",    "down",      "enter", "space", "shift",
                                  "r",    "tab",   "backspace", "z",     "y",     "ctrl"};
    // The index is cast to Key, so the names must follow the order of that enum; this checks only
    // their number.
    static_assert(sizeof(names) / sizeof(names[0]) == kGameKeyCount);
    for (size_t i = 0; i < kGameKeyCount; ++i) {
        Key k = static_cast<Key>(i);
        // Shift and Control write no command of their own. They appear as prefixes, added from the
        // inside out: Z pressed with both held gives "key ctrl+shift+z".
        if (!in.Pressed(k) || k == Key::Shift || k == Key::Ctrl) continue;
        std::string chord = names[i];
        if (k != Key::Enter && in.Held(Key::Enter)) chord = "enter+" + chord;
        if (in.Held(Key::Shift)) chord = "shift+" + chord;
        if (in.Held(Key::Ctrl)) chord = "ctrl+" + chord;
        Emit("key " + chord, t);
    }
}

bool InputRecorder::Write(const std::string& path, std::string& error) const {
    return WriteTextFile(path, text_, error);
}

}  // namespace ember::gl
