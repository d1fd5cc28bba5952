#include "frontend/web/web_storage.h"

#include <sys/stat.h>

#include <cstdlib>

#include <emscripten.h>

#include "platform/log.h"

namespace ember::web {
namespace {

EM_JS(void, SyncPrefsToBrowser, (), {
    if (!Module.emberPrefsMounted) return;  // the page said why already
    if (Module.emberSyncing) { Module.emberSyncAgain = true; return; }
    Module.emberSyncing = true;
    FS.syncfs(false, function(err) {
        Module.emberSyncing = false;
        if (err) {
            console.error('prefs: saving to browser storage failed', err);
            var text = 'Progress could not be saved in this browser (' + (err.message || err.name || err) + ').';
            Module.emberNotice(text);
            Module.ccall('ember_storage_failed', null, ['string'], [text]);
        }
        if (Module.emberSyncAgain) { Module.emberSyncAgain = false; _ember_sync_again(); }
    });
});

EM_JS(char*, TroubleAtStart, (), {
    return Module.emberStorageTrouble ? allocateUTF8(Module.emberStorageTrouble) : 0;
});

ErrorLog* gLog = nullptr;

EM_JS(void, NoticeOnPage, (const char* text), { Module.emberNotice(UTF8ToString(text)); });

// The file as a stamp: a save writes a new file (temp file, rename), so the inode changes.
long long FileStamp(const char* path) {
    struct stat st;
    if (stat(path, &st) != 0) return 0;
    return (static_cast<long long>(st.st_ino) << 32) ^ static_cast<long long>(st.st_mtime) ^
           (static_cast<long long>(st.st_size) << 16);
}

}  // namespace

void PrefsSync::Start(ErrorLog& log) {
    gLog = &log;
    if (char* trouble = TroubleAtStart()) {
        log.Error(trouble);  // the page has shown it already
        std::free(trouble);
    }
    logLinesSeen_ = log.Lines().size();
}

void PrefsSync::AfterFrame(const ErrorLog& log) {
    long long stamp = FileStamp(kPrefsPath);
    if (lastStamp_ < 0) {
        lastStamp_ = stamp;  // as read at the start
    } else if (stamp != lastStamp_) {
        lastStamp_ = stamp;
        SyncPrefsToBrowser();
    }
    const auto& lines = log.Lines();
    if (lines.size() < logLinesSeen_) logLinesSeen_ = 0;  // the log was cleared
    for (; logLinesSeen_ < lines.size(); ++logLinesSeen_) {
        const std::string& line = lines[logLinesSeen_];
        if (line.find(kPrefsPath) != std::string::npos) ShowNotice(line);
    }
}

void ShowNotice(const std::string& text) { NoticeOnPage(text.c_str()); }

}  // namespace ember::web

extern "C" EMSCRIPTEN_KEEPALIVE void ember_sync_again() { ember::web::SyncPrefsToBrowser(); }

// A sync that failed after the page showed it: into the error log too.
extern "C" EMSCRIPTEN_KEEPALIVE void ember_storage_failed(const char* text) {
    if (ember::web::gLog) ember::web::gLog->Error(text);
}
