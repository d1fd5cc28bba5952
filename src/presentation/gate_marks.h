// Ties every gate to its plate on the board, one colour a plate: a frame round the plate, a
// badge on each of the gate's parts with a chevron the way the gate steps when the plate goes
// down, and chevrons on the floor where it steps to. Read from the gates when a scene is loaded,
// while every gate stands at home; the badges ride on the parts, the rest lies on the tiles.
#pragma once

#include "platform/math.h"
#include "platform/registry.h"
#include "presentation/board_marks.h"

namespace ember {

class GateMarks : public BoardMarks {
public:
    // Marks every plate that moves a gate, and its gates, replacing earlier marks.
    void LayMarks() override;

    // The colour of the scene's n-th plate that moves a gate (0 first), in the order they stand.
    static Rgba PlateColour(int aIndex);

    static void Describe(Kind<GateMarks>& k);
};

}  // namespace ember
