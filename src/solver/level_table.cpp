/*
 * Writes solved levels as a Markdown table, one row each. Mechanics goes over a board's objects
 * and only raises flags, then turns them into names, so an idea appears once and in a fixed order
 * however many pieces use it.
 */
#include "solver/level_table.h"

#include <cstdio>

namespace ember::solve {

std::vector<std::string> Mechanics(const Board& b) {
    bool slides = false, longPieces = false, oneWay = false, barrels = false, gates = false;
    for (const auto& o : b.objects) {
        slides = slides || o.movable;
        // Length counts only for pieces the player can slide; a fixed object or gate of several
        // parts does not raise this flag.
        longPieces = longPieces || (o.movable && o.parts.size() > 1);
        gates = gates || o.isGate;
        for (const auto& p : o.parts) {
            barrels = barrels || (p.isWaterBarrel && p.hasBurnable);
            int open = 0;
            for (bool f : p.burns) open += f ? 1 : 0;
            // Anything short of four open directions counts, so a part that burns towards three
            // sides is one-way too.
            oneWay = oneWay || (p.hasBurnable && p.isBurnable && !p.isWaterBarrel && open < 4);
        }
    }
    std::vector<std::string> m;
    if (slides) m.push_back("slides");
    if (longPieces) m.push_back("long pieces");
    if (oneWay) m.push_back("one-way");
    if (barrels) m.push_back("water barrels");
    if (b.BonusCount() > 0) m.push_back("bonus flasks");
    if (gates) m.push_back("plates and gates");
    if (b.cameraPans) m.push_back("camera pan");
    return m;
}

std::string LevelTable(const std::vector<LevelReport>& levels) {
    std::string s =
        "| Level | Size | Mechanics | Bonuses | Fewest slides | Slides for every bonus | "
        "Arrangements explored |\n"
        "|---|---|---|---|---|---|---|\n";
    for (const auto& l : levels) {
        const Board& b = l.board;
        std::string mech;
        for (const auto& m : Mechanics(b)) mech += (mech.empty() ? "" : ", ") + m;
        // Says "unsolved" in words, since a 0 would read as a level won without a slide.
        auto slides = [](const Solution& sol) {
            return sol.found ? std::to_string(sol.slides.size()) : std::string("unsolved");
        };
        // Two ints of at most 11 characters, the x and the closing zero need 24, so 32 is enough.
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", b.width(), b.depth());
        s += "| " + b.level + " | " + size + " | " + mech + " | " + std::to_string(b.BonusCount()) +
             " | " + slides(l.result.fewest) + " | " +
             (b.BonusCount() > 0 ? slides(l.result.allBonus) : std::string("-")) + " | " +
             std::to_string(l.result.explored) + " |\n";
    }
    return s;
}

}  // namespace ember::solve
