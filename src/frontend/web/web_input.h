// Touches, the mouse and the keys from the page (html5.h callbacks on the canvas) into the
// platform's input: screen pixels of the drawing buffer from the bottom left, y up; touch 0 is
// the finger that went down first. Touches are taken whole (no page scrolling or zooming under
// them, no mouse events made up from them).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input.h"

namespace ember::web {

class WebInput {
public:
    void Install();
    // Moves what arrived since the last frame into `input` (its frame edges start cleared).
    void Poll(InputState& input, double pixelsPerCssPixel, double canvasCssHeight);
    // True once a touch, click or key has reached the page (sound may start after it).
    bool Touched() const { return touched_; }

    // The callbacks' side.
    enum class Phase { Down, Move, Up };
    void OnTouch(int64_t id, double cssX, double cssY, Phase phase);
    void OnMouse(int button, double cssX, double cssY, Phase phase);
    void OnEscape() { escape_ = true; touched_ = true; }
    void OnKey(Key key, bool down) {
        keys_.push_back({key, down});
        touched_ = true;
    }

private:
    struct Finger {
        int64_t pageId;
        int id;  // small number handed to the game, reused after the finger lifts
        double cssX, cssY;
        TouchPhase phase;
        bool liftsNextFrame = false;  // lifted before the game saw it go down
    };
    int FreeFingerId() const;

    std::vector<Finger> fingers_;  // in the order they went down
    struct KeyEvent {
        Key key;
        bool down;
    };
    std::vector<KeyEvent> keys_;  // game keys since the last frame, in order
    bool mouseHeld_ = false, mousePressed_ = false, mouseReleased_ = false, escape_ = false;
    double mouseX_ = 0, mouseY_ = 0;
    bool touched_ = false;
};

}  // namespace ember::web
