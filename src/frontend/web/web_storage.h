// The preference file in the browser: /prefs is IndexedDB storage (mounted and read back by the
// page's pre-run step before the game starts). The store writes its file as on the desktop;
// after every write the folder is synced to IndexedDB. A failed sync, a storage that cannot be
// had, and any save failure the store reports show on the page, in the console and in the
// game's error log, never lost silently.
#pragma once

#include <cstddef>
#include <string>

namespace ember {
class ErrorLog;
}

namespace ember::web {

constexpr const char* kPrefsPath = "/prefs/prefs.json";

class PrefsSync {
public:
    // Puts trouble the page met before the game started into the log; later failed syncs go
    // there too.
    void Start(ErrorLog& log);
    // After each frame: syncs when the file changed; passes new log lines about it to the page.
    void AfterFrame(const ErrorLog& log);

private:
    long long lastStamp_ = -1;
    size_t logLinesSeen_ = 0;
};

// A line on the page, over the game (storage trouble, a start-up error).
void ShowNotice(const std::string& text);

}  // namespace ember::web
