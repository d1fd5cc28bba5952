#include "frontend/web/web_storage.h"

#include <cstdlib>

#include <emscripten.h>

#include "platform/log.h"
#include "platform/prefs.h"

namespace ember::web {
namespace {

// Where the tabs' shared folder stands (pre.js): -1 without it, 0 idle, 1 reading back another
// tab's files, 2 read back (the store saves now), 3 writing back.
EM_JS(int, StorageState, (), {
    return Module.emberPrefsMounted && Module.emberStorage ? Module.emberStorage.state : -1;
});
EM_JS(void, StartReadBack, (), { Module.emberStorage.startReadBack(); });

EM_JS(char*, TroubleAtStart, (), {
    return Module.emberStorageTrouble ? allocateUTF8(Module.emberStorageTrouble) : 0;
});

ErrorLog* gLog = nullptr;
PreferenceStore* gPrefs = nullptr;
bool gMergedSave = false;  // the page has read back the other tabs' files: the store saves now

EM_JS(void, NoticeOnPage, (const char* text), { Module.emberNotice(UTF8ToString(text)); });

}  // namespace

void PrefsSync::Start(ErrorLog& log, PreferenceStore& prefs) {
    gLog = &log;
    gPrefs = &prefs;
    // A save waits until what another tab stored has been read back into this tab's folder, so
    // that the store merges it (as it merges another copy's file on a desktop). The page then
    // asks for the save itself and writes the folder back at once, between frames: a tab sent to
    // the background, whose frames stop, never holds the other tabs' lock.
    prefs.SetSaveGate([] {
        int state = StorageState();
        if (state < 0 || gMergedSave) return true;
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
    const auto& lines = log.Lines();
    if (lines.size() < logLinesSeen_) logLinesSeen_ = 0;  // the log was cleared
    for (; logLinesSeen_ < lines.size(); ++logLinesSeen_) {
        const std::string& line = lines[logLinesSeen_];
        if (line.find(kPrefsPath) != std::string::npos) ShowNotice(line);
    }
}

void ShowNotice(const std::string& text) { NoticeOnPage(text.c_str()); }

}  // namespace ember::web

// The other tabs' files are read back: the store merges and saves, and the page writes back.
extern "C" EMSCRIPTEN_KEEPALIVE void ember_save_merged() {
    using namespace ember::web;
    if (!gPrefs || !gLog) return;
    gMergedSave = true;
    gPrefs->SaveIfChanged(*gLog);
    gMergedSave = false;
}

// A sync that failed after the page showed it: into the error log too.
extern "C" EMSCRIPTEN_KEEPALIVE void ember_storage_failed(const char* text) {
    if (ember::web::gLog) ember::web::gLog->Error(text);
}
