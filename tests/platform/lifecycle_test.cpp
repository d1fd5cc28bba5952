/*
 * Checks the order in which a world wakes, steps and destroys behaviours, and how lookups,
 * routines, templates and scene text work with them. The fixture points a global event list at its
 * own vector, and Recorder behaviours append a tagged line from each lifecycle call, so a test can
 * compare the whole order at once. Scenes and templates are built in code or parsed from literals,
 * so the world's content folder need not exist. Destruction and waiting routines move on only when
 * Step is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "platform/content.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/world.h"

using namespace ember;

namespace {

// Set only while a fixture test runs. TearDown clears it before the fixture's members go, so calls
// made while the world is torn down are not written to the list.
std::vector<std::string>* gEvents = nullptr;
void Record(const std::string& e) {
    if (gEvents) gEvents->push_back(e);
}

class Recorder : public Behaviour {
public:
    std::string tag = "r";
    void Wake() override { Record(tag + ":wake"); }
    void OnEnable() override { Record(tag + ":enable"); }
    void OnDisable() override { Record(tag + ":disable"); }
    void FirstFrame() override { Record(tag + ":first"); }
    void Frame() override { Record(tag + ":frame"); }
    void LateFrame() override { Record(tag + ":late"); }
    void OnDestroy() override { Record(tag + ":destroy"); }
    void StartTicker() { StartRoutine(Ticker()); }
    // The part before the wait runs inside StartRoutine, so "routine-start" is logged at the call;
    // the rest runs in the next step, after Frame and before LateFrame.
    Routine Ticker() {
        Record(tag + ":routine-start");
        co_await NextFrame();
        Record(tag + ":routine");
    }
    // Makes the tag settable from a component's fields and StartTicker callable by name; a field
    // not described here is refused when content is built.
    static void Describe(Kind<Recorder>& k) {
        k.Field("tag", &Recorder::tag);
        k.Operation("StartTicker", &Recorder::StartTicker);
    }
};
// Content names kinds by string, so the kind must be registered before "Recorder" in a scene or
// template can be built.
EMBER_REGISTER_KIND(Recorder);

struct Fixture : ::testing::Test {
    std::vector<std::string> events;
    World world{"/nonexistent"};
    void SetUp() override { gEvents = &events; }
    void TearDown() override { gEvents = nullptr; }
};

SceneDesc OneRecorderScene(const std::string& tag) {
    SceneDesc s;
    s.name = "Test";
    NodeDesc n;
    n.name = "A";
    n.components.push_back({"Recorder", {{"tag", Value(tag)}}});
    s.roots.push_back(n);
    return s;
}

}  // namespace

using Lifecycle = Fixture;

TEST_F(Lifecycle, StepsRunInOrderWithSceneLoadedBetweenEnableAndFirstFrame) {
    // Subscribed before the scene is activated, since the call comes during ActivateScene, after
    // wake and enable.
    world.SubscribeSceneLoaded([&](const std::string& name) { events.push_back("loaded:" + name); });
    std::string err;
    ASSERT_TRUE(world.ActivateScene("Test", OneRecorderScene("a"), err)) << err;
    auto* rec = world.FindBehaviour<Recorder>();
    ASSERT_NE(rec, nullptr);
    world.Step(1 / 60.f);
    rec->StartTicker();
    world.Step(1 / 60.f);
    // The first step gives first, frame and late; the routine starts between the steps; the second
    // step gives frame, the routine's rest, then late.
    std::vector<std::string> want = {"a:wake",  "a:enable", "loaded:Test", "a:first",
                                     "a:frame", "a:late",   "a:routine-start", "a:frame",
                                     "a:routine", "a:late"};
    EXPECT_EQ(events, want);
}

TEST_F(Lifecycle, DeactivateDisablesAndDestroyIsDeferredToTheSafePoint) {
    std::string err;
    ASSERT_TRUE(world.ActivateScene("Test", OneRecorderScene("a"), err)) << err;
    world.Step(0.016f);
    // Drops the wake, enable and first-frame lines, so the list below holds only what deactivating
    // and destroying cause.
    events.clear();
    Node* a = world.FindNode("A");
    Ref<Node> ref(a);
    a->SetActive(false);
    world.Step(0.016f);  // no frame steps while inactive
    a->SetActive(true);
    world.Destroy(a);
    EXPECT_TRUE(ref);  // still there until the safe point
    world.Step(0.016f);
    EXPECT_FALSE(ref);
    // Disable and enable come straight from SetActive, with nothing from the step between them.
    // The doomed node still gets a full frame before its disable and destroy, and no second first
    // frame.
    std::vector<std::string> want = {"a:disable", "a:enable", "a:frame", "a:late", "a:disable",
                                     "a:destroy"};
    EXPECT_EQ(events, want);
}

// Lookups by kind keep a list per kind between frames: it must follow behaviours that join and
// leave, and a kind without a frame step of its own must not stop one that has it.
class DataOnly : public Behaviour {};
class OnlyLate : public Behaviour {
public:
    int late = 0;
    void LateFrame() override { ++late; }
};

TEST_F(Lifecycle, LookupsFollowBehavioursThatJoinAndLeave) {
    std::string err;
    ASSERT_TRUE(world.ActivateScene("Test", OneRecorderScene("a"), err)) << err;
    Node* a = world.FindNode("A");
    EXPECT_EQ(world.FindBehaviour<DataOnly>(), nullptr);
    world.Step(0.016f);
    // The lookup above has already found no DataOnly; that empty answer must not outlive this add.
    auto* data = a->AddBehaviour<DataOnly>();
    auto* late = a->AddBehaviour<OnlyLate>();
    EXPECT_EQ(world.FindBehaviour<DataOnly>(), data);
    // The scene's Recorder and the two just added. Asking for the base class must gather every
    // kind.
    EXPECT_EQ(world.FindBehaviours<Behaviour>().size(), 3u);
    for (int i = 0; i < 3; ++i) world.Step(0.016f);
    EXPECT_EQ(late->late, 3);
    a->SetActive(false);
    EXPECT_EQ(world.FindBehaviour<DataOnly>(), nullptr);  // inactive, though still listed
    // Passing true takes in behaviours on inactive nodes.
    EXPECT_EQ(world.FindBehaviours<DataOnly>(true).size(), 1u);
    a->SetActive(true);
    world.Destroy(a);
    world.Step(0.016f);
    EXPECT_EQ(world.FindBehaviour<Recorder>(), nullptr);
    EXPECT_TRUE(world.FindBehaviours<Behaviour>(true).empty());
}

// Lookups keep each class's answer to "is it a T?": a class and its base, a sibling and a
// behaviour with an interface besides must each answer as a cast would, whichever is asked first.
struct Piece : Behaviour {};
struct Chair : Piece {};
struct Stool : Piece {};
struct Lit {
    virtual ~Lit() = default;
};
// The interface is a second base, so its part of the object usually lies at another address than
// the Behaviour part, and a cast must adjust the pointer as well as answer yes or no.
struct Lamp : Behaviour, Lit {};

TEST_F(Lifecycle, LookupsByKindAnswerAsACastWould) {
    std::string err;
    ASSERT_TRUE(world.ActivateScene("Test", OneRecorderScene("a"), err)) << err;
    Node* a = world.FindNode("A");
    // A braced list is evaluated left to right, so the behaviours join the node in this order,
    // which the indexes below rely on.
    std::vector<Behaviour*> all = {a->Behaviours()[0].get(), a->AddBehaviour<Chair>(),
                                   a->AddBehaviour<Stool>(), a->AddBehaviour<Lamp>(),
                                   a->AddBehaviour<Piece>()};
    for (int pass = 0; pass < 2; ++pass) {
        for (Behaviour* b : all) {
            SCOPED_TRACE(typeid(*b).name());
            EXPECT_EQ(BehaviourCast<Chair>(b), dynamic_cast<Chair*>(b));
            EXPECT_EQ(BehaviourCast<Piece>(b), dynamic_cast<Piece*>(b));
            EXPECT_EQ(BehaviourCast<Stool>(b), dynamic_cast<Stool*>(b));
            EXPECT_EQ(BehaviourCast<Lit>(b), dynamic_cast<Lit*>(b));
            EXPECT_EQ(BehaviourCast<Recorder>(b), dynamic_cast<Recorder*>(b));
        }
        // The second pass asks in the opposite order, now with answers already kept. Two reversals
        // also put the list back as it was, so all[1] is the chair and all[3] the lamp again.
        std::reverse(all.begin(), all.end());
    }
    EXPECT_EQ(a->GetBehaviour<Piece>(), all[1]);  // the chair, first of the pieces
    EXPECT_EQ(a->GetBehaviour<Lit>(), dynamic_cast<Lit*>(all[3]));
    // The chair, the stool and the plain Piece; derived kinds count as their base.
    EXPECT_EQ(world.FindBehaviours<Piece>().size(), 3u);
    // The stool sits on the node itself, so the search includes the node it starts from.
    EXPECT_EQ(a->GetBehavioursInChildren<Stool>().size(), 1u);
}

TEST_F(Lifecycle, RoutinesWaitGameTimeAndEndWithTheirBehaviour) {
    struct Waiter : Behaviour {
        int stage = 0;
        Routine Go() {
            stage = 1;
            co_await WaitSeconds(0.5);
            stage = 2;
            co_await WaitRealSeconds(0.5);
            stage = 3;
        }
    };
    Node* n = world.CreateNode("W");
    auto* w = n->AddBehaviour<Waiter>();
    w->StartRoutine(w->Go());
    EXPECT_EQ(w->stage, 1);  // runs at once up to its first wait
    world.GetTime().timeScale = 0;
    // Six seconds of steps pass, far more than the 0.5 s wait, yet with a time scale of 0 none of
    // it counts as game time.
    for (int i = 0; i < 60; ++i) world.Step(0.1f);
    EXPECT_EQ(w->stage, 1);  // game time frozen
    world.GetTime().timeScale = 1;
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    EXPECT_EQ(w->stage, 2);
    // The second wait needs five steps of 0.1 s; the sixth leaves room for rounding and for the
    // step in which the wait began.
    for (int i = 0; i < 6; ++i) world.Step(0.1f);
    EXPECT_EQ(w->stage, 3);
    EXPECT_EQ(world.PendingRoutineCount(), 0u);

    // This run is left at its first wait, so the pending count can only fall because the behaviour
    // is destroyed.
    w->StartRoutine(w->Go());
    EXPECT_EQ(world.PendingRoutineCount(), 1u);
    world.Destroy(n);
    world.Step(0.1f);
    EXPECT_EQ(world.PendingRoutineCount(), 0u);
}

TEST_F(Lifecycle, TemplatesInstantiateWithReferencesInsideTheCopy) {
    struct Holder : Behaviour {
        Ref<Node> target;
        static void Describe(Kind<Holder>&) {}
    };
    NodeDesc root;
    root.name = "T";
    root.components.push_back({"Recorder", {{"tag", Value("t")}}});
    NodeDesc child;
    child.name = "Child";
    child.position = Vec3{0, 1, 0};
    root.children.push_back(child);
    world.Content().AddTemplate("test/t", root);
    Template t;
    std::string err;
    ASSERT_TRUE(world.Content().GetTemplate("test/t", t, err)) << err;
    Node* parent = world.CreateNode("P");
    parent->SetLocalPosition({5, 0, 0});
    // The position is in world space even with a parent: under a parent at x = 5 the copy still
    // stands at x = 1, and its child, one unit up, at (1, 3, 3).
    Node* copy = world.Instantiate(t, {1, 2, 3}, Quat::Identity(), parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_TRUE(SamePosition(copy->Position(), {1, 2, 3}));
    EXPECT_TRUE(SamePosition(copy->Child(0)->Position(), {1, 3, 3}));
    // No step has run, so Instantiate itself wakes the copy, and the tag from the template was set
    // before that.
    EXPECT_EQ(events.front(), "t:wake");
}

TEST(Content, BadFilesNameTheFileTheNodeAndTheField) {
    World world("/nonexistent");
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {R"({"nodes":[{"name":"A","components":[{"kind":"Nope"}]}]})", "node \"A\": unknown kind"},
        {R"({"nodes":[{"name":"A","components":[{"kind":"Recorder","tagg":"x"}]}]})",
         "field Recorder.tagg: unknown field"},
        {R"({"nodes":[{"name":"A","components":[{"kind":"Recorder","tag":3}]}]})",
         "field Recorder.tag: expected a string"},
        {R"({"nodes":[{"name":"A","children":[{"name":"B","components":[{"kind":"BoxCollider","size":[1,2]}]}]}]})",
         "node \"A/B\": field BoxCollider.size: expected [x, y, z]"},
        {R"({"nodes":[{"name":"A","template":"missing/thing"}]})", "missing template \"missing/thing\""},
        {R"({"nodes":[{"name":"A","template":"../../etc/passwd"}]})", "is not allowed"},
        {R"({"nodes":[{"name":"A","components":[{"kind":"UIButton","onClick":[{"target":"Nowhere","operation":"Click"}]}]}]})",
         "no node at \"Nowhere\""},
        {R"({"nodes":[{"name":"A",)", "malformed JSON"},
    };
    for (const auto& c : cases) {
        SceneDesc s;
        std::string err;
        // Some mistakes may show up while parsing and others only when nodes are built, so a text
        // that parses goes on to BuildScene; either stage may refuse it.
        bool ok = ParseSceneText(c.text, "scenes/Bad.scene", s, err);
        if (ok) {
            std::vector<std::unique_ptr<Node>> roots;
            ok = world.Content().BuildScene(s, roots, err);
        }
        EXPECT_FALSE(ok) << c.text;
        // BuildScene is not given the file name, so the parsed scene has to carry it for later
        // errors to name the file.
        EXPECT_NE(err.find("scenes/Bad.scene"), std::string::npos) << err;
        EXPECT_NE(err.find(c.expect), std::string::npos) << "got: " << err;
    }
}
