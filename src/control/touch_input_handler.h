// The player's pointer during arranging: press on a movable grid object and release to slide it
// one tile in the swipe's direction; press on the start object to start the run; hold still on
// empty board to pan the camera. Touch 0 and the primary mouse button work alike.
#pragma once

#include <cstdint>

#include "board/board_snapshot.h"
#include "board/neighbor_direction.h"
#include "board/object_on_grid.h"
#include "camera/touch_control.h"
#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

// Optional partners, reached only when the game has them.
class SoundManager;
class BackgroundColorScript;

class TouchInputHandler : public TouchControl {
public:
    enum class ControlState : int32_t { Camera = 0, Object = 1 };

    // Level-set.
    Ref<Camera> myPlayerCamera;
    float mySwipeThreshold = 1;  // world units on the board
    float myLongPressTime = 1;   // seconds of real time
    bool myExitCameraModeByReleasing = true;
    float groundZ = 0;
    Vec3 myCameraBounds;  // half extents of the pan area on x and z around myStartPos

    // Working state.
    ControlState myControlState = ControlState::Object;
    float myTimeSincePress = 0;  // seconds of real time
    bool myIgnoreLongPress = false;
    bool myCanceledLongPress = false;
    bool myEnteredCamera = false;
    Vec3 myLongPressPosition;  // screen pixels
    Ref<ObjectOnGrid> myobjectToMove;
    Vec3 myOriginTouchPosition;  // world
    Vec3 myEndTouchPosition;     // screen pixels
    Vec3 myTouchStart;           // world, on the plane y = 0
    Vec3 myStartPos;             // world: centre of the pan area
    Ref<Camera> myCam;
    Ref<SoundManager> mySoundManager;
    Ref<BackgroundColorScript> myCameraLight;

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<TouchInputHandler>& k);

    // Dominant-axis direction of a board vector (x = world x, y = world z); a diagonal or a zero
    // vector reads as North or South.
    static NeighborDirection VectorToNeighborDirection(Vec2 aVector);

    // One slide of a piece, as a swipe makes it: glided, tiles handed over, the drag sound; or
    // refused with a bump and a knock. Keyboard play slides through here too.
    void SlideObject(ObjectOnGrid& aObject, NeighborDirection aDirection);

private:
    Vec3 GetMouseOrTouchPosition() const;
    bool TouchOrMouseDown() const;
    bool TouchOrMousePressed() const;
    bool TouchOrMouseReleased() const;
    static bool AreClose(Vec3 aVectorA, Vec3 aVectorB, float aThreshold);
    Vec3 GetWorldPosition(float aGroundZ) const;
    void HandleCameraMovement(Vec3 aDirection);
    bool GetObjectAtScreenPosition(Vec3 aPosition);
    NeighborDirection GetMoveDirection() const;
    // A swipe that travelled but fell short of a slide: the way it went, else Invalid.
    NeighborDirection ShortSwipeDirection() const;
    struct SwipeMeasure {
        bool valid = false;
        float boardDistance = 0;  // world units on the plane of the touched point
        float screenPixels = 0;   // from the press to the release
        Vec3 board;               // the swipe on that plane
    };
    SwipeMeasure MeasureSwipe() const;
    void HandleMoveObject(NeighborDirection aDirection, bool aAnimate);

    void ObjectStatePointerDown();
    void ObjectStatePointerUp();
    void CameraStatePointerDown();
    void CameraStatePointerUp();
    void EnterCameraState();
    void SetBackgroundStatic(bool aStatic);
    bool RunIsUnderWay() const;
    void RefuseSlide(ObjectOnGrid& aObject, NeighborDirection aDirection);
    void Slid(ObjectOnGrid& aObject, BoardSnapshot aBefore, NeighborDirection aDirection);

    // Two fingers zoom and pan the view; true while they do (and until every finger is up).
    bool HandlePinch();
    void EaseViewBack();
    bool myPinching = false;
    float myPinchSpread = 1;    // pixels between the fingers when the pinch began
    float myPinchCloser = 0;    // the camera's zoom then
    float myPinchDepth = 1;     // from the view to the board point under the fingers then
    Vec3 myPinchAnchor;         // that board point, kept under the fingers
    Vec2 myPanLimit;            // half the board's extent on x and z

    // The picked object has been seen held in a frame after its press; a release before that is
    // a tap and moves nothing.
    bool myObjectWasHeld = false;
    // A piece that never moves, pressed: a swipe on it is refused with a bump.
    Ref<ObjectOnGrid> myFixedObject;
};

}  // namespace ember
