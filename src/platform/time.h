// The world's clocks. All waits and speeds are in seconds of game time unless they say "real".
#pragma once

#include <cstdint>

namespace ember {

struct Time {
    float deltaTime = 0;      // seconds of game time this frame (real time x timeScale)
    float realDeltaTime = 0;  // seconds of real time this frame
    double time = 0;          // game clock, seconds since start
    double realTime = 0;      // real clock, seconds since start
    float timeScale = 1;  // 0 pauses the game: no game time passes, the fire holds still
    int targetFrameRate = 60;
    int64_t frameCount = 0;

    bool Paused() const { return timeScale <= 0; }
};

}  // namespace ember
