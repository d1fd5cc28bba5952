// The runner's run: waiting, the end check 0.35 s in, path following with its animation choice,
// and stopping.
#include <algorithm>
#include <set>

#include "runner_board.h"
#include "flow/game_manager_script.h"
#include "platform/animator.h"

using namespace ember;
using Path = std::vector<std::string>;
using Probe = CharacterMoveScriptProbe;

namespace {

const char* const kParams[] = {"Running", "Jumping",  "Sliding",      "Dying",
                               "Winning", "Starting", "CannonBalling"};

struct CharacterRun : ember::testing::RunnerBoard {
    Animator* Anim() { return runner->myAnimationScript->myAnimator.Get(); }
    std::string Pattern() {
        std::string s;
        for (const char* p : kParams)
            if (Anim()->GetBool(p)) s += std::string(s.empty() ? "" : "+") + p;
        return s.empty() ? "Idle" : s;
    }
    // The path index a frame heads for: the index at its start (the kick-off makes 0 into 1);
    // the frame may advance it after choosing the animation. -1 before there is a path.
    int HeadingFor() const {
        return runner->myPath.empty() ? -1 : std::max(runner->myPathIndex, 1);
    }
    // Runs for a while, noting the animation patterns chosen while heading for each path index.
    std::map<int, std::set<std::string>> RunRecording(float seconds) {
        std::map<int, std::set<std::string>> seen;
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            int heading = HeadingFor();
            W().Step(kDt);
            if (heading >= 0) seen[heading].insert(Pattern());
        }
        return seen;
    }
};

}  // namespace

TEST_F(CharacterRun, WaitsOnTheStartObjectAndDecidesOnce035SecondsIn) {
    Build({"...", "SaG"});
    Vec3 home = N("S")->Position() + Vec3{0, 0.35f, 0};
    EXPECT_TRUE(SamePosition(runner->GetNode().Position(), home));
    Steps(30);  // no run: nothing happens, the timer does not count
    EXPECT_EQ(runner->myTimer, 0);

    start->myIsStarted = true;
    int frames = 0;
    while (!runner->myDoneExpensiveEndCheckState && frames < 60) {
        EXPECT_TRUE(runner->myPath.empty());
        W().Step(kDt);
        ++frames;
    }
    EXPECT_NEAR(frames * kDt, 0.35f, 1.5f * kDt);
    EXPECT_EQ(PathNames(), (Path{"S", "a", "G"}));  // the real shadow spread got there first
    EXPECT_EQ(runner->myPathIndex, 0);              // followed from the next frame on
    W().Step(kDt);
    EXPECT_EQ(runner->myPathIndex, 1);
}

TEST_F(CharacterRun, AZeroFrameTimeFreezesTheRunnerAndItsTimer) {
    Build({"...", "SaG"});
    start->myIsStarted = true;
    Steps(30);
    ASSERT_EQ(runner->myPathIndex, 1);
    Vec3 where = runner->GetNode().Position();
    for (int i = 0; i < 30; ++i) W().Step(0);
    EXPECT_TRUE(SamePosition(runner->GetNode().Position(), where));

    Build({"...", "SaG"});
    start->myIsStarted = true;
    for (int i = 0; i < 100; ++i) W().Step(0);
    EXPECT_EQ(runner->myTimer, 0);
    EXPECT_TRUE(runner->myPath.empty());
}

// A two-point path dies at once, smoke on and fire off; the start leap is never chosen. The fall
// calls for the lose screen a moment later, through its animation event.
TEST_F(CharacterRun, ADeadEndBesideTheStartDiesAtOnceAndTheFallShowsTheLoseScreen) {
    Build({"...", "S.G"}, 2, true);
    Node* fire = runner->myFire.Get();
    Node* smoke = runner->mySmoke.Get();
    start->myIsStarted = true;
    auto seen = RunRecording(1.5f);
    EXPECT_EQ(PathNames(), (Path{"S", "Tile 0 1"}));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[1], (std::set<std::string>{"Dying"}));
    EXPECT_TRUE(smoke->ActiveSelf());
    EXPECT_FALSE(fire->ActiveSelf());
    EXPECT_TRUE(runner->myPlayerDoesnotWinState);

    auto screens = [&] {
        std::vector<std::string> names;
        for (const Ref<Node>& s : GameManagerScript::Of(W())->myShownScreens)
            if (s) names.push_back(s->name);
        return names;
    };
    ASSERT_TRUE(GameManagerScript::Of(W()));
    EXPECT_TRUE(screens().empty());  // 1.5 s into the run, about 1.1 s into the fall
    Steps(30);
    EXPECT_EQ(screens(), std::vector<std::string>{"Lose Screen"});
    Steps(120);
    EXPECT_EQ(screens().size(), 1u);  // once
}

// Along start -> a -> b -> goal: the leap to the first piece, hops between pieces (the height
// snapping to the piece being headed for), the cheer from the moment the goal is next.
TEST_F(CharacterRun, AWinningRunLeapsHopsAndCheersOnTheGoal) {
    Build({"....", "SabG"});
    start->myIsStarted = true;
    Steps(22);
    ASSERT_EQ(PathNames(), (Path{"S", "a", "b", "G"}));
    std::map<int, std::set<std::string>> seen;
    bool snapped = true, cheeredEarly = false;
    for (int i = 0; i < 240; ++i) {
        int heading = HeadingFor();
        W().Step(kDt);
        seen[heading].insert(Pattern());
        if (heading == 2 && runner->myPathIndex == 2)
            snapped &= runner->GetNode().Position().y == Probe::Height(*runner, 0);
        if (heading == 3 && Distance(runner->GetNode().Position(), N("G")->Position()) > 0.5f)
            cheeredEarly |= Anim()->GetBool("Winning");
    }
    EXPECT_EQ(seen[1], (std::set<std::string>{"Starting"}));
    EXPECT_EQ(seen[2], (std::set<std::string>{"Jumping"}));
    EXPECT_EQ(seen[3], (std::set<std::string>{"Winning"}));
    EXPECT_TRUE(snapped);
    EXPECT_TRUE(cheeredEarly);
    Vec3 end = runner->GetNode().Position();
    Vec3 g = N("G")->Position();
    EXPECT_TRUE(SamePosition(end, {g.x, g.y + 0.35f, g.z}));
    EXPECT_FALSE(runner->myPlayerDoesnotWinState);
}

TEST_F(CharacterRun, AWaterBarrelEndsInACannonball) {
    Build({"....", "SaWG"});
    start->myIsStarted = true;
    auto seen = RunRecording(3);
    ASSERT_EQ(PathNames(), (Path{"S", "a", "W"}));
    EXPECT_EQ(seen[2], (std::set<std::string>{"Dying+CannonBalling"}));
    EXPECT_EQ(Anim()->CurrentStateName(), "CannonBalling");
}

// Three points on one piece that turn a corner slide; along a straight piece they run.
TEST_F(CharacterRun, CornersOfOnePieceSlideAndStraightPiecesRun) {
    Build({"...AG",  // A0 at (3, 2)
           "SaAA."});
    start->myIsStarted = true;
    auto corner = RunRecording(6);
    ASSERT_EQ(PathNames(), (Path{"S", "a", "A1", "A2", "A0", "G"}));
    EXPECT_EQ(corner[2], (std::set<std::string>{"Sliding"}));
    EXPECT_EQ(corner[3], (std::set<std::string>{"Running"}));
    EXPECT_EQ(corner[4], (std::set<std::string>{"Jumping"}));

    Build({"......", "SaBBBG"});
    start->myIsStarted = true;
    auto straight = RunRecording(6);
    ASSERT_EQ(PathNames(), (Path{"S", "a", "B0", "B1", "B2", "G"}));
    EXPECT_EQ(straight[2], (std::set<std::string>{"Running"}));
    EXPECT_EQ(straight[3], (std::set<std::string>{"Running"}));
    EXPECT_EQ(straight[4], (std::set<std::string>{"Jumping"}));
}

TEST_F(CharacterRun, StoppingPutsTheRunnerBackAndTheNextRunDecidesAfresh) {
    Build({"...", "S.G"});
    Quat facing = runner->GetNode().Rotation();
    start->myIsStarted = true;
    Steps(60);
    ASSERT_TRUE(runner->myPlayerDoesnotWinState);
    start->StopSimulation();
    EXPECT_TRUE(runner->myPath.empty());
    EXPECT_FALSE(runner->myPlayerDoesnotWinState);
    EXPECT_EQ(runner->myPathIndex, 0);
    EXPECT_TRUE(SamePosition(runner->GetNode().Position(), N("S")->Position() + Vec3{0, 0.35f, 0}));
    EXPECT_EQ(runner->GetNode().Rotation(), facing);
    EXPECT_TRUE(runner->myFire->ActiveSelf());
    EXPECT_FALSE(runner->mySmoke->ActiveSelf());
    Steps(2);
    EXPECT_EQ(Pattern(), "Idle");

    start->myIsStarted = true;
    Steps(20);
    EXPECT_TRUE(runner->myPath.empty());
    Steps(2);
    EXPECT_EQ(PathNames(), (Path{"S", "Tile 0 1"}));
}
