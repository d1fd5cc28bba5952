/*
 * Moves a finger image over a piece that can slide until the slide history counts a first slide.
 * The first frame decides whether the guide applies at all; each later frame then ends it for
 * good, hides it for now or places it. The pose depends only on the running time, and that time
 * moves on only in frames that draw the finger.
 */
#include "flow/swipe_ghost.h"

#include <algorithm>
#include <cmath>

#include "control/touch_input_handler.h"
#include "flow/game_manager_script.h"
#include "flow/slide_history.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/world.h"

namespace ember {

bool BoardIsArranging(World& aWorld) {
    if (aWorld.GetTime().Paused()) return false;
    if (GameManagerScript* gm = GameManagerScript::Of(aWorld); gm && gm->GetIsgameStarted())
        return false;
    // A missing game manager does not stop the board from counting as arranging, but a missing
    // touch control does.
    TouchInputHandler* control = aWorld.FindBehaviour<TouchInputHandler>();
    return control && control->IsActiveAndEnabled();
}

// Fades in on the piece, glides most of a tile, fades out, rests.
SwipeGhost::Pose SwipeGhost::PoseAt(float aCycleTime, float aCycleSeconds) {
    // Time wraps into 0..1 of a cycle; a cycle length of 0 gives 0. At 2.7 s in a 1.8 s cycle, t
    // is 0.5, u about 0.78 and along about 0.87.
    float t = aCycleSeconds > 0 ? std::fmod(std::max(0.0f, aCycleTime), aCycleSeconds) / aCycleSeconds : 0;
    Pose p;
    if (t < 0.15f) {
        p.alpha = t / 0.15f;
    } else if (t < 0.6f) {
        float u = (t - 0.15f) / 0.45f;
        // Eases in and out, so the finger starts and stops without a jerk.
        p.along = u * u * (3 - 2 * u);
        p.alpha = 1;
    } else if (t < 0.75f) {
        p.along = 1;
        p.alpha = 1 - (t - 0.6f) / 0.15f;
    } else {
        // Alpha stays at its default 0, so the finger is unseen for the last quarter.
        p.along = 1;
    }
    return p;
}

void SwipeGhost::FirstFrame() {
    myActive = GetWorld().ActiveSceneName() == kLevel && GetWorld().Prefs().GetInt(kDoneKey) != 1;
    Hide();
}

void SwipeGhost::Hide() {
    myShowing = false;
    if (UIRect* finger = myFinger.Get()) finger->GetNode().SetActive(false);
}

void SwipeGhost::Frame() {
    if (!myActive) {
        // Also catches a finger node that was switched on from elsewhere.
        if (myShowing || (myFinger && myFinger->GetNode().ActiveSelf())) Hide();
        return;
    }
    World& world = GetWorld();
    SlideHistory* history = SlideHistory::Find(world);
    if (history && history->GetSlideCount() > 0) {
        // Stored so that FirstFrame leaves the guide off from the next load on.
        world.Prefs().SetInt(kDoneKey, 1);
        myActive = false;
        Hide();
        return;
    }
    if (!BoardIsArranging(world)) {
        Hide();
        return;
    }
    // The first piece (in board order) that can slide, and the first way it can go.
    if (!myPiece) {
        // The choice is kept across frames, so the finger does not jump between pieces.
        for (ObjectOnGrid* o : world.FindBehaviours<ObjectOnGrid>()) {
            if (o->myMoveType == MoveType::NotMovable) continue;
            for (NeighborDirection d : {NeighborDirection::South, NeighborDirection::East,
                                        NeighborDirection::West, NeighborDirection::North}) {
                if (o->CanMoveDirection(d, 1)) {
                    myPiece = o;
                    myDirection = d;
                    break;
                }
            }
            if (myPiece) break;
        }
    }
    ObjectOnGrid* piece = myPiece.Get();
    UIRect* finger = myFinger.Get();
    Camera* cam = world.MainCamera();
    if (!piece || !finger || !cam || piece->GetIsAnimating()) {
        Hide();
        return;
    }
    myTime += GetTime().realDeltaTime;
    Pose pose = PoseAt(myTime, myCycleSeconds);
    Vec3 from = piece->GetNode().Position();
    Vec3 to = from + ObjectOnGrid::NeighborDirectionToVector(myDirection) * 0.9f;
    Vec3 screen = cam->WorldToScreenPoint(from + (to - from) * pose.along);
    UIRoot* root = finger->GetNode().GetBehaviourInParent<UIRoot>();
    float scale = root ? root->ScaleFactor() : 1;
    finger->GetNode().SetActive(true);
    finger->anchorMin = finger->anchorMax = {0, 0};
    // Divided by the root's scale to get layout units: pixel 600 at scale 2 becomes 300.
    finger->anchoredPosition = {screen.x / scale, screen.y / scale};
    if (UIImage* image = finger->GetNode().GetBehaviour<UIImage>()) image->color.a = 0.85f * pose.alpha;
    myShowing = true;
}

void SwipeGhost::Describe(Kind<SwipeGhost>& k) {
    k.Field("myFinger", &SwipeGhost::myFinger);
    k.Field("myCycleSeconds", &SwipeGhost::myCycleSeconds);
}
EMBER_REGISTER_KIND(SwipeGhost);

}  // namespace ember
