// Input scripts: timed pointer, touch and key events in screen pixels, with helpers that aim at
// nodes through the main camera and at UI buttons. The format is in docs/input-script.md.
// The same player drives the headless runner and replays in the window.
#pragma once

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"

namespace ember {

class World;

struct ScriptCommand {
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

bool ParseInputScript(const std::string& text, const std::string& file,
                      std::vector<ScriptCommand>& out, std::string& error);
// Reads and parses the script in `file`; an empty name is no script.
bool LoadInputScript(const std::string& file, std::vector<ScriptCommand>& out, std::string& error);

// The screen point (pixels, bottom left, y up) of a node path from a root or a node's name: a UI
// node's rectangle centre, any other node's position plus `offset` seen by the main camera.
// False when there is no such node (or no camera).
bool AimAt(World& world, const std::string& target, Vec3 offset, Vec2& out);
// East, South, West or North as a unit world vector; false for any other name.
bool DirectionVector(const std::string& name, Vec3& out);

class InputScriptPlayer {
public:
    InputScriptPlayer(std::vector<ScriptCommand> commands, std::string file);
    // Called before each frame: runs commands up to the next one that takes time, and sets the
    // world's input for this frame. Errors (a node that is not there) stop the script.
    void BeforeFrame(World& world);
    bool Finished() const {
        return next_ >= commands_.size() && stepIndex_ >= steps_.size() && waitFrames_ == 0 &&
               waitLeft_ == 0 && !waitInputReady_;
    }
    const std::string& Error() const { return error_; }

private:
    struct Step {  // one frame of pointer state
        bool mouse = true;
        bool down = false;
        Vec2 position;
        bool escape = false;
        std::vector<Key> keysDown;
        std::vector<Key> keysUp;
    };
    bool Expand(World& world, const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& what);

    std::vector<ScriptCommand> commands_;
    std::string file_;
    size_t next_ = 0;
    std::vector<Step> steps_;  // queued frames
    size_t stepIndex_ = 0;
    double waitLeft_ = 0;  // seconds of game time still to wait
    int waitFrames_ = 0;
    bool waitInputReady_ = false;  // until the board takes input (waitLeft_ is the deadline)
    ScriptCommand waitCommand_;
    std::string error_;
    // Pointer state carried between frames.
    bool mouseDown_ = false;
    bool touchDown_ = false;
    bool touchEndedLastFrame_ = false;
    Vec2 lastPosition_;
    Vec2 touchPrev_;
};

}  // namespace ember
