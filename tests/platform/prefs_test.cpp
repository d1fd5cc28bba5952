/*
 * Exercises PreferenceStore in memory, then through a save and a reopen, and then against damaged,
 * partly usable and unwritable places on disk. Each test that touches the disk passes an ErrorLog
 * to Open and SaveIfChanged and counts its lines, so both a missing report and a repeated one
 * fail.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/log.h"
#include "platform/prefs.h"

#include "support/files.h"

using namespace ember;

namespace {
std::string TempDir() { return testing_support::TempDir("prefs"); }
// The temporary stream closes at the end of the statement, so the text is on file before a store
// opens it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
}  // namespace

TEST(Preferences, AbsentKeysReadAsZeroAndEmpty) {
    PreferenceStore s;
    EXPECT_EQ(s.GetInt("LastLevel"), 0);
    EXPECT_EQ(s.GetString("LastLevel"), "");
    EXPECT_FALSE(s.HasKey("LastLevel"));
    s.SetInt("Level01_4x4Easy", 1);
    s.SetString("LastLevel", "Tutorial");
    EXPECT_TRUE(s.HasKey("LastLevel"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("Level01_4x4Easy"));
}

TEST(Preferences, SavedAtomicallyAndReadBack) {
    std::string dir = TempDir();
    ErrorLog log;
    log.SetQuiet(true);
    PreferenceStore a;
    // The test never creates sub itself, so saving depends on the store to make it.
    a.Open(dir + "/sub/prefs.json", log);
    a.SetInt("Level01_4x4Easybonus", 3);
    a.SetString("LastLevel", "Level01_4x4Easy");
    a.SaveIfChanged(log);
    EXPECT_FALSE(a.Dirty());
    EXPECT_NE(access((dir + "/sub/prefs.json.tmp").c_str(), F_OK), 0);  // no temp left behind
    PreferenceStore b;
    b.Open(dir + "/sub/prefs.json", log);
    EXPECT_EQ(b.GetInt("Level01_4x4Easybonus"), 3);
    EXPECT_EQ(b.GetString("LastLevel"), "Level01_4x4Easy");
    // Both stores shared this log, so opening a file that did not exist yet was not reported
    // either.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Preferences, DamagedFileIsSetAsideAndReportedOnce) {
    // Cut off in mid-object, not JSON at all, and well-formed JSON whose ints section is an array:
    // each condemns the whole file, not just one key.
    for (const char* damaged : {"{\"format\": \"emberpath-preferences-1\", \"ints\": {\"a\": 1",
                                "\xff\xfe garbage", "{\"format\":\"emberpath-preferences-1\",\"ints\":[]}"}) {
        std::string dir = TempDir();
        Write(dir + "/prefs.json", damaged);
        ErrorLog log;
        log.SetQuiet(true);
        PreferenceStore s;
        s.Open(dir + "/prefs.json", log);
        EXPECT_TRUE(s.Ints().empty());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("damaged"), std::string::npos);
        std::ifstream aside(dir + "/prefs.json.damaged");
        EXPECT_TRUE(aside.good());  // never silently overwritten
    }
}

// A file that is nearly right keeps everything it can: a missing section reads as empty, and a
// value of the wrong kind costs only its own key (reported by name).
TEST(Preferences, AMissingSectionReadsEmptyAndABadValueCostsOnlyItsKey) {
    // In the second case 99999999999 is beyond a 32-bit int (at most 2147483647) and b is a number
    // among the strings, so two keys are reported and one int is left.
    struct Case {
        const char* text;
        size_t reported;
    } cases[] = {
        {"{\"format\":\"emberpath-preferences-1\",\"ints\":{\"Level01_4x4Easy\":1}}", 0},
        {"{\"format\":\"emberpath-preferences-1\",\"ints\":{\"Level01_4x4Easy\":1,\"a\":99999999999},"
         "\"strings\":{\"LastLevel\":\"Level01_4x4Easy\",\"b\":7}}", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string dir = TempDir();
        Write(dir + "/prefs.json", c.text);
        ErrorLog log;
        log.SetQuiet(true);
        PreferenceStore s;
        s.Open(dir + "/prefs.json", log);
        EXPECT_EQ(s.GetInt("Level01_4x4Easy"), 1);
        EXPECT_EQ(s.Ints().size(), 1u);
        EXPECT_EQ(s.Path(), dir + "/prefs.json");  // still saved there
        EXPECT_FALSE(std::ifstream(dir + "/prefs.json.damaged").good());
        ASSERT_EQ(log.Lines().size(), c.reported);
        if (c.reported) {
            EXPECT_NE(log.Lines()[0].find("\"a\" (99999999999)"), std::string::npos) << log.Lines()[0];
            EXPECT_EQ(s.GetString("LastLevel"), "Level01_4x4Easy");
        }
    }
}

TEST(Preferences, UnwritableFolderIsReportedOnceAndProgressKept) {
    if (geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    std::string dir = TempDir();
    // Read and enter only: no file can be created here, so the save fails.
    chmod(dir.c_str(), 0500);
    ErrorLog log;
    log.SetQuiet(true);
    PreferenceStore s;
    s.Open(dir + "/prefs.json", log);
    s.SetInt("x", 1);
    s.SaveIfChanged(log);
    // A new value gives the second save something to write, so it fails again, yet the log must
    // stay at one line.
    s.SetInt("x", 2);
    s.SaveIfChanged(log);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(s.GetInt("x"), 2);
    chmod(dir.c_str(), 0700);
}
