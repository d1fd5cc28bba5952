/*
 * Turns a solver result into the text of an input script that plays the win. The script waits out
 * the intro, swipes each slide with a pause after it, taps the start object to light the fire and
 * waits for the goal. Objects are addressed by name, so the board passed in must be the one the
 * solution's object indices refer to.
 */
#include "solver/solution_script.h"

#include <cmath>
#include <cstdio>

namespace ember::solve {

namespace {
// Rounds up to a tenth so that a wait is not cut short: 2.31 becomes 23.1, then 24, and prints as
// 2.4.
std::string Seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", std::ceil(s * 10.0f) / 10.0f);
    return buf;
}
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

// The first object with a start part wins; a board without one yields an empty name.
std::string StartObjectPath(const Board& board) {
    for (const auto& o : board.objects)
        for (const auto& p : o.parts)
            if (p.isStart) return o.name;
    return "";
}

std::string SolutionScript(const Board& board, const Solution& solution, const std::string& title) {
    std::string s = "# " + board.level + ": " + title + "\n";
    s += "wait " + Seconds(board.introSeconds) + "    # the intro tour\n";
    for (const Slide& slide : solution.slides) {
        s += "swipe " + Quoted(board.objects[slide.object].name) + " " + DirName(slide.dir) + "\n";
        s += "wait " + Seconds(kSecondsBetweenSlides) + "\n";
    }
    s += "tap-node " + Quoted(StartObjectPath(board)) + "    # light the fire\n";
    // Two seconds are added to the fire's own time as a margin.
    s += "wait " + Seconds(solution.verdict.fireSeconds + 2.0f) + "    # the fire reaches the goal\n";
    return s;
}

}  // namespace ember::solve
