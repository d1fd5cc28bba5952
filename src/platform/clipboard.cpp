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

std::string PasteText() { return Handlers().paste ? Handlers().paste() : Held(); }

}  // namespace ember
