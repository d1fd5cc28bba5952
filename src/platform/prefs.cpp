/*
 * Holds the preferences in two maps, one for integers and one for strings, and turns them into
 * JSON text and back. Each call that may alter a value takes a new version through Touch, while
 * the dirty flag that asks for a save stays as it is when a setter finds the same value already
 * stored. Parse fills a separate store and hands it over only once the whole text has been
 * accepted.
 */
#include "platform/prefs.h"

#include <atomic>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/json_nesting.h"

namespace ember {

// A key that holds a string also reads as 0 here, so HasKey does not tell whether an integer is
// stored.
int32_t PreferenceStore::GetInt(const std::string& key) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? 0 : it->second;
}

std::string PreferenceStore::GetString(const std::string& key) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? std::string() : it->second;
}

void PreferenceStore::Touch() {
    // One counter serves all stores, which keeps versions distinct between them; the first value
    // handed out is 1, leaving 0 to a store never touched.
    static std::atomic<uint64_t> next{0};
    version_ = ++next;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    Touch();
    // Setting an integer replaces a string under the same key, so the key does not end up in both
    // maps.
    strings_.erase(key);
    auto it = ints_.find(key);
    if (it != ints_.end() && it->second == value) return;
    ints_[key] = value;
    dirty_ = true;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Touch();
    ints_.erase(key);
    auto it = strings_.find(key);
    if (it != strings_.end() && it->second == value) return;
    strings_[key] = value;
    dirty_ = true;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return ints_.count(key) || strings_.count(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    Touch();
    // Added rather than joined with ||, which would skip the second erase after the first
    // succeeded.
    if (ints_.erase(key) + strings_.erase(key) > 0) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    Touch();
    if (ints_.empty() && strings_.empty()) return;
    ints_.clear();
    strings_.clear();
    dirty_ = true;
}

std::string PreferenceStore::Serialize() const {
    nlohmann::json j;
    j["format"] = "emberpath-preferences-1";
    // Created up front so that an empty store still writes both sections as {}.
    j["ints"] = nlohmann::json::object();
    j["strings"] = nlohmann::json::object();
    for (const auto& [k, v] : ints_) j["ints"][k] = v;
    for (const auto& [k, v] : strings_) j["strings"][k] = v;
    // A string the game set with broken UTF-8 must not stop the save.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// On failure `error` is set and `out` keeps its contents and version.
bool PreferenceStore::Parse(const std::string& text, PreferenceStore& out, std::string& error,
                            std::vector<std::string>* dropped) {
    if (!JsonNestingWithin(text)) {
        error = "nested more than " + std::to_string(kMaxJsonNesting) + " levels deep";
        return false;
    }
    // A key given twice would be read as its last copy and the first lost at the next save.
    std::vector<std::set<std::string>> keysOpen;
    // Each open object has its own set of keys, so "a" may stand in both "ints" and "strings". In
    // {"ints": {"a": 1, "a": 2}} the second insert of "a" fails and the key is remembered here;
    // only the first such key is reported.
    std::string twice;
    auto noteKeys = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (event == E::object_start) keysOpen.emplace_back();
        if (event == E::object_end && !keysOpen.empty()) keysOpen.pop_back();
        if (event == E::key && !keysOpen.empty() && twice.empty() &&
            !keysOpen.back().insert(parsed.get<std::string>()).second)
            twice = parsed.get<std::string>();
        return true;
    };
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text, noteKeys);
    } catch (const std::exception& e) {
        error = "not valid JSON";
        return false;
    }
    if (!twice.empty()) {
        error = "key \"" + twice + "\" appears twice";
        return false;
    }
    // A section may be missing (a file written by hand, or by a tool that leaves empty ones out):
    // it reads as empty.
    auto section = [&j](const char* name) { return !j.contains(name) || j[name].is_object(); };
    // The object test must come first: the lookups after it need an object.
    if (!j.is_object() || !j.contains("format") || j["format"] != "emberpath-preferences-1" ||
        !section("ints") || !section("strings")) {
        error = "not a preference file";
        return false;
    }
    // One value of the wrong kind costs that key alone.
    auto drop = [dropped](const std::string& key, const nlohmann::json& v, const char* want) {
        if (dropped) dropped->push_back("\"" + key + "\" (" + v.dump() + ") is not " + want);
    };
    PreferenceStore s;
    if (j.contains("ints"))
        for (auto it = j["ints"].begin(); it != j["ints"].end(); ++it) {
            // Unsigned first: a huge unsigned number would wrap round as a signed one.
            if (!it->is_number_integer() ||
                (it->is_number_unsigned() ? it->get<uint64_t>() > INT32_MAX
                                          : it->get<int64_t>() < INT32_MIN ||
                                                it->get<int64_t>() > INT32_MAX)) {
                // 3000000000 is unsigned and above 2147483647, so it ends here, as do 1.5 and
                // true; -5 takes the signed test and is kept.
                drop(it.key(), *it, "a 32-bit integer");
                continue;
            }
            // The range test above makes this narrowing lossless.
            s.ints_[it.key()] = static_cast<int32_t>(it->get<int64_t>());
        }
    if (j.contains("strings"))
        for (auto it = j["strings"].begin(); it != j["strings"].end(); ++it) {
            if (!it->is_string()) {
                drop(it.key(), *it, "a string");
                continue;
            }
            s.strings_[it.key()] = it->get<std::string>();
        }
    // Only the values and the version change; the path, the dirty flag and the merge base of `out`
    // stay as they were.
    out.Touch();
    out.ints_ = std::move(s.ints_);
    out.strings_ = std::move(s.strings_);
    return true;
}

std::string DefaultPreferencePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable set to an empty string counts as unset; with neither variable usable the path
    // starts at the current directory.
    if (xdg && *xdg) return std::string(xdg) + "/emberpath/prefs.json";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/emberpath/prefs.json";
}

}  // namespace ember
