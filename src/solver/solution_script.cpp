/*
 * Turns a solved board into the text of an input script. It replays the slides on its own
 * arrangement while writing them, so each swipe names a node that suits the board at that moment,
 * then lights the fire and waits out the predicted burn.
 */
#include "solver/solution_script.h"

#include <cmath>
#include <cstdio>

namespace ember::solve {

namespace {
std::string Seconds(float s) {
    char buf[32];
    // Rounds up to a tenth, so a printed wait isn't cut short: 3.21 becomes "3.3".
    std::snprintf(buf, sizeof buf, "%.1f", std::ceil(s * 10.0f) / 10.0f);
    return buf;
}
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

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
    int k = AimPart(board, a, object);
    // Part 0 and the hidden result -1 both fall back to the object's own name.
    return k <= 0 ? board.objects[object].name : board.objects[object].parts[k].name;
}

std::string SolutionScript(const Board& board, const Solution& solution, const std::string& title) {
    std::string s = "# " + board.level + ": " + title + kTitleMark + "\n";
    s += "wait-input-ready    # the intro tour ends\n";
    Arrangement a = StartArrangement(board);
    for (const Slide& slide : solution.slides) {
        s += "swipe " + Quoted(AimNode(board, a, slide.object)) + " " + DirName(slide.dir) + "\n";
        s += "wait " + Seconds(kSecondsBetweenSlides) + "\n";
        // Must follow AimNode: the swipe is aimed before the slide, and the next one needs the
        // moved pieces and settled gates.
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
