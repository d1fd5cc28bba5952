// Soak: the monkey plays every scene of the scene list for a long while. No error may reach the
// log, no assertion may fail, and the live nodes and pending routines must stay bounded and flat:
// the last tenth of a scene's run holds on average no more than the most its first half held
// (a fire that waits to spread keeps a steady number of pending burns; a leak keeps growing),
// however long a gesture is held. Resident memory is reported, not judged: the allocator and
// AddressSanitizer's quarantine keep freed memory for a while.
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
#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/world.h"

using namespace ember;

namespace {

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
    int gestures = 0;
    int misses = 0;  // gestures that aimed at something gone by the time they ran
    std::set<std::string> scenesSeen;
    int peakNodes = 0;
    size_t peakRoutines = 0;
    double firstTenthNodes = 0, lastTenthNodes = 0;
    double firstTenthRoutines = 0, lastTenthRoutines = 0;
    int firstHalfPeakNodes = 0;
    size_t firstHalfPeakRoutines = 0;
    std::vector<std::string> errors;
};

double Mean(const std::vector<Sample>& s, size_t from, size_t to, bool nodes) {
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
    if (!world->LoadScene(scene, &error)) return nullptr;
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
    auto takeErrors = [&] {
        for (const auto& line : world->Log().Lines()) run.errors.push_back(scene + ": " + line);
        world->Log().Clear();
    };
    for (int frame = 0; frame < frames; ++frame) {
        if (world->QuitRequested()) {
            takeErrors();
            ++run.restarts;
            player.reset();
            world.reset();  // the game ends; the player starts it again
            world = StartGame(scene, prefsPath, seed + run.restarts, error);
            if (!world) {
                run.errors.push_back("cannot restart " + scene + ": " + error);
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
        if (frame % 50 == 0) {
            run.scenesSeen.insert(world->ActiveSceneName());
            Sample s{world->LiveNodeCount(), world->PendingRoutineCount()};
            samples.push_back(s);
            run.peakNodes = std::max(run.peakNodes, s.nodes);
            run.peakRoutines = std::max(run.peakRoutines, s.routines);
        }
        if (!world->Log().Lines().empty()) takeErrors();
        ++run.frames;
    }
    takeErrors();
    size_t tenth = std::max<size_t>(1, samples.size() / 10);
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
    const int perScene = (total + static_cast<int>(scenes.size()) - 1) / static_cast<int>(scenes.size());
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
        std::printf("soak %-18s %6d frames, %d gestures (%d missed), %d restarts, scenes seen:%s; "
                    "live nodes peak %d, first/last tenth %.0f/%.0f; pending routines peak %zu, "
                    "first/last tenth %.1f/%.1f\n",
                    run.scene.c_str(), run.frames, run.gestures, run.misses, run.restarts,
                    seen.c_str(), run.peakNodes,
                    run.firstTenthNodes, run.lastTenthNodes, run.peakRoutines,
                    run.firstTenthRoutines, run.lastTenthRoutines);
        EXPECT_EQ(run.frames, perScene) << run.scene;
        for (size_t e = 0; e < std::min<size_t>(run.errors.size(), 10); ++e)
            ADD_FAILURE() << run.errors[e];
        EXPECT_TRUE(run.errors.empty()) << run.errors.size() << " errors in " << run.scene;
        // Flat: nothing keeps growing into the end of the run.
        EXPECT_LE(run.lastTenthNodes, run.firstHalfPeakNodes * 1.1 + 10) << run.scene;
        EXPECT_LE(run.lastTenthRoutines, run.firstHalfPeakRoutines * 1.1 + 10) << run.scene;
        // Bounded: a few thousand at the very most, whatever the monkey did.
        EXPECT_LE(run.peakNodes, 3000) << run.scene;
        EXPECT_LE(run.peakRoutines, 3000u) << run.scene;
    }
    long rssEnd = ResidentKilobytes();
    std::printf("soak total %d frames over %zu scenes; peak live nodes %d, peak pending routines "
                "%zu; resident memory %ld KiB after the first scene, %ld KiB at the end\n",
                frames, scenes.size(), peakNodes, peakRoutines, rssStart, rssEnd);
    EXPECT_GE(frames, total);
    std::filesystem::remove_all(dir);
}
