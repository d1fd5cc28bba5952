// The first level's hands-on start: once the board takes input, a ghost finger swipes a piece
// that can slide, over and over, until the player's first slide. Shown once ever (remembered in
// the preference store), only on the level the tutorial leads into.
#pragma once

#include "board/object_on_grid.h"
#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace ember {

class SwipeGhost : public Behaviour {
public:
    Ref<UIRect> myFinger;  // a rectangle laid out against the whole view (underSafeArea)
    float myCycleSeconds = 1.8f;

    static constexpr const char* kDoneKey = "GuideSwipeDone";  // 1 once the player has slid
    static constexpr const char* kLevel = "Level01_4x4Easy";

    // Where the finger is in its cycle: 0..1 along the swipe, and how opaque.
    struct Pose {
        float along = 0;
        float alpha = 0;
    };
    static Pose PoseAt(float aCycleTime, float aCycleSeconds);
    bool Showing() const { return myShowing; }

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<SwipeGhost>& k);

private:
    void Hide();
    bool myActive = false;
    bool myShowing = false;
    float myTime = 0;
    Ref<ObjectOnGrid> myPiece;
    NeighborDirection myDirection = NeighborDirection::Invalid;
};

// The board takes input: the touch control is on and no run is under way.
bool BoardIsArranging(World& aWorld);

}  // namespace ember
