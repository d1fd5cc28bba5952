#include "platform/clipboard.h"

namespace ember {

namespace {
std::string& Held() {
    static std::string text;
    return text;
}
ClipboardHandlers& Handlers() {
    static ClipboardHandlers h;
    return h;
}
}  // namespace

void SetClipboardHandlers(ClipboardHandlers handlers) { Handlers() = std::move(handlers); }

void CopyText(const std::string& text, const std::string& linkFragment) {
    Held() = text;
    if (Handlers().copy) Handlers().copy(text, linkFragment);
}

std::string PasteText(std::string& why) { return Handlers().paste ? Handlers().paste(why) : Held(); }

std::string DesktopPaste(bool hasText, const char* text, size_t maxBytes, std::string& why) {
    if (!hasText) {
        why = "The clipboard holds no text (a picture?): copy a room code, then paste.";
        return "";
    }
    std::string s = text ? text : "";
    if (s.empty()) {
        // The desktop says it has text but hands over none: far more than it will pass at once.
        why = "The clipboard's text is far too long for a room code.";
        return "";
    }
    return s.substr(0, maxBytes);
}

}  // namespace ember
