// Shows every piece's fire rules on the board, so the player reads them before the glow does:
// a part that passes the fire on only some ways gets a flame arrow on each side it passes it
// through and an iron bar on each side it does not; a part the fire rests on longer than on most
// gets an hourglass with a notch per second; a piece that never burns turns ash grey
// with iron brackets on its tiles. Pieces open on all four sides stay unmarked: they are the
// rule, the marks the exceptions. Read from the pieces' own fields when a scene is loaded, so
// every level and every room gets them; the marks ride on the parts and so slide with them.
#pragma once

#include "meshes/piece_marks.h"
#include "platform/registry.h"
#include "presentation/board_marks.h"

namespace ember {

class Node;

class PieceRuleMarks : public BoardMarks {
public:
    // Marks every piece of the scene as its fields stand now, replacing earlier marks.
    void LayMarks() override;

    // The marks a part shows on its tile's sides (North, East, South, West); all None for a
    // part open on every side, for a water barrel, and for a part that never burns.
    static meshes::TileSides SidesOf(const Node& aPart);
    // Its sides and, for a slow part, the seconds of its wait; nothing for a part that never burns.
    static meshes::PartMarks MarksOf(const Node& aPart);

    // The world height of the surface a part offers the fire and the runner (a seat, a table
    // top, the planks), where marks lie on it; the part's own height without a piece mesh.
    static float SurfaceHeight(const Node& aPart);

    static void Describe(Kind<PieceRuleMarks>& k);
};

}  // namespace ember
