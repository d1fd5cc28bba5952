// Writes what the player does in the window as an input script (docs/input-script.md): mouse
// presses, moves and releases, touch 0 beginning, moving and ending, Escape and the undo and redo
// keys, with the game time between them as waits. Positions are scaled to the screen size of a headless replay.
#pragma once

#include <string>

#include "platform/input.h"

namespace ember::gl {

class InputRecorder {
public:
    // `replaySize` is the headless screen the script will be played on.
    InputRecorder(Vec2 replaySize, float replayFrameTime)
        : replaySize_(replaySize), frameTime_(replayFrameTime) {}
    // Called once a frame with the input the world is about to see.
    void Record(const InputState& input, double gameTime, Vec2 windowSize);
    bool Write(const std::string& path, std::string& error) const;
    const std::string& Text() const { return text_; }

private:
    void Emit(const std::string& command, double gameTime);
    std::string Point(Vec2 p, Vec2 windowSize) const;

    Vec2 replaySize_;
    float frameTime_;
    std::string text_ = "# recorded in the window\n";
    double lastTime_ = 0;
    bool started_ = false;
    Vec2 lastMouse_;
    bool touchDown_ = false;
    Vec2 lastTouch_;
};

}  // namespace ember::gl
