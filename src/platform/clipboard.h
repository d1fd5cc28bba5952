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
    std::function<std::string()> paste;
};

void SetClipboardHandlers(ClipboardHandlers handlers);
void CopyText(const std::string& text, const std::string& linkFragment = "");
std::string PasteText();

}  // namespace ember
