// Copying and pasting text, which the frontends provide: the window uses the desktop's clipboard,
// the page copies a link to itself and asks for a paste with the browser's own prompt. Without
// a frontend (headless) the text stays in memory, so replays and tests see what was copied.
#pragma once

#include <functional>
#include <string>

namespace ember {

struct ClipboardHandlers {
    // Copies `text`; a frontend with an address of its own copies that address with
    // "#<linkFragment>" instead, when a fragment is given.
    std::function<void(const std::string& text, const std::string& linkFragment)> copy;
    // The clipboard's text; "" with `why` said when it holds no text a code could be in (a
    // picture, a text too large to be handed over).
    std::function<std::string(std::string& why)> paste;
};

void SetClipboardHandlers(ClipboardHandlers handlers);
void CopyText(const std::string& text, const std::string& linkFragment = "");
std::string PasteText(std::string& why);
// What a desktop clipboard gives: its text (at most `maxBytes`, more is only the start), or why
// none. `hasText` is whether it says it holds text at all; `text` is what it handed over.
std::string DesktopPaste(bool hasText, const char* text, size_t maxBytes, std::string& why);

}  // namespace ember
