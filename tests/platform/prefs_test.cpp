/*
 * Checks the preference store's ordinary life: values in memory, a save and reload through a file,
 * and what happens when that file is damaged or cannot be written. Problems are expected as lines
 * in a quiet ErrorLog, so each test counts those lines as well as reading values back.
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
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
}  // namespace

TEST(Preferences, AbsentKeysReadAsZeroAndEmpty) {
    PreferenceStore s;
    EXPECT_EQ(s.GetInt("LastLevel"), 0);
    EXPECT_EQ(s.GetString("LastLevel"), "");
    EXPECT_FALSE(s.HasKey("LastLevel"));
    // No file has been opened, so the store works purely in memory here.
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
    // Nothing here creates "sub", and the missing file must not be logged as an error, since the
    // log is expected to stay empty.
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
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Preferences, DamagedFileIsSetAsideAndReportedOnce) {
    // The inputs are cut-off JSON, bytes that are not JSON, and well-formed JSON whose number
    // exceeds a 32-bit int. The first holds a readable "a": 1, yet no part of it may be kept.
    for (const char* damaged : {"{\"format\": \"emberpath-preferences-1\", \"ints\": {\"a\": 1",
                                "\xff\xfe garbage", "{\"format\":\"emberpath-preferences-1\","
                                "\"ints\":{\"a\":99999999999},\"strings\":{}}"}) {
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

TEST(Preferences, UnwritableFolderIsReportedOnceAndProgressKept) {
    if (geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    std::string dir = TempDir();
    // The owner may list and enter the folder but not create files in it, so both saves fail, and
    // only one line is logged.
    chmod(dir.c_str(), 0500);
    ErrorLog log;
    log.SetQuiet(true);
    PreferenceStore s;
    s.Open(dir + "/prefs.json", log);
    s.SetInt("x", 1);
    s.SaveIfChanged(log);
    s.SetInt("x", 2);
    s.SaveIfChanged(log);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(s.GetInt("x"), 2);
    chmod(dir.c_str(), 0700);
}
