// The Rooms scene: "My rooms" (every kept room with its par and the player's best: play, edit,
// share, remove; a new room; a pasted code) and the room editor (the board by touch or mouse,
// the tools, undo and redo, the name, the proof, trying the room out, keeping and sharing it).
// Its widgets are made in code and laid out every frame for the screen's shape: the board beside
// the tools on a wide screen, above them on an upright one. Each button carries a typed action;
// the list page lives in room_screen_list.cpp, the editor page in room_screen_editor.cpp.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "editor/room_edit.h"
#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "rooms/room_proof.h"
#include "rooms/room_store.h"

namespace ember {

class Node;
class UIText;
class UIImage;

// What a button of the Rooms scene does.
struct RoomAction {
    enum class Verb {
        // My rooms
        Menu, NewRoom, Paste, Page, RowPlay, RowEdit, RowShare, RowRemove,
        // the editor
        Back, Board, Tool, Kind, Width, Depth, Undo, Redo, Name, Prove, Try, Save, Share,
    };
    Verb verb = Verb::Menu;
    int value = 0;  // the tool, a step (+1 or -1), or the row
};

class RoomScreen : public Behaviour {
public:
    // Milliseconds of proof a frame (a fixed number of arrangements in replays instead).
    float mySliceMilliseconds = 3;
    int mySliceArrangements = 2000;

    void Wake() override;
    void Frame() override;
    // What every button does; tests press through here too.
    void Do(const RoomAction& aAction);
    static void Describe(Kind<RoomScreen>& k);

    // For tests and the state dump.
    bool Editing() const;
    const std::string& Status() const;
    std::string ProofState() const;

private:
    struct Row {
        Ref<Node> node;
        Ref<UIText> label;
        Ref<UIImage> plate;  // under the row, so that nothing behind the page crosses a long name
        std::vector<Ref<Node>> buttons;
        int id = 0;
    };

    Node* Button(Node* parent, const std::string& name, const std::string& label, RoomAction action);
    Node* Label(Node* parent, const std::string& name, float fontSize);
    void BuildList(Node* page);
    void BuildEditor(Node* page);
    void LayOutList(float w, float h);
    void LayOutEditor(float w, float h);
    void RefreshList();
    void RefreshEditor();
    void ShowPage(bool editing);
    bool DoOnList(const RoomAction& aAction);    // false: not a list page's action
    void DoOnEditor(const RoomAction& aAction);
    void PressBoard();
    void Say(const std::string& text);
    void StartProof();
    void StepProof();
    void Save(bool andShare);
    void ShareRoom(const rooms::Room& room);

    rooms::RoomStore Store() const;

    Ref<Node> myScreen, myListPage, myEditPage, myBoard, myStatus, myTitle, myKindLabel, mySizeLabel;
    Ref<Node> myListHeading, myListNote;
    std::vector<Ref<Node>> myCells;       // 8 x 8, row by row from the south
    std::vector<Ref<Node>> myTools;       // by EditTool
    std::vector<Ref<Node>> myEditButtons; // the rows of the editor's buttons, in layout order
    std::vector<Ref<Node>> myListButtons; // Back, New room, Paste code, Previous, Next
    std::vector<Row> myRows;
    int myRowsFitted = 0;  // rows the last layout had room for: the page size
    std::vector<rooms::StoredRoom> myRooms;
    EditTool myTool = EditTool::Floor;
    std::unique_ptr<rooms::RoomProof> myProof;
    bool myNameIndex = 0;
    // The room a first press on Remove asks about ("Sure?"); any other press forgets it.
    int myRemoveAsked = 0;
};

}  // namespace ember
