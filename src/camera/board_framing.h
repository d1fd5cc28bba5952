// On the camera rig: frames the board for the view's shape. The main camera's view is pulled
// back (or brought closer) along its axis and its lens shifted (and zoomed) until the board's tiles, pieces,
// start object and goal fill the space the bars leave free, keeping the level's direction of
// view, and stay clear of the in-game panels (beside or below them, whichever leaves the board
// bigger) and, in a portrait view, of a band at the bottom for the help buttons. Done at the
// first frame and again whenever the view changes, always for the camera as the level placed it;
// the camera node itself never moves, so the intro tour, the follow camera and the player's
// panning keep their own figures (they aim the axis point, wherever the lens puts it).
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/view.h"

namespace ember {

class Camera;
class Node;
struct ScreenRect;

class BoardFraming : public Behaviour {
public:
    float myMargin = 0.04f;            // of the safe area's width and height, on each side
    float myPortraitBottomBand = 100;  // CSS px kept clear at the bottom of a portrait view
    float myMostNearer = 0.25f;  // world units the eye may come nearer than a centred view would
    float myMostZoom = 1.6f;     // the lens zoom that fills the rest, at most
    // What counts as the board where the scene has no tiles or pieces of its own (the tutorial's
    // stage): the meshes below these nodes.
    std::vector<Ref<Node>> myBoardNodes;
    // The scene's own UI panels that stay up while the player arranges (while they are shown).
    std::vector<Ref<Node>> myClearOf;

    // Sets the main camera's pull-back for the current view.
    void FrameBoard();
    // Corners of the board's bounds: tiles, pieces, the start object and the goal.
    std::vector<Vec3> BoardPoints() const;
    std::vector<ScreenRect> PanelsToKeepClear() const;

    void Wake() override;
    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<BoardFraming>& k);

private:
    Camera* FramedCamera() const;

    bool myFramed = false;
    ViewMetrics myFramedView;
    float myFramingFoV = 0;  // the field of view at the first frame: a follow's zoom is not undone
    // The camera node as the level placed it (the tour moves it away at once): the arranging view.
    Vec3 myHomePosition;
    bool myHasHome = false;
};

}  // namespace ember
