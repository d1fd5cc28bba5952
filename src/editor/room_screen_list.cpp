// My rooms: the kept rooms, a page at a time, with what each row does.
#include "editor/room_screen.h"

#include <algorithm>

#include "editor/editor_session.h"
#include "flow/level_result.h"
#include "progress/progress_keys.h"
#include "platform/clipboard.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "editor/room_widgets.h"
#include "rooms/room_code.h"
#include "rooms/room_play.h"


namespace ember {

using namespace rooms;
using namespace room_widgets;

namespace {

// In the order of the labels in BuildList, which pairs the two by index.
const RoomAction::Verb kRowVerbs[] = {RoomAction::Verb::RowPlay, RoomAction::Verb::RowEdit,
                                      RoomAction::Verb::RowShare, RoomAction::Verb::RowRemove};

}  // namespace

// Makes every widget of the page once. LayOutList decides how many rows are switched on, and
// RefreshList fills them with the rooms of the current page.
void RoomScreen::BuildList(Node* page) {
    Node* panel = page->AddChild("Panel");
    panel->AddBehaviour<UIRect>();
    auto* img = panel->AddBehaviour<UIImage>();
    img->sprite.name = "panel";
    img->color = {0.09f, 0.06f, 0.05f, 0.86f};
    myListHeading = Label(page, "Heading", 34);
    SetText(myListHeading.Get(), "My rooms");
    TextOf(myListHeading.Get())->color = {1, 0.74f, 0.36f, 1};
    myListNote = Label(page, "Note", 18);
    // Eight rows are the most a page can show, as LayOutList limits the number that fit to the
    // rows made here.
    for (int i = 0; i < 8; ++i) {
        Row row;
        Node* n = page->AddChild("Row " + std::to_string(i));
        n->AddBehaviour<UIRect>();
        row.node = n;
        row.plate = n->AddBehaviour<UIImage>();
        row.plate->sprite.name = "panel";
        row.plate->color = {0.13f, 0.09f, 0.07f, 1};
        row.label = Label(n, "Title", 18)->GetBehaviour<UIText>();
        row.label->alignment = 0;
        for (const char* what : {"Play", "Edit", "Share", "Remove"}) {
            // The number of buttons so far picks the verb, so "Play" gets entry 0. The action
            // carries the row's place on the page and not a room's id, since the room in a row
            // changes with paging.
            row.buttons.emplace_back(Button(n, what, what, {kRowVerbs[row.buttons.size()], i}));
        }
        SetColor(row.buttons[0].Get(), kButtonMain);
        SetColor(row.buttons[3].Get(), kButtonDark);
        myRows.push_back(row);
    }
    using V = RoomAction::Verb;
    // RefreshList switches entries 3 and 4, the paging buttons, on and off by index.
    myListButtons = {Button(page, "Back", "Back", {V::Menu}), Button(page, "New Room", "New room", {V::NewRoom}),
                     Button(page, "Paste Code", "Paste code", {V::Paste}), Button(page, "Previous", "<", {V::Page, -1}),
                     Button(page, "Next", ">", {V::Page, 1})};
    SetColor(myListButtons[0].Get(), kButtonDark);
    SetColor(myListButtons[1].Get(), kButtonMain);
}

// Fills the rows from myRooms for the current page. The page size is the number of active rows, so
// LayOutList must have set those first.
void RoomScreen::RefreshList() {
    EditorSession& s = EditorSession::Of(GetWorld());
    int perPage = 0;
    for (const Row& r : myRows)
        if (r.node && r.node->ActiveSelf()) ++perPage;
    // With no row active the division below would be by zero.
    perPage = std::max(perPage, 1);
    // Rounded up: 17 rooms at 8 a page give (17 + 7) / 8 = 3 pages. No rooms still give one page.
    int pages = std::max(1, (static_cast<int>(myRooms.size()) + perPage - 1) / perPage);
    // Paging adds its step unchecked and removing a room can shorten the list, so the page is
    // brought back into range here.
    s.listPage = std::clamp(s.listPage, 0, pages - 1);
    for (size_t i = 0; i < myRows.size(); ++i) {
        Row& row = myRows[i];
        // With 8 a page, row 2 of page 1 shows room 10, counting from 0.
        size_t at = static_cast<size_t>(s.listPage * perPage) + i;
        bool shown = at < myRooms.size();
        // An empty row loses its buttons and plate but its node stays active, because active nodes
        // are what the page size is counted from.
        for (auto& b : row.buttons) b->SetActive(shown);
        row.plate->SetEnabled(shown);
        row.label->text = "";
        // An id of 0 marks an empty row, which DoOnList ignores.
        row.id = shown ? myRooms[at].id : 0;
        if (!shown) continue;
        const Room& room = myRooms[at].room;
        std::string text = room.name.empty() ? "A room" : room.name;
        if (room.par > 0) {
            text += "  -  par " + std::to_string(room.par);
            LevelResult best;
            // A best result counts just while its par matches the room's: after an edit that led
            // to another par, the old best is left out.
            if (ReadBestResult(GetWorld().Prefs(), RoomStore::SceneName(row.id), best) && best.par == room.par)
                text += ", best " + std::to_string(best.slides);
        } else {
            text += "  -  draft";
        }
        row.label->text = text;
        // A draft's Share answers why it cannot be shared yet; its look says so beforehand.
        SetColor(row.buttons[2].Get(), room.par > 0 ? kButton : kButtonDark);
        // Compared by room id, so the question stays with its room and not with the row.
        SetText(row.buttons[3].Get(), row.id == myRemoveAsked ? "Sure?" : "Remove");
    }
    SetText(myListHeading.Get(), myRooms.empty() ? "My rooms" : "My rooms (" + std::to_string(myRooms.size()) + ")");
    // The hint gives way to a status message, which would otherwise be overwritten.
    if (myRooms.empty() && s.status.empty()) SetText(myListNote.Get(), "No rooms yet: make one, or paste a friend's code.");
    myListButtons[3]->SetActive(pages > 1);
    myListButtons[4]->SetActive(pages > 1);
}

// Places the page and finds how many rows fit between the heading and the note. When that number
// changes, the rows are filled again.
void RoomScreen::LayOutList(float w, float h) {
    bool upright = h > w;
    // Upright, the name has two lines above the buttons: a long one wraps inside its row.
    const float rowH = upright ? 116 : 60;
    const float barH = 56;
    Place(myListPage->FindChild("Panel"), 0, 0, w, h);
    Place(myListHeading.Get(), kMargin, h - 52, w - 2 * kMargin, 44);
    Place(myListNote.Get(), kMargin, barH + 2 * kMargin, w - 2 * kMargin, 28);
    float top = h - 60, bottom = barH + 2 * kMargin + 32;
    // At least one row is kept, however low the screen.
    int fit = std::clamp(static_cast<int>((top - bottom) / (rowH + kGap)), 1, static_cast<int>(myRows.size()));
    for (size_t i = 0; i < myRows.size(); ++i) {
        Node* n = myRows[i].node.Get();
        bool on = static_cast<int>(i) < fit;
        n->SetActive(on);
        float y = top - static_cast<float>(i + 1) * (rowH + kGap);
        Place(n, kMargin, y, w - 2 * kMargin, rowH);
        std::vector<Node*> buttons;
        for (auto& b : myRows[i].buttons) buttons.push_back(b.Get());
        float rw = w - 2 * kMargin;
        if (upright) {
            // The buttons take the height from 4 to 56 and the name the 54 above 60, inside a row
            // of 116.
            Place(&myRows[i].label->GetNode(), 8, 60, rw - 16, rowH - 62);
            PlaceRow(buttons, 4, 4, rw - 8, 52);
        } else {
            // The four buttons share 480 at the right end, and the name gets what is left of the
            // row.
            Place(&myRows[i].label->GetNode(), 8, 0, rw - 4 * 120 - 8, rowH);
            PlaceRow(buttons, rw - 4 * 120 + kGap, 2, 4 * 120 - kGap, rowH - 4);
        }
    }
    // Hidden paging buttons are left out, so the remaining three spread over the whole bar.
    std::vector<Node*> bar;
    for (auto& b : myListButtons)
        if (b->ActiveSelf()) bar.push_back(b.Get());
    PlaceRow(bar, kMargin, kMargin, w - 2 * kMargin, barH);
    // The page size follows the screen: a room past the rows shown is reached by paging.
    if (fit != myRowsFitted) {
        // Noted before the refresh, so the rows are not filled again on each layout of the same
        // size.
        myRowsFitted = fit;
        RefreshList();
    }
}

// Returns true for each of the list's own actions, even one that was refused or failed; false
// leaves the action to others. The row actions share the lookup after the switch.
bool RoomScreen::DoOnList(const RoomAction& aAction) {
    using V = RoomAction::Verb;
    EditorSession& s = EditorSession::Of(GetWorld());
    World& world = GetWorld();
    switch (aAction.verb) {
        case V::Menu:
            Say("");
            world.LoadSceneAsync(progress_keys::kMainMenuScene);
            return true;
        case V::NewRoom:
            s.edit = RoomEdit(BlankRoom(5, 5));
            // No stored id: the first Save treats the room as a new one.
            s.storedId = 0;
            myProof.reset();
            Say("Tap a tool, then the board.");
            ShowPage(true);
            return true;
        case V::Paste: {
            std::string error;
            std::string text = PasteText(error);
            // An empty text without an error still goes to OpenRoomCode, which then gives the
            // answer.
            if (text.empty() && !error.empty())
                Say(error);
            else if (!OpenRoomCode(world, text, error))
                Say(error);
            return true;
        }
        case V::Page:
            s.listPage += aAction.value;
            RefreshList();
            return true;
        case V::RowPlay:
        case V::RowEdit:
        case V::RowShare:
        case V::RowRemove:
            break;
        default:
            return false;
    }
    // A negative value turns into a huge index here, which the size check below catches.
    size_t i = static_cast<size_t>(aAction.value);
    if (i >= myRows.size() || myRows[i].id == 0) return true;
    int id = myRows[i].id;
    std::string error;
    Room room;
    // Read from the store again by id, so the action works on the room as kept and not on the
    // list's copy.
    if (!Store().Load(id, room, error)) {
        Say("That room cannot be read: " + error);
        return true;
    }
    if (aAction.verb == V::RowPlay) {
        // The same scene name RefreshList uses to look up the best result.
        if (!PlayRoom(world, room, RoomStore::SceneName(id), error)) Say(error);
    } else if (aAction.verb == V::RowEdit) {
        s.edit = RoomEdit(room);
        s.storedId = id;
        myProof.reset();
        Say("");
        ShowPage(true);
    } else if (aAction.verb == V::RowShare) {
        if (room.par == 0)
            Say("Prove it in the editor first: only a proven room is shared.");
        else
            ShareRoom(room);
    } else if (myRemoveAsked != id) {
        // A first press asks; a second on the same row removes it.
        myRemoveAsked = id;
        Say("Press Sure? to remove \"" + (room.name.empty() ? std::string("A room") : room.name) + "\".");
        RefreshList();
    } else {
        // Forgotten before the removal, so the question is gone whether or not it succeeds.
        myRemoveAsked = 0;
        if (!RemoveRoom(world, id, error)) Say(error);
        else Say("Removed.");
        ShowPage(false);
    }
    return true;
}

}  // namespace ember
