#include "control/touch_input_handler.h"

#include <cmath>
#include <limits>

#include <algorithm>

#include "board/board_snapshot.h"
#include "camera/board_framing.h"
#include "platform/node.h"
#include "platform/physics.h"
#include "platform/view.h"
#include "platform/world.h"

// Optional partners: each is called only when the game has it.
#include "fire/start_object_script.h"
#include "board/game_run.h"
#include "control/slide_record.h"
#include "presentation/sound_manager.h"
#include "presentation/background_color_script.h"

namespace ember {

namespace {

constexpr int kPickingMask = ~LayerBit(kIgnoreRaycastLayer);
constexpr float kStrayPixels = 8;
// A thumb's flick is short: half the scene's swipe length on the board, or about 6 mm on the
// glass (23 CSS px), whichever comes first, slides the piece.
constexpr float kSlideFractionOfThreshold = 0.5f;
constexpr float kSlideCssPx = 23;
// Two fingers bring the view at most this share of the way to the board point under them.
constexpr float kMostZoom = 0.6f;

// The board point (on the plane y = 0) under a screen point, seen through `cam`.
Vec3 BoardPointUnder(const Camera& cam, Vec2 screen) {
    Ray ray = cam.ScreenPointToRay(screen);
    if (std::fabs(ray.direction.y) < 1e-7f) return ray.origin;
    return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
}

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
    // Solves origin.y + t * direction.y = 0: from 10 units up with direction.y at -0.5, t is 20.
    // The test above keeps a ray level with the board from dividing by almost zero.
    float t = -ray.origin.y / ray.direction.y;
    return ray.origin + ray.direction * t;
}

// --- camera panning

void TouchInputHandler::HandleCameraMovement(Vec3 aDirection) {
    Camera* cam = myPlayerCamera.Get();
    if (!cam) return;
    Node& camNode = cam->GetNode();
    // The limit is tested on where the camera would end up, each axis by itself: with a bound of 5
    // on x, an offset of 4.8 and a step of 0.3 give 5.1, so x is dropped while z may still move.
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

TouchInputHandler::SwipeMeasure TouchInputHandler::MeasureSwipe() const {
    SwipeMeasure m;
    Camera* cam = myPlayerCamera.Get();
    if (!cam || !myObjectWasHeld) return m;
    // Both ends of the swipe are points on the horizontal plane through the touched point.
    Ray ray = cam->ScreenPointToRay(Xy(myEndTouchPosition));
    if (std::fabs(ray.direction.y) < 1e-7f) return m;
    float t = (myOriginTouchPosition.y - ray.origin.y) / ray.direction.y;
    if (t <= 0) return m;
    Vec3 end = ray.origin + ray.direction * t;
    m.valid = true;
    m.board = end - myOriginTouchPosition;
    m.boardDistance = Distance(myOriginTouchPosition, end);
    m.screenPixels = Distance(myEndTouchPosition, myLongPressPosition);
    return m;
}

NeighborDirection TouchInputHandler::GetMoveDirection() const {
    SwipeMeasure m = MeasureSwipe();
    if (!m.valid) return NeighborDirection::Invalid;
    float cssPx = PixelsPerCssPx(GetWorld().View());
    bool longOnBoard = m.boardDistance >= mySwipeThreshold * kSlideFractionOfThreshold;
    bool longOnGlass = m.screenPixels >= kSlideCssPx * cssPx && m.boardDistance > 0;
    if (!longOnBoard && !longOnGlass) return NeighborDirection::Invalid;
    return VectorToNeighborDirection({m.board.x, m.board.z});
}

NeighborDirection TouchInputHandler::ShortSwipeDirection() const {
    SwipeMeasure m = MeasureSwipe();
    if (!m.valid || m.screenPixels < kStrayPixels * PixelsPerCssPx(GetWorld().View()))
        return NeighborDirection::Invalid;
    return VectorToNeighborDirection({m.board.x, m.board.z});
}

NeighborDirection TouchInputHandler::VectorToNeighborDirection(Vec2 aVector) {
    Vec2 n = aVector.Normalized();
    // The comparison is strict, so equal parts fall through to the second axis: (2, 2) gives North
    // and (2, -2) South.
    if (std::fabs(n.x) > std::fabs(n.y))
        return n.x > 0 ? NeighborDirection::East : NeighborDirection::West;
    return n.y > 0 ? NeighborDirection::North : NeighborDirection::South;
}

void TouchInputHandler::HandleMoveObject(NeighborDirection aDirection, bool aAnimate) {
    ObjectOnGrid* object = myobjectToMove.Get();
    if (!object || aDirection == NeighborDirection::Invalid) return;
    // Taken before TryMove, because the history must get the board as it was; a refused slide just
    // drops it.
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
    // Picking keeps fixed pieces out of myobjectToMove, but a caller of this method may pass one,
    // so the type is tested before TryMove can run.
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
    if (auto* history = GetWorld().FindBehaviour<SlideRecord>())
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
    GameRun* run = GameRun::Of(GetWorld());
    return run && run->GetIsgameStarted();
}

void TouchInputHandler::SetBackgroundStatic(bool aStatic) {
    if (myCameraLight) myCameraLight->SetStatic(aStatic);
}

// --- lifecycle

void TouchInputHandler::FirstFrame() {
    myStartPos = GetNode().Position();
    myCam = GetWorld().MainCamera();
    mySoundManager = SoundManager::Of(GetWorld());
    myLongPressPosition = {0, 0, 0};
    if (Node* background = GetWorld().FindNode("BackgroundPrefab"))
        myCameraLight = background->GetBehaviourInChildren<BackgroundColorScript>();
}

// --- two fingers

bool TouchInputHandler::HandlePinch() {
    const InputState& in = GetWorld().Input();
    Camera* cam = myPlayerCamera.Get();
    if (in.TouchCount() < 2 || !cam) {
        // A finger left over from a pinch does nothing until every finger is up.
        if (in.TouchCount() == 0) myPinching = false;
        return myPinching;
    }
    Vec2 a = in.touches[0].position, b = in.touches[1].position;
    Vec2 mid = (a + b) * 0.5f;
    float spread = std::max(1.0f, (a - b).Length());
    if (!myPinching) {
        // A second finger takes over from a swipe: the piece stays where it is.
        myPinching = true;
        myobjectToMove = nullptr;
        myFixedObject = nullptr;
        myObjectWasHeld = false;
        myPinchSpread = spread;
        myPinchCloser = cam->closer;
        myPinchAnchor = BoardPointUnder(*cam, mid);
        myPinchDepth = std::max(0.5f, Distance(cam->ViewPosition(), myPinchAnchor));
        float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
        if (auto* framing = GetWorld().FindBehaviour<BoardFraming>())
            for (Vec3 p : framing->BoardPoints()) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
            }
        myPanLimit = x1 > x0 ? Vec2{(x1 - x0) / 2, (z1 - z0) / 2} : Vec2{3, 3};
    }
    float framedDepth = myPinchDepth + myPinchCloser;
    float most = framedDepth * kMostZoom;
    float depth = myPinchDepth * myPinchSpread / spread;
    cam->closer = std::clamp(myPinchCloser + (myPinchDepth - depth), 0.0f, most);
    // The board point under the fingers stays under them, within the board's own extent; back at
    // the framed view the pan is gone too.
    Vec3 drift = myPinchAnchor - BoardPointUnder(*cam, mid);
    float reach = most > 0 ? cam->closer / most : 0;
    cam->shift.x = std::clamp(cam->shift.x + drift.x, -myPanLimit.x * reach, myPanLimit.x * reach);
    cam->shift.z = std::clamp(cam->shift.z + drift.z, -myPanLimit.y * reach, myPanLimit.y * reach);
    return true;
}

// A run shows the whole board again: the player's zoom eases back to the framed view.
void TouchInputHandler::EaseViewBack() {
    Camera* cam = myPlayerCamera.Get();
    if (!cam || (cam->closer == 0 && cam->shift == Vec3{})) return;
    float keep = std::exp(-6 * GetTime().realDeltaTime);
    cam->closer = cam->closer * keep < 0.01f ? 0 : cam->closer * keep;
    cam->shift = cam->closer == 0 ? Vec3{} : cam->shift * keep;
}

void TouchInputHandler::Frame() {
    if (RunIsUnderWay()) {
        EaseViewBack();
        return;
    }
    if (GetTime().Paused()) return;
    if (HandlePinch()) return;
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
    // Unlike a movable piece, a fixed one does not return early: its end point is recorded and the
    // long press below goes on counting.
    if (myFixedObject && !TouchOrMousePressed()) {
        myEndTouchPosition = GetMouseOrTouchPosition();
        myObjectWasHeld = true;
    }
    // Still set after a second long press has left the camera state, so the rest of that same hold
    // neither picks a piece nor counts towards panning again.
    if (!myIgnoreLongPress) {
        // Picking happens only in the frame of the press.
        if (TouchOrMousePressed()) GetObjectAtScreenPosition(GetMouseOrTouchPosition());
        if (!myIgnoreLongPress) {
            // A held mouse counts in every frame, a touch only while it is stationary.
            if (in.TouchCount() == 0 || in.touches[0].phase == TouchPhase::Stationary)
                myTimeSincePress += GetTime().realDeltaTime;
            if (myTimeSincePress >= myLongPressTime && !myCanceledLongPress) {
                EnterCameraState();
                return;
            }
        }
    }
    // Straying cancels the long press until the pointer is released: a move of (6, 5) pixels is
    // about 7.8 and passes, (6, 6) is about 8.5 and cancels.
    if (!AreClose(GetMouseOrTouchPosition(), myLongPressPosition, kStrayPixels))
        myCanceledLongPress = true;
}

void TouchInputHandler::EnterCameraState() {
    myobjectToMove = nullptr;
    myFixedObject = nullptr;
    myOriginTouchPosition = {0, 0, 0};
    myEndTouchPosition = {0, 0, 0};
    myControlState = ControlState::Camera;
    // Keeps the hold that opened the camera state from also counting as the second long press that
    // closes it.
    myIgnoreLongPress = true;
    myTimeSincePress = 0;
    // No new press comes with this switch, so the flag makes the next camera frame take its anchor
    // from the pointer already down.
    myEnteredCamera = true;
    myCanceledLongPress = false;
    SetBackgroundStatic(true);
}

void TouchInputHandler::ObjectStatePointerUp() {
    myCanceledLongPress = false;
    if (ObjectOnGrid* object = myobjectToMove.Get()) {
        NeighborDirection d = GetMoveDirection();
        if (d != NeighborDirection::Invalid) {
            HandleMoveObject(d, true);
        } else if (NeighborDirection shortWay = ShortSwipeDirection();
                   shortWay != NeighborDirection::Invalid) {
            // Too short to slide, long enough to be meant: the piece nudges so the player learns.
            RefuseSlide(*object, shortWay);
        }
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
    // The anchor stays fixed while the camera moves by the gap: anchored at x = 2 with the pointer
    // now over x = 3, the step is -1, which brings the anchor back under the pointer if both
    // camera refs name the same camera.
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
        // myIgnoreLongPress is left set here; ObjectStatePointerUp clears it in the next frame
        // without a pointer.
        myControlState = ControlState::Object;
        myTimeSincePress = 0;
        myLongPressPosition = {0, 0, 0};
        SetBackgroundStatic(false);
    } else {
        // The first release arms the second long press: only a hold begun after it can count
        // towards leaving.
        myIgnoreLongPress = false;
        myTimeSincePress = 0;
    }
}

// Only the level-set fields are registered; the working state is left out.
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
