#include <cmath>

#include "support/board_world.h"
#include "control/touch_input_handler.h"
#include "platform/audio/audio_channel.h"
#include "platform/camera.h"
#include "platform/view.h"
#include "presentation/sound_manager.h"

#include "fire/start_object_script.h"
#include "flow/game_manager_script.h"

using namespace ember;
using namespace ember::testing;

namespace {

using D = NeighborDirection;
using State = TouchInputHandler::ControlState;

// The extra fields are pasted straight after the last field of the handler's JSON, so a non-empty
// argument must begin with a comma.
std::string Rig(const std::string& handlerFields) {
    return R"({"name": "Camera Rig", "position": [1.5, 6.2, -2.6], "rotation": [55, 0, 0],
               "components": [{"kind": "TouchInputHandler", "myPlayerCamera": "Camera Rig/Main Camera")" +
           handlerFields + R"(}],
               "children": [{"name": "Main Camera", "components": [{"kind": "Camera", "fieldOfView": 60}]}]})";
}

// A 4 x 4 board seen from the south at 55 degrees: a stool on (1, 1), a fixed table on (3, 1),
// and the empty south-west corner for long presses.
struct TouchControl : BoardWorld {
    TouchInputHandler* handler = nullptr;

    // Each extra entry is the JSON of one more root node. The handler is looked up again for each
    // load, as it belongs to the loaded scene, and one step runs before any input arrives.
    void LoadBoard(const std::string& handlerFields = "", std::vector<std::string> extra = {}) {
        std::vector<std::string> roots{BoardNode(4, 4), ObjectNode("Stool", 1, 1),
                                       ObjectNode("Table", 3, 1, 1, "NotMovable"),
                                       Rig(handlerFields)};
        roots.insert(roots.end(), extra.begin(), extra.end());
        Load(SceneText(roots));
        handler = world.FindBehaviour<TouchInputHandler>();
        Step();
    }
    Camera& Cam() { return *world.MainCamera(); }
    Vec2 Screen(Vec3 worldPoint) {
        Vec3 s = Cam().WorldToScreenPoint(worldPoint);
        return {s.x, s.y};
    }
    // Mouse: one frame each.
    void Press(Vec2 p) {
        auto& in = world.Input();
        // Held stays set until Release, while pressed marks this one frame, so the moves that
        // follow read as a continued hold and not as new presses.
        in.mouseHeld = in.mousePressed = true;
        in.mousePosition = p;
        Frame();
    }
    void MoveTo(Vec2 p) {
        world.Input().mousePosition = p;
        Frame();
    }
    void Release() {
        auto& in = world.Input();
        in.mouseHeld = false;
        in.mouseReleased = true;
        Frame();
    }
    void Frame(float dt = 1.0f / 60) {
        world.Step(dt);
        // Input ends its frame after the step, not before, so the handler still sees the press or
        // release that was just written.
        world.Input().EndFrame();
    }
    // Touch 0.
    void Touch(Vec2 p, TouchPhase phase) {
        world.Input().touches = {Touch0(p, phase)};
        Frame();
    }
    void TouchEnd() {
        world.Input().touches.clear();
        Frame();
    }
    // The type is written with its namespace because the fixture's own Touch method hides the
    // plain name.
    static ember::Touch Touch0(Vec2 p, TouchPhase phase) {
        ember::Touch t;
        t.position = p;
        t.phase = phase;
        return t;
    }
    // Presses on the stool, drags to `length` world units from the touched point in (dx, dz)
    // on the touched point's height, and releases.
    void SwipeStool(float dx, float dz, float length) {
        Press(Screen(world.FindNode("Stool")->Position()));
        ASSERT_TRUE(handler->myobjectToMove) << "the stool was not picked";
        // The origin is read only after the press, when the handler has recorded the touched
        // point. The target is measured from it in world units and then projected, so the swipe
        // length does not depend on the camera's perspective.
        Vec3 origin = handler->myOriginTouchPosition;
        Vec3 dir = Vec3{dx, 0, dz}.Normalized();
        MoveTo(Screen(origin + dir * length));
        Release();
    }
    Vec3 StoolAt() { return world.FindNode("Stool")->Position(); }
};

TEST_F(TouchControl, SwipesMoveOneTileInTheMainDirection) {
    struct Case {
        const char* what;
        float dx, dz, length;
        D expect;  // Invalid: stays
        bool bumps = false;
        float cssPx = 1;  // pixels per CSS pixel of the view
    };
    // At 1280 x 720 a tile near the stool spans far more than 23 CSS px, so half a tile rules;
    // on a dense phone-like view a short flick on the glass slides first.
    const std::vector<Case> cases = {
        {"a flick under half a tile bumps", 1, 0, 0.12f, D::Invalid, true},
        {"half a tile slides", 1, 0, 0.5005f, D::East},
        {"far longer still moves one tile", 0, 1, 2.6f, D::North},
        {"west", -1, 0.3f, 1.5f, D::West},
        {"south by the larger part", -1, -1.1f, 1.5f, D::South},
        {"6 mm on the glass slides before half a tile", 1, 0, 0.3f, D::East, false, 0.25f},
    };
    LoadBoard();
    Vec3 home = StoolAt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewMetrics view;
        view.pixelsPerCssPx = c.cssPx;
        world.SetView(view);
        world.FindNode("Stool")->SetPosition(home);
        // Put the stool back on (1, 1) for each case.
        for (auto& part : Object("Stool")->myChildren) part->myDestinationTile = TileAt(1, 1);
        Object("Stool")->SetInPlace();
        SwipeStool(c.dx, c.dz, c.length);
        bool moved = Object("Stool")->myIsAnimating;
        EXPECT_EQ(moved, c.expect != D::Invalid);
        EXPECT_EQ(Object("Stool")->GetIsBumping(), c.bumps);
        Step(30);
        Vec3 want = home + ObjectOnGrid::NeighborDirectionToVector(c.expect);
        EXPECT_TRUE(SamePosition(StoolAt(), want)) << StoolAt().x << " " << StoolAt().z;
        EXPECT_FALSE(handler->myobjectToMove);
    }
}

TEST_F(TouchControl, BlockedOrOffTheBoardMovesNothing) {
    LoadBoard();
    // Moving the stool directly and settling it at once sets up the blocked position without
    // relying on the swipe under test.
    Object("Stool")->TryMove(D::East, false);
    Object("Stool")->SetInPlace();  // now on (2, 1), the table on (3, 1)
    SwipeStool(1, 0, 1.5f);
    EXPECT_FALSE(Object("Stool")->myIsAnimating);
    EXPECT_EQ(Holder(2, 1), "Stool");
    Object("Stool")->TryMove(D::South, false);
    Object("Stool")->SetInPlace();  // (2, 0): the board's south edge
    SwipeStool(0, -1, 1.5f);
    EXPECT_FALSE(Object("Stool")->myIsAnimating);
    EXPECT_EQ(Holder(2, 0), "Stool");
    // The fixed table is never picked.
    Press(Screen(world.FindNode("Table")->Position()));
    EXPECT_FALSE(handler->myobjectToMove);
    Release();
}

// A zero vector converts to South, as the direction table further down shows, so a tap has to be
// ruled out by its length and not by its direction.
TEST_F(TouchControl, PressAndReleaseWithoutMovingIsATap) {
    LoadBoard();
    Vec2 p = Screen(StoolAt());
    // Held one frame after the press, released where it was pressed: a zero swipe.
    Press(p);
    MoveTo(p);
    Release();
    EXPECT_FALSE(Object("Stool")->myIsAnimating);
    // Released in the very next frame: never seen held, also a tap.
    Press(p);
    Release();
    EXPECT_FALSE(Object("Stool")->myIsAnimating);
    EXPECT_EQ(Holder(1, 1), "Stool");
}

TEST_F(TouchControl, TouchSwipesLikeTheMouse) {
    LoadBoard();
    Touch(Screen(StoolAt()), TouchPhase::Began);
    ASSERT_TRUE(handler->myobjectToMove);
    Vec3 origin = handler->myOriginTouchPosition;
    Touch(Screen(origin + Vec3{0, 0, 1.4f}), TouchPhase::Moved);
    Touch(Screen(origin + Vec3{0, 0, 1.4f}), TouchPhase::Ended);  // still counted as a touch
    TouchEnd();
    // The board gives the tile to the stool as soon as the touch is gone, so no steps are needed
    // for the slide.
    EXPECT_EQ(Holder(1, 2), "Stool");
}

// Two fingers zoom and pan the view, never farther out than the framing; the piece a first
// finger had picked stays put, and the fingers left over do nothing until all are up.
TEST_F(TouchControl, TwoFingersZoomAndPanAndLeaveThePiecesAlone) {
    LoadBoard();
    auto two = [&](Vec2 a, Vec2 b, TouchPhase phase) {
        world.Input().touches = {Touch0(a, phase), Touch0(b, phase)};
        world.Input().touches[1].fingerId = 1;
        Frame();
    };
    Vec2 c = Screen(StoolAt());
    Touch(c, TouchPhase::Began);
    ASSERT_TRUE(handler->myobjectToMove);
    Vec3 seen = Cam().ViewPosition();
    two(c, c + Vec2{40, 0}, TouchPhase::Began);
    EXPECT_FALSE(handler->myobjectToMove);
    two(c + Vec2{-60, 0}, c + Vec2{100, 0}, TouchPhase::Moved);  // spread four times as far
    float zoomed = Cam().closer;
    EXPECT_GT(zoomed, 0.5f);
    EXPECT_LT(Distance(Cam().ViewPosition(), StoolAt()), Distance(seen, StoolAt()));
    two(c + Vec2{-60, 30}, c + Vec2{100, 30}, TouchPhase::Moved);  // both move up: a pan
    EXPECT_FALSE(Cam().shift == Vec3{});
    two(c + Vec2{10, 30}, c + Vec2{20, 30}, TouchPhase::Moved);  // pinched far in: back to framed
    EXPECT_FLOAT_EQ(Cam().closer, 0);
    EXPECT_TRUE(Cam().shift == Vec3{});
    Touch(c + Vec2{0, -200}, TouchPhase::Moved);  // one finger left: no swipe, no slide
    TouchEnd();
    EXPECT_EQ(Holder(1, 1), "Stool");
    EXPECT_FALSE(Object("Stool")->myIsAnimating);
    // Then a one-finger swipe is a swipe again.
    Touch(Screen(StoolAt()), TouchPhase::Began);
    Vec3 origin = handler->myOriginTouchPosition;
    Touch(Screen(origin + Vec3{0, 0, 1.0f}), TouchPhase::Moved);
    TouchEnd();
    EXPECT_TRUE(Object("Stool")->myIsAnimating);
}

TEST_F(TouchControl, LongPressOnEmptyFloorEntersCameraModeAndReleaseLeavesIt) {
    LoadBoard();
    Vec2 corner = Screen({0, 0.5f, 0});
    Press(corner);
    // The press frame does not count towards the second. After 58 held frames the mode is
    // unchanged, and the two moves below bring the count to 60.
    for (int i = 0; i < 58; ++i) MoveTo(corner);
    EXPECT_EQ(handler->myControlState, State::Object);
    MoveTo(corner);
    MoveTo(corner);  // 60 frames of real time: one second
    EXPECT_EQ(handler->myControlState, State::Camera);
    // The press that opened camera mode is marked as used, so holding it longer cannot count as a
    // second long press.
    EXPECT_TRUE(handler->myIgnoreLongPress);
    Release();
    EXPECT_EQ(handler->myControlState, State::Object);
    // The next press picks again.
    Frame();
    Press(Screen(StoolAt()));
    EXPECT_TRUE(handler->myobjectToMove);
    Release();
}

TEST_F(TouchControl, StrayingEightPixelsCancelsTheLongPressUntilRelease) {
    LoadBoard();
    Vec2 corner = Screen({0, 0.5f, 0});
    Press(corner);
    // The limit is inclusive: 7.9 pixels is tolerated, exactly 8 cancels. The 30 frames in between
    // stay well short of a second, so camera mode cannot begin before the cancelling move.
    MoveTo({corner.x + 7.9f, corner.y});
    for (int i = 0; i < 30; ++i) MoveTo(corner);
    EXPECT_FALSE(handler->myCanceledLongPress);
    MoveTo({corner.x, corner.y + 8});
    // Back on the spot for 1.5 s, longer than a long press needs, so only the cancellation can be
    // holding the mode back.
    for (int i = 0; i < 90; ++i) MoveTo(corner);
    EXPECT_EQ(handler->myControlState, State::Object);
    Release();
    EXPECT_FALSE(handler->myCanceledLongPress);
    Press(corner);
    for (int i = 0; i < 61; ++i) MoveTo(corner);
    EXPECT_EQ(handler->myControlState, State::Camera);
}

TEST_F(TouchControl, HoldingAnObjectNeverEntersCameraMode) {
    LoadBoard();
    Press(Screen(StoolAt()));
    for (int i = 0; i < 150; ++i) MoveTo(Screen(StoolAt()));
    EXPECT_EQ(handler->myControlState, State::Object);
    EXPECT_TRUE(handler->myobjectToMove);
}

TEST_F(TouchControl, TouchLongPressCountsOnlyStationaryFrames) {
    LoadBoard();
    Vec2 corner = Screen({0, 0.5f, 0});
    Touch(corner, TouchPhase::Began);
    // The wobble is one pixel, far below the eight that cancel, and lasts longer than a second.
    // What keeps the count down is the Moved phase alone, which is why the stationary frames
    // afterwards still succeed.
    for (int i = 0; i < 100; ++i) Touch({corner.x + (i % 2), corner.y}, TouchPhase::Moved);
    EXPECT_EQ(handler->myControlState, State::Object);
    for (int i = 0; i < 61; ++i) Touch(corner, TouchPhase::Stationary);
    EXPECT_EQ(handler->myControlState, State::Camera);
}

TEST_F(TouchControl, PanningStaysWithinTheBounds) {
    LoadBoard(R"(, "myCameraBounds": [3, 0, 2])");
    Node& cam = Cam().GetNode();
    Vec3 start = cam.Position();
    Vec2 corner = Screen({0, 0.5f, 0});
    Press(corner);
    for (int i = 0; i < 60; ++i) MoveTo(corner);
    ASSERT_EQ(handler->myControlState, State::Camera);
    // Drag the board west and south: the camera goes east and north, keeping the point under
    // the pointer.
    Vec2 p = corner;
    for (int i = 0; i < 10; ++i) {
        p = {p.x - 12, p.y - 4};
        MoveTo(p);
    }
    Vec3 moved = cam.Position();
    EXPECT_GT(moved.x, start.x + 0.5f);
    EXPECT_GT(moved.z, start.z + 0.1f);
    Vec3 g = handler->myTouchStart;
    Ray r = Cam().ScreenPointToRay(p);
    // This is where the pointer's ray meets the plane y = 0: the ray looks down, so dividing the
    // negated height by the negative y direction gives a positive distance. The ground point
    // grabbed at the start should still be there, within 0.05.
    Vec3 under = r.origin + r.direction * (-r.origin.y / r.direction.y);
    EXPECT_NEAR(under.x, g.x, 0.05f);
    EXPECT_NEAR(under.z, g.z, 0.05f);

    Release();
    EXPECT_EQ(handler->myControlState, State::Object);
}

TEST_F(TouchControl, AnAxisThatWouldLeaveThePanAreaStandsStill) {
    LoadBoard(R"(, "myCameraBounds": [3, 0, 2])");
    Node& cam = Cam().GetNode();
    Vec3 centre = handler->myStartPos;
    // The camera moves before the corner is projected, because screen points depend on where it
    // stands. It starts 2.9 east of the centre, 0.1 short of the limit of 3.
    cam.SetPosition(centre + Vec3{2.9f, 0, 0});
    Vec2 corner = Screen({0.5f, 0.5f, 0.5f});
    Press(corner);
    for (int i = 0; i < 61; ++i) MoveTo(corner);
    ASSERT_EQ(handler->myControlState, State::Camera);
    Vec3 before = cam.Position();
    // One frame's drag worth about 0.6 east and 0.5 north: x would reach 3.5, z stays inside.
    Vec3 g = handler->myTouchStart;
    MoveTo(Screen(g - Vec3{0.6f, 0, 0.5f}));
    // The comparison is exact: a step that would pass the limit is dropped whole for that axis,
    // not cut down to end at 3. North is tested apart and goes on moving.
    EXPECT_EQ(cam.Position().x, before.x);
    EXPECT_GT(cam.Position().z, before.z + 0.3f);
}

// With no bounds given, a drag of up to 90 pixels left and 45 up must leave the camera exactly
// where it was.
TEST_F(TouchControl, DefaultBoundsNeverPan) {
    LoadBoard();
    Vec3 start = Cam().GetNode().Position();
    Vec2 corner = Screen({0, 0.5f, 0});
    Press(corner);
    for (int i = 0; i < 60; ++i) MoveTo(corner);
    ASSERT_EQ(handler->myControlState, State::Camera);
    for (int i = 0; i < 10; ++i) MoveTo({corner.x - 10 * i, corner.y + 5 * i});
    EXPECT_EQ(Cam().GetNode().Position(), start);
}

TEST_F(TouchControl, SecondLongPressLeavesCameraModeWhenReleasingDoesNot) {
    LoadBoard(R"(, "myExitCameraModeByReleasing": false)");
    Vec2 corner = Screen({0, 0.5f, 0});
    Press(corner);
    for (int i = 0; i < 60; ++i) MoveTo(corner);
    ASSERT_EQ(handler->myControlState, State::Camera);
    for (int i = 0; i < 90; ++i) MoveTo(corner);  // the first press cannot end it
    Release();
    EXPECT_EQ(handler->myControlState, State::Camera);
    Press(corner);
    // With the press frame left out, 59 held frames are one too few, and the single move after the
    // check makes the sixtieth and ends camera mode.
    for (int i = 0; i < 59; ++i) MoveTo(corner);
    EXPECT_EQ(handler->myControlState, State::Camera);
    MoveTo(corner);
    EXPECT_EQ(handler->myControlState, State::Object);
    // Still held: no pick and no new long press until released.
    for (int i = 0; i < 90; ++i) MoveTo(corner);
    EXPECT_EQ(handler->myControlState, State::Object);
    Release();
    Press(Screen(StoolAt()));
    EXPECT_TRUE(handler->myobjectToMove);
}

TEST_F(TouchControl, WithoutACameraEveryPressIsReported) {
    // The scene does have a camera, which the test needs for projecting points, but the handler is
    // not told of it. The second string holds two root nodes joined by a comma.
    Load(SceneText({BoardNode(2, 2), ObjectNode("Stool", 1, 1),
                    R"({"name": "Control", "components": [{"kind": "TouchInputHandler"}]},
                       {"name": "Eye", "position": [0.5, 5, -2], "rotation": [60, 0, 0],
                        "components": [{"kind": "Camera"}]})"}));
    handler = world.FindBehaviour<TouchInputHandler>();
    Step();
    Press(Screen(StoolAt()));
    Release();
    Press(Screen(StoolAt()));
    EXPECT_FALSE(handler->myobjectToMove);
    // Exactly two lines for two presses, so the release between them reports nothing.
    EXPECT_EQ(world.Log().Lines(),
              std::vector<std::string>(2, "TouchInputHandler doesnt have a camera"));
    // The long press still works.
    for (int i = 0; i < 60; ++i) MoveTo(Screen(StoolAt()));
    EXPECT_EQ(handler->myControlState, State::Camera);
}

// An accepted slide plays the drag sound; a refused one (off the board, or a piece that never
// moves) nudges the piece towards the swipe and back onto its own tile with a dull knock.
TEST_F(TouchControl, AcceptedSlidesGlideRefusedOnesBumpAndKnock) {
    LoadBoard("", {R"({"name": "Sound", "template": "sound_manager"})"});
    ASSERT_TRUE(SoundManager::Of(world));
    ASSERT_TRUE(handler->mySoundManager);
    AudioChannel& effects = *SoundManager::Of(world)->EffectsSource;
    SwipeStool(0, -1, 1.5f);  // south onto (1, 0)
    EXPECT_EQ(Holder(1, 0), "Stool");
    EXPECT_TRUE(effects.IsPlaying());
    effects.Stop();
    Step(12);
    const Vec3 home = StoolAt();

    struct Case {
        const char* what;
        const char* piece;
        Vec3 swipe;
    };
    for (const Case& c : {Case{"off the board", "Stool", {0, 0, -1}},
                          Case{"a piece that never moves", "Table", {-1, 0, 0}}}) {
        SCOPED_TRACE(c.what);
        effects.Stop();
        Node* piece = world.FindNode(c.piece);
        auto* grid = piece->GetBehaviour<ObjectOnGrid>();
        const Vec3 at = piece->Position();
        const std::string holder = Holder(static_cast<int>(at.x), static_cast<int>(at.z));
        Press(Screen(at));
        MoveTo(Screen(at + c.swipe * 1.5f));
        Release();
        EXPECT_TRUE(effects.IsPlaying());  // the knock
        ASSERT_TRUE(grid->GetIsBumping());
        Frame();
        Frame();
        float shove = Dot(piece->Position() - at, c.swipe);
        EXPECT_GT(shove, 0.02f);
        EXPECT_LT(shove, 0.2f);
        EXPECT_EQ(Holder(static_cast<int>(at.x), static_cast<int>(at.z)), holder);
        Step(20);
        EXPECT_FALSE(grid->GetIsBumping());
        EXPECT_TRUE(SamePosition(piece->Position(), at));
    }
    EXPECT_TRUE(SamePosition(StoolAt(), home));
}

// East and west need x to be strictly larger in size, so ties go to the vertical axis. There a
// positive y means north and the rest south, which is how (0, 0) ends up as South.
TEST(TouchDirections, DominantAxisWithDiagonalsToNorthOrSouth) {
    struct Case {
        Vec2 v;
        D want;
    };
    for (Case c : {Case{{2, 1}, D::East}, Case{{-2, 1.9f}, D::West}, Case{{0.1f, 3}, D::North},
                   Case{{0.1f, -3}, D::South}, Case{{1, 1}, D::North}, Case{{-1, -1}, D::South},
                   Case{{0, 0}, D::South}}) {
        EXPECT_EQ(TouchInputHandler::VectorToNeighborDirection(c.v), c.want)
            << c.v.x << "," << c.v.y;
    }
}

TEST_F(TouchControl, PressingTheStartObjectStartsTheRunAtThePress) {
    LoadBoard("",
              {ObjectNode("Start", 0, 2, 1, "Sliding", 0, R"(, {"kind": "StartObject_Script"})")});
    auto* start = world.FindBehaviour<StartObject_Script>();
    Press(Screen(world.FindNode("Start")->Position()));
    // Checked with the pointer still down, since the run must not wait for the release. The piece
    // is of the sliding kind, yet it is not picked up for a move.
    EXPECT_TRUE(start->myIsStarted);
    EXPECT_FALSE(handler->myobjectToMove);
}

TEST_F(TouchControl, SilentDuringARunAndTheStateOutlivesIt) {
    LoadBoard(R"(, "myExitCameraModeByReleasing": false)",
              {R"({"name": "Game Manager", "components": [{"kind": "GameManagerScript"}]})"});
    ASSERT_TRUE(GameManagerScript::Of(world));
    Vec2 corner = Screen({0, 0.5f, 0});
    Press(corner);
    for (int i = 0; i < 60; ++i) MoveTo(corner);
    Release();
    ASSERT_EQ(handler->myControlState, State::Camera);

    GameManagerScript::Of(world)->mySimulationIsStarted = true;
    Press(corner);
    for (int i = 0; i < 120; ++i) MoveTo(corner);  // would be a second long press
    Release();
    Press(Screen(StoolAt()));
    MoveTo(Screen(StoolAt() + Vec3{1.5f, 0, 0}));
    Release();
    EXPECT_EQ(handler->myControlState, State::Camera);
    EXPECT_FALSE(handler->myobjectToMove);
    EXPECT_EQ(Holder(1, 1), "Stool");
    GameManagerScript::Of(world)->mySimulationIsStarted = false;
    Frame();
    EXPECT_EQ(handler->myControlState, State::Camera);
}

}  // namespace
