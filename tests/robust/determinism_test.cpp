// The same scene, seed and input script give byte-identical state dumps, run after run: every
// level solution in content/solutions/, and one monkey script per scene of the scene list.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "monkey.h"
#include "platform/world.h"

using namespace ember;
namespace fs = std::filesystem;

namespace {

const std::string kContent = EMBERPATH_SOURCE_DIR "/content";

// A file that cannot be opened comes back as an empty string, not as an error. ExpectSameTwice
// counts on this to notice a run that wrote no dump.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What is left of one finished process: its exit status and the full text of its dump and of its
// stderr, read before the run's folder is deleted.
struct Run {
    int status = -1;
    std::string dump;
    std::string err;
};

// One headless run with fresh progress; `extra` adds options (a frame count).
Run Play(const std::string& scene, const std::string& script, const std::string& extra) {
    // mkdtemp writes the folder's real name over the six X's, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/emberpath-determinism-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    // The shell splits this line: scene and script are quoted as single arguments, while extra is
    // left bare so that it can hold an option and its value. The seed is fixed and the preferences
    // live in the new folder, so no saved progress passes from one run to the next.
    std::string cmd = std::string(EMBERPATH_BINARY) + " --headless --seed 7 --scene '" + scene +
                      "' --input '" + script + "' --prefs " + dir + "/prefs.json --dump-state " +
                      dir + "/dump.json " + extra + " >/dev/null 2>" + dir + "/err.txt";
    int raw = std::system(cmd.c_str());
    Run r;
    // A normal exit keeps its code; a death by signal 11 becomes 139, so a crash cannot pass for
    // status 0.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    r.dump = Slurp(dir + "/dump.json");
    r.err = Slurp(dir + "/err.txt");
    fs::remove_all(dir);
    return r;
}

// The statuses and the empty dump are checked before the comparison, because two runs that both
// wrote nothing would compare equal. The ASSERTs return from this helper alone: a caller that
// loops over scenes goes on with the next one.
void ExpectSameTwice(const std::string& scene, const std::string& script, const std::string& extra) {
    Run a = Play(scene, script, extra);
    Run b = Play(scene, script, extra);
    ASSERT_EQ(a.status, 0) << scene << " " << script << "\n" << a.err;
    ASSERT_EQ(b.status, 0) << scene << " " << script << "\n" << b.err;
    ASSERT_FALSE(a.dump.empty()) << scene;
    if (a.dump == b.dump) return;
    size_t at = 0;
    while (at < a.dump.size() && at < b.dump.size() && a.dump[at] == b.dump[at]) ++at;
    // Shows 400 bytes around the first difference: at byte 1000 the excerpt starts at 800, at byte
    // 50 it starts at 0. If one dump is the beginning of the other, at is the shorter length,
    // which substr still accepts.
    size_t from = at > 200 ? at - 200 : 0;
    ADD_FAILURE() << scene << " with " << script << ": the dumps differ at byte " << at
                  << "\n--- first run:\n" << a.dump.substr(from, 400) << "\n--- second run:\n"
                  << b.dump.substr(from, 400);
}

}  // namespace

// Every solution file: each its own test, so that sixty levels' replays run side by side.
std::vector<std::string> SolutionFiles() {
    std::vector<std::string> out;
    if (!fs::is_directory(kContent + "/solutions")) return out;
    for (const auto& e : fs::directory_iterator(kContent + "/solutions"))
        if (e.path().extension() == ".input") out.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting keeps the order of the tests the same between runs.
    std::sort(out.begin(), out.end());
    return out;
}

struct SolutionDeterminism : ::testing::TestWithParam<std::string> {};

TEST_P(SolutionDeterminism, ReplaysToTheSameStateTwice) {
    // Level01_4x4Easy.input and Level01_4x4Easy.bonus.input both play Level01_4x4Easy.
    const std::string file = GetParam();
    const std::string scene = file.substr(0, file.find('.'));
    World world(kContent);
    // Asked of the scene list first, so that a solution whose level was renamed says so, beside
    // the failed run that follows.
    EXPECT_GE(world.SceneIndex(scene), 0) << file << ": no such scene in the list";
    ExpectSameTwice(scene, kContent + "/solutions/" + file, "");
}

INSTANTIATE_TEST_SUITE_P(Determinism, SolutionDeterminism, ::testing::ValuesIn(SolutionFiles()),
                         [](const auto& info) {
                             // Test names may hold just letters, digits and underscores:
                             // Level01_4x4Easy.bonus.input becomes Level01_4x4Easy_bonus_input.
                             // Keeping the whole file name keeps it distinct from
                             // Level01_4x4Easy_input.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(Determinism, AMonkeyScriptReplaysToTheSameStateInEveryScene) {
    World world(kContent);
    char tmpl[] = "/tmp/emberpath-monkey-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    int checked = 0;
    for (size_t i = 0; i < world.SceneList().size(); ++i) {
        const std::string& scene = world.SceneList()[i];
        if (!fs::exists(kContent + "/scenes/" + scene + ".scene")) continue;  // not written yet
        std::string script = dir + "/" + scene + ".input";
        // The temporary stream is closed at the end of this statement, so the script is fully on
        // disk before the game opens it. The seed comes from the scene's place in the list, so a
        // scene gets the same script each time while the list is unchanged.
        std::ofstream(script) << Monkey(500 + i).Script(120);
        ExpectSameTwice(scene, script, "--frames 1500");
        ++checked;
    }
    // Without this the test would pass even if each scene had been skipped.
    EXPECT_GT(checked, 0);
    fs::remove_all(dir);
}
