/*
 * Turns the game manager's last result into two lines of text and writes them once, on waking, so
 * the result must be recorded before this node wakes.
 */
#include "flow/win_result_text.h"

#include <string>

#include "flow/game_manager_script.h"
#include "flow/level_result.h"
#include "platform/ui.h"

namespace ember {

// Seven slides with a par of 6 give "7 slides / par 6". A par of 0 or less counts as none and is
// left out.
std::string WinResultText::ResultLine(const LevelResult& aResult) {
    std::string line = (aResult.slides == 1 ? "1 slide" : std::to_string(aResult.slides) + " slides");
    if (aResult.par > 0) line += " / par " + std::to_string(aResult.par);
    return line;
}

// A best run that misses its par, with one hint, reads "New best! Can you match par? (1 hint)".
// Within par, the best is not mentioned.
std::string WinResultText::NoteLine(const LevelResult& aResult, bool aIsBest) {
    std::string note;
    if (aResult.WithinPar()) note = "Within par!";
    else if (aResult.par > 0) note = "Can you match par?";
    if (aIsBest && !aResult.WithinPar()) note = "New best! " + note;
    if (aResult.hints > 0)
        note += (note.empty() ? "" : " ") + std::string("(") +
                (aResult.hints == 1 ? "1 hint" : std::to_string(aResult.hints) + " hints") + ")";
    return note;
}

void WinResultText::Wake() {
    GameManagerScript* manager = GameManagerScript::Of(GetWorld());
    if (!manager) return;
    if (UIText* t = myResultText.Get()) t->text = ResultLine(manager->myLastResult);
    if (UIText* t = myNoteText.Get()) t->text = NoteLine(manager->myLastResult, manager->myLastResultIsBest);
}

void WinResultText::Describe(Kind<WinResultText>& k) {
    k.Field("myResultText", &WinResultText::myResultText);
    k.Field("myNoteText", &WinResultText::myNoteText);
}

EMBER_REGISTER_KIND(WinResultText);

}  // namespace ember
