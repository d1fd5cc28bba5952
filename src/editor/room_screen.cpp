/*
 * Puts up the Rooms screen with its two pages, the list of kept rooms and the editor, and shows
 * one at a time. Waking builds both pages before it picks one; after that each frame lays out the
 * page in view and moves the proof on. The page choice, the room in work and the status line live
 * in the world's EditorSession, so they outlast this screen. Presses on the buttons made here go
 * through one function, which offers them to the list before the editor.
 */
#include "editor/room_screen.h"

#include <algorithm>
#include <cmath>

#include "editor/editor_session.h"
#include "platform/clipboard.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "editor/room_widgets.h"
#include "rooms/room_code.h"


namespace ember {

using namespace rooms;
using namespace room_widgets;

RoomStore RoomScreen::Store() const { return RoomStore(RoomStore::FolderBeside(GetWorld().Prefs())); }

Node* RoomScreen::Button(Node* parent, const std::string& name, const std::string& label, RoomAction action) {
    Node* n = parent->AddChild(name);
    n->AddBehaviour<UIRect>();
    auto* img = n->AddBehaviour<UIImage>();
    img->sprite.name = "button";
    img->color = kButton;
    // Its buttons are children of its node: the screen is there whenever one is pressed.
    n->AddBehaviour<UIButton>()->onClickAction = [this, action] { Do(action); };
    Node* l = n->AddChild("Label");
    auto* r = l->AddBehaviour<UIRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    auto* t = l->AddBehaviour<UIText>();
    t->text = label;
    t->fontSize = 20;
    t->color = kTextColor;
    return n;
}

Node* RoomScreen::Label(Node* parent, const std::string& name, float fontSize) {
    Node* n = parent->AddChild(name);
    n->AddBehaviour<UIRect>();
    auto* t = n->AddBehaviour<UIText>();
    t->fontSize = fontSize;
    t->color = kTextColor;
    return n;
}

void RoomScreen::Wake() {
    Node* screen = GetNode().AddChild("Rooms Screen");
    auto* r = screen->AddBehaviour<UIRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    myScreen = screen;
    Node* list = screen->AddChild("My Rooms");
    Node* edit = screen->AddChild("Editor");
    for (Node* page : {list, edit}) {
        auto* pr = page->AddBehaviour<UIRect>();
        pr->anchorMin = {0, 0};
        pr->anchorMax = {1, 1};
        pr->sizeDelta = {0, 0};
    }
    myListPage = list;
    myEditPage = edit;
    BuildList(list);
    BuildEditor(edit);
    ShowPage(EditorSession::Of(GetWorld()).editing);
}

// Needs both pages built. Turning to the list reads the kept rooms from the store again, so
// changes made since it was last shown appear; problems met while reading go to the log.
void RoomScreen::ShowPage(bool editing) {
    EditorSession::Of(GetWorld()).editing = editing;
    myListPage->SetActive(!editing);
    myEditPage->SetActive(editing);
    if (editing) {
        RefreshEditor();
    } else {
        std::vector<std::string> problems;
        myRooms = Store().List(&problems);
        for (const auto& p : problems) GetWorld().Log().Error("My rooms: " + p);
        RefreshList();
    }
}

bool RoomScreen::Editing() const { return EditorSession::Of(GetWorld()).editing; }
const std::string& RoomScreen::Status() const { return EditorSession::Of(GetWorld()).status; }

// With no proof at hand the room's own par decides: above 0 counts as proven.
std::string RoomScreen::ProofState() const {
    if (!myProof) return EditorSession::Of(GetWorld()).edit.Room().par > 0 ? "proven" : "none";
    switch (myProof->State()) {
        case ProofState::Running: return "running";
        case ProofState::Proven: return "proven";
        case ProofState::TooLarge: return "tooLarge";
        default: return "refused";
    }
}

// Writes to both pages' labels, so the text is the same whichever page is shown next.
void RoomScreen::Say(const std::string& text) {
    EditorSession::Of(GetWorld()).status = text;
    SetText(myStatus.Get(), text);
    SetText(myListNote.Get(), text);
}

void RoomScreen::Frame() {
    auto* rect = myScreen ? myScreen->GetBehaviour<UIRect>() : nullptr;
    if (!rect) return;
    ScreenRect sr = rect->ScreenRectangle();
    // The lower limit keeps a zero scale from dividing by zero. A width of 1200 at scale 2 is laid
    // out as 600.
    float scale = std::max(rect->EffectiveScale(), 1e-3f);
    float w = sr.w / scale, h = sr.h / scale;
    if (EditorSession::Of(GetWorld()).editing)
        LayOutEditor(w, h);
    else
        LayOutList(w, h);
    StepProof();
}

void RoomScreen::ShareRoom(const Room& room) {
    std::string code = EncodeRoom(room);
    CopyText(code, "room=" + code);
    Say("Copied: " + code);
}

// Any action but a row's removal clears myRemoveAsked, so a removal asked for earlier does not
// carry over past another press.
void RoomScreen::Do(const RoomAction& aAction) {
    if (aAction.verb != RoomAction::Verb::RowRemove) myRemoveAsked = 0;
    if (!DoOnList(aAction)) DoOnEditor(aAction);
}

void RoomScreen::Describe(Kind<RoomScreen>& k) {
    k.Field("mySliceMilliseconds", &RoomScreen::mySliceMilliseconds);
    k.Field("mySliceArrangements", &RoomScreen::mySliceArrangements);
}

EMBER_REGISTER_KIND(RoomScreen);

}  // namespace ember
