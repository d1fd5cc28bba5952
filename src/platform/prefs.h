// The preference store: 32-bit integers and strings under string keys. The game reads and writes
// it freely; the platform persists it to one file, written atomically at a frame's safe point
// whenever it changed, and at quit.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ember {

class ErrorLog;

// How a number that this copy and another both changed since they last agreed is settled: the
// larger (progress marks, settings), the smaller (a best result), or both changes added (totals).
enum class MergeRule { Larger, Smaller, Sum };

class PreferenceStore {
public:
    int32_t GetInt(const std::string& key) const;           // absent: 0
    std::string GetString(const std::string& key) const;    // absent: ""
    void SetInt(const std::string& key, int32_t value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::map<std::string, int32_t>& Ints() const { return ints_; }
    // Changes whenever a value may have changed (never the same for two different contents, even
    // across stores), so a reader may keep what it read until then.
    uint64_t Version() const { return version_; }
    const std::map<std::string, std::string>& Strings() const { return strings_; }

    // Persistence. With no file set the store lives in memory only.
    // Reads the file; a damaged one is moved aside to "<file>.damaged" (or ".damaged.2", ...:
    // no earlier backup is replaced), reported once, and the store starts empty. A missing file
    // is an empty store. A file that exists but cannot be read, or that is not a regular file,
    // is reported and left alone: the store then lives in memory only. A symbolic link is read
    // and written through to its target.
    void Open(const std::string& path, ErrorLog& log);
    // Writes the file if anything changed since the last save: under a lock on "<file>.lock",
    // what another copy of the game saved meanwhile is merged in, then the file is replaced
    // whole (file_write.h: a fresh temporary file, never one planted at its name). A failure is reported once and the store stays in memory.
    void SaveIfChanged(ErrorLog& log);
    // A store whose file another copy may have changed somewhere the file system does not show
    // at once (a second tab of the page): a save waits, the store kept dirty, until the gate says
    // the file on disk is up to date; the gate may start bringing it up to date when asked.
    void SetSaveGate(std::function<bool()> aGate) { saveGate_ = std::move(aGate); }
    // The game's rule for each key (the larger of the two numbers without one).
    void SetMergeRule(std::function<MergeRule(const std::string& key)> aRule) { mergeRule_ = std::move(aRule); }
    const std::string& Path() const { return path_; }
    bool Dirty() const { return dirty_; }

    // The file format, for tests and tools.
    std::string Serialize() const;
    // A value of the wrong kind is left out and said in `dropped`; the rest is read.
    static bool Parse(const std::string& text, PreferenceStore& out, std::string& error,
                      std::vector<std::string>* dropped = nullptr);

private:
    void MergeSavedByOthers(const PreferenceStore& onDisk);

    std::map<std::string, int32_t> ints_;
    std::map<std::string, std::string> strings_;
    uint64_t version_ = 0;
    void Touch();
    // What the file held when this copy last read or wrote it: the base of a merge.
    std::map<std::string, int32_t> savedInts_;
    std::map<std::string, std::string> savedStrings_;
    std::string path_;
    std::string target_;  // the file written: path_, or where its symbolic link points
    bool dirty_ = false;
    bool reportedSaveFailure_ = false;
    std::function<bool()> saveGate_;
    std::function<MergeRule(const std::string& key)> mergeRule_;
};

// The default place of the store: $XDG_DATA_HOME/emberpath/prefs.json, else
// ~/.local/share/emberpath/prefs.json.
std::string DefaultPreferencePath();

}  // namespace ember
