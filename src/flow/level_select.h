// The level-selection page: one button per level of the scene list, in its order, shown one
// chapter at a time (content/chapters.list) with the chapter's title and how far the player is
// in it: levels won, won within par, flasks taken.
#pragma once

#include <string>
#include <vector>

#include "flow/chapters.h"
#include "flow/level_goals.h"
#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/template.h"
#include "platform/ui.h"

namespace ember {

class Node;

class LevelSelect : public Behaviour {
public:
    Template myMenuButtonPrefab;  // one level button
    Ref<Node> myContent;          // where the buttons go
    // Set in the scene: the chapter's heading, its progress line and the arrows between chapters.
    Ref<UIText> myChapterTitle;
    Ref<UIText> myChapterProgress;
    Ref<UIButton> myPreviousChapter;
    Ref<UIButton> myNextChapter;

    // "scenes/Level01_4x4Easy.scene" -> "Level01_4x4Easy": drops the extension and the folders.
    static std::string SceneNameOfPath(const std::string& aPath);

    void PreviousChapter();
    void NextChapter();
    void ShowChapter(int aIndex);
    int ShownChapter() const { return myChapterIndex; }
    int ChapterCount() const { return myChaptersInUse; }

    // "7/10 won · 3 within par · 5/12 flasks"
    static std::string ProgressText(int aWon, int aWithinPar, int aLevels, int aFlasksTaken,
                                    int aFlasks);

    void FirstFrame() override;
    static void Describe(Kind<LevelSelect>& k);

private:
    struct Entry {
        std::string scene;
        Ref<Node> button;
        LevelGoals goals;  // as the store stood when the page was built
    };
    std::vector<Entry> myLevels;
    std::vector<Chapter> myChapters;
    int myChaptersInUse = 0;
    int myChapterIndex = 0;
    int ChapterOfLevel(int aLevelIndex) const;
    int OpeningChapter() const;
};

}  // namespace ember
