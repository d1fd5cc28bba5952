#include "frontend/web/web_storage.h"

#include <cstdlib>

#include <emscripten.h>

#include "platform/log.h"
#include "platform/prefs.h"

namespace ember::web {
namespace {

// Where the tabs' shared folder stands (pre.js): -1 without it, 0 idle, 1 reading back another
// tab's files, 2 read back (save now), 3 writing back.
EM_JS(int, StorageState, (), {
    return Module.emberPrefsMounted && Module.emberStorage ? Module.emberStorage.state : -1;
});
EM_JS(void, StartReadBack, (), { Module.emberStorage.startReadBack(); });
EM_JS(void, StartWriteBack, (), { Module.emberStorage.startWriteBack(); });

EM_JS(char*, TroubleAtStart, (), {
    return Module.emberStorageTrouble ? allocateUTF8(Module.emberStorageTrouble) : 0;
});

ErrorLog* gLog = nullptr;

EM_JS(void, NoticeOnPage, (const char* text), { Module.emberNotice(UTF8ToString(text)); });

}  // namespace

void PrefsSync::Start(ErrorLog& log, PreferenceStore& prefs) {
    gLog = &log;
    prefs_ = &prefs;
    // A save waits until what another tab stored has been read back into this tab's folder, so
    // that the store merges it (as it merges another copy's file on a desktop).
    prefs.SetSaveGate([] {
        int state = StorageState();
        if (state < 0 || state == 2) return true;
        if (state == 0) StartReadBack();
        return false;
    });
    if (char* trouble = TroubleAtStart()) {
        log.Error(trouble);  // the page has shown it already
        std::free(trouble);
    }
    logLinesSeen_ = log.Lines().size();
}

void PrefsSync::AfterFrame(const ErrorLog& log) {
    // Saved over what was read back: the folder goes back whole.
    if (StorageState() == 2 && prefs_ && !prefs_->Dirty()) StartWriteBack();
    const auto& lines = log.Lines();
    if (lines.size() < logLinesSeen_) logLinesSeen_ = 0;  // the log was cleared
    for (; logLinesSeen_ < lines.size(); ++logLinesSeen_) {
        const std::string& line = lines[logLinesSeen_];
        if (line.find(kPrefsPath) != std::string::npos) ShowNotice(line);
    }
}

void ShowNotice(const std::string& text) { NoticeOnPage(text.c_str()); }

}  // namespace ember::web

// A sync that failed after the page showed it: into the error log too.
extern "C" EMSCRIPTEN_KEEPALIVE void ember_storage_failed(const char* text) {
    if (ember::web::gLog) ember::web::gLog->Error(text);
}
