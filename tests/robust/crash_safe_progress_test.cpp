// Saved progress survives the game being killed at any moment while it writes, a full disk and a
// folder that turned read-only: the file always holds one whole save, and a failed save is
// reported once while the game goes on with the progress in memory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/prefs.h"
#include "platform/world.h"

#include "support/files.h"

using namespace ember;
namespace fs = std::filesystem;

namespace {

// Saving is disturbed in two ways. One test kills a separate writer process over and over on the
// same file and parses what is left; the others step a World whose prefs lie on a tiny tmpfs that
// is filled or made read-only, then put right again. Every level key gets the same number in a
// save, so a file mixed from two saves shows up as unequal keys.
constexpr int kKeyCount = 40;  // as in tools/progress-writer

std::string TempDir() { return testing_support::TempDir("progress"); }

using testing_support::Slurp;

// The writer is looked for beside EMBERPATH_BINARY, so both must be built into the same folder.
std::string WriterBinary() {
    return (fs::path(EMBERPATH_BINARY).parent_path() / "progress-writer").string();
}

// Starts the writer and waits until it has opened the file.
pid_t StartWriter(const std::string& prefsPath) {
    int out[2];
    if (pipe(out) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::string binary = WriterBinary();
        execl(binary.c_str(), binary.c_str(), prefsPath.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit leaves the exit handlers and output buffers copied
        // from the test process alone.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies silently makes read return 0 instead
    // of blocking for good.
    close(out[1]);
    char buf[16] = {};
    ssize_t n = read(out[0], buf, sizeof buf - 1);
    // From here the writer must print nothing more: writing to the closed pipe would raise
    // SIGPIPE, and the caller accepts only death by SIGKILL.
    close(out[0]);
    if (n <= 0 || std::string(buf).rfind("ready", 0) != 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

// A small tmpfs of our own, to fill up or to turn read-only. Needs the right to mount.
struct TinyDisk {
    // Must stay declared before mounted, whose initialiser mounts on this folder.
    std::string dir = TempDir();
    bool mounted = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
    ~TinyDisk() {
        // A lazy unmount works even while a file on the disk is open; only after it can the folder
        // be removed.
        if (mounted) umount2(dir.c_str(), MNT_DETACH);
        rmdir(dir.c_str());
    }
    bool SetReadOnly(bool readOnly) {
        // A remount changes the flags of the existing tmpfs and keeps its files, so the first save
        // is still there to check.
        return mount(nullptr, dir.c_str(), nullptr,
                     MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=64k") == 0;
    }
    // Fills the disk with one file until a write fails for want of space.
    bool Fill() {
        FILE* f = std::fopen((dir + "/filler").c_str(), "wb");
        if (!f) return false;
        std::string block(4096, 'x');
        // The flush sends each 4096-byte block to the disk at once, so lack of space ends the loop
        // instead of hiding in stdio's buffer.
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
        return errno == ENOSPC;
    }
    void Unfill() { fs::remove(dir + "/filler"); }
};

void SetProgress(World& world, int value) {
    for (int k = 0; k < kKeyCount; ++k) world.Prefs().SetInt("level " + std::to_string(k), value);
}

// A failed ASSERT leaves only this helper; the calling test goes on.
void ExpectProgressOnDisk(const std::string& path, int value) {
    PreferenceStore s;
    std::string error;
    ASSERT_TRUE(PreferenceStore::Parse(Slurp(path), s, error)) << error;
    for (int k = 0; k < kKeyCount; ++k) EXPECT_EQ(s.GetInt("level " + std::to_string(k)), value);
}

}  // namespace

// The folder is kept between rounds, so each writer starts from whatever the last kill left
// behind.
TEST(CrashSafeProgress, KilledAtRandomWhileSavingTheFileHoldsOneWholeSave) {
    ASSERT_TRUE(fs::exists(WriterBinary())) << WriterBinary();
    std::string dir = TempDir();
    std::string path = dir + "/prefs.json";
    // The seed fixes the delays, but where a kill lands still depends on the scheduler.
    std::mt19937 rng(20261222);
    int32_t seen = 0;
    int kills = 0, caughtMidSave = 0;
    for (int round = 0; round < 250; ++round) {
        pid_t pid = StartWriter(path);
        ASSERT_GT(pid, 0) << "round " << round;
        usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        // Once this returns the writer is gone, so nothing changes the file while it is checked.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        ++kills;
        if (fs::exists(path + ".tmp")) ++caughtMidSave;  // killed between open and rename
        ASSERT_FALSE(fs::exists(path + ".damaged")) << "round " << round;
        if (!fs::exists(path)) {
            // Having no file is fine only until a first save has been seen.
            ASSERT_EQ(seen, 0) << "the file went away, round " << round;
            continue;
        }
        PreferenceStore s;
        std::string error;
        ASSERT_TRUE(PreferenceStore::Parse(Slurp(path), s, error)) << "round " << round << ": " << error;
        int32_t generation = s.GetInt("generation");
        // Equal is allowed: a writer may be killed before it finishes a save.
        ASSERT_GE(generation, seen) << "progress went back, round " << round;
        for (int k = 0; k < kKeyCount; ++k) {
            std::string key = "level " + std::to_string(k);
            ASSERT_TRUE(s.HasKey(key)) << key << " lost, round " << round;
            // If generation is 12, a key still at 11 means two saves are mixed in one file.
            ASSERT_EQ(s.GetInt(key), generation) << key << " torn, round " << round;
        }
        ASSERT_EQ(s.GetString("last"), "generation " + std::to_string(generation));
        seen = generation;
    }
    EXPECT_EQ(kills, 250);
    EXPECT_GT(seen, 0);  // the writer did get to save between kills
    // caughtMidSave is only printed: timing decides it, so no count can be required.
    std::printf("killed the writer %d times; %d saves made; %d kills landed between the temporary "
                "file and the rename\n",
                kills, seen, caughtMidSave);
    fs::remove_all(dir);
}

// A quiet world saving its progress to `path`, with a first save made.
struct SavingWorld {
    // The body must use the member path, as aPath has been moved from. The Step is what brings the
    // value 1 to disk, the save that later failures must leave whole.
    explicit SavingWorld(std::string aPath) : path(std::move(aPath)) {
        world.Log().SetQuiet(true);
        world.Prefs().Open(path, world.Log());
        SetProgress(world, 1);
        world.Step(1.0f / 60.0f);
    }
    std::string path;
    World world{"/nonexistent"};
};

TEST(CrashSafeProgress, FullDiskIsReportedOnceAndTheProgressIsKeptAndSavedLater) {
    TinyDisk disk;
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a small disk here";
    // Declared after the disk, so the world is destroyed before the disk is unmounted.
    SavingWorld game(disk.dir + "/prefs.json");
    World& world = game.world;
    const std::string& path = game.path;
    ExpectProgressOnDisk(path, 1);
    ASSERT_TRUE(disk.Fill());
    for (int frame = 2; frame < 20; ++frame) {
        SetProgress(world, frame);
        world.Step(1.0f / 60.0f);
    }
    // The 18 failing frames, 2 to 19, add one line between them, and the first save added none.
    ASSERT_EQ(world.Log().Lines().size(), 1u);
    EXPECT_NE(world.Log().Lines()[0].find("could not be saved"), std::string::npos);
    EXPECT_NE(world.Log().Lines()[0].find("No space left"), std::string::npos)
        << world.Log().Lines()[0];
    EXPECT_EQ(world.Prefs().GetInt("level 7"), 19);  // in memory
    ExpectProgressOnDisk(path, 1);                    // the last whole save, untouched
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    disk.Unfill();
    // A fresh change comes before the step, so this shows that the next change is saved, not that
    // an unchanged store tries again.
    SetProgress(world, 20);
    world.Step(1.0f / 60.0f);
    ExpectProgressOnDisk(path, 20);
    EXPECT_EQ(world.Log().Lines().size(), 1u);
}

TEST(CrashSafeProgress, ReadOnlyFolderIsReportedOnceAndTheGameGoesOn) {
    TinyDisk disk;
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a small disk here";
    SavingWorld game(disk.dir + "/prefs.json");
    World& world = game.world;
    const std::string& path = game.path;
    ASSERT_TRUE(disk.SetReadOnly(true));
    for (int frame = 2; frame < 20; ++frame) {
        SetProgress(world, frame);
        // A second key changes each frame as well, and still only one report may follow.
        world.Prefs().SetString("name", "player " + std::to_string(frame));
        world.Step(1.0f / 60.0f);
    }
    ASSERT_EQ(world.Log().Lines().size(), 1u);
    EXPECT_NE(world.Log().Lines()[0].find("Read-only file system"), std::string::npos)
        << world.Log().Lines()[0];
    EXPECT_EQ(world.Prefs().GetString("name"), "player 19");
    EXPECT_FALSE(world.QuitRequested());
    ExpectProgressOnDisk(path, 1);
    ASSERT_TRUE(disk.SetReadOnly(false));
    SetProgress(world, 20);
    world.Step(1.0f / 60.0f);
    ExpectProgressOnDisk(path, 20);
    EXPECT_EQ(world.Log().Lines().size(), 1u);
}
