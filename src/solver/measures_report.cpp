/*
 * Turns a level's measures into English, as a block of lines for one level or as a Markdown table
 * with a row per level. Both forms share the same small formatters, so the figures of a bounded
 * map are worded alike: counts gain "at least", dead ends become "unknown", and a "within N" note
 * marks what holds inside the map. The one thing worked out from the board itself is its start
 * arrangement, which is compared with the hardest one to list what moved. The functions keep no
 * state between calls.
 */
#include "solver/measures_report.h"

#include <cstdio>

namespace ember::solve {

namespace {

std::string Num(double v) {
    char s[32];
    // Numbers below ten million are written out in full; larger ones are cut to two significant
    // digits, so 12345678 becomes 1.2e+07.
    if (v < 1e7) std::snprintf(s, sizeof s, "%.0f", v);
    else std::snprintf(s, sizeof s, "%.2g", v);
    return s;
}

std::string Count(const Measures& m, int64_t n) {
    return (m.complete ? "" : "at least ") + Num(static_cast<double>(n));
}

std::string Within(const Measures& m) {
    return m.complete ? "" : " (within " + Num(static_cast<double>(m.mapped)) + " arrangements)";
}

std::string ParText(int par) { return par < 0 ? std::string("no win") : std::to_string(par); }

std::string HeldText(const Measures& m, const HeldStill& h) {
    if (h.par < 0) return h.bounded ? "no win within " + Num(static_cast<double>(m.mapped)) : "no win";
    // Without a par for the level there is nothing to compare with. Otherwise a held par of 12
    // against a par of 9 reads "12 (+3)".
    if (m.par < 0) return std::to_string(h.par);
    return std::to_string(h.par) + " (+" + std::to_string(h.par - m.par) + ")";
}

int LeadCount(const Measures& m, SlideLead lead) {
    int n = 0;
    for (const auto& f : m.firstSlides) n += f.lead == lead ? 1 : 0;
    return n;
}

// The order must match the table's heading, "towards / sideways / away / dead end".
std::string Leads(const Measures& m) {
    return std::to_string(LeadCount(m, SlideLead::kTowards)) + " / " +
           std::to_string(LeadCount(m, SlideLead::kSideways)) + " / " +
           std::to_string(LeadCount(m, SlideLead::kAway)) + " / " +
           std::to_string(LeadCount(m, SlideLead::kDeadEnd));
}

std::string TileText(const Board& b, int tile) {
    if (tile < 0) return "off the board";
    return std::to_string(b.tiles[tile].x) + "," + std::to_string(b.tiles[tile].z);
}

}  // namespace

bool Needed(const Measures& m, int parHeldStill) {
    // With a par of 10, a held par of 13 counts as needed and 12 does not, as kNeededSlides is 3.
    // A negative held par is enough by itself, and it is the one way to count when the level has
    // no par.
    return parHeldStill < 0 || (m.par >= 0 && parHeldStill >= m.par + kNeededSlides);
}

std::string ObjectLabel(const Board& board, const LevelAbout& about, int object) {
    const std::string& path = board.objects[object].name;
    // When the name has no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole name is
    // kept.
    std::string name = path.substr(path.rfind('/') + 1);
    char letter = LetterOf(board, about, object);
    return letter ? std::string(1, letter) + " " + name : name;
}

std::string MeasuresText(const LevelMeasures& level) {
    const Board& b = level.board;
    const Measures& m = level.measures;
    // Dead ends get a number for a complete map alone, since an arrangement that looks stuck in a
    // partial map may still lead to a win beyond its edge.
    std::string s = b.level + ": " + Count(m, m.mapped) + " arrangements reachable, " +
                    Count(m, m.winning) + " winning, " +
                    (m.complete ? Num(static_cast<double>(m.deadEnds)) : std::string("unknown")) +
                    " dead ends (no win reachable)" + (m.complete ? "" : "; the map stopped at " +
                    Num(static_cast<double>(m.mapped))) + "\n";
    s += "  par " + (m.par < 0 ? std::string("not found") + Within(m) : std::to_string(m.par));
    if (m.par >= 0) {
        s += "; " + Num(m.orders) + " fewest-slide orders";
        if (m.retakes >= 0)
            s += "; fewest piece runs " + std::to_string(m.fewestRuns) + ", pieces taken up again " +
                 std::to_string(m.retakes);
        else
            s += "; pieces taken up again: not known (too many ways to follow)";
    }
    s += "\n  first slides" + Within(m) + ":";
    for (const auto& f : m.firstSlides) {
        s += "\n    " + ObjectLabel(b, level.about, f.slide.object) + " " + DirName(f.slide.dir) + ": " +
             SlideLeadName(f.lead);
        if (f.toWin >= 0) s += " (" + std::to_string(f.toWin) + " more to a win)";
    }
    if (m.firstSlides.empty()) s += " none";
    s += "\n  par with one held still:";
    for (const auto& h : m.heldStill)
        s += "\n    " + ObjectLabel(b, level.about, h.object) + (h.gate ? " (gate)" : "") + ": " +
             HeldText(m, h);
    if (m.heldStill.empty()) s += " nothing moves";
    if (m.hardest >= 0) {
        s += "\n  hardest start" + Within(m) + ": " + std::to_string(m.hardest) + " slides from a win, " +
             std::to_string(m.hardestFromStart) + " from the level's start; moved:";
        Arrangement start = StartArrangement(b);
        bool any = false;
        // Goes through every object, so gates that the slides moved are listed beside the pieces.
        for (size_t o = 0; o < b.objects.size(); ++o)
            if (m.hardestArrangement[o] != start[o]) {
                s += " " + ObjectLabel(b, level.about, static_cast<int>(o)) + " to " +
                     TileText(b, m.hardestArrangement[o]) + ";";
                any = true;
            }
        if (!any) s += " nothing (the start is the hardest)";
    }
    if (!level.needsHeld.empty()) s += "\n  needs:";
    for (const auto& [c, par] : level.needsHeld)
        s += std::string(" ") + c + " held still -> " + ParText(par) +
             (Needed(m, par) ? " (needed);" : " (NOT NEEDED);");
    // An unknown count is -1, which is below any declared one, so it reads "NOT MET: measured
    // unknown".
    if (level.about.retakes > 0)
        s += "\n  retakes: " + std::to_string(level.about.retakes) + " declared, " +
             (m.retakes >= level.about.retakes ? "measured " : "NOT MET: measured ") +
             (m.retakes >= 0 ? std::to_string(m.retakes) : std::string("unknown"));
    char t[64];
    std::snprintf(t, sizeof t, "\n  measured in %.3f s\n", m.seconds);
    return s + t;
}

std::string MeasuresTable(const std::vector<LevelMeasures>& levels) {
    std::string s =
        "| Level | Chapter | Idea | Par | Reachable | Winning | Dead ends | First slides: towards / "
        "sideways / away / dead end | Par with a piece held still | Fewest runs | Taken up again | "
        "Fewest-slide orders | Hardest start |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& l : levels) {
        const Board& b = l.board;
        const Measures& m = l.measures;
        std::string held;
        int same = 0;
        for (const auto& h : m.heldStill) {
            // Pieces that cost nothing extra are counted, not named. The h.par >= 0 test matters
            // for a level without a par: there both values can be -1, and the piece must still be
            // listed as having no win.
            if (h.par >= 0 && h.par == m.par) {
                ++same;
                continue;
            }
            held += (held.empty() ? "" : ", ") + ObjectLabel(b, l.about, h.object) + " " + HeldText(m, h);
        }
        if (same) held += (held.empty() ? "" : ", ") + std::to_string(same) + " more at par";
        std::string bound = m.complete ? "" : "within " + Num(static_cast<double>(m.mapped)) + ": ";
        // The cells follow the heading's thirteen columns, so a change here needs the same change
        // in the heading and the divider row.
        s += "| " + b.level + " | " + l.about.chapter + " | " + l.about.idea + " | " +
             (m.par < 0 ? "none " + bound : std::to_string(m.par)) + " | " + Count(m, m.mapped) +
             " | " + Count(m, m.winning) + " | " +
             (m.complete ? Num(static_cast<double>(m.deadEnds)) : std::string("unknown")) + " | " +
             bound + Leads(m) + " | " + held + " | " +
             (m.fewestRuns >= 0 ? std::to_string(m.fewestRuns) : std::string("-")) + " | " +
             (m.retakes >= 0 ? std::to_string(m.retakes) : std::string("-")) + " | " +
             (m.par >= 0 ? Num(m.orders) : std::string("-")) + " | " +
             (m.hardest >= 0 ? bound + std::to_string(m.hardest) : std::string("-")) + " |\n";
    }
    return s;
}

}  // namespace ember::solve
