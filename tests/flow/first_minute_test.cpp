// The first level's hands-on start: the ghost finger until the first slide, then one caption per
// mechanic, each closed by a tap and not shown again.
#include <gtest/gtest.h>

#include "control/touch_input_handler.h"
#include "flow/mechanic_captions.h"
#include "flow/swipe_ghost.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/world.h"
#include "support/board_world.h"

using namespace ember;

namespace {

constexpr float kFrame = 1 / 30.f;

// Steps for at most 1800 frames, one minute of game time, until the board can be arranged, then
// one frame more. ASSERT_TRUE needs a void function and leaves only this helper, so the calling
// test carries on after a failure here.
void StepUntilArranging(World& w) {
    for (int i = 0; i < 30 * 60 && !BoardIsArranging(w); ++i) w.Step(kFrame);
    ASSERT_TRUE(BoardIsArranging(w));
    w.Step(kFrame);
}

}  // namespace

TEST(FirstMinute, GhostFingerUntilTheFirstSlideThenEachCaptionOnce) {
    World w(EMBERPATH_CONTENT_DIR);
    std::string err;
    ASSERT_TRUE(w.LoadScene(SwipeGhost::kLevel, err)) << err;
    StepUntilArranging(w);
    auto* ghost = w.FindBehaviour<SwipeGhost>();
    auto* captions = w.FindBehaviour<MechanicCaptions>();
    ASSERT_TRUE(ghost && captions);
    EXPECT_TRUE(ghost->Showing());
    EXPECT_TRUE(ghost->myFinger->GetNode().ActiveInHierarchy());
    EXPECT_EQ(captions->ShownKey(), "") << "one thing at a time: the finger first";

    auto* stool = w.FindNode("Stool 1")->GetBehaviour<ObjectOnGrid>();
    // The slide goes through the touch handler, the player's own route, and the 30 frames after it
    // give one second of game time for the piece to move and the finger to go.
    w.FindBehaviour<TouchInputHandler>()->SlideObject(*stool, NeighborDirection::South);
    for (int i = 0; i < 30; ++i) w.Step(kFrame);
    EXPECT_FALSE(ghost->Showing());
    EXPECT_FALSE(ghost->myFinger->GetNode().ActiveSelf());
    EXPECT_EQ(w.Prefs().GetInt(SwipeGhost::kDoneKey), 1);

    // Level01 has a water barrel and a flask: their captions come one after the other.
    EXPECT_EQ(captions->ShownKey(), "Water");
    EXPECT_TRUE(captions->myPanel->ActiveSelf());
    // Closing a caption is what marks it as seen; the next one comes up on the following frame.
    // Flasks is only shown here, never dismissed, so it stays unmarked for the second visit.
    captions->Dismiss();
    w.Step(kFrame);
    EXPECT_EQ(captions->ShownKey(), "Flasks");
    EXPECT_EQ(w.Prefs().GetInt("SeenCaptionWater"), 1);

    // Next visit: no finger, and only the caption not yet closed.
    ASSERT_TRUE(w.LoadScene(SwipeGhost::kLevel, err)) << err;
    // The same World is loaded again, so its prefs carry over: the done key keeps the finger away
    // and SeenCaptionWater skips the first caption.
    StepUntilArranging(w);
    EXPECT_FALSE(w.FindBehaviour<SwipeGhost>()->Showing());
    EXPECT_EQ(w.FindBehaviour<MechanicCaptions>()->ShownKey(), "Flasks");
}

// Each mechanic is read from the live board; a plain board of pieces burning on every side has
// none.
struct BoardMechanics : ember::testing::BoardWorld {
    // Keeps the order MechanicsOnBoard gives, which the comparison with the expected keys also
    // checks.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const MechanicCaption& m : MechanicsOnBoard(world)) keys.push_back(m.key);
        return keys;
    }
};

TEST_F(BoardMechanics, EachMechanicIsReadFromTheBoard) {
    using namespace ember::testing;
    // Here `sides` is a whole JSON object with its braces. No wait is given, so the piece burns
    // after the default time, which must not count as slow.
    auto burning = [](const std::string& sides) {
        return std::vector<PartText>{{"Part 0", 0, 0,
                                      R"(, {"kind": "Burnable_Script", "myBurnDirections": )" + sides + "}", ""}};
    };
    const std::string all = R"({"forward": true, "backward": true, "left": true, "right": true})";
    struct Case {
        const char* what;
        std::vector<std::string> roots;
        std::vector<std::string> keys;
    };
    // Each board holds at most one mechanic, so an extra key fails the case as much as a missing
    // one. The bench with three open sides gives none while the arrow with one gives OneWay; the
    // barrel names no open sides yet must give Water alone.
    const std::vector<Case> cases = {
        {"plain", {BoardNode(3, 3), GridObjectNode("Chair", 1, 1, burning(all))}, {}},
        {"closed on one side only is furniture",
         {BoardNode(3, 3), GridObjectNode("Bench", 1, 1, burning(R"({"forward": true, "left": true, "right": true})"))}, {}},
        {"one way", {BoardNode(3, 3), GridObjectNode("Arrow", 1, 1, burning(R"({"right": true})"))}, {"OneWay"}},
        {"a piece that never burns", {BoardNode(3, 3), ObjectNode("Stone", 1, 1)}, {"NoBurn"}},
        {"slow", {BoardNode(3, 3), GridObjectNode("Basket", 1, 1, {{"Part 0", 0, 0,
                  R"(, {"kind": "Burnable_Script", "myTimeToWaitBeforeBurn": 3, "myBurnDirections": )" + all + "}", ""}})},
         {"Slow"}},
        {"water", {BoardNode(3, 3), GridObjectNode("Barrel", 1, 1,
                   {{"Part 0", 0, 0, R"(, {"kind": "Burnable_Script", "myIsWaterBarrel": true})", ""}})}, {"Water"}},
        {"flask", {BoardPicture({"..*"})}, {"Flasks"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case loads its own board over the last one, and the frame after it lets the new
        // pieces start up before the mechanics are read.
        Load(SceneText(c.roots));
        Step();
        EXPECT_EQ(Keys(), c.keys);
    }
}
