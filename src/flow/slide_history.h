// The slides of the current arrangement, to take back and to make again: undo, redo and
// rearrange (the board as the level set it, itself undoable), the slide counter with the par,
// and the keys Ctrl+Z / Backspace (undo) and Ctrl+Y (redo). Lives on the in-game UI's help bar;
// only while arranging, never during a run.
#pragma once

#include <string>
#include <vector>

#include "board/board_snapshot.h"
#include "board/neighbor_direction.h"
#include "control/slide_record.h"
#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class UIText;
class UIButton;
class ObjectOnGrid;

class SlideHistory : public SlideRecord {
public:
    Ref<UIText> mySlideCountText;
    Ref<UIButton> myUndoButton;
    Ref<UIButton> myRedoButton;
    Ref<UIButton> myRearrangeButton;

    // The touch control reports each slide it made, with the board as it stood before it.
    void RecordSlide(BoardSnapshot aBefore, ObjectOnGrid* aObject, NeighborDirection aDirection) override;
    void Undo();
    void Redo();
    void Rearrange();

    bool CanUndo() const;
    bool CanRedo() const;
    bool CanRearrange() const;
    // Slides that made the current arrangement (a rearrange starts again from 0).
    int GetSlideCount() const { return mySlideCount; }
    // Changes with every slide, undo, redo and rearrange: a hint is for one version only.
    int GetBoardVersion() const { return myBoardVersion; }
    // The last slide recorded, and the version it made.
    ObjectOnGrid* GetLastSlideObject() const { return myLastSlideObject.Get(); }
    NeighborDirection GetLastSlideDirection() const { return myLastSlideDirection; }

    static SlideHistory* Find(World& aWorld);

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<SlideHistory>& k);

private:
    struct Entry {
        BoardSnapshot board;
        int slides = 0;
    };
    bool Arranging() const;
    void Step(std::vector<Entry>& aFrom, std::vector<Entry>& aTo);
    void Changed();
    void ShowState();

    std::vector<Entry> myUndo;
    std::vector<Entry> myRedo;
    bool myHasLevelStart = false;
    BoardSnapshot myLevelStart;
    int mySlideCount = 0;
    int myBoardVersion = 0;
    // Whether the pieces stand as the level set them, as of a board version.
    mutable int myRearrangeVersion = -1;
    mutable bool myBoardIsAsSet = true;
    Ref<ObjectOnGrid> myLastSlideObject;
    NeighborDirection myLastSlideDirection = NeighborDirection::Invalid;
    // The slide count text as last made, and what it was made from.
    struct ShownText {
        uint64_t prefsVersion = UINT64_MAX;
        std::string scene;
        int best = 0;
        int slides = -1;
        int par = -1;
        std::string text;
    } myShown;
};

}  // namespace ember
