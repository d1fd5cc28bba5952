// Every level of the scene list: the solver proves it can be won, its committed solutions replay
// to a win headless (one with every bonus where it has bonuses), and the solver's model agrees
// with the engine on arrangements it calls lost.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frontend/session/input_script.h"
#include "flow/level_par.h"
#include "platform/state_dump.h"
#include "platform/world.h"
#include "solver/board_reader.h"
#include "solver/level_set.h"
#include "support/sanitizers.h"
#include "solver/solution_script.h"

using namespace ember;
using namespace ember::solve;

namespace {

const std::string kContent = EMBERPATH_SOURCE_DIR "/content";

std::vector<std::string> Levels() {
    World world(kContent);
    return LevelNames(world);
}

bool Exists(const std::string& path) { return static_cast<bool>(std::ifstream(path)); }

// The levels whose solutions are committed; every level after the first must have one.
std::vector<std::string> SolvedLevels() {
    std::vector<std::string> out;
    for (const auto& l : Levels())
        if (Exists(kContent + "/solutions/" + l + ".input")) out.push_back(l);
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const Value* Get(const Value& v, const std::string& key) { return v.Find(key); }

// Plays a script on a fresh load of the level, as `emberpath --headless` does, at a steady frame
// rate and view size, and returns the state dump at its end.
Value Replay(const std::string& level, const std::string& script, const std::string& file,
             int framesPerSecond = 60, Vec2 viewSize = {1280, 720}) {
    World world(kContent);
    world.SetScreenSize(viewSize);
    world.SetWaitForLoads(true);
    std::string error;
    EXPECT_TRUE(world.LoadScene(level, error)) << error;
    std::vector<ScriptCommand> commands;
    EXPECT_TRUE(ParseInputScript(script, file, commands, error)) << error;
    InputScriptPlayer player(std::move(commands), file);
    for (int frame = 0; frame < framesPerSecond * 120 && !player.Finished(); ++frame) {
        player.BeforeFrame(world);
        EXPECT_EQ(player.Error(), "");
        if (!player.Error().empty()) break;
        world.Step(1.0f / static_cast<float>(framesPerSecond));
    }
    return BuildStateDump(world);
}

bool Won(const Value& dump) {
    const Value* goal = Get(dump, "goal");
    const Value* won = goal ? goal->Find("won") : nullptr;
    return won && won->IsBool() && won->AsBool();
}

bool WinScreenShown(const Value& dump) {
    const Value* screens = Get(dump, "screens");
    if (!screens || !screens->IsList()) return false;
    for (const Value& s : screens->AsList())
        if (s.IsString() && s.AsString() == "Win Screen") return true;
    return false;
}

double Pref(const Value& dump, const std::string& key) {
    const Value* prefs = Get(dump, "prefs");
    const Value* v = prefs ? prefs->Find(key) : nullptr;
    return v && v->IsNumber() ? v->AsNumber() : -1;
}

double Bonus(const Value& dump) {
    const Value* b = Get(dump, "bonus");
    return b && b->IsNumber() ? b->AsNumber() : -1;
}

struct LevelSet : ::testing::TestWithParam<std::string> {};
// A level and the frame rate its solutions are replayed at.
struct SolutionReplay : ::testing::TestWithParam<std::tuple<std::string, int>> {};

}  // namespace

// Sixty levels in six chapters of ten, numbered in order of play, each with its solution.
TEST(LevelSetList, HoldsSixtyLevelsNumberedInOrder) {
    std::vector<std::string> levels = Levels();
    ASSERT_GE(levels.size(), 60u);
    EXPECT_EQ(levels[0], "Level01_4x4Easy");
    for (size_t i = 1; i < levels.size(); ++i) {
        std::string number = std::to_string(i + 1);
        std::string prefix = "Level" + std::string(number.size() < 2 ? "0" : "") + number + "_";
        EXPECT_EQ(levels[i].rfind(prefix, 0), 0u) << levels[i];
        EXPECT_TRUE(Exists(kContent + "/solutions/" + levels[i] + ".input")) << levels[i];
    }
}

TEST(LevelSetTable, DocsHoldTheSolversCurrentTable) {
    std::vector<LevelReport> reports;
    World world(kContent);
    for (const auto& level : Levels()) {
        LevelReport r;
        std::string error;
        ASSERT_TRUE(SolveLevel(world, level, r, error)) << error;
        reports.push_back(std::move(r));
    }
    std::string doc = ReadFile(EMBERPATH_SOURCE_DIR "/docs/levels.md");
    EXPECT_NE(doc.find(LevelTable(reports)), std::string::npos) << "run scripts/level-table";
}

// The measures map every arrangement of sixty levels, some past a million: seconds in the
// optimised build, many minutes under the sanitizers, where the table (docs, not memory) is not
// what is being checked.
constexpr bool kMeasureTheTable = !testing_support::kAddressSanitized;

TEST(LevelSetTable, DocsHoldTheCurrentMeasures) {
    if (!kMeasureTheTable) GTEST_SKIP() << "the optimised build checks the measures table";
    std::vector<LevelMeasures> levels;
    World world(kContent);
    for (const auto& level : Levels()) {
        LevelMeasures m;
        std::string error;
        ASSERT_TRUE(MeasureLevel(world, level, EMBERPATH_SOURCE_DIR "/tools/levelgen/maps", m, error)) << error;
        levels.push_back(std::move(m));
    }
    std::string doc = ReadFile(EMBERPATH_SOURCE_DIR "/docs/levels.md");
    EXPECT_NE(doc.find(MeasuresTable(levels)), std::string::npos) << "run scripts/level-table";
}

TEST_P(LevelSet, IsSolvableAndItsSolutionsAreCurrent) {
    const std::string level = GetParam();
    World world(kContent);
    LevelReport r;
    std::string error;
    ASSERT_TRUE(SolveLevel(world, level, r, error)) << error;
    ASSERT_TRUE(r.result.fewest.found) << level << " cannot be won";
    // The scene carries its par, the solver's fewest slides, for the game to read.
    EXPECT_EQ(LevelPar::Of(world), static_cast<int>(r.result.fewest.slides.size()))
        << level << ": run scripts/level-table";
    EXPECT_FALSE(r.result.start.won) << level << " is won before the first slide";
    // Par counts every piece the keyboard selects; touch must reach each one the wins slide, by
    // panning the camera where a taller piece hides it.
    for (const Solution* s : {&r.result.fewest, &r.result.allBonus}) {
        Arrangement a = StartArrangement(r.board);
        for (const Slide& slide : s->slides) {
            EXPECT_TRUE(TouchCanReach(r.board, a, slide.object))
                << level << ": touch cannot reach " << r.board.objects[slide.object].name;
            ApplySlide(r.board, a, slide);
        }
    }
    // Scripts the solver wrote must be what it writes now; one written by hand only has to win.
    std::string committed = ReadFile(kContent + "/solutions/" + level + ".input");
    if (IsSolverScript(committed.substr(0, committed.find('\n')))) {
        EXPECT_EQ(committed, SolutionScript(r.board, r.result.fewest, "the fewest slides to a win"))
            << "regenerate: emberpath-solve --all --write-solutions content/solutions";
    }
    if (r.board.BonusCount() > 0) {
        ASSERT_TRUE(r.result.allBonus.found) << level << ": some bonus cannot be collected";
        EXPECT_EQ(ReadFile(kContent + "/solutions/" + level + ".bonus.input"),
                  SolutionScript(r.board, r.result.allBonus,
                                 "the fewest slides to a win with every bonus"));
    }
}

// The swipes aim through the camera, so the board's framing for each shape is played through.
TEST_P(LevelSet, SolutionReplaysToAWinOnEveryScreenShape) {
    const std::string level = GetParam();
    for (const char* kind : {".input", ".bonus.input"}) {
        std::string file = kContent + "/solutions/" + level + kind;
        if (!Exists(file)) continue;
        for (Vec2 size : {Vec2{1280, 720}, Vec2{540, 1170}, Vec2{1170, 540}}) {
            SCOPED_TRACE(file + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            Value dump = Replay(level, ReadFile(file), file, 60, size);
            EXPECT_TRUE(Won(dump));
            EXPECT_TRUE(WinScreenShown(dump));
            EXPECT_EQ(Pref(dump, level), 1);
        }
    }
}

// The intro tour lasts longer at a low frame rate; the scripts wait for the board to take input,
// so every solution wins on a slow phone and on a fast screen alike.
TEST_P(SolutionReplay, SolutionReplaysToAWin) {
    const auto& [level, fps] = GetParam();
    std::string file = kContent + "/solutions/" + level + ".input";
    Value dump = Replay(level, ReadFile(file), file, fps);
    EXPECT_TRUE(Won(dump));
    EXPECT_TRUE(WinScreenShown(dump));
    EXPECT_EQ(Pref(dump, level), 1);
}

TEST_P(SolutionReplay, BonusSolutionCollectsEveryBonus) {
    const auto& [level, fps] = GetParam();
    Board board;
    {
        World world(kContent);
        std::string error;
        ASSERT_TRUE(ReadLevel(world, level, board, error)) << error;
    }
    if (board.BonusCount() == 0) GTEST_SKIP() << "no bonus in " << level;
    std::string file = kContent + "/solutions/" + level + ".bonus.input";
    Value dump = Replay(level, ReadFile(file), file, fps);
    EXPECT_TRUE(Won(dump));
    EXPECT_EQ(Bonus(dump), board.BonusCount());
    EXPECT_EQ(Pref(dump, level + "bonus"), board.BonusCount());
}

// The chain preview agrees with the game: the level as it opens shows no complete chain, and the
// winning slides, before the fire is lit, show one.
TEST_P(LevelSet, ChainPreviewIsCompleteExactlyWhenTheArrangementWins) {
    const std::string level = GetParam();
    std::string file = kContent + "/solutions/" + level + ".input";
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    ASSERT_GE(lines.size(), 3u);
    lines.resize(lines.size() - 2);  // without the lighting and the wait for the fire
    std::string arranged;
    for (const auto& l : lines) arranged += l + "\n";
    Value atStart = Replay(level, "wait-input-ready\nframes 1\n", level + " (start)");
    Value atEnd = Replay(level, arranged + "frames 1\n", level + " (arranged)");
    const Value* start = Get(atStart, "chainPreview");
    const Value* end = Get(atEnd, "chainPreview");
    ASSERT_TRUE(start && start->IsRecord());
    ASSERT_TRUE(end && end->IsRecord());
    EXPECT_FALSE(start->Find("complete")->AsBool());
    EXPECT_TRUE(end->Find("complete")->AsBool());
    EXPECT_TRUE(end->Find("reachesGoal")->AsBool());
    EXPECT_TRUE(end->Find("waterBarrel")->IsNull());
}

// The model calls the level as it opens and the winning slides without the last one lost; the
// engine must agree (with the time the fire needs to cross every burnable of the board).
TEST_P(LevelSet, ModelAgreesWithTheEngineOnLostArrangements) {
    const std::string level = GetParam();
    LevelReport r;
    {
        World world(kContent);
        std::string error;
        ASSERT_TRUE(SolveLevel(world, level, r, error)) << error;
    }
    ASSERT_TRUE(r.result.fewest.found);
    Solution almost = r.result.fewest;
    almost.slides.pop_back();
    Arrangement a = StartArrangement(r.board);
    for (const Slide& s : almost.slides) ASSERT_TRUE(ApplySlide(r.board, a, s));
    almost.verdict = JudgeArrangement(r.board, a);
    ASSERT_FALSE(almost.verdict.won);
    int burnables = 0;
    for (const auto& o : r.board.objects)
        for (const auto& p : o.parts) burnables += p.hasBurnable ? 1 : 0;
    almost.verdict.fireSeconds = static_cast<float>(burnables) * 1.1f;
    Value dump = Replay(level, SolutionScript(r.board, almost, "one slide short"), level + " (short)");
    EXPECT_FALSE(Won(dump));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSet, ::testing::ValuesIn(SolvedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

INSTANTIATE_TEST_SUITE_P(Levels, SolutionReplay,
                         ::testing::Combine(::testing::ValuesIn(SolvedLevels()),
                                            ::testing::Values(30, 60, 144)),
                         [](const ::testing::TestParamInfo<SolutionReplay::ParamType>& info) {
                             return std::get<0>(info.param) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "fps";
                         });
