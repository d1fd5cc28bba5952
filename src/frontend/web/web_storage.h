// The preference file in the browser: /prefs is IndexedDB storage (mounted and read back by the
// page's pre-run step before the game starts). The store writes its file as on the desktop, but
// first what another tab of the page stored meanwhile is read back into this tab's folder (the
// store then merges the preference file key by key); after the write the folder is written back
// to IndexedDB. Read-back to write-back holds a lock every tab asks for. A failed sync, a storage that cannot be
// had, and any save failure the store reports show on the page, in the console and in the
// game's error log, never lost silently.
#pragma once

#include <cstddef>
#include <string>

namespace ember {
class ErrorLog;
class PreferenceStore;
}

namespace ember::web {

constexpr const char* kPrefsPath = "/prefs/prefs.json";

class PrefsSync {
public:
    // Puts trouble the page met before the game started into the log; later failed syncs go
    // there too.
    void Start(ErrorLog& log, PreferenceStore& prefs);
    // After each frame: passes new log lines about the file to the page.
    void AfterFrame(const ErrorLog& log);

private:
    size_t logLinesSeen_ = 0;
};

// A line on the page, over the game (storage trouble, a start-up error).
void ShowNotice(const std::string& text);

}  // namespace ember::web
