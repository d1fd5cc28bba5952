// A monkey player: random gestures as input-script commands, so that it drives the game through
// the same pointer, touch and key path as a replayed script. With a world it also aims at what
// is there (a collider's node to slide, a button to press); without one it stays on screen
// points, so that its script can be written out and replayed by the program.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "frontend/session/input_script.h"

namespace ember {

class World;

class Monkey {
public:
    explicit Monkey(uint64_t seed, float width = 1280, float height = 720)
        : rng_(seed), width_(width), height_(height) {}
    // One gesture: its commands end with every pointer up.
    std::vector<ScriptCommand> NextGesture(World* world = nullptr);
    // One press on something that can be hit (or the screen's centre), held for `frames` frames
    // and dragged back and forth across the screen all the while, then released.
    std::vector<ScriptCommand> LongHold(World& world, int frames);
    // A whole script of `gestures` gestures on screen points only.
    std::string Script(int gestures);

private:
    std::string X();
    std::string Y();
    std::string Seconds(float low, float high);
    int Int(int low, int high);
    std::mt19937_64 rng_;
    float width_, height_;
};

}  // namespace ember
