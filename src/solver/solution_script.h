// Input scripts that play a solution: wait for the intro tour, slide, start the run by tapping
// the start object, wait for the win (docs/input-script.md).
#pragma once

#include <string>

#include "solver/board_model.h"
#include "solver/search.h"

namespace ember::solve {

// Game seconds left between two slides: the glide (1/6 s), a plate's sampling (0.1 s real time)
// and a gate's glide fit in it.
constexpr float kSecondsBetweenSlides = 0.5f;

std::string SolutionScript(const Board& board, const Solution& solution, const std::string& title);
// Whether a script's first line is the one SolutionScript writes.
bool IsSolverScript(const std::string& firstLine);
// The node a swipe of the object should aim at in an arrangement: the part a press reaches.
std::string AimNode(const Board& board, const Arrangement& a, int object);
// The lines of one slide, with the wait after it: a piece the resting camera cannot see is
// swiped with the camera panned to where it can, and the camera comes back after.
std::string SlideLines(const Board& board, const Arrangement& a, const Slide& slide);
// Node path of the start object, which the script taps.
std::string StartObjectPath(const Board& board);

}  // namespace ember::solve
