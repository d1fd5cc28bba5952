// Soak: the monkey plays every scene of the scene list for a long while (a button that leads
// elsewhere is followed, then the monkey is brought back). No error may reach the log, no
// assertion may fail, and what is live stays bounded and flat:
// - live nodes and pending routines never pass a few thousand;
// - each time the scene is entered afresh (its start, a restart after a quit, a return, and a
//   retry every 500 frames) it holds what it held the first time: nothing piles up across
//   loads;
// - each scene starts with a long arranging phase (half a minute of holding a piece and dragging it
//   about) during which nothing piles up either. Outside these the counts follow the game's
//   state (a page of buttons opened, a fire that keeps one pending burn per frame of its wait
//   while it spreads), so they are reported, first and last tenth, not judged;
// - resident memory: flat from the end of the first scene to the end of the run in an optimised
//   build; only reported under AddressSanitizer, whose quarantine holds freed memory.
// EMBERPATH_SOAK_FRAMES sets the frames in all (default 100000).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "monkey.h"
#include "support/sanitizers.h"
#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/world.h"

using namespace ember;

namespace {

constexpr int kHoldFrames = 1800;
constexpr int kRetryFrames = 500;

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Sample {
    int nodes;
    size_t routines;
};

struct SceneRun {
    std::string scene;
    int frames = 0;
    int restarts = 0;  // the game quit (Escape in a menu) and was started again
    int returns = 0;  // the monkey went to another scene and was brought back
    int gestures = 0;
    int misses = 0;  // gestures that aimed at something gone by the time they ran
    std::set<std::string> scenesSeen;
    int peakNodes = 0;
    size_t peakRoutines = 0;
    double firstTenthNodes = 0, lastTenthNodes = 0;
    double firstTenthRoutines = 0, lastTenthRoutines = 0;
    int firstHalfPeakNodes = 0;
    size_t firstHalfPeakRoutines = 0;
    // The long hold at the start: counts when it began, its most, and its last tenth.
    Sample holdStart{0, 0};
    Sample holdPeak{0, 0};
    double holdLastTenthRoutines = 0, holdLastTenthNodes = 0;
    std::vector<Sample> entries;  // just after each fresh entry into the scene
    std::vector<std::string> errors;
};

double Mean(const std::vector<Sample>& s, size_t from, size_t to, bool nodes) {
    to = std::min(to, s.size());
    from = std::min(from, to);
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += nodes ? s[i].nodes : static_cast<double>(s[i].routines);
    return to > from ? sum / static_cast<double>(to - from) : 0;
}

std::unique_ptr<World> StartGame(const std::string& scene, const std::string& prefsPath,
                                 uint64_t seed, std::string& error) {
    auto world = std::make_unique<World>(EMBERPATH_SOURCE_DIR "/content");
    world->Log().SetQuiet(true);
    world->Rng().Seed(seed);
    world->Prefs().Open(prefsPath, world->Log());
    if (!world->LoadScene(scene, error)) return nullptr;
    return world;
}

SceneRun Soak(const std::string& scene, int frames, uint64_t seed, const std::string& prefsPath) {
    SceneRun run;
    run.scene = scene;
    std::string error;
    auto world = StartGame(scene, prefsPath, seed, error);
    if (!world) {
        run.errors.push_back("cannot start " + scene + ": " + error);
        return run;
    }
    Monkey monkey(seed);
    std::unique_ptr<InputScriptPlayer> player;
    std::vector<Sample> samples;
    // A long arranging phase: half a minute of one press, held and dragged back and forth.
    {
        InputScriptPlayer hold(monkey.LongHold(*world, kHoldFrames), "monkey");
        std::vector<Sample> during;
        for (int frame = 0; frame < kHoldFrames && frame < frames; ++frame, ++run.frames) {
            hold.BeforeFrame(*world);
            world->Step(1.0f / 60.0f);
            if (world->ActiveSceneName() != scene) break;  // the press started something else
            Sample s{world->LiveNodeCount(), world->PendingRoutineCount()};
            if (frame == 0) {
                run.holdStart = s;
                run.entries.push_back(s);
            }
            run.holdPeak.nodes = std::max(run.holdPeak.nodes, s.nodes);
            run.holdPeak.routines = std::max(run.holdPeak.routines, s.routines);
            during.push_back(s);
        }
        size_t tenth = std::max<size_t>(1, during.size() / 10);
        run.holdLastTenthNodes = Mean(during, during.size() - tenth, during.size(), true);
        run.holdLastTenthRoutines = Mean(during, during.size() - tenth, during.size(), false);
        for (const auto& line : world->Log().Lines()) run.errors.push_back(scene + ": " + line);
        world->Log().Clear();
    }
    auto takeErrors = [&] {
        for (const auto& line : world->Log().Lines()) run.errors.push_back(scene + ": " + line);
        world->Log().Clear();
    };
    bool entering = false;
    for (int frame = run.frames; frame < frames; ++frame) {
        if (world->QuitRequested()) {
            takeErrors();
            ++run.restarts;
            player.reset();
            world.reset();  // the game ends; the player starts it again
            world = StartGame(scene, prefsPath, seed + run.restarts, error);
            entering = true;
            if (!world) {
                run.errors.push_back("cannot restart " + scene + ": " + error);
                return run;
            }
        }
        // A button that led elsewhere: load and unload done, come back to the scene under test.
        // Every 500 frames the player starts the scene over, as a retry would.
        bool retry = frame % kRetryFrames == kRetryFrames - 1;
        if (world->ActiveSceneName() != scene || retry) {
            if (world->ActiveSceneName() != scene) {
                run.scenesSeen.insert(world->ActiveSceneName());
                ++run.returns;
            }
            player.reset();
            entering = true;
            if (!world->LoadScene(scene, error)) {
                run.errors.push_back("cannot return to " + scene + ": " + error);
                return run;
            }
        }
        // A gesture that aims at something gone since is the monkey's miss, not the game's.
        if (!player || player->Finished() || !player->Error().empty()) {
            if (player && !player->Error().empty()) ++run.misses;
            player = std::make_unique<InputScriptPlayer>(monkey.NextGesture(world.get()), "monkey");
            ++run.gestures;
        }
        player->BeforeFrame(*world);
        world->Step(1.0f / 60.0f);
        // (A load the monkey asked for may still land after ours: then the next return counts.)
        if (entering && world->ActiveSceneName() == scene) {
            run.entries.push_back({world->LiveNodeCount(), world->PendingRoutineCount()});
            entering = false;
        }
        if (frame % 50 == 0) {
            Sample s{world->LiveNodeCount(), world->PendingRoutineCount()};
            samples.push_back(s);
            run.peakNodes = std::max(run.peakNodes, s.nodes);
            run.peakRoutines = std::max(run.peakRoutines, s.routines);
        }
        if (!world->Log().Lines().empty()) takeErrors();
        ++run.frames;
    }
    takeErrors();
    size_t tenth = std::min(samples.size(), std::max<size_t>(1, samples.size() / 10));
    run.firstTenthNodes = Mean(samples, 0, tenth, true);
    run.lastTenthNodes = Mean(samples, samples.size() - tenth, samples.size(), true);
    run.firstTenthRoutines = Mean(samples, 0, tenth, false);
    run.lastTenthRoutines = Mean(samples, samples.size() - tenth, samples.size(), false);
    for (size_t i = 0; i < samples.size() / 2; ++i) {
        run.firstHalfPeakNodes = std::max(run.firstHalfPeakNodes, samples[i].nodes);
        run.firstHalfPeakRoutines = std::max(run.firstHalfPeakRoutines, samples[i].routines);
    }
    return run;
}

}  // namespace

TEST(Soak, TheMonkeyPlaysEverySceneWithoutErrorsAndWithFlatMemory) {
    int total = 100000;
    if (const char* env = std::getenv("EMBERPATH_SOAK_FRAMES")) total = std::max(1, std::atoi(env));
    World probe(EMBERPATH_SOURCE_DIR "/content");
    // The scenes the list holds that are written already (the content grows while we work).
    std::vector<std::string> scenes;
    for (const auto& name : probe.SceneList()) {
        if (std::filesystem::exists(EMBERPATH_SOURCE_DIR "/content/scenes/" + name + ".scene"))
            scenes.push_back(name);
        else
            std::printf("soak: %s is in the scene list but not written yet\n", name.c_str());
    }
    ASSERT_FALSE(scenes.empty());
    char tmpl[] = "/tmp/emberpath-soak-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    // Each scene gets its long hold and some free play after it, however many scenes there are.
    const int perScene = std::max((total + static_cast<int>(scenes.size()) - 1) / static_cast<int>(scenes.size()),
                                  kHoldFrames + 3 * kRetryFrames);
    long rssStart = 0;
    int frames = 0, peakNodes = 0;
    size_t peakRoutines = 0;
    for (size_t i = 0; i < scenes.size(); ++i) {
        SceneRun run = Soak(scenes[i], perScene, 1000 + i, dir + "/prefs.json");
        if (i == 0) rssStart = ResidentKilobytes();  // once the first scene has warmed up
        frames += run.frames;
        peakNodes = std::max(peakNodes, run.peakNodes);
        peakRoutines = std::max(peakRoutines, run.peakRoutines);
        std::string seen;
        for (const auto& n : run.scenesSeen) seen += " " + n;
        std::printf("soak %-18s %6d frames, %d gestures (%d missed), %d restarts, %d returns from:%s; "
                    "live nodes peak %d, first/last tenth %.0f/%.0f; pending routines peak %zu, "
                    "first/last tenth %.1f/%.1f; long hold: nodes %d -> peak %d, routines %zu -> "
                    "peak %zu; %zu fresh entries, nodes/routines at the first %d/%zu\n",
                    run.scene.c_str(), run.frames, run.gestures, run.misses, run.restarts, run.returns,
                    seen.c_str(), run.peakNodes,
                    run.firstTenthNodes, run.lastTenthNodes, run.peakRoutines,
                    run.firstTenthRoutines, run.lastTenthRoutines, run.holdStart.nodes,
                    run.holdPeak.nodes, run.holdStart.routines, run.holdPeak.routines,
                    run.entries.size(), run.entries.empty() ? 0 : run.entries[0].nodes,
                    run.entries.empty() ? size_t{0} : run.entries[0].routines);
        EXPECT_EQ(run.frames, perScene) << run.scene;
        for (size_t e = 0; e < std::min<size_t>(run.errors.size(), 10); ++e)
            ADD_FAILURE() << run.errors[e];
        EXPECT_TRUE(run.errors.empty()) << run.errors.size() << " errors in " << run.scene;
        // Flat: nothing keeps growing into the end of the run.
        // Every fresh entry holds what the first one did.
        EXPECT_GE(run.entries.size(), 3u) << run.scene;
        for (const Sample& e : run.entries) {
            EXPECT_LE(e.nodes, run.entries[0].nodes + 5) << run.scene << ": nodes pile up across loads";
            EXPECT_LE(e.routines, run.entries[0].routines + 5) << run.scene << ": routines pile up across loads";
        }
        // The long hold: nothing builds up while a piece is held and dragged about.
        EXPECT_LE(run.holdPeak.nodes, run.holdStart.nodes + 50) << run.scene;
        EXPECT_LE(run.holdPeak.routines, run.holdStart.routines + 50) << run.scene;
        EXPECT_LE(run.holdLastTenthNodes, run.holdStart.nodes + 10) << run.scene;
        EXPECT_LE(run.holdLastTenthRoutines, run.holdStart.routines + 10) << run.scene;
        // Bounded: a few thousand at the very most, whatever the monkey did.
        EXPECT_LE(run.peakNodes, 3000) << run.scene;
        EXPECT_LE(run.peakRoutines, 3000u) << run.scene;
    }
    long rssEnd = ResidentKilobytes();
    std::printf("soak total %d frames over %zu scenes; peak live nodes %d, peak pending routines "
                "%zu; resident memory %ld KiB after the first scene, %ld KiB at the end\n",
                frames, scenes.size(), peakNodes, peakRoutines, rssStart, rssEnd);
    EXPECT_GE(frames, total);
    constexpr bool kJudgeMemory = !testing_support::kAddressSanitized;
    if (kJudgeMemory) {
        EXPECT_LE(rssEnd, rssStart + 16 * 1024) << "resident memory grew";
    }
    std::filesystem::remove_all(dir);
}
