// The preference file against what players' machines do to it: folders and devices in its place,
// files left by another user, links, two copies of the game saving at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "platform/log.h"
#include "platform/prefs.h"
#include "support/files.h"

using namespace ember;
using testing_support::Slurp;
namespace fs = std::filesystem;

namespace {

std::string TempDir() { return testing_support::TempDir("prefs-file"); }

std::string SavedFile(const std::string& level) {
    return "{\"format\": \"emberpath-preferences-1\", \"ints\": {\"" + level +
           "\": 1}, \"strings\": {}}\n";
}

struct QuietLog : ErrorLog {
    QuietLog() { SetQuiet(true); }
};

}  // namespace

// What may not be read, set aside or replaced is reported, left exactly as it was, and the game
// keeps its progress in memory only.
TEST(PreferenceFile, SpecialFilesInItsPlaceAreLeftAloneAndNothingIsSaved) {
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"folder with contents",
         [](const std::string& p) {
             fs::create_directory(p);
             std::ofstream(p + "/keep.txt") << "mine";
             return true;
         },
         "is a folder"},
        {"fifo", [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; },
         "not a regular file"},
        {"device node",
         [](const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string dir = TempDir();
        std::string path = dir + "/prefs.json";
        if (!c.make(path)) continue;  // mknod needs root
        struct stat before;
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        QuietLog log;
        PreferenceStore s;
        s.Open(path, log);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(path), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.says), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("will not be saved"), std::string::npos) << log.Lines()[0];
        s.SetInt("Level01_4x4Easy", 1);
        s.SaveIfChanged(log);
        EXPECT_EQ(log.Lines().size(), 1u);
        struct stat after;
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        fs::remove_all(dir);
    }
}

// A `sudo` run leaves the file to root, mode 600: the player's next run must not start afresh
// and save over it. Run as another user in a child process.
TEST(PreferenceFile, AFileThisUserMayNotReadIsReportedAndNeverReplaced) {
    std::string dir = TempDir();
    std::string path = dir + "/prefs.json";
    std::ofstream(path) << SavedFile("Level05_TableAndStools");
    if (geteuid() == 0) {
        chmod(dir.c_str(), 0777);
        chmod(path.c_str(), 0600);
    } else {
        chmod(path.c_str(), 0000);
    }
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        QuietLog log;
        PreferenceStore s;
        s.Open(path, log);
        bool said = log.Lines().size() == 1 && log.Lines()[0].find("cannot be read") !=
                                                   std::string::npos &&
                    log.Lines()[0].find("Permission denied") != std::string::npos;
        s.SetInt("Level01_4x4Easy", 1);
        s.SaveIfChanged(log);
        _exit(said && log.Lines().size() == 1 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot become another user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    chmod(path.c_str(), 0600);
    EXPECT_EQ(Slurp(path), SavedFile("Level05_TableAndStools"));
    fs::remove_all(dir);
}

TEST(PreferenceFile, EveryDamagedFileGetsABackupOfItsOwn) {
    std::string dir = TempDir();
    std::string path = dir + "/prefs.json";
    const std::string damaged[] = {"{\"format\": \"emberpath-preferences-1\", \"ints\": {\"Level09",
                                   "garbage", "{}"};
    for (const auto& text : damaged) {
        std::ofstream(path) << text;
        QuietLog log;
        PreferenceStore s;
        s.Open(path, log);
        ASSERT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_EQ(Slurp(path + ".damaged"), damaged[0]);
    EXPECT_EQ(Slurp(path + ".damaged.2"), damaged[1]);
    EXPECT_EQ(Slurp(path + ".damaged.3"), damaged[2]);
    fs::remove_all(dir);
}

// Over the size cap on opening, or damaged by something else while the game runs: set aside
// under a name of its own, and the game's progress saved in its place.
TEST(PreferenceFile, OversizedOrLaterDamagedFilesAreSetAside) {
    std::string dir = TempDir();
    std::string path = dir + "/prefs.json";
    std::string huge = "{\"format\": \"emberpath-preferences-1\", \"strings\": {\"x\": \"" +
                       std::string(5 * 1024 * 1024, 'a') + "\"}, \"ints\": {}}";
    std::ofstream(path) << huge;
    QuietLog log;
    PreferenceStore s;
    s.Open(path, log);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("larger than the limit"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(Slurp(path + ".damaged").size(), huge.size());
    s.SetInt("Level01_4x4Easy", 1);
    s.SaveIfChanged(log);
    std::ofstream(path) << "{\"format\": \"emberpath-pref";
    s.SetInt("Level02_FirstSlide", 1);
    s.SaveIfChanged(log);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[1].find("damaged meanwhile"), std::string::npos) << log.Lines()[1];
    EXPECT_EQ(Slurp(path + ".damaged.2"), "{\"format\": \"emberpath-pref");
    PreferenceStore again;
    again.Open(path, log);
    EXPECT_EQ(again.GetInt("Level01_4x4Easy"), 1);
    EXPECT_EQ(again.GetInt("Level02_FirstSlide"), 1);
    fs::remove_all(dir);
}

TEST(PreferenceFile, ALinkIsReadAndWrittenThroughToItsTarget) {
    std::string dir = TempDir();
    fs::create_directory(dir + "/synced");
    std::string target = dir + "/synced/prefs.json";
    std::ofstream(target) << SavedFile("Level03_TwoStools");
    std::string link = dir + "/prefs.json";
    fs::create_symlink("synced/prefs.json", link);
    QuietLog log;
    PreferenceStore s;
    s.Open(link, log);
    EXPECT_EQ(s.GetInt("Level03_TwoStools"), 1);
    s.SetInt("Level04_BenchAlong", 1);
    s.SaveIfChanged(log);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(fs::is_symlink(link));
    PreferenceStore again;
    again.Open(target, log);
    EXPECT_EQ(again.GetInt("Level03_TwoStools"), 1);
    EXPECT_EQ(again.GetInt("Level04_BenchAlong"), 1);
    fs::remove_all(dir);
}

// Two copies on one file, one after the other: each save takes in what the other saved.
TEST(PreferenceFile, ASaveKeepsWhatAnotherCopySavedMeanwhile) {
    std::string dir = TempDir();
    std::string path = dir + "/prefs.json";
    std::ofstream(path) << "{\"format\": \"emberpath-preferences-1\", \"ints\": {\"Level01_4x4Easy\": "
                           "1, \"Level01_4x4Easybonus\": 2, \"SettingsMusic\": 1, \"old\": 5}, "
                           "\"strings\": {\"LastLevel\": \"Level01_4x4Easy\"}}";
    QuietLog log;
    PreferenceStore a, b;
    a.Open(path, log);
    b.Open(path, log);
    a.SetInt("Level02_FirstSlide", 1);      // won only in a
    a.SetInt("Level01_4x4Easybonus", 5);    // both add to one total: the larger stays
    a.SetString("LastLevel", "Level02_FirstSlide");
    b.SetInt("Level03_TwoStools", 1);       // won only in b
    b.SetInt("Level01_4x4Easybonus", 4);
    b.SetInt("SettingsMusic", 0);           // changed only in b
    b.SetInt("old", 6);
    a.SaveIfChanged(log);
    b.SaveIfChanged(log);
    EXPECT_TRUE(log.Lines().empty());
    PreferenceStore disk;
    std::string error;
    ASSERT_TRUE(PreferenceStore::Parse(Slurp(path), disk, error)) << error;
    EXPECT_EQ(disk.GetInt("Level01_4x4Easy"), 1);
    EXPECT_EQ(disk.GetInt("Level02_FirstSlide"), 1);
    EXPECT_EQ(disk.GetInt("Level03_TwoStools"), 1);
    EXPECT_EQ(disk.GetInt("Level01_4x4Easybonus"), 5);
    EXPECT_EQ(disk.GetInt("SettingsMusic"), 0);
    EXPECT_EQ(disk.GetInt("old"), 6);
    EXPECT_EQ(disk.GetString("LastLevel"), "Level02_FirstSlide");
    EXPECT_EQ(b.GetInt("Level02_FirstSlide"), 1);  // b sees a's win from its save on
    // A reset in one copy removes what the other copy did not change since.
    b.DeleteAll();
    b.SetString("LastLevel", "Tutorial");
    b.SaveIfChanged(log);
    a.SetInt("SettingsLeftHanded", 1);
    a.SaveIfChanged(log);
    ASSERT_TRUE(PreferenceStore::Parse(Slurp(path), disk, error)) << error;
    EXPECT_FALSE(disk.HasKey("Level03_TwoStools"));
    EXPECT_EQ(disk.GetInt("SettingsLeftHanded"), 1);
    EXPECT_EQ(disk.GetString("LastLevel"), "Tutorial");
    fs::remove_all(dir);
}

// Two real processes winning levels and saving as fast as they can: no win is lost and no save
// tears another's.
TEST(PreferenceFile, TwoProcessesSavingAtOnceLoseNothing) {
    std::string dir = TempDir();
    std::string path = dir + "/prefs.json";
    constexpr int kWins = 150;
    pid_t pids[2];
    for (int copy = 0; copy < 2; ++copy) {
        pids[copy] = fork();
        ASSERT_GE(pids[copy], 0);
        if (pids[copy] == 0) {
            QuietLog log;
            PreferenceStore s;
            s.Open(path, log);
            for (int i = 0; i < kWins; ++i) {
                s.SetInt("copy " + std::to_string(copy) + " level " + std::to_string(i), 1);
                s.SetInt("wins", s.GetInt("wins") + 1);
                s.SaveIfChanged(log);
            }
            _exit(log.Lines().empty() ? 0 : 1);
        }
    }
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    PreferenceStore disk;
    std::string error;
    ASSERT_TRUE(PreferenceStore::Parse(Slurp(path), disk, error)) << error;
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 0; i < kWins; ++i)
            EXPECT_EQ(disk.GetInt("copy " + std::to_string(copy) + " level " + std::to_string(i)), 1)
                << copy << " " << i;
    EXPECT_GE(disk.GetInt("wins"), kWins);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    fs::remove_all(dir);
}
