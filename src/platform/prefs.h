// The preference store: 32-bit integers and strings under string keys. The game reads and writes
// it freely; the platform persists it to one file, written atomically at a frame's safe point
// whenever it changed, and at quit.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace ember {

class ErrorLog;

class PreferenceStore {
public:
    int32_t GetInt(const std::string& key) const;           // absent: 0
    std::string GetString(const std::string& key) const;    // absent: ""
    void SetInt(const std::string& key, int32_t value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteAll();

    const std::map<std::string, int32_t>& Ints() const { return ints_; }
    const std::map<std::string, std::string>& Strings() const { return strings_; }

    // Persistence. With no file set the store lives in memory only.
    // Reads the file; a damaged one is moved aside to "<file>.damaged", reported once, and the
    // store starts empty. A missing file is an empty store.
    void Open(const std::string& path, ErrorLog& log);
    // Writes the file if anything changed since the last save: temp file in the same folder,
    // flush, fsync, rename. A failure is reported once and the store stays in memory.
    void SaveIfChanged(ErrorLog& log);
    const std::string& Path() const { return path_; }
    bool Dirty() const { return dirty_; }

    // The file format, for tests and tools.
    std::string Serialize() const;
    static bool Parse(const std::string& text, PreferenceStore& out, std::string& error);

private:
    std::map<std::string, int32_t> ints_;
    std::map<std::string, std::string> strings_;
    std::string path_;
    bool dirty_ = false;
    bool reportedSaveFailure_ = false;
};

// The default place of the store: $XDG_DATA_HOME/emberpath/prefs.json, else
// ~/.local/share/emberpath/prefs.json.
std::string DefaultPreferencePath();

}  // namespace ember
