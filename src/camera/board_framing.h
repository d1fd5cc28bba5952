// On the camera rig: frames the board for the view's shape. The main camera's view is pulled
// back (or brought closer) along its axis until the board's tiles, pieces, start object and goal
// fill the view inside a margin, keeping the level's direction of view; in a portrait view the
// bands at the top and bottom that hold the in-game buttons are kept clear as well. Done at the
// first frame and again whenever the view changes; the camera node itself never moves, so the
// intro tour, the follow camera and the player's panning keep their own figures.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/view.h"

namespace ember {

class BoardFraming : public Behaviour {
public:
    float myMargin = 0.04f;            // of the safe area's width and height, on each side
    float myPortraitTopBand = 116;     // CSS px kept clear at the top of a portrait view
    float myPortraitBottomBand = 100;  // CSS px kept clear at the bottom of a portrait view

    // Sets the main camera's pull-back for the current view.
    void FrameBoard();
    // Corners of the board's bounds: tiles, pieces, the start object and the goal.
    std::vector<Vec3> BoardPoints() const;

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<BoardFraming>& k);

private:
    bool myFramed = false;
    ViewMetrics myFramedView;
    float myFramingFoV = 0;  // the field of view at the first frame: a follow's zoom is not undone
};

}  // namespace ember
