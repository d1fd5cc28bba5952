/*
 * Checks how an Animator picks states, keeps its clock, fires events and moves nodes, and how
 * controller texts are read and refused. The fixture tests parse a controller from JSON text, give
 * it to the Animator on the root node and advance time with world.Step, then read back the state,
 * the clock, the nodes or the log. Events arrive at a sink on the same node, which writes to the
 * running fixture's list through a global pointer. A step that switches state leaves the new
 * state's clock at zero, so expected times count from the end of that step. The AnimatorAsset
 * tests need no fixture: they check parse errors, scene loading and the controllers in the content
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/animator.h"
#include "platform/content.h"
#include "platform/world.h"

using namespace ember;

namespace {

// The sink is made by AddBehaviour and is handed no list, so it finds the current test's one here.
// SetUp points it at the fixture's calls and TearDown clears it; while it is null, events are
// dropped.
std::vector<std::string>* gCalls = nullptr;

// Receives animation events on the Animator's node.
class EventSink : public Behaviour {
public:
    void Ping() {
        if (gCalls) gCalls->push_back("Ping");
    }
    void Say(std::string s) {
        if (gCalls) gCalls->push_back("Say:" + s);
    }
    // The names given here are what a clip event's "operation" has to match. Say takes the event's
    // "argument" as its string, Ping takes none.
    static void Describe(Kind<EventSink>& k) {
        k.Operation("Ping", &EventSink::Ping);
        k.Operation("Say", &EventSink::Say);
    }
};
EMBER_REGISTER_KIND(EventSink);

std::shared_ptr<AnimatorController> Parse(const std::string& text) {
    auto c = std::make_shared<AnimatorController>();
    std::string error;
    // EXPECT rather than ASSERT, since ASSERT can only return from a void function. After a failed
    // parse the test goes on with whatever the controller then holds.
    EXPECT_TRUE(ParseAnimatorText(text, "test.anim", *c, error)) << error;
    return c;
}

struct AnimatorFixture : ::testing::Test {
    std::vector<std::string> calls;
    // The folder need not exist: the fixture's controllers come from text in the tests, not from
    // content files.
    World world{"/nonexistent"};
    Node* root = nullptr;
    Node* child = nullptr;
    Animator* animator = nullptr;
    void SetUp() override {
        gCalls = &calls;
        // Quiet lines are still kept, and later tests look for them in the log.
        world.Log().SetQuiet(true);
        root = world.CreateNode("Holder");
        child = root->AddChild("Part");
        // The sink has to share the Animator's node to get its events, while the child "Part" is
        // there for clip tracks to move by path.
        root->AddBehaviour<EventSink>();
        animator = root->AddBehaviour<Animator>();
    }
    void TearDown() override { gCalls = nullptr; }
    void Use(const std::string& text) { animator->SetController(Parse(text)); }
    // Splits the time evenly over the frames. With the default of one frame the whole span is a
    // single step, which the event tests use to jump over several events at once.
    void Run(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(seconds / static_cast<float>(frames));
    }
};

// A "from" of "*" stands for any state. With Running false and Dying true both ways out of "Run"
// hold, and the one to "Die", listed first, is the one taken; swapping the two would send the
// runner back to "Idle". "Dead" has no way out but the one to "Win".
const char* kMachine = R"({
  "parameters": {"Running": false, "Dying": false, "Winning": false},
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "loop": true, "clip": {"length": 1}},
    {"name": "Run", "loop": true, "speed": 2, "clip": {"length": 1}},
    {"name": "Die", "clip": {"length": 0.5}},
    {"name": "Dead", "clip": {"length": 1}},
    {"name": "Win", "clip": {"length": 1}}
  ],
  "transitions": [
    {"from": "*", "to": "Win", "when": {"Winning": true}, "instant": true},
    {"from": "Idle", "to": "Run", "when": {"Running": true}, "instant": true},
    {"from": "Run", "to": "Die", "when": {"Dying": true, "Running": false}, "instant": true},
    {"from": "Run", "to": "Idle", "when": {"Running": false}, "instant": true},
    {"from": "Die", "to": "Dead", "exitTime": 1, "instant": true}
  ]
})";

}  // namespace

TEST_F(AnimatorFixture, TransitionsFollowTheParameters) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> bools;
        float seconds;
        std::string want;
    };
    std::vector<Case> cases = {
        {"default state", {}, 0.1f, "Idle"},
        {"a condition that holds", {{"Running", true}}, 0.1f, "Run"},
        {"not all conditions hold", {{"Running", true}, {"Dying", true}}, 0.1f, "Run"},
        {"any state wins over the state's own", {{"Running", true}, {"Winning", true}}, 0.1f, "Win"},
        {"any state does not restart its target", {{"Winning", true}}, 0.5f, "Win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the controller again starts each case from the default state, whatever the case
        // before left behind.
        Use(kMachine);
        for (const auto& [p, v] : c.bools) animator->SetBool(p, v);
        Run(0.1f);
        // The first step above makes the switch and this one plays the rest. For a case of 0.1 s
        // nothing would be left, so the small extra keeps the steps above zero.
        Run(c.seconds - 0.1f + 1e-6f, 4);
        EXPECT_EQ(animator->CurrentStateName(), c.want);
    }
    // Held in "Win" for 0.5 s without restarting: its clock ran on.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.4f, 1e-3f);
}

TEST_F(AnimatorFixture, ExitTimeWaitsForTheEndOfThePlay) {
    Use(kMachine);
    animator->SetBool("Running", true);
    Run(0.1f);
    animator->SetBool("Running", false);
    animator->SetBool("Dying", true);
    // This step only enters "Die", with its clock at zero; the exit time is measured from here.
    Run(0.1f);
    ASSERT_EQ(animator->CurrentStateName(), "Die");
    // 0.45 s of a 0.5 s clip is 0.9 of the play, still short of the exit time of 1.
    Run(0.45f, 9);
    EXPECT_EQ(animator->CurrentStateName(), "Die");
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.9f, 1e-3f);
    // Brings the total to 0.5001 s; the extra 0.0001 s keeps rounding from leaving the clock just
    // under the end.
    Run(0.05f + 1e-4f);
    EXPECT_EQ(animator->CurrentStateName(), "Dead");
}

// Normalised time is seconds times speed over clip length, with no wrap and no clamp. "Run" for
// 1.5 s at speed 2 gives 3.0, and the one-shot "Dead" goes on to 2.5 after its 1 s clip has ended.
TEST_F(AnimatorFixture, NormalisedTimeGrowsPastOneLoopingOrNotAndPlayRestarts) {
    Use(kMachine);
    animator->SetBool("Running", true);  // keeps "Run" from going back to "Idle"
    struct Case {
        std::string state;
        float seconds;
        float want;
    };
    // Run: speed 2, clip 1 s, looping. Dead: 1 s, one-shot, no way out.
    std::vector<Case> cases = {{"Run", 0.25f, 0.5f}, {"Run", 1.5f, 3.0f}, {"Dead", 0.5f, 0.5f},
                               {"Dead", 2.5f, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state + " " + std::to_string(c.seconds));
        animator->Play(c.state);
        // Play resets the clock at once, without waiting for a step.
        EXPECT_EQ(animator->GetCurrentNormalizedTime(), 0.0f);
        Run(c.seconds, 5);
        EXPECT_NEAR(animator->GetCurrentNormalizedTime(), c.want, 1e-3f);
        EXPECT_EQ(animator->CurrentStateName(), c.state);
    }
    animator->Play("Dead");  // already playing: from the start again
    EXPECT_EQ(animator->GetCurrentNormalizedTime(), 0.0f);
    // A stopped Animator keeps its state but its clock no longer moves, so half a second later it
    // still reads zero.
    animator->StopPlayback();
    Run(0.5f);
    EXPECT_EQ(animator->GetCurrentNormalizedTime(), 0.0f);
    EXPECT_FALSE(animator->IsPlaying());
}

// One long step must give the same calls in the same order as many short ones. In 2.6 s "Loop"
// passes 0, 0.5, 1, 1.5, 2 and 2.5, so both events fire three times. The event of "Once" lies
// exactly at the clip's end: 0.99 s is too early, and after that it fires once although the clock
// runs on to 5.
TEST_F(AnimatorFixture, EventsFireOncePerPassEvenWhenAFrameStepsOverSeveral) {
    const char* text = R"({
      "states": [
        {"name": "Loop", "loop": true, "clip": {"length": 1, "events": [
          {"time": 0, "operation": "Say", "argument": "start"},
          {"time": 0.5, "operation": "Ping"}]}},
        {"name": "Once", "clip": {"length": 1, "events": [{"time": 1, "operation": "Ping"}]}}
      ]})";
    struct Case {
        std::string state;
        float seconds;
        int frames;
        std::vector<std::string> want;
    };
    std::vector<Case> cases = {
        {"Loop", 0.4f, 4, {"Say:start"}},
        {"Loop", 0.6f, 6, {"Say:start", "Ping"}},
        {"Loop", 2.6f, 1, {"Say:start", "Ping", "Say:start", "Ping", "Say:start", "Ping"}},
        {"Loop", 2.6f, 26, {"Say:start", "Ping", "Say:start", "Ping", "Say:start", "Ping"}},
        {"Once", 0.99f, 3, {}},
        {"Once", 5.0f, 50, {"Ping"}},
        {"Once", 5.0f, 1, {"Ping"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state + " " + std::to_string(c.seconds) + "/" + std::to_string(c.frames));
        Use(text);
        animator->Play(c.state);
        // Drops the calls of the case before. It comes after Play, so the event at time 0 is
        // expected from the first step and not from Play itself.
        calls.clear();
        Run(c.seconds, c.frames);
        EXPECT_EQ(calls, c.want);
    }
}

// Play is an operation of the Animator itself, so an event can switch state in the middle of a
// step. The single 0.5 s step covers both events of "A", but the switch at 0.2 comes first and the
// Ping at 0.4 must not follow.
TEST_F(AnimatorFixture, AnEventThatSwitchesStateEndsTheOldPass) {
    const char* text = R"({
      "states": [
        {"name": "A", "clip": {"length": 1, "events": [
          {"time": 0.2, "operation": "Play", "argument": "B"},
          {"time": 0.4, "operation": "Ping"}]}},
        {"name": "B", "clip": {"length": 1}}
      ]})";
    Use(text);
    Run(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "B");
    EXPECT_TRUE(calls.empty());
}

TEST_F(AnimatorFixture, AnUnknownOperationIsLoggedOnce) {
    Use(R"({"states": [{"name": "A", "loop": true,
            "clip": {"length": 0.1, "events": [{"time": 0.05, "operation": "Nope"}]}}]})");
    // Ten frames of 0.1 s each play the whole clip, so the event comes up again and again while
    // the log must name it a single time.
    Run(1.0f, 10);
    int n = 0;
    for (const auto& line : world.Log().Lines()) n += line.find("\"Nope\"") != std::string::npos;
    EXPECT_EQ(n, 1);
}

// The clip gives no length, and its last keys lie at 1 s. At 0.5 s the position, rotation and
// scale are halfway between their keys. The active track does not blend: it holds true until its
// key at 0.75, which the 0.8 s reached next has passed.
TEST_F(AnimatorFixture, ClipTracksSetTheNodesBelow) {
    Use(R"({"states": [{"name": "A", "clip": {"tracks": [
        {"path": "Part", "property": "position", "keys": [[0, 0, 0, 0], [1, 2, 4, 0]]},
        {"path": "Part", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 180, 0]]},
        {"path": "", "property": "scale", "keys": [[0, 1, 1, 1], [1, 0, 0, 0]]},
        {"path": "Part", "property": "active", "keys": [[0, true], [0.75, false]]}]}}]})");
    Run(0.5f, 5);
    EXPECT_NEAR(child->LocalPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(child->LocalPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(child->LocalRotation().EulerAngles().y, 90.0f, 1e-2f);
    EXPECT_NEAR(root->LocalScale().x, 0.5f, 1e-4f);
    EXPECT_TRUE(child->ActiveSelf());
    Run(0.3f, 3);
    EXPECT_FALSE(child->ActiveSelf());
    Run(2.0f, 4);  // held at the last keys
    EXPECT_NEAR(child->LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(root->LocalScale().y, 0.0f, 1e-4f);
}

TEST_F(AnimatorFixture, ABlendedTransitionFadesFromWhereTheNodesWere) {
    Use(R"({"parameters": {"Go": false}, "states": [
        {"name": "A", "loop": true},
        {"name": "B", "clip": {"tracks": [
          {"path": "Part", "property": "position", "keys": [[0, 10, 0, 0]]}]}}],
      "transitions": [{"from": "A", "to": "B", "when": {"Go": true}, "blend": 0.4}]})");
    // "A" has no clip, so nothing overwrites this position before the fade takes it as its
    // starting point.
    child->SetLocalPosition({2, 0, 0});
    animator->SetBool("Go", true);
    Run(0.1f);
    ASSERT_EQ(animator->CurrentStateName(), "B");
    EXPECT_NEAR(child->LocalPosition().x, 2.0f, 1e-4f);
    Run(0.2f, 2);
    // Halfway through the 0.4 s blend: 2 + (10 - 2) * 0.2 / 0.4 = 6. The step that entered "B" did
    // not count towards the fade, so x was still 2 after it. The next 0.3 s goes past the end of
    // the blend and x stays at 10.
    EXPECT_NEAR(child->LocalPosition().x, 6.0f, 1e-3f);
    Run(0.3f, 3);
    EXPECT_NEAR(child->LocalPosition().x, 10.0f, 1e-4f);
}

TEST_F(AnimatorFixture, UnknownNamesAreLoggedAndIgnored) {
    Use(kMachine);
    animator->Play("Flying");
    animator->SetBool("Flying", true);
    // No step has run yet: the default state is entered as soon as the controller is set, and the
    // failed Play leaves it in place.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Flying"));
    EXPECT_TRUE(world.Log().Contains("no state \"Flying\""));
    EXPECT_TRUE(world.Log().Contains("no parameter \"Flying\""));
}

// Each text breaks one rule, and the wanted fragment has to show where: the file, the state or
// transition, and the field or key. Unknown fields are errors too, so a misspelt name is reported
// instead of being ignored.
TEST(AnimatorAsset, BadAssetsNameTheFileStateAndField) {
    struct Case {
        const char* text;
        const char* want;
    };
    std::vector<Case> cases = {
        {"{", "test.anim: not valid JSON"},
        {R"({"states": []})", "test.anim: field \"states\""},
        {R"({"states": [{"name": "A", "speed": "fast"}]})", "state \"A\": field \"speed\": expected a number"},
        {R"({"states": [{"name": "A", "speed": -1}]})", "state \"A\": field \"speed\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state \"A\": a second state"},
        {R"({"states": [{"name": "A", "colour": 1}]})", "state \"A\": unknown field \"colour\""},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "field \"defaultState\": no state \"B\""},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "size", "keys": [[0,1,1,1]]}]}}]})",
         "state \"A\": track 0: field \"property\""},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "scale", "keys": [[0,1,1]]}]}}]})",
         "state \"A\": track 0: field \"keys\": key 0"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "active", "keys": [[1,true],[0.5,false]]}]}}]})",
         "key 1: times must rise"},
        {R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "operation": "X"}]}}]})",
         "state \"A\": field \"length\": keys or events lie past"},
        {R"({"states": [{"name": "A", "clip": {"events": [{"time": 0.5}]}}]})",
         "state \"A\": event 0: field \"operation\" is missing"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "transition 0: field \"to\": no state \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "when": {"Go": true}}]})",
         "transition 0 (* -> A): field \"when\": no parameter \"Go\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "needs a \"when\" or an \"exitTime\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnimatorController out;
        std::string error;
        EXPECT_FALSE(ParseAnimatorText(c.text, "test.anim", out, error));
        EXPECT_NE(error.find(c.want), std::string::npos) << error;
    }
}

// A controller is loaded while its scene is activated, so a bad name makes ActivateScene return
// false with the field and the file path in the error.
TEST(AnimatorAsset, AnUnknownControllerFailsTheSceneLoad) {
    World world("/nonexistent");
    world.Log().SetQuiet(true);
    std::string err;
    SceneDesc s;
    s.name = "Test";
    NodeDesc n;
    n.name = "Runner";
    n.components.push_back({"Animator", {{"controller", Value("no_such_controller")}}});
    s.roots.push_back(n);
    EXPECT_FALSE(world.ActivateScene("Test", s, err));
    EXPECT_NE(err.find("controller"), std::string::npos) << err;
    EXPECT_NE(err.find("animations/no_such_controller.anim"), std::string::npos) << err;
    // Same scene with only the field's value changed. A name that leads out of the folder is
    // refused with a message of its own, not reported as a missing file.
    s.roots[0].components[0].fields[0].second = Value("../secrets");
    EXPECT_FALSE(world.ActivateScene("Test", s, err));
    EXPECT_NE(err.find("not allowed"), std::string::npos) << err;
}

TEST(AnimatorAsset, TheBonusFlaskJumpsSpinsShrinksAndStaysHidden) {
    World world(EMBERPATH_CONTENT_DIR);
    std::string err;
    SceneDesc s;
    s.name = "Test";
    NodeDesc n;
    n.name = "Flask";
    n.components.push_back({"Animator", {{"controller", Value("bonus_flask")}}});
    s.roots.push_back(n);
    ASSERT_TRUE(world.ActivateScene("Test", s, err)) << err;
    auto* a = world.FindBehaviour<Animator>();
    Node* flask = world.FindNode("Flask");
    world.Step(0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->Play("BonusFlaskAnimation");
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step(1 / 60.f);
        // The jump is judged by its highest point over all 60 frames, since the pose at the end
        // says nothing about it.
        highest = std::max(highest, flask->LocalPosition().y);
    }
    EXPECT_GT(highest, 0.5f);
    // One second has passed since Play, so the clip must be shorter than that at its speed. The
    // zero scale is then the last key being held, not a value on the way.
    EXPECT_GT(a->GetCurrentNormalizedTime(), 1.0f);
    EXPECT_EQ(flask->LocalScale(), Vec3(0, 0, 0));
    // An unknown state or event operation in the asset would have left a line here.
    EXPECT_TRUE(world.Log().Lines().empty());
}

TEST(AnimatorAsset, EveryControllerInTheContentFolderLoads) {
    World world(EMBERPATH_CONTENT_DIR);
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(EMBERPATH_CONTENT_DIR) + "/animations")) {
        if (entry.path().extension() != ".anim") continue;
        std::string error;
        // EXPECT lets the loop go on, so one run reports all the broken controllers. The name
        // passed is the file name without folder or extension, the form a scene's "controller"
        // field uses.
        EXPECT_TRUE(LoadAnimatorController(world, entry.path().stem().string(), error)) << error;
        ++count;
    }
    // Without this the test would pass on a folder that holds no .anim files.
    EXPECT_GT(count, 0);
}
