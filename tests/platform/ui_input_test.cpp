/*
 * Drives the UI with simulated mouse, touch and key input and checks which widget reacts, what
 * state it shows and which bound operation it calls. A scene built in code holds the widgets, and
 * the fixture activates it afresh for each test, so no state carries over. The helpers write into
 * the world's input state and then run a frame, since the widgets react during World::Step. Button
 * and toggle bindings end in the sink's list of calls, which records how often and in what order
 * they fired. The press watcher reads the same input on its own and shows whether a press the UI
 * took still reaches the rest of the scene.
 */
#include <gtest/gtest.h>

#include "platform/content.h"
#include "platform/ui.h"
#include "platform/ui_focus.h"
#include "platform/ui_input.h"
#include "platform/world.h"

using namespace ember;

namespace {

// Stands in for a menu: counts what its widgets call.
class MenuSink : public Behaviour {
public:
    // Kept in call order, so a test can compare the whole history at once. Cases that share one
    // world have to clear it in between.
    std::vector<std::string> calls;
    void Clicked(std::string what) { calls.push_back("click:" + what); }
    void Toggled() { calls.push_back("toggled"); }
    static void Describe(Kind<MenuSink>& k) {
        // Bindings name their operation as text, so these strings must match the ones in OnClick()
        // and in the Sound toggle's record.
        k.Operation("Clicked", &MenuSink::Clicked);
        k.Operation("Toggled", &MenuSink::Toggled);
    }
};
EMBER_REGISTER_KIND(MenuSink);

// Stands in for the board control: counts the presses its frame steps see.
class PressWatcher : public Behaviour {
public:
    int presses = 0;
    void Frame() override {
        const InputState& in = GetWorld().Input();
        // Began is a single phase of a touch, so the later Ended frame of the same touch adds
        // nothing. The empty check has to come first, as touches[0] needs an element.
        if (in.mousePressed || (!in.touches.empty() && in.touches[0].phase == TouchPhase::Began))
            ++presses;
    }
    static void Describe(Kind<PressWatcher>&) {}
};
EMBER_REGISTER_KIND(PressWatcher);

Value V2(float x, float y) { return Value::List{x, y}; }

// Anchors are fractions of the parent and pos shifts the pivot from them. Play has anchors and
// pivot at (1, 1), so with pos -20 its right edge lies at 1280 - 20 = 1260 and its left edge 200
// further in, at 1060. Where the two anchors differ, size is added to the span between them.
NodeDesc Widget(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                Vec2 size) {
    NodeDesc n;
    n.name = name;
    n.components.push_back({"UIRect",
                            {{"anchorMin", V2(anchorMin.x, anchorMin.y)},
                             {"anchorMax", V2(anchorMax.x, anchorMax.y)},
                             {"pivot", V2(pivot.x, pivot.y)},
                             {"anchoredPosition", V2(pos.x, pos.y)},
                             {"sizeDelta", V2(size.x, size.y)}}});
    return n;
}

// The target is the node that carries the MenuSink, and the argument arrives as Clicked()'s
// string: OnClick("play") ends up as "click:play" in the sink.
Value OnClick(const std::string& argument) {
    return Value::List{Value::Record{
        {"target", "Canvas"}, {"operation", "Clicked"}, {"argument", argument}}};
}

// Canvas (1280x720 reference):
//   Play   top right, 200x100, 20 in from the corner        (button)
//   Sound  bottom left, 100x50 at (10, 10)                   (toggle)
//   Volume a bar across the middle half, 40 high             (slider 0..10)
//   Under  centre 300x300; Over centre 100x100, later        (buttons)
//   Over/Icon an image on Over                               (passes to Over)
// Overlay (sortOrder 5, inactive): a full-screen image with an OK button at Play's place.
// Board: the press watcher.
SceneDesc MenuScene() {
    SceneDesc s;
    s.name = "Menu";
    NodeDesc canvas;
    canvas.name = "Canvas";
    canvas.components.push_back({"UIRoot", {{"referenceResolution", V2(1280, 720)}}});
    canvas.components.push_back({"MenuSink", {}});
    NodeDesc play = Widget("Play", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    play.components.push_back({"UIButton", {{"onClick", OnClick("play")}}});
    NodeDesc sound = Widget("Sound", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50});
    sound.components.push_back(
        {"UIToggle", {{"onValueChanged",
                       Value::List{Value::Record{{"target", "Canvas"}, {"operation", "Toggled"}}}}}});
    // The anchors span 0.25 to 0.75 of the 1280 width, so a width of 0 still gives a bar from 320
    // to 960. The slider test's numbers depend on this span.
    NodeDesc volume = Widget("Volume", {0.25f, 0.25f}, {0.75f, 0.25f}, {0.5f, 0.5f}, {0, 0}, {0, 40});
    volume.components.push_back({"UISlider", {{"minValue", 0}, {"maxValue", 10}}});
    NodeDesc under = Widget("Under", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    under.components.push_back({"UIButton", {{"onClick", OnClick("under")}}});
    NodeDesc over = Widget("Over", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    over.components.push_back({"UIButton", {{"onClick", OnClick("over")}}});
    NodeDesc icon = Widget("Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    icon.components.push_back({"UIImage", {}});
    over.children.push_back(icon);
    // Order matters where siblings overlap: Over has to follow Under to win the hit at the shared
    // centre.
    canvas.children = {play, sound, volume, under, over};

    NodeDesc overlay;
    overlay.name = "Overlay";
    // Inactive at first, or its full-screen panel would cover the canvas in the tests that click
    // there.
    overlay.active = false;
    overlay.components.push_back({"UIRoot", {{"sortOrder", 5}}});
    NodeDesc panel = Widget("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel.components.push_back({"UIImage", {}});
    NodeDesc ok = Widget("OK", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    ok.components.push_back({"UIButton", {{"onClick", OnClick("ok")}}});
    panel.children.push_back(ok);
    overlay.children.push_back(panel);

    NodeDesc board;
    board.name = "Board";
    board.components.push_back({"PressWatcher", {}});
    // The overlay comes first in the file: sortOrder, not file order, puts it on top.
    s.roots = {overlay, canvas, board};
    return s;
}

struct UIInputFixture : ::testing::Test {
    World world{"/nonexistent"};
    MenuSink* sink = nullptr;
    PressWatcher* watcher = nullptr;
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(world.ActivateScene("Menu", MenuScene(), err)) << err;
        sink = world.FindBehaviour<MenuSink>();
        watcher = world.FindBehaviour<PressWatcher>();
        // One frame runs before any input, so the tests begin with a scene that has already
        // stepped.
        world.Step(1 / 60.f);
    }
    InputState& In() { return world.Input(); }
    // Sets the press edge together with the held state. The fixture doesn't reset the edge itself;
    // the tests that expect one press per click rely on it being gone by the next frame.
    void Press(Vec2 p) {
        In().mousePosition = p;
        In().mousePressed = In().mouseHeld = true;
        world.Step(1 / 60.f);
    }
    // Leaves the button state alone: after Press() this is a drag, otherwise a hover.
    void Move(Vec2 p) {
        In().mousePosition = p;
        world.Step(1 / 60.f);
    }
    // Keeps the last pointer position, so the release lands wherever the previous Press() or
    // Move() left it.
    void Release() {
        In().mouseHeld = false;
        In().mouseReleased = true;
        world.Step(1 / 60.f);
    }
    void Click(Vec2 p) {
        Press(p);
        Release();
    }
    // Asks for the hit directly, without input or a frame, and gives "none" for a null result so
    // that the cases can compare plain strings.
    std::string HitName(Vec2 p) {
        Behaviour* b = HitTestUI(world, p);
        return b ? b->GetNode().name : "none";
    }
};

}  // namespace

TEST_F(UIInputFixture, HitTestFollowsAnchorsAndPivotAtEachScreenSize) {
    struct Case {
        Vec2 screen;
        Vec2 point;
        std::string want;
    };
    std::vector<Case> cases = {
        {{1280, 720}, {1160, 650}, "Play"},   // centre of 1060..1260 x 600..700
        {{1280, 720}, {1061, 601}, "Play"},
        {{1280, 720}, {1050, 650}, "none"},
        {{1280, 720}, {60, 35}, "Sound"},
        {{1280, 720}, {330, 180}, "Volume"},  // 320..960 around y 180
        {{1280, 720}, {640, 360}, "Over"},    // the later of two overlapping buttons
        {{1280, 720}, {640, 370}, "Over"},    // on Over's icon: passed up to Over
        {{1280, 720}, {760, 360}, "Under"},
        {{640, 360}, {580, 325}, "Play"},     // half scale: 530..630 x 300..350
        {{640, 360}, {1160, 650}, "none"},
        {{640, 360}, {30, 17}, "Sound"},
        {{1920, 720}, {1800, 650}, "Play"},   // wider: scale 1, still at the top-right corner
        {{1920, 720}, {1160, 650}, "none"},
    };
    // No frame runs between the resize and the hit test, so the rectangles have to follow the new
    // size at once. At 640x360 the scale is 0.5, which puts Play's centre at 640 - 10 - 50 = 580
    // across and 360 - 10 - 25 = 325 up.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + " " + std::to_string(c.point.x) + "," +
                     std::to_string(c.point.y));
        world.SetScreenSize(c.screen);
        EXPECT_EQ(HitName(c.point), c.want);
    }
}

TEST_F(UIInputFixture, AButtonClicksOnReleaseInsideIt) {
    struct Case {
        const char* name;
        Vec2 press, release;
        int clicks;
    };
    // The outside point is level with Play but left of its edge at 1060, over empty canvas, so no
    // other button can add a click.
    Vec2 in{1160, 650}, out{900, 650};
    std::vector<Case> cases = {
        {"press and release inside", in, in, 1},
        {"dragged out before release", in, out, 0},
        {"pressed elsewhere, released on it", out, in, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink->calls.clear();
        Press(c.press);
        Move(c.release);
        EXPECT_TRUE(sink->calls.empty());  // nothing before the release
        Release();
        EXPECT_EQ(static_cast<int>(sink->calls.size()), c.clicks);
    }
}

// Leaving the button drops the pressed look but not the press itself: coming back restores it, and
// the release still gives exactly one click.
TEST_F(UIInputFixture, APressShowsOnTheButtonWhileThePointerIsOverIt) {
    auto* play = FindButtonByName(world, "Play");
    ASSERT_NE(play, nullptr);
    Vec2 centre = ButtonScreenCentre(*play);
    Press(centre);
    EXPECT_TRUE(play->pressed);
    Move({900, 650});
    EXPECT_FALSE(play->pressed);
    Move(centre);
    EXPECT_TRUE(play->pressed);
    Release();
    EXPECT_FALSE(play->pressed);
    EXPECT_EQ(sink->calls, std::vector<std::string>{"click:play"});
}

TEST_F(UIInputFixture, APressReachesBothTheButtonAndTheBoard) {
    Click({1160, 650});
    // The same spot again by touch. Began and Ended need a frame each, as the button clicks at the
    // end of the touch while the watcher counts its start, making two of both with the mouse click
    // before.
    In().touches = {{0, {1160, 650}, TouchPhase::Began}};
    world.Step(1 / 60.f);
    In().touches = {{0, {1160, 650}, TouchPhase::Ended}};
    world.Step(1 / 60.f);
    In().touches.clear();
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"click:play", "click:play"}));
    EXPECT_EQ(watcher->presses, 2);
}

TEST_F(UIInputFixture, AToggleFlipsAndCallsItsBinding) {
    auto* toggle = world.FindBehaviour<UIToggle>();
    Click({60, 35});
    EXPECT_TRUE(toggle->isOn);
    Click({60, 35});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"toggled", "toggled"}));
    // The toggle is off by now, so a click that still got through would turn it on.
    toggle->interactable = false;
    Click({60, 35});
    EXPECT_FALSE(toggle->isOn);
}

// The value is the pointer's share of the bar times the range: at 800 it is (800 - 320) / 640 * 10
// = 7.5. After the release, 480 would give 2.5 if the drag were still alive, so staying at 10
// shows that it ended.
TEST_F(UIInputFixture, ASliderFollowsTheDragUntilRelease) {
    auto* slider = world.FindBehaviour<UISlider>();
    Press({320, 180});
    EXPECT_NEAR(slider->value, 0.0f, 1e-4f);
    Move({800, 185});  // three quarters along 320..960
    EXPECT_NEAR(slider->value, 7.5f, 1e-4f);
    Move({2000, 400});  // off the bar: clamped, still dragging
    EXPECT_NEAR(slider->value, 10.0f, 1e-4f);
    Release();
    Move({480, 180});
    EXPECT_NEAR(slider->value, 10.0f, 1e-4f);
}

TEST_F(UIInputFixture, AHigherRootCoversTheOnesBelow) {
    // Relies on the scene listing the overlay first; the name check stops the test if that order
    // changes.
    Node* overlay = world.Roots().front().get();
    ASSERT_EQ(overlay->name, "Overlay");
    overlay->SetActive(true);
    EXPECT_EQ(HitName({100, 300}), "none");  // the overlay's panel blocks
    Click({1160, 650});
    EXPECT_EQ(sink->calls, std::vector<std::string>{"click:ok"});
    EXPECT_EQ(watcher->presses, 1);  // the board still saw it
}

TEST_F(UIInputFixture, ButtonsAreFoundByPathOrName) {
    EXPECT_EQ(FindButtonByPath(world, "Canvas/Play"), FindButtonByName(world, "Play"));
    EXPECT_EQ(FindButtonByPath(world, "Panel/OK")->GetNode().name, "OK");  // tail, inactive
    EXPECT_EQ(FindButtonByPath(world, "Canvas/Nope"), nullptr);
    EXPECT_EQ(FindButtonByName(world, "Volume"), nullptr);  // a slider
    // Play's centre from its corner: 1280 - 20 - 100 = 1160 and 720 - 20 - 50 = 650.
    Vec2 c = ButtonScreenCentre(*FindButtonByName(world, "Play"));
    EXPECT_EQ(c, Vec2(1160, 650));
}

// Tab walks the widgets in reading order (top row first, left to right), Enter or Space presses
// the focused one and is used up; a moving mouse takes over, and what it hovers is highlighted.
TEST_F(UIInputFixture, KeyboardFocusWalksTheWidgetsAndMouseHoverHighlights) {
    // One call is one frame with the key down. Shift is released in every case, so a backward step
    // can't turn the next Tab around.
    auto key = [&](Key k, bool shift = false) {
        if (shift) In().PressKey(Key::Shift);
        In().PressKey(k);
        world.Step(1 / 60.f);
        In().ReleaseKey(k);
        In().ReleaseKey(Key::Shift);
    };
    auto focused = [&] {
        Behaviour* b = world.UIKeyboardFocus().Focused();
        return b ? b->GetNode().name : std::string("none");
    };
    auto* play = world.FindNode("Play")->GetBehaviour<UIButton>();
    // Parks the pointer outside the canvas and spends a frame on that move, so that it neither
    // hovers a widget nor takes the focus from the first Tab.
    In().mousePosition = {-100, -100};
    world.Step(1 / 60.f);
    key(Key::Tab);
    EXPECT_EQ(focused(), "Play");
    EXPECT_TRUE(play->highlighted);
    key(Key::Tab);
    EXPECT_EQ(focused(), "Under");
    key(Key::Tab);
    EXPECT_EQ(focused(), "Over");
    key(Key::Tab, true);
    EXPECT_EQ(focused(), "Under");
    EXPECT_FALSE(play->highlighted);
    // Enter goes to Under, reached by the backward step. Two Tabs then lead over Over to Sound:
    // the slider lies between them on screen but is no stop on the walk.
    key(Key::Enter);
    key(Key::Tab);
    key(Key::Tab);
    EXPECT_EQ(focused(), "Sound");
    key(Key::Space);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"click:under", "toggled"}));
    // Moves the focus by a direct call, without a key or a frame.
    world.UIKeyboardFocus().MoveFocus(world, 1);  // past the last: round to the first
    EXPECT_EQ(focused(), "Play");

    Move({640, 360});  // onto Over, in front of Under
    EXPECT_EQ(focused(), "none");
    EXPECT_TRUE(world.FindNode("Over")->GetBehaviour<UIButton>()->highlighted);
    EXPECT_FALSE(world.FindNode("Under")->GetBehaviour<UIButton>()->highlighted);
    EXPECT_FALSE(play->highlighted);
}
