// A fast model of how a run ends for one arrangement of the board. The shadow spread runs from
// the start object's four neighbours through the burn directions of burnables that can burn; a
// water barrel it reaches loses the run; otherwise a reached burnable with the goal on one of
// its burn directions wins it; anything else loses. The fire follows the shadow with each
// burnable's wait, which decides the bonuses: a flask counts only when its burnable lights no
// later than the burnable that lights the goal (once the goal is won nothing more lights).
#pragma once

#include <vector>

#include "solver/board_model.h"

namespace ember::solve {

// Chains longer than this may not be seen whole by the runner when it plans its path 0.35 s into
// the run (the shadow takes at least one step per frame), so the model counts them as lost.
constexpr int kMaxShadowStepsBeforePlan = 18;
// One frame at the headless rate: the fire scan that hands fire on runs in the frame after a
// burnable lights.
constexpr float kFrameSeconds = 1.0f / 60.0f;

struct Verdict {
    bool won = false;
    bool reachedWaterBarrel = false;
    bool chainTooLong = false;
    int shadowSteps = 0;      // hops from the start object to the burnable that lights the goal
    float fireSeconds = 0;    // game time from the start of the run until the goal lights
    int bonusesCollected = 0;
    int burnablesReached = 0;
};

// One part as the model needs it.
struct SpreadPart {
    bool burnable = false;  // carries a burnable that can burn
    bool waterBarrel = false;
    bool goal = false;
    bool burns[kDirCount] = {};
    float wait = 1;
};

// An arrangement seen by the model: which part stands on each tile (-1 none; other occupants
// that do nothing for the fire use -2) and the tile of each part.
struct SpreadView {
    const Board* board = nullptr;
    const std::vector<SpreadPart>* parts = nullptr;
    const std::vector<int>* occupant = nullptr;  // per tile
    const std::vector<int>* partTile = nullptr;  // per part
    int startTile = -1;
};

Verdict JudgeSpread(const SpreadView& view);

}  // namespace ember::solve
