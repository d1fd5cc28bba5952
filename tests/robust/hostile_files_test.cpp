// Broken scene, template, preference and input files: each is refused with its one error, naming
// the file, the node and the field, and the game goes on (or the program exits with status 2).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "hostile_files.h"
#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/world.h"

#include "support/files.h"

using namespace ember;

namespace {

std::string TempDir() { return testing_support::TempDir("hostile"); }

using testing_support::Slurp;

// The game's exit status and all it wrote to stderr; its stdout is thrown away.
struct RunResult {
    int status = -1;
    std::string err;
};

// Runs the game headless on the hostile content folder.
RunResult RunGame(const std::string& arguments) {
    std::string dir = TempDir();
    // The frame count ends a run in which the bad input was accepted, so the test fails on the
    // status instead of hanging. The arguments are pasted in unquoted: the shell splits them into
    // options, and '' in a case reaches the game as an empty argument.
    std::string cmd = std::string(EMBERPATH_BINARY) + " --headless --content '" +
                      hostile::Dir() + "' --prefs " + dir + "/prefs.json --frames 120 " +
                      arguments + " >/dev/null 2>" + dir + "/err.txt";
    int raw = std::system(cmd.c_str());
    RunResult r;
    // A signal's number is moved up by 128, so a death by signal 2 reads as 130 and is not taken
    // for the exit status 2 that the tests want.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    r.err = Slurp(dir + "/err.txt");
    std::filesystem::remove_all(dir);
    return r;
}

// Reads expected.txt again on each call and returns the first match, or "" if the file has no line
// there.
std::string ExpectedFor(const std::string& file) {
    for (const auto& e : hostile::ReadExpectations())
        if (e.file == file) return e.message;
    return "";
}

}  // namespace

TEST(HostileFiles, EachGivesItsOneError) {
    auto expectations = hostile::ReadExpectations();
    std::set<std::string> listed;
    for (const auto& e : expectations) {
        listed.insert(e.file);
        std::string error = hostile::ErrorFor(e.file);
        // This marker stands for a file that must load, so its error has to be exactly empty. For
        // the others the message need only appear somewhere in the error, which leaves
        // expected.txt free to hold just the part that matters.
        if (e.message == "(loads)") {
            EXPECT_EQ(error, "") << e.file;
        } else {
            EXPECT_NE(error.find(e.message), std::string::npos)
                << e.file << "\n  wanted: " << e.message << "\n  got:    " << error;
        }
    }
    // A file without a line in expected.txt would be checked by nothing.
    for (const auto& f : hostile::ListFiles()) EXPECT_TRUE(listed.count(f)) << f << " has no expectation";
    // An expected.txt that cannot be read gives no expectations at all, and the first loop would
    // then check nothing; the floor also catches a list cut short.
    EXPECT_GE(expectations.size(), 30u);
}

TEST(HostileFiles, EveryBrokenSceneIsInTheSceneList) {
    World world(hostile::Dir());
    for (const auto& f : hostile::ListFiles()) {
        if (f.rfind("scenes/", 0) != 0) continue;
        // Cuts the 7 characters of "scenes/" and the 6 of ".scene": the 22 of
        // "scenes/truncated.scene" leave the 9 of "truncated".
        std::string name = f.substr(7, f.size() - 7 - 6);
        EXPECT_GE(world.SceneIndex(name), 0) << name;  // else it would fail for the wrong reason
    }
}

TEST(HostileFiles, BrokenSceneLoadedDuringPlayIsReportedOnceAndTheSceneStays) {
    World world(hostile::Dir());
    world.Log().SetQuiet(true);
    std::string error;
    ASSERT_TRUE(world.LoadScene("ok_empty", error)) << error;
    // This node is made by hand and is in no scene file. Finding it later shows that the running
    // scene itself stayed, and not that ok_empty was loaded afresh.
    world.CreateNode("Survivor");
    // Both ways of loading run on the same world, so it has to come through eight failed loads in
    // a row.
    for (bool onThread : {true, false})
    for (const char* broken : {"truncated", "template_cycle", "unknown_kind", "brackets_30000"}) {
        world.SetBackgroundLoads(onThread);
        // Emptied before each load, so that the count of one line below belongs to this load
        // alone.
        world.Log().Clear();
        auto op = world.LoadSceneAsync(broken);
        // The file is read in the background: give it real time, not just frames.
        for (int frame = 0; frame < 5000 && !op->IsDone(); ++frame) {
            world.Step(1.0f / 60.0f);
            // With at least a millisecond a frame, the loop allows five seconds or more before the
            // load counts as stuck.
            usleep(1000);
        }
        ASSERT_TRUE(op->IsDone()) << broken;
        EXPECT_TRUE(op->Failed()) << broken;
        EXPECT_EQ(world.ActiveSceneName(), "ok_empty");
        EXPECT_NE(world.FindNode("Survivor"), nullptr);
        // An ASSERT, because the next check reads the first line and there must be one.
        ASSERT_EQ(world.Log().Lines().size(), 1u) << broken;
        EXPECT_NE(world.Log().Lines()[0].find(ExpectedFor(std::string("scenes/") + broken + ".scene")),
                  std::string::npos)
            << world.Log().Lines()[0];
    }
}

// A damaged file is set aside whole; one value of the wrong kind costs only its key (the file
// is not set aside: the rest of it is read). Either is reported once and the game saves afresh.
TEST(HostileFiles, DamagedPreferenceFilesAreReportedOnceAndTheGameSavesAfresh) {
    for (const auto& f : hostile::ListFiles()) {
        if (f.rfind("prefs/", 0) != 0) continue;
        std::string dir = TempDir();
        std::string path = dir + "/prefs.json";
        std::string original = Slurp(hostile::Dir() + "/" + f);
        // The stream is a temporary and closes here, so the store opens a complete file.
        std::ofstream(path, std::ios::binary) << original;
        ErrorLog log;
        log.SetQuiet(true);
        PreferenceStore store;
        store.Open(path, log);
        ASSERT_EQ(log.Lines().size(), 1u) << f;
        EXPECT_NE(log.Lines()[0].find(ExpectedFor(f)), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(path), std::string::npos) << log.Lines()[0];
        // Nothing from a hostile file may reach the store, neither from one that was set aside nor
        // from one that lost a key.
        EXPECT_TRUE(store.Ints().empty() && store.Strings().empty()) << f;
        // The wording of the log line tells the two outcomes apart: a dropped key must leave no
        // .damaged copy, anything else must leave one equal to the original byte for byte.
        if (log.Lines()[0].find("that key is dropped") != std::string::npos)
            EXPECT_FALSE(std::filesystem::exists(path + ".damaged")) << f;
        else
            EXPECT_EQ(Slurp(path + ".damaged"), original) << f;  // kept for the player, unchanged
        // Gives the store a change to write, since SaveIfChanged is the call under test.
        store.SetInt("Level01_4x4Easy", 1);
        store.SaveIfChanged(log);
        // Still the one line from Open: saving neither repeats the report nor adds an error of its
        // own.
        EXPECT_EQ(log.Lines().size(), 1u) << f;
        // A second store reads the file back from disk, which shows that the new file parses and
        // holds the value; the first store would answer from memory.
        PreferenceStore again;
        std::string error;
        ASSERT_TRUE(PreferenceStore::Parse(Slurp(path), again, error)) << error;
        EXPECT_EQ(again.GetInt("Level01_4x4Easy"), 1);
        std::filesystem::remove_all(dir);
    }
}

TEST(HostileFiles, TheProgramExitsWithStatusTwoAndSaysWhy) {
    struct Case {
        std::string arguments;
        std::string file;  // whose expectation the message must hold; empty: `message`
        std::string message;
    };
    // Each case is one bad command line. "../scenes/truncated" leads to a file that exists, so the
    // refusal has to come from the scene list and not from a missing file. 18446744073709551616 is
    // 2 to the power 64, one more than a 64-bit unsigned number can hold.
    const Case cases[] = {
        {"--scene truncated", "scenes/truncated.scene", ""},
        {"--scene template_leaves_content", "scenes/template_leaves_content.scene", ""},
        {"--scene template_cycle", "scenes/template_cycle.scene", ""},
        {"--scene unknown_kind", "scenes/unknown_kind.scene", ""},
        {"--scene ../scenes/truncated", "", "scene \"../scenes/truncated\" is not in the scene list"},
        {"--scene ok_empty --input " + hostile::Dir() + "/input/unknown_command.input", "",
         ":2: unknown command \"explode\""},
        {"--scene ok_empty --input " + hostile::Dir() + "/input/missing_node.input", "",
         ":2: no node \"No Such Button\""},
        // Flags: non-finite and out-of-range numbers, folders and empty names.
        {"--scene ok_empty --dt nan", "", "--dt: expected a number from 0.0001 to 1, got \"nan\""},
        {"--scene ok_empty --seconds nan", "", "--seconds: expected a number from 0 to"},
        {"--scene ok_empty --seconds inf", "", "--seconds: expected a number from 0 to"},
        {"--scene ok_empty --seed -1", "", "--seed: expected a whole number from 0 to"},
        {"--scene ok_empty --seed 18446744073709551616", "", "--seed: expected a whole number"},
        {"--scene ok_empty --input /tmp", "", "--input: File is actually a directory"},
        {"--scene ok_empty --input ''", "", "--input: expected a file name"},
        {"--scene ok_empty --dump-state ''", "", "--dump-state: expected a file name"},
        {"--scene ok_empty --room ''", "", "--room: expected a room code"},
        {"--scene ok_empty --room R1.a --room R1.b", "", "--room opens one room; it was given 2 times"},
        {"--scene ok_empty --input " + hostile::Dir() + "/input/nul_byte.input", "",
         ":2: a NUL byte"},
    };
    for (const auto& c : cases) {
        RunResult r = RunGame(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments << "\n" << r.err;
        std::string want = c.file.empty() ? c.message : ExpectedFor(c.file);
        // An empty text is found in any string, so a case whose expectation is missing must stop
        // here or the check below would pass for nothing.
        ASSERT_FALSE(want.empty());
        EXPECT_NE(r.err.find(want), std::string::npos) << c.arguments << "\n" << r.err;
    }
    // The counterpart: the same folder and options without a bad argument exit with 0, so the 2s
    // above come from the arguments and not from the hostile folder as such.
    EXPECT_EQ(RunGame("--scene ok_empty").status, 0);
}
