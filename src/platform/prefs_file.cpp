// The preference store on disk: reading, setting a damaged file aside, and saving in a way that
// neither tears the file nor throws away what another copy of the game saved meanwhile.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>

#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace ember {

namespace {

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a chain of symbolic links ends; the path itself when it is none. Saving replaces that
// file, so the link stays a link.
std::string FollowLinks(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char buf[4096];
        ssize_t n = readlink(path.c_str(), buf, sizeof buf - 1);
        if (n <= 0) return path;
        std::string to(buf, static_cast<size_t>(n));
        path = to.front() == '/' ? to : FolderOf(path) + "/" + to;
    }
    return path;  // a loop: opening it reports the fault
}

// The first of "<file>.damaged", "<file>.damaged.2", ... that is free: a backup is never
// replaced, it may hold the progress the player wants back.
std::string FreeBackupName(const std::string& path) {
    std::string name = path + ".damaged";
    for (int n = 2; n < 10000; ++n) {
        struct stat st;
        if (lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
        name = path + ".damaged." + std::to_string(n);
    }
    return "";
}

// Holds an exclusive lock on "<file>.lock" while it lives. Where the platform has no working
// lock (flock may be a stub), it holds none and the save goes on: one copy per file there.
class SaveLock {
public:
    explicit SaveLock(const std::string& file) {
        fd_ = open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return;
        while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~SaveLock() {
        if (fd_ >= 0) close(fd_);  // closing releases the lock
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    int fd_ = -1;
};

bool MakeDirs(const std::string& dir) {
    if (dir.empty()) return true;
    struct stat st;
    if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    size_t slash = dir.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash))) return false;
    return mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

// One key's value in one copy of the store, for the merge.
struct Entry {
    enum Kind { Absent, Int, String } kind = Absent;
    int32_t i = 0;
    std::string s;
    bool operator==(const Entry& o) const {
        return kind == o.kind && (kind != Int || i == o.i) && (kind != String || s == o.s);
    }
    bool operator!=(const Entry& o) const { return !(*this == o); }
};

Entry Find(const std::map<std::string, int32_t>& ints,
           const std::map<std::string, std::string>& strings, const std::string& key) {
    Entry e;
    auto i = ints.find(key);
    if (i != ints.end()) {
        e.kind = Entry::Int;
        e.i = i->second;
        return e;
    }
    auto s = strings.find(key);
    if (s != strings.end()) {
        e.kind = Entry::String;
        e.s = s->second;
    }
    return e;
}

}  // namespace

void PreferenceStore::Open(const std::string& path, ErrorLog& log) {
    path_ = path;
    target_ = FollowLinks(path);
    dirty_ = false;
    reportedSaveFailure_ = false;
    Touch();
    ints_.clear();
    strings_.clear();
    savedInts_.clear();
    savedStrings_.clear();
    struct stat st;
    if (stat(target_.c_str(), &st) != 0 && errno == ENOENT) return;  // first start
    std::string text;
    FileReadResult read = ReadWholeFile(target_, kMaxPreferenceFileBytes, text);
    std::string error = read.reason;
    std::vector<std::string> dropped;
    if (read.Ok() && Parse(text, *this, error, &dropped)) {
        savedInts_ = ints_;
        savedStrings_ = strings_;
        for (const std::string& why : dropped)
            log.Error("The preference file " + path + ": " + why + "; that key is dropped, the rest is kept.");
        return;
    }
    if (!read.Ok() && read.status != FileReadStatus::TooLarge) {
        // Not ours to move or replace: a folder, a device, a file we may not read.
        log.Error("The preference file " + path + " " + read.reason +
                  "; it is left as it is, and progress will not be saved this time.");
        path_.clear();
        target_.clear();
        return;
    }
    std::string aside = FreeBackupName(target_);
    if (!aside.empty() && std::rename(target_.c_str(), aside.c_str()) == 0) {
        log.Error("The preference file " + path + " is damaged (" + error + "); it was moved to " +
                  aside + " and the game starts with fresh progress.");
    } else {
        // Never overwrite what we could not read and could not move aside.
        log.Error("The preference file " + path + " is damaged (" + error +
                  ") and could not be moved aside; progress will not be saved this time.");
        path_.clear();
        target_.clear();
    }
    Touch();
    ints_.clear();
    strings_.clear();
}

// Three-way, per key, against what this copy last read or wrote: a key only the other copy
// changed takes its value; a number both changed is settled by the key's merge rule (the larger
// without one: progress only grows), a string both changed keeps this copy's; a key one copy
// removed and the other changed is kept.
void PreferenceStore::MergeSavedByOthers(const PreferenceStore& onDisk) {
    std::set<std::string> keys;
    auto addKeys = [&keys](const auto& m) {
        for (const auto& kv : m) keys.insert(kv.first);
    };
    for (const PreferenceStore* copy : {static_cast<const PreferenceStore*>(this), &onDisk}) {
        addKeys(copy->ints_);
        addKeys(copy->strings_);
    }
    addKeys(savedInts_);
    addKeys(savedStrings_);
    for (const auto& key : keys) {
        Entry base = Find(savedInts_, savedStrings_, key);
        Entry mine = Find(ints_, strings_, key);
        Entry theirs = Find(onDisk.ints_, onDisk.strings_, key);
        if (theirs == base || theirs == mine) continue;
        Entry result = theirs;
        if (mine != base) {
            if (mine.kind == Entry::Int && theirs.kind == Entry::Int) {
                MergeRule rule = mergeRule_ ? mergeRule_(key) : MergeRule::Larger;
                int64_t from = base.kind == Entry::Int ? base.i : 0;
                int64_t sum = from + (int64_t{mine.i} - from) + (int64_t{theirs.i} - from);
                result.i = rule == MergeRule::Smaller ? std::min(mine.i, theirs.i)
                           : rule == MergeRule::Sum   ? static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX))
                                                      : std::max(mine.i, theirs.i);
            }
            else if (mine.kind != Entry::Absent)
                result = mine;
        }
        Touch();
        ints_.erase(key);
        strings_.erase(key);
        if (result.kind == Entry::Int) ints_[key] = result.i;
        if (result.kind == Entry::String) strings_[key] = result.s;
    }
}

void PreferenceStore::SaveIfChanged(ErrorLog& log) {
    if (!dirty_ || path_.empty()) return;
    if (saveGate_ && !saveGate_()) return;
    std::string dir = FolderOf(target_);
    std::string why;
    bool ok = MakeDirs(dir);
    if (!ok) why = std::strerror(errno);
    {
        SaveLock lock(target_);
        std::string text;
        FileReadResult read = ok ? ReadWholeFile(target_, kMaxPreferenceFileBytes, text)
                                 : FileReadResult{FileReadStatus::Missing, ""};
        if (read.Ok()) {
            PreferenceStore onDisk;
            std::string error;
            if (Parse(text, onDisk, error)) {
                MergeSavedByOthers(onDisk);
            } else {
                std::string aside = FreeBackupName(target_);
                if (!aside.empty() && std::rename(target_.c_str(), aside.c_str()) == 0)
                    log.Error("The preference file " + path_ + " was damaged meanwhile (" + error +
                              "); it was moved to " + aside + " and this game's progress saved.");
            }
        } else if (read.status != FileReadStatus::Missing) {
            ok = false;  // never replace what we cannot read
            why = read.reason;
        }
        ok = ok && ReplaceFile(target_, Serialize(), why);
    }
    if (ok) {
        int dfd = open(dir.c_str(), O_RDONLY | O_CLOEXEC);
        if (dfd >= 0) {
            fsync(dfd);
            close(dfd);
        }
        savedInts_ = ints_;
        savedStrings_ = strings_;
        dirty_ = false;
        reportedSaveFailure_ = false;
        return;
    }
    if (!reportedSaveFailure_) {
        log.Error("Progress could not be saved to " + path_ + " (" + why +
                  "); it is kept while the game runs.");
        reportedSaveFailure_ = true;
    }
    dirty_ = false;  // tried; the next change tries again
}

}  // namespace ember
