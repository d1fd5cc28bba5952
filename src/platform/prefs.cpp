#include "platform/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"

namespace ember {

int32_t PreferenceStore::GetInt(const std::string& key) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? 0 : it->second;
}

std::string PreferenceStore::GetString(const std::string& key) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? std::string() : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    strings_.erase(key);
    auto it = ints_.find(key);
    if (it != ints_.end() && it->second == value) return;
    ints_[key] = value;
    dirty_ = true;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    ints_.erase(key);
    auto it = strings_.find(key);
    if (it != strings_.end() && it->second == value) return;
    strings_[key] = value;
    dirty_ = true;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return ints_.count(key) || strings_.count(key);
}

void PreferenceStore::DeleteAll() {
    if (ints_.empty() && strings_.empty()) return;
    ints_.clear();
    strings_.clear();
    dirty_ = true;
}

std::string PreferenceStore::Serialize() const {
    nlohmann::json j;
    j["format"] = "emberpath-preferences-1";
    j["ints"] = nlohmann::json::object();
    j["strings"] = nlohmann::json::object();
    for (const auto& [k, v] : ints_) j["ints"][k] = v;
    for (const auto& [k, v] : strings_) j["strings"][k] = v;
    // A string the game set with broken UTF-8 must not stop the save.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool PreferenceStore::Parse(const std::string& text, PreferenceStore& out, std::string& error) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        error = "not valid JSON";
        return false;
    }
    if (!j.is_object() || !j.contains("format") || j["format"] != "emberpath-preferences-1" ||
        !j.contains("ints") || !j["ints"].is_object() || !j.contains("strings") ||
        !j["strings"].is_object()) {
        error = "not a preference file";
        return false;
    }
    PreferenceStore s;
    for (auto it = j["ints"].begin(); it != j["ints"].end(); ++it) {
        // Unsigned first: a huge unsigned number would wrap round as a signed one.
        if (!it->is_number_integer() ||
            (it->is_number_unsigned() ? it->get<uint64_t>() > INT32_MAX
                                      : it->get<int64_t>() < INT32_MIN ||
                                            it->get<int64_t>() > INT32_MAX)) {
            error = "key \"" + it.key() + "\" is not a 32-bit integer";
            return false;
        }
        s.ints_[it.key()] = static_cast<int32_t>(it->get<int64_t>());
    }
    for (auto it = j["strings"].begin(); it != j["strings"].end(); ++it) {
        if (!it->is_string()) {
            error = "key \"" + it.key() + "\" is not a string";
            return false;
        }
        s.strings_[it.key()] = it->get<std::string>();
    }
    out.ints_ = std::move(s.ints_);
    out.strings_ = std::move(s.strings_);
    return true;
}

void PreferenceStore::Open(const std::string& path, ErrorLog& log) {
    path_ = path;
    dirty_ = false;
    ints_.clear();
    strings_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // first start
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    if (Parse(ss.str(), *this, error)) return;
    std::string aside = path + ".damaged";
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        log.Error("The preference file " + path + " is damaged (" + error + "); it was moved to " +
                  aside + " and the game starts with fresh progress.");
    } else {
        // Never overwrite what we could not read and could not move aside.
        log.Error("The preference file " + path + " is damaged (" + error +
                  ") and could not be moved aside; progress will not be saved this time.");
        path_.clear();
    }
}

namespace {
bool MakeDirs(const std::string& dir) {
    if (dir.empty()) return true;
    struct stat st;
    if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    size_t slash = dir.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash))) return false;
    return mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

void PreferenceStore::SaveIfChanged(ErrorLog& log) {
    if (!dirty_ || path_.empty()) return;
    size_t slash = path_.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path_.substr(0, slash);
    std::string tmp = path_ + ".tmp";
    std::string data = Serialize();
    bool ok = MakeDirs(dir);
    int fd = ok ? open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    ok = fd >= 0 && WriteAll(fd, data) && fsync(fd) == 0;
    if (fd >= 0) ok = (close(fd) == 0) && ok;
    ok = ok && std::rename(tmp.c_str(), path_.c_str()) == 0;
    if (ok) {
        int dfd = open(dir.c_str(), O_RDONLY);
        if (dfd >= 0) {
            fsync(dfd);
            close(dfd);
        }
        dirty_ = false;
        reportedSaveFailure_ = false;
        return;
    }
    std::string why = std::strerror(errno);
    unlink(tmp.c_str());
    if (!reportedSaveFailure_) {
        log.Error("Progress could not be saved to " + path_ + " (" + why +
                  "); it is kept while the game runs.");
        reportedSaveFailure_ = true;
    }
    dirty_ = false;  // tried; the next change tries again
}

std::string DefaultPreferencePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/emberpath/prefs.json";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/emberpath/prefs.json";
}

}  // namespace ember
