#include "control/touch_input_handler.h"

#include <cmath>
#include <limits>

#include "board/board_snapshot.h"
#include "platform/node.h"
#include "platform/physics.h"
#include "platform/world.h"

// Optional partners: each is called only when the game has it.
#include "fire/start_object_script.h"
#include "board/game_run.h"
#include "flow/slide_history.h"
#include "presentation/sound_manager.h"
#include "presentation/background_color_script.h"

namespace ember {

namespace {

constexpr int kPickingMask = ~LayerBit(kIgnoreRaycastLayer);
constexpr float kStrayPixels = 8;

Vec2 Xy(Vec3 v) { return {v.x, v.y}; }

}  // namespace

// --- pointer

Vec3 TouchInputHandler::GetMouseOrTouchPosition() const {
    const InputState& in = GetWorld().Input();
    if (in.TouchCount() > 0) return {in.touches[0].position.x, in.touches[0].position.y, 0};
    if (in.mouseHeld) return {in.mousePosition.x, in.mousePosition.y, 0};
    float inf = std::numeric_limits<float>::infinity();
    return {-inf, -inf, -inf};
}

bool TouchInputHandler::TouchOrMouseDown() const {
    const InputState& in = GetWorld().Input();
    return in.TouchCount() > 0 || in.mouseHeld;
}

bool TouchInputHandler::TouchOrMousePressed() const {
    const InputState& in = GetWorld().Input();
    return in.mousePressed || (in.TouchCount() > 0 && in.touches[0].phase == TouchPhase::Began);
}

bool TouchInputHandler::TouchOrMouseReleased() const {
    const InputState& in = GetWorld().Input();
    return in.mouseReleased || in.TouchCount() == 0;
}

bool TouchInputHandler::AreClose(Vec3 aVectorA, Vec3 aVectorB, float aThreshold) {
    return Distance(aVectorA, aVectorB) < aThreshold;
}

// The board point under the pointer on the plane y = 0; the ground value does not move the plane.
Vec3 TouchInputHandler::GetWorldPosition(float /*aGroundZ*/) const {
    const InputState& in = GetWorld().Input();
    Vec2 screen = in.mousePosition;
    if (!in.mouseHeld && in.TouchCount() > 0) screen = in.touches[0].position;
    Camera* cam = myCam.Get();
    if (!cam) return {};
    Ray ray = cam->ScreenPointToRay(screen);
    if (std::fabs(ray.direction.y) < 1e-7f) return ray.origin;
    float t = -ray.origin.y / ray.direction.y;
    return ray.origin + ray.direction * t;
}

// --- camera panning

void TouchInputHandler::HandleCameraMovement(Vec3 aDirection) {
    Camera* cam = myPlayerCamera.Get();
    if (!cam) return;
    Node& camNode = cam->GetNode();
    Vec3 p = camNode.Position() + aDirection;
    // An axis that would leave the pan area stands still this frame.
    if (p.x - myStartPos.x > myCameraBounds.x || p.x - myStartPos.x < -myCameraBounds.x)
        aDirection.x = 0;
    if (p.z - myStartPos.z > myCameraBounds.z || p.z - myStartPos.z < -myCameraBounds.z)
        aDirection.z = 0;
    camNode.Translate(aDirection);
}

// --- picking and sliding

bool TouchInputHandler::GetObjectAtScreenPosition(Vec3 aPosition) {
    Camera* cam = myPlayerCamera.Get();
    if (!cam) {
        GetWorld().Log().Error("TouchInputHandler doesnt have a camera");
        return false;
    }
    RaycastHit hit;
    if (!GetWorld().Raycast(cam->ScreenPointToRay(Xy(aPosition)),
                            std::numeric_limits<float>::infinity(), kPickingMask, hit))
        return false;
    ObjectOnGrid* object = hit.node->GetBehaviourInParent<ObjectOnGrid>();
    // The start object starts the run whatever its move type.
    if (object) {
        if (auto* start = object->GetNode().GetBehaviourInChildren<StartObject_Script>()) {
            start->StartSimulation();
            return true;
        }
    }
    if (!object) return false;
    if (object->myMoveType == MoveType::NotMovable) {
        // Held like a movable piece only so that a swipe on it can be refused visibly; the
        // long press to pan the camera still works from it.
        myFixedObject = object;
        myOriginTouchPosition = hit.point;
        myObjectWasHeld = false;
        return false;
    }
    myobjectToMove = object;
    myOriginTouchPosition = hit.point;
    myObjectWasHeld = false;
    return true;
}

NeighborDirection TouchInputHandler::GetMoveDirection() const {
    Camera* cam = myPlayerCamera.Get();
    if (!cam || !myObjectWasHeld) return NeighborDirection::Invalid;
    // Both ends of the swipe are points on the horizontal plane through the touched point.
    Ray ray = cam->ScreenPointToRay(Xy(myEndTouchPosition));
    if (std::fabs(ray.direction.y) < 1e-7f) return NeighborDirection::Invalid;
    float t = (myOriginTouchPosition.y - ray.origin.y) / ray.direction.y;
    if (t <= 0) return NeighborDirection::Invalid;
    Vec3 end = ray.origin + ray.direction * t;
    if (Distance(myOriginTouchPosition, end) < mySwipeThreshold) return NeighborDirection::Invalid;
    Vec3 d = end - myOriginTouchPosition;
    return VectorToNeighborDirection({d.x, d.z});
}

NeighborDirection TouchInputHandler::VectorToNeighborDirection(Vec2 aVector) {
    Vec2 n = aVector.Normalized();
    if (std::fabs(n.x) > std::fabs(n.y))
        return n.x > 0 ? NeighborDirection::East : NeighborDirection::West;
    return n.y > 0 ? NeighborDirection::North : NeighborDirection::South;
}

void TouchInputHandler::HandleMoveObject(NeighborDirection aDirection, bool aAnimate) {
    ObjectOnGrid* object = myobjectToMove.Get();
    if (!object || aDirection == NeighborDirection::Invalid) return;
    BoardSnapshot before = CaptureBoard(GetWorld());
    if (!object->TryMove(aDirection, aAnimate)) {
        RefuseSlide(*object, aDirection);
        return;
    }
    myTimeSincePress = 0;
    Slid(*object, std::move(before), aDirection);
}

void TouchInputHandler::SlideObject(ObjectOnGrid& aObject, NeighborDirection aDirection) {
    if (aDirection == NeighborDirection::Invalid) return;
    BoardSnapshot before = CaptureBoard(GetWorld());
    if (aObject.myMoveType == MoveType::NotMovable || !aObject.TryMove(aDirection, true)) {
        RefuseSlide(aObject, aDirection);
        return;
    }
    Slid(aObject, std::move(before), aDirection);
}

// The slide is made: the piece settles on its tiles, the history keeps the board as it was.
void TouchInputHandler::Slid(ObjectOnGrid& aObject, BoardSnapshot aBefore, NeighborDirection aDirection) {
    aObject.SetInPlace();
    GetWorld().Haptics().Request(Haptic::Slide);
    if (SlideHistory* history = SlideHistory::Find(GetWorld()))
        history->RecordSlide(std::move(aBefore), &aObject, aDirection);
    if (mySoundManager)
        mySoundManager->PlayDragSound(
            static_cast<SoundManager::ObjectSize>(static_cast<int32_t>(aObject.myObjectSize)));
}

// Into a piece, off the board, or a piece that never moves: the piece nudges towards the swipe
// and knocks dully, so the player sees the swipe was read and refused.
void TouchInputHandler::RefuseSlide(ObjectOnGrid& aObject, NeighborDirection aDirection) {
    aObject.Bump(aDirection);
    GetWorld().Haptics().Request(Haptic::RefusedSlide);
    if (mySoundManager) mySoundManager->PlayBumpSound();
}

// --- optional partners

bool TouchInputHandler::RunIsUnderWay() const {
    if (GameRun::Current) return GameRun::Current->GetIsgameStarted();
    return false;
}

void TouchInputHandler::SetBackgroundStatic(bool aStatic) {
    if (myCameraLight) myCameraLight->SetStatic(aStatic);
}

// --- lifecycle

void TouchInputHandler::FirstFrame() {
    myStartPos = GetNode().Position();
    myCam = GetWorld().MainCamera();
    mySoundManager = SoundManager::Instance;
    myLongPressPosition = {0, 0, 0};
    if (Node* background = GetWorld().FindNode("BackgroundPrefab"))
        myCameraLight = background->GetBehaviourInChildren<BackgroundColorScript>();
}

void TouchInputHandler::Frame() {
    if (RunIsUnderWay() || GetTime().Paused()) return;
    bool down = TouchOrMouseDown();
    if (myControlState == ControlState::Object) {
        if (down)
            ObjectStatePointerDown();
        else
            ObjectStatePointerUp();
    } else {
        if (down)
            CameraStatePointerDown();
        else
            CameraStatePointerUp();
    }
}

void TouchInputHandler::ObjectStatePointerDown() {
    const InputState& in = GetWorld().Input();
    if (TouchOrMousePressed()) myLongPressPosition = GetMouseOrTouchPosition();
    if (myobjectToMove) {
        // While an object is held there is no long press.
        myEndTouchPosition = GetMouseOrTouchPosition();
        myObjectWasHeld = true;
        return;
    }
    if (myFixedObject && !TouchOrMousePressed()) {
        myEndTouchPosition = GetMouseOrTouchPosition();
        myObjectWasHeld = true;
    }
    if (!myIgnoreLongPress) {
        // Picking happens only in the frame of the press.
        if (TouchOrMousePressed()) GetObjectAtScreenPosition(GetMouseOrTouchPosition());
        if (!myIgnoreLongPress) {
            if (in.TouchCount() == 0 || in.touches[0].phase == TouchPhase::Stationary)
                myTimeSincePress += GetTime().realDeltaTime;
            if (myTimeSincePress >= myLongPressTime && !myCanceledLongPress) {
                EnterCameraState();
                return;
            }
        }
    }
    if (!AreClose(GetMouseOrTouchPosition(), myLongPressPosition, kStrayPixels))
        myCanceledLongPress = true;
}

void TouchInputHandler::EnterCameraState() {
    myobjectToMove = nullptr;
    myFixedObject = nullptr;
    myOriginTouchPosition = {0, 0, 0};
    myEndTouchPosition = {0, 0, 0};
    myControlState = ControlState::Camera;
    myIgnoreLongPress = true;
    myTimeSincePress = 0;
    myEnteredCamera = true;
    myCanceledLongPress = false;
    SetBackgroundStatic(true);
}

void TouchInputHandler::ObjectStatePointerUp() {
    myCanceledLongPress = false;
    if (myobjectToMove) {
        HandleMoveObject(GetMoveDirection(), true);
    } else if (ObjectOnGrid* fixed = myFixedObject.Get()) {
        NeighborDirection d = GetMoveDirection();
        if (d != NeighborDirection::Invalid) RefuseSlide(*fixed, d);
    }
    myobjectToMove = nullptr;
    myFixedObject = nullptr;
    myOriginTouchPosition = {0, 0, 0};
    myEndTouchPosition = {0, 0, 0};
    myTimeSincePress = 0;
    myIgnoreLongPress = false;
    myObjectWasHeld = false;
}

void TouchInputHandler::CameraStatePointerDown() {
    const InputState& in = GetWorld().Input();
    bool touchBegan = in.TouchCount() > 0 && in.touches[0].phase == TouchPhase::Began;
    if (myEnteredCamera || in.mousePressed || touchBegan) {
        myLongPressPosition = GetMouseOrTouchPosition();
        myTouchStart = GetWorldPosition(groundZ);
        myEnteredCamera = false;
    }
    // A mouse pans in every frame its button is held, a touch only in frames in which it moved.
    bool touchMoved = in.TouchCount() > 0 && in.touches[0].phase == TouchPhase::Moved;
    if (in.mouseHeld || touchMoved) HandleCameraMovement(myTouchStart - GetWorldPosition(0));
    if (myExitCameraModeByReleasing || myIgnoreLongPress) return;
    if (in.TouchCount() == 0 || in.touches[0].phase == TouchPhase::Stationary)
        myTimeSincePress += GetTime().realDeltaTime;
    if (myTimeSincePress >= myLongPressTime) {
        myIgnoreLongPress = true;
        myTimeSincePress = 0;
        myControlState = ControlState::Object;
        myLongPressPosition = {0, 0, 0};
        // Leaving by a second long press brings the pulse back, as leaving by release does.
        SetBackgroundStatic(false);
    }
}

void TouchInputHandler::CameraStatePointerUp() {
    if (myExitCameraModeByReleasing) {
        myControlState = ControlState::Object;
        myTimeSincePress = 0;
        myLongPressPosition = {0, 0, 0};
        SetBackgroundStatic(false);
    } else {
        myIgnoreLongPress = false;
        myTimeSincePress = 0;
    }
}

void TouchInputHandler::Describe(Kind<TouchInputHandler>& k) {
    k.Field("myPlayerCamera", &TouchInputHandler::myPlayerCamera);
    k.Field("mySwipeThreshold", &TouchInputHandler::mySwipeThreshold);
    k.Field("myLongPressTime", &TouchInputHandler::myLongPressTime);
    k.Field("myExitCameraModeByReleasing", &TouchInputHandler::myExitCameraModeByReleasing);
    k.Field("groundZ", &TouchInputHandler::groundZ);
    k.Field("myCameraBounds", &TouchInputHandler::myCameraBounds);
}

EMBER_REGISTER_KIND(TouchInputHandler);

}  // namespace ember
