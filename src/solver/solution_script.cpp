/*
 * Writes a solution as input script text by replaying its slides on an arrangement that begins as
 * the level opens. SlideLines reads the arrangement as it stands before a slide, so SolutionScript
 * must apply that slide only after its lines are written, or aim and pan would be worked out for
 * the wrong tiles.
 */
#include "solver/solution_script.h"

#include <cmath>
#include <cstdio>

namespace ember::solve {

namespace {
// Rounds up to a tenth so that printing does not shorten the wait: 3.21 becomes 32.1, then 33, and
// prints as 3.3.
std::string Seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", std::ceil(s * 10.0f) / 10.0f);
    return buf;
}
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

// SolutionScript writes this mark and IsSolverScript looks for it, so changing it leaves scripts
// already written unrecognised.
constexpr const char* kTitleMark = " (emberpath-solve)";

bool IsSolverScript(const std::string& firstLine) {
    return firstLine.size() > 2 && firstLine.rfind("# ", 0) == 0 &&
           firstLine.find(kTitleMark) != std::string::npos;
}

std::string StartObjectPath(const Board& board) {
    for (const auto& o : board.objects)
        for (const auto& p : o.parts)
            if (p.isStart) return o.name;
    return "";
}

std::string AimNode(const Board& board, const Arrangement& a, int object) {
    // Both -1 (hidden) and 0 (the first part) fall back to the object's own name.
    int k = AimPart(board, a, object);
    return k <= 0 ? board.objects[object].name : board.objects[object].parts[k].name;
}

std::string SlideLines(const Board& board, const Arrangement& a, const Slide& slide) {
    float pan[2] = {0, 0};
    TouchCanReach(board, a, slide.object, pan);
    // AimPart works from the board's camera, so a copy of the board carries the pan; pan[1] is the
    // z offset.
    Board panned = board;
    panned.camera[0] += pan[0];
    panned.camera[2] += pan[1];
    auto number = [](float f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", f);
        return std::string(buf);
    };
    bool pans = pan[0] != 0 || pan[1] != 0;
    std::string s;
    if (pans) s += "pan " + number(pan[0]) + " " + number(pan[1]) + "    # the piece is hidden from here\n";
    s += "swipe " + Quoted(AimNode(panned, a, slide.object)) + " " + DirName(slide.dir) + "\n";
    s += "wait " + Seconds(kSecondsBetweenSlides) + "\n";
    // Subtracting from 0.0f keeps an axis that did not pan at 0, where a plain negation would
    // print -0.
    if (pans) s += "pan " + number(0.0f - pan[0]) + " " + number(0.0f - pan[1]) + "\n";
    return s;
}

std::string SolutionScript(const Board& board, const Solution& solution, const std::string& title) {
    std::string s = "# " + board.level + ": " + title + kTitleMark + "\n";
    s += "wait-input-ready    # the intro tour ends\n";
    Arrangement a = StartArrangement(board);
    for (const Slide& slide : solution.slides) {
        s += SlideLines(board, a, slide);
        ApplySlide(board, a, slide);
    }
    if (!board.startButton.empty())
        s += "click " + Quoted(board.startButton) + "    # light the fire\n";
    else
        s += "tap-node " + Quoted(StartObjectPath(board)) + "    # light the fire\n";
    s += "wait " + Seconds(solution.verdict.fireSeconds + 2.0f) + "    # the fire reaches the goal\n";
    return s;
}

}  // namespace ember::solve
