/*
 * Builds the level selection once, on the first frame, and afterwards only switches which buttons
 * are active. Chapters are ranges of indexes into myLevels, so the order of the world's scene list
 * decides which chapter a level falls in. Every change of chapter goes through ShowChapter, which
 * keeps the index in range and refreshes title, totals and arrows together. The goals are read
 * along with the buttons and kept, so paging does not read the store again.
 */
#include "flow/level_select.h"

#include <algorithm>

#include "flow/level_goals.h"
#include "flow/level_selection_button.h"
#include "progress/progress_keys.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/world.h"

namespace ember {

// Drops the last six characters, the length of ".scene", without checking what they are, then
// everything up to the last slash. A path of six characters or fewer gives an empty name.
std::string LevelSelect::SceneNameOfPath(const std::string& aPath) {
    std::string name = aPath.size() > 6 ? aPath.substr(0, aPath.size() - 6) : std::string();
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Won 3, in par 2, of 8 levels with 4 of 6 flasks reads "3/8 won · 2 in par · 4/6 flasks". The
// flask part is left out when the chapter has none.
std::string LevelSelect::ProgressText(int aWon, int aWithinPar, int aLevels, int aFlasksTaken,
                                      int aFlasks) {
    std::string text = std::to_string(aWon) + "/" + std::to_string(aLevels) + " won \xC2\xB7 " +
                       std::to_string(aWithinPar) + " in par";
    if (aFlasks > 0)
        text += " \xC2\xB7 " + std::to_string(aFlasksTaken) + "/" + std::to_string(aFlasks) + " flasks";
    return text;
}

// A span includes its first index and excludes its end: 4 to 8 holds levels 4, 5, 6 and 7. A level
// outside every span falls back to the first chapter.
int LevelSelect::ChapterOfLevel(int aLevelIndex) const {
    int levels = static_cast<int>(myLevels.size());
    for (int c = 0; c < myChaptersInUse; ++c) {
        ChapterSpan span = SpanOfChapter(myChapters, c, levels);
        if (aLevelIndex >= span.first && aLevelIndex < span.end) return c;
    }
    return 0;
}

// Where the player left off: the chapter of the level last played, else the first chapter with a
// level not yet won.
int LevelSelect::OpeningChapter() const {
    const PreferenceStore& prefs = GetWorld().Prefs();
    std::string last = prefs.GetString(progress_keys::kLastLevel);
    // A last level that is no longer in the list matches nothing and leads on to the search for an
    // unwon one.
    for (int i = 0; i < static_cast<int>(myLevels.size()); ++i)
        if (myLevels[i].scene == last) return ChapterOfLevel(i);
    for (int i = 0; i < static_cast<int>(myLevels.size()); ++i)
        if (prefs.GetInt(myLevels[i].scene) != 1) return ChapterOfLevel(i);
    // Every level is won, or there are none.
    return 0;
}

void LevelSelect::FirstFrame() {
    World& world = GetWorld();
    for (int i = 0; i < world.SceneCount(); ++i) {
        // The scene list holds bare names; its path form is the scene file below content/.
        std::string name = SceneNameOfPath("scenes/" + world.SceneList()[i] + ".scene");
        // Skipped before they get an index, so these scenes do not shift the levels within their
        // chapters.
        if (name == progress_keys::kMainMenuScene || name == progress_keys::kTutorialScene ||
            name == progress_keys::kRoomsScene)
            continue;
        Node* button = world.Instantiate(myMenuButtonPrefab, myContent.Get());
        // A level whose button cannot be made is left out of the list, and so out of the totals
        // too.
        if (!button) continue;
        if (auto* b = button->GetBehaviour<LevelSelectionButton>()) b->Init(name);
        myLevels.push_back({name, button, ReadLevelGoals(world, name)});
    }
    std::string error;
    myChapters = LoadChapters(world.Content(), error);
    // An error is only logged; the screen goes on with whatever chapters were returned.
    if (!error.empty()) world.Log().Error(error);
    // At least 1, because ShowChapter clamps to this minus 1, and std::clamp is undefined when the
    // upper bound lies below the lower.
    myChaptersInUse = std::max(1, ChaptersInUse(myChapters, static_cast<int>(myLevels.size())));
    ShowChapter(OpeningChapter());
}

void LevelSelect::ShowChapter(int aIndex) {
    myChapterIndex = std::clamp(aIndex, 0, myChaptersInUse - 1);
    int levels = static_cast<int>(myLevels.size());
    ChapterSpan span = SpanOfChapter(myChapters, myChapterIndex, levels);
    // When the only chapter covers no levels, all of them are shown. Changing the span itself also
    // makes the level count in the progress text agree.
    if (myChaptersInUse == 1 && span.Count() == 0) span = {0, levels};
    int won = 0, withinPar = 0, flasks = 0, taken = 0;
    for (int i = 0; i < levels; ++i) {
        bool shown = i >= span.first && i < span.end;
        if (Node* button = myLevels[i].button.Get()) button->SetActive(shown);
        // Hidden levels still had to be switched off above; only the totals leave them out.
        if (!shown) continue;
        const LevelGoals& goals = myLevels[i].goals;
        won += goals.won ? 1 : 0;
        withinPar += goals.withinPar ? 1 : 0;
        flasks += goals.flasks;
        taken += goals.flasksTaken;
    }
    if (UIText* title = myChapterTitle.Get()) {
        // The index can lie past the list when no chapters were loaded; the title is then empty.
        std::string name = myChapterIndex < static_cast<int>(myChapters.size())
                               ? myChapters[myChapterIndex].title
                               : std::string();
        title->text = name;
    }
    if (UIText* progress = myChapterProgress.Get())
        progress->text = ProgressText(won, withinPar, span.Count(), taken, flasks);
    // With three chapters, "previous" is off at index 0 and "next" at index 2.
    if (UIButton* b = myPreviousChapter.Get()) b->interactable = myChapterIndex > 0;
    if (UIButton* b = myNextChapter.Get()) b->interactable = myChapterIndex + 1 < myChaptersInUse;
}

// May ask for -1 or one past the end; the clamp in ShowChapter then keeps the current chapter.
void LevelSelect::PreviousChapter() { ShowChapter(myChapterIndex - 1); }
void LevelSelect::NextChapter() { ShowChapter(myChapterIndex + 1); }

void LevelSelect::Describe(Kind<LevelSelect>& k) {
    k.Field("myMenuButtonPrefab", &LevelSelect::myMenuButtonPrefab);
    k.Field("myContent", &LevelSelect::myContent);
    k.Field("myChapterTitle", &LevelSelect::myChapterTitle);
    k.Field("myChapterProgress", &LevelSelect::myChapterProgress);
    k.Field("myPreviousChapter", &LevelSelect::myPreviousChapter);
    k.Field("myNextChapter", &LevelSelect::myNextChapter);
    k.Operation("PreviousChapter", &LevelSelect::PreviousChapter);
    k.Operation("NextChapter", &LevelSelect::NextChapter);
}
EMBER_REGISTER_KIND(LevelSelect);

}  // namespace ember
