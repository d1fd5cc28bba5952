// Lays out the active children of a UI rectangle in a grid, row by row from the top left, so that
// lists made at run time (level buttons, bonus icons) never pile up on one spot.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace ember {

class UIGridLayout : public Behaviour {
public:
    Vec2 cellSize{100, 100};  // reference units
    Vec2 spacing{10, 10};     // reference units between cells
    int columns = 1;          // cells per row, at least 1
    bool centerRows = true;   // a short last row sits in the middle
    // The block of rows sits in the middle of the rectangle's height, not at its top: a list
    // that loses a row (a setting the device does not offer) keeps even margins.
    bool centerVertically = false;
    // Reflow to the rectangle: take the number of columns (1..columns) that lets the cells be
    // biggest, and shrink them (with all they hold) where even that does not fit.
    bool fitCells = false;

    // Places every active child that has a UIRect: when it wakes (so that a scene's own children
    // are in place before anything aims at them) and in each late-frame step (for children added
    // at run time).
    void Arrange();
    void Wake() override { Arrange(); }
    void LateFrame() override { Arrange(); }
    static void Describe(Kind<UIGridLayout>& k);
};

}  // namespace ember
