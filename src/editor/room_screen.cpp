#include "editor/room_screen.h"

#include <algorithm>
#include <cmath>

#include "editor/editor_session.h"
#include "flow/level_result.h"
#include "flow/progress_keys.h"
#include "platform/clipboard.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "rooms/room_code.h"
#include "rooms/room_play.h"

namespace ember {

using namespace rooms;

namespace {

using Clock = std::chrono::steady_clock;

const Rgba kTextColor{1, 0.93f, 0.8f, 1};
const Rgba kButton{0.78f, 0.4f, 0.16f, 1};
const Rgba kButtonMain{0.9f, 0.46f, 0.14f, 1};
const Rgba kButtonDark{0.45f, 0.24f, 0.13f, 1};
const Rgba kButtonChosen{1, 0.74f, 0.32f, 1};
constexpr float kGap = 6;
constexpr float kMargin = 8;
constexpr float kStatusHeight = 40;

// One word a piece, short enough for a cell of the largest board on a phone.
const char* kShort[kPieceKindCount] = {"Stool", "Basket", "Chair", "Side", "Small", "Bench", "Long", "Barrel", "Heavy", "Water"};
const char* kAdjectives[] = {"Quiet", "Long", "Crooked", "Warm", "Narrow", "Hidden", "Old", "Little", "Smoky", "Golden"};
const char* kNouns[] = {"Hearth", "Hall", "Parlour", "Attic", "Study", "Gallery", "Pantry", "Cellar", "Library", "Kitchen"};

// Laid out in the container's units from its bottom left corner.
void Place(Node* n, float x, float y, float w, float h) {
    if (!n) return;
    auto* r = n->GetBehaviour<UIRect>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = {x, y};
    r->sizeDelta = {w, h};
}

UIText* TextOf(Node* n) {
    if (!n) return nullptr;
    if (auto* t = n->GetBehaviour<UIText>()) return t;
    Node* label = n->FindChild("Label");
    return label ? label->GetBehaviour<UIText>() : nullptr;
}

void SetText(Node* n, const std::string& text) {
    if (UIText* t = TextOf(n)) t->text = text;
}

void SetColor(Node* n, Rgba c) {
    if (auto* img = n ? n->GetBehaviour<UIImage>() : nullptr) img->color = c;
}

// Lays a row of nodes side by side across [x, x + w).
void PlaceRow(const std::vector<Node*>& nodes, float x, float y, float w, float h) {
    if (nodes.empty()) return;
    float each = (w - kGap * static_cast<float>(nodes.size() - 1)) / static_cast<float>(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) Place(nodes[i], x + static_cast<float>(i) * (each + kGap), y, each, h);
}

Rgba TileColor(TileKind t) {
    switch (t) {
        case TileKind::None: return {0.06f, 0.05f, 0.05f, 0.5f};
        case TileKind::Bonus: return {0.3f, 0.52f, 0.72f, 1};
        case TileKind::Raised: return {0.74f, 0.58f, 0.38f, 1};
        case TileKind::Plate: return {0.48f, 0.48f, 0.56f, 1};
        default: return {0.5f, 0.34f, 0.2f, 1};
    }
}

std::string SidesText(const PartFire& f) {
    if (f.dry) return "dry";
    std::string s;
    if (f.sides & (1u << kRoomNorth)) s += "N";
    if (f.sides & (1u << kRoomSouth)) s += "S";
    if (f.sides & (1u << kRoomEast)) s += "E";
    if (f.sides & (1u << kRoomWest)) s += "W";
    return s.empty() ? "-" : s;
}

const char* kDirLetters = "ESWN";

}  // namespace

RoomStore RoomScreen::Store() const { return RoomStore(RoomStore::FolderBeside(GetWorld().Prefs())); }

Binding RoomScreen::PressBinding(const std::string& action) {
    Binding bind;
    bind.targetPath = GetNode().PathName();
    bind.target = &GetNode();
    bind.kind = "RoomScreen";
    bind.operation = "Press";
    bind.argument = action;
    return bind;
}

Node* RoomScreen::Button(Node* parent, const std::string& name, const std::string& label, const std::string& action) {
    Node* n = parent->AddChild(name);
    n->AddBehaviour<UIRect>();
    auto* img = n->AddBehaviour<UIImage>();
    img->sprite.name = "button";
    img->color = kButton;
    n->AddBehaviour<UIButton>()->onClick.push_back(PressBinding(action));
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
    ShowPage(EditorSession::Get().editing);
}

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
    for (int i = 0; i < 8; ++i) {
        Row row;
        Node* n = page->AddChild("Row " + std::to_string(i));
        n->AddBehaviour<UIRect>();
        row.node = n;
        row.label = Label(n, "Title", 18)->GetBehaviour<UIText>();
        row.label->alignment = 0;
        for (const char* what : {"Play", "Edit", "Share", "Remove"}) {
            std::string action = std::string("row ") + what + " " + std::to_string(i);
            row.buttons.emplace_back(Button(n, what, what, action));
        }
        SetColor(row.buttons[0].Get(), kButtonMain);
        SetColor(row.buttons[3].Get(), kButtonDark);
        myRows.push_back(row);
    }
    myListButtons = {Button(page, "Back", "Back", "menu"), Button(page, "New Room", "New room", "new"),
                     Button(page, "Paste Code", "Paste code", "paste"), Button(page, "Previous", "<", "page -1"),
                     Button(page, "Next", ">", "page 1")};
    SetColor(myListButtons[0].Get(), kButtonDark);
    SetColor(myListButtons[1].Get(), kButtonMain);
}

void RoomScreen::BuildEditor(Node* page) {
    myTitle = Label(page, "Title", 22);
    myStatus = Label(page, "Status", 16);
    mySizeLabel = Label(page, "Size", 18);
    Node* board = page->AddChild("Board");
    board->AddBehaviour<UIRect>();
    auto* frame = board->AddBehaviour<UIImage>();
    frame->color = {0.12f, 0.08f, 0.06f, 0.9f};
    board->AddBehaviour<UIButton>()->onClick.push_back(PressBinding("board"));
    myBoard = board;
    for (int z = 0; z < kMaxRoomSide; ++z)
        for (int x = 0; x < kMaxRoomSide; ++x) {
            Node* cell = board->AddChild("Cell " + std::to_string(x) + " " + std::to_string(z));
            cell->AddBehaviour<UIRect>();
            auto* img = cell->AddBehaviour<UIImage>();
            img->sprite.name = "button";
            img->raycastTarget = false;
            Node* l = Label(cell, "Label", 16);
            auto* lr = l->GetBehaviour<UIRect>();
            lr->anchorMin = {0, 0};
            lr->anchorMax = {1, 1};
            lr->sizeDelta = {0, 0};
            myCells.emplace_back(cell);
        }
    for (int i = 0; i < kEditToolCount; ++i)
        myTools.emplace_back(Button(page, std::string("Tool ") + EditToolLabel(static_cast<EditTool>(i)),
                                    EditToolLabel(static_cast<EditTool>(i)), "tool " + std::to_string(i)));
    const std::pair<const char*, const char*> buttons[] = {
        {"Back", "back"},       {"Name", "name"},     {"Narrower", "size w-1"}, {"Wider", "size w+1"},
        {"Shallower", "size d-1"}, {"Deeper", "size d+1"}, {"Previous Kind", "kind -1"}, {"Next Kind", "kind 1"},
        {"Undo", "undo"},       {"Redo", "redo"},     {"Prove", "prove"},       {"Try It", "try"},
        {"Save", "save"},       {"Share", "share"}};
    const char* labels[] = {"Back", "Name", "W -", "W +", "D -", "D +", "<", ">", "Undo", "Redo", "Prove", "Try it", "Save", "Share"};
    for (size_t i = 0; i < std::size(buttons); ++i) myEditButtons.emplace_back(Button(page, buttons[i].first, labels[i], buttons[i].second));
    SetColor(myEditButtons[0].Get(), kButtonDark);
    SetColor(myEditButtons[10].Get(), kButtonMain);
}

void RoomScreen::ShowPage(bool editing) {
    EditorSession::Get().editing = editing;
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

bool RoomScreen::Editing() const { return EditorSession::Get().editing; }
const std::string& RoomScreen::Status() const { return EditorSession::Get().status; }

std::string RoomScreen::ProofState() const {
    if (!myProof) return EditorSession::Get().edit.Room().par > 0 ? "proven" : "none";
    switch (myProof->State()) {
        case ProofState::Running: return "running";
        case ProofState::Proven: return "proven";
        case ProofState::TooLarge: return "tooLarge";
        default: return "refused";
    }
}

void RoomScreen::Say(const std::string& text) {
    EditorSession::Get().status = text;
    SetText(myStatus.Get(), text);
    SetText(myListNote.Get(), text);
}

void RoomScreen::RefreshList() {
    EditorSession& s = EditorSession::Get();
    int perPage = 0;
    for (const Row& r : myRows)
        if (r.node && r.node->ActiveSelf()) ++perPage;
    perPage = std::max(perPage, 1);
    int pages = std::max(1, (static_cast<int>(myRooms.size()) + perPage - 1) / perPage);
    s.listPage = std::clamp(s.listPage, 0, pages - 1);
    for (size_t i = 0; i < myRows.size(); ++i) {
        Row& row = myRows[i];
        size_t at = static_cast<size_t>(s.listPage * perPage) + i;
        bool shown = at < myRooms.size();
        for (auto& b : row.buttons) b->SetActive(shown);
        row.label->text = "";
        row.id = shown ? myRooms[at].id : 0;
        if (!shown) continue;
        const Room& room = myRooms[at].room;
        std::string text = room.name.empty() ? "A room" : room.name;
        if (room.par > 0) {
            text += "  -  par " + std::to_string(room.par);
            LevelResult best;
            if (ReadBestResult(GetWorld().Prefs(), RoomStore::SceneName(row.id), best) && best.par == room.par)
                text += ", best " + std::to_string(best.slides);
        } else {
            text += "  -  draft";
        }
        row.label->text = text;
        // A draft's Share answers why it cannot be shared yet; its look says so beforehand.
        SetColor(row.buttons[2].Get(), room.par > 0 ? kButton : kButtonDark);
        SetText(row.buttons[3].Get(), "Remove");
    }
    SetText(myListHeading.Get(), myRooms.empty() ? "My rooms" : "My rooms (" + std::to_string(myRooms.size()) + ")");
    if (myRooms.empty() && s.status.empty()) SetText(myListNote.Get(), "No rooms yet: make one, or paste a friend's code.");
    myListButtons[3]->SetActive(pages > 1);
    myListButtons[4]->SetActive(pages > 1);
}

void RoomScreen::RefreshEditor() {
    EditorSession& s = EditorSession::Get();
    const Room& r = s.edit.Room();
    for (int z = 0; z < kMaxRoomSide; ++z)
        for (int x = 0; x < kMaxRoomSide; ++x) {
            Node* cell = myCells[z * kMaxRoomSide + x].Get();
            bool on = r.OnBoard({x, z});
            cell->SetActive(on);
            if (!on) continue;
            Cell c{x, z};
            Rgba color = TileColor(r.TileAt(c));
            std::string text;
            if (c == r.start) {
                color = {0.86f, 0.3f, 0.12f, 1};
                text = "Start";
            } else if (c == r.goal) {
                color = {0.95f, 0.78f, 0.2f, 1};
                text = "Goal";
            } else if (int at = r.PieceAt(c); at >= 0) {
                const RoomPiece& p = r.pieces[at];
                std::vector<Cell> cells = p.Cells();
                size_t k = std::find(cells.begin(), cells.end(), c) - cells.begin();
                bool water = p.kind == PieceKind::WaterBarrel;
                color = water ? Rgba{0.2f, 0.42f, 0.8f, 1} : p.gate ? Rgba{0.5f, 0.32f, 0.62f, 1}
                               : p.movable ? Rgba{0.86f, 0.6f, 0.36f, 1} : Rgba{0.42f, 0.28f, 0.2f, 1};
                text = kShort[static_cast<int>(p.kind)];
                if (p.gate) text += std::string("\n>") + kDirLetters[p.gateDir];
                else if (!water && !(p.parts[k] == PartFire{})) text += "\n" + SidesText(p.parts[k]);
            } else if (r.TileAt(c) == TileKind::Plate) {
                text = "Plate";
            } else if (r.TileAt(c) == TileKind::Raised) {
                text = "Raised";
            } else if (r.TileAt(c) == TileKind::Bonus) {
                text = "Flask";
            }
            SetColor(cell, color);
            SetText(cell, text);
        }
    for (int i = 0; i < kEditToolCount; ++i) SetColor(myTools[i].Get(), static_cast<int>(myTool) == i ? kButtonChosen : kButton);
    SetText(myTools[static_cast<int>(EditTool::Piece)].Get(), rooms::KindInfo(s.edit.pieceKind).label);
    std::string title = r.name.empty() ? "A new room" : r.name;
    if (r.par > 0) title += "\npar " + std::to_string(r.par);
    SetText(myTitle.Get(), title);
    SetText(mySizeLabel.Get(), std::to_string(r.width) + " x " + std::to_string(r.depth));
    SetText(myStatus.Get(), s.status);
    // Buttons with nothing to do say so by their look; a press still answers.
    SetColor(myEditButtons[8].Get(), s.edit.CanUndo() ? kButton : kButtonDark);
    SetColor(myEditButtons[9].Get(), s.edit.CanRedo() ? kButton : kButtonDark);
    SetColor(myEditButtons[13].Get(), r.par > 0 ? kButtonMain : kButtonDark);
}

void RoomScreen::LayOutList(float w, float h) {
    bool upright = h > w;
    const float rowH = upright ? 108 : 60;
    const float barH = 56;
    Place(myListPage->FindChild("Panel"), 0, 0, w, h);
    Place(myListHeading.Get(), kMargin, h - 52, w - 2 * kMargin, 44);
    Place(myListNote.Get(), kMargin, barH + 2 * kMargin, w - 2 * kMargin, 28);
    float top = h - 60, bottom = barH + 2 * kMargin + 32;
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
            Place(&myRows[i].label->GetNode(), 0, rowH - 40, rw, 36);
            PlaceRow(buttons, 0, 0, rw, 56);
        } else {
            Place(&myRows[i].label->GetNode(), 0, 0, rw - 4 * 120, rowH);
            PlaceRow(buttons, rw - 4 * 120 + kGap, 2, 4 * 120 - kGap, rowH - 4);
        }
    }
    std::vector<Node*> bar;
    for (auto& b : myListButtons)
        if (b->ActiveSelf()) bar.push_back(b.Get());
    PlaceRow(bar, kMargin, kMargin, w - 2 * kMargin, barH);
}

void RoomScreen::LayOutEditor(float w, float h) {
    std::vector<Node*> b;
    for (auto& n : myEditButtons) b.push_back(n.Get());
    std::vector<Node*> tools;
    for (auto& n : myTools) tools.push_back(n.Get());
    // Rows of buttons: name, size, tools (three rows, the piece kinds last), actions.
    std::vector<std::vector<Node*>> rows = {
        {b[0], myTitle.Get(), b[1]},
        {b[2], b[3], mySizeLabel.Get(), b[4], b[5]},
        {tools[0], tools[1], tools[2], tools[3], tools[4]},
        {tools[5], tools[6], tools[8], tools[9], tools[10]},
        {tools[11], tools[12], b[6], tools[7], b[7]},  // Gate, Erase, <, the piece, >
        {b[8], b[9], b[10], b[11], b[12], b[13]}};
    // The name row: Back and Name at its ends, the title between. The kind row: the Piece tool
    // between the buttons that change its kind.
    auto layRow = [&](size_t i, float x, float y, float width, float rowH) {
        const auto& row = rows[i];
        if (i == 0) {
            Place(row[0], x, y, 96, rowH);
            Place(row[1], x + 96 + kGap, y, width - 2 * (96 + kGap), rowH);
            Place(row[2], x + width - 96, y, 96, rowH);
        } else if (i == 4) {
            float each = (width - 4 * kGap) / 5;
            Place(row[0], x, y, each, rowH);
            Place(row[1], x + each + kGap, y, each, rowH);
            Place(row[2], x + 2 * (each + kGap), y, each, rowH);
            Place(row[3], x + 3 * (each + kGap), y, each, rowH);
            Place(row[4], x + 4 * (each + kGap), y, each, rowH);
        } else {
            PlaceRow(row, x, y, width, rowH);
        }
    };
    const float rowsCount = static_cast<float>(rows.size());
    int cols = EditorSession::Get().edit.Room().width, depth = EditorSession::Get().edit.Room().depth;
    float side;
    float bx, by;
    const bool upright = h >= w * 1.15f;
    if (upright) {
        // Upright: the name row on top, the board and its status line, then the other rows.
        const float rowH = 52;
        float buttonsH = rowsCount * rowH + (rowsCount - 1) * kGap;
        // The board spans the whole width: eight cells across a phone stay a thumb wide.
        side = std::min(w, h - buttonsH - kStatusHeight - 4 * kMargin);
        float x = kMargin, width = w - 2 * kMargin, top = h - kMargin;
        layRow(0, x, top - rowH, width, rowH);
        bx = (w - side) / 2;
        by = top - rowH - kMargin - side;
        Place(myStatus.Get(), kMargin, by - kStatusHeight, w - 2 * kMargin, kStatusHeight);
        float y = by - kStatusHeight - kMargin;
        for (size_t i = 1; i < rows.size(); ++i) {
            y -= rowH;
            layRow(i, x, y, width, rowH);
            y -= kGap;
        }
    } else {
        // On its side: the board on the left with its status line, every row on the right.
        side = std::min(h - 2 * kMargin - kStatusHeight, w * 0.55f);
        bx = kMargin;
        by = h - kMargin - side;
        float x = side + 2 * kMargin, width = w - x - kMargin;
        float rowH = std::min(64.0f, (h - 2 * kMargin - (rowsCount - 1) * kGap) / rowsCount);
        float y = h - kMargin;
        for (size_t i = 0; i < rows.size(); ++i) {
            y -= rowH;
            layRow(i, x, y, width, rowH);
            y -= kGap;
        }
    }
    // The board keeps square cells inside its square.
    float cell = side / static_cast<float>(std::max(cols, depth));
    float boardW = cell * static_cast<float>(cols), boardH = cell * static_cast<float>(depth);
    Place(myBoard.Get(), bx + (side - boardW) / 2, by + (side - boardH) / 2, boardW, boardH);
    // On its side the status line sits right under the board, however shallow the room.
    if (!upright) Place(myStatus.Get(), kMargin, by + (side - boardH) / 2 - kStatusHeight, side, kStatusHeight);
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < cols; ++x)
            Place(myCells[z * kMaxRoomSide + x].Get(), static_cast<float>(x) * cell + 1, static_cast<float>(z) * cell + 1,
                  cell - 2, cell - 2);
}

void RoomScreen::Frame() {
    auto* rect = myScreen ? myScreen->GetBehaviour<UIRect>() : nullptr;
    if (!rect) return;
    ScreenRect sr = rect->ScreenRectangle();
    float scale = std::max(rect->EffectiveScale(), 1e-3f);
    float w = sr.w / scale, h = sr.h / scale;
    if (EditorSession::Get().editing)
        LayOutEditor(w, h);
    else
        LayOutList(w, h);
    StepProof();
}

void RoomScreen::PressBoard() {
    const InputState& in = GetWorld().Input();
    Vec2 p = in.touches.empty() ? in.mousePosition : in.touches[0].position;
    EditorSession& s = EditorSession::Get();
    const Room& r = s.edit.Room();
    ScreenRect br = myBoard->GetBehaviour<UIRect>()->ScreenRectangle();
    if (br.w <= 0 || br.h <= 0) return;
    int x = static_cast<int>(std::floor((p.x - br.x) / (br.w / static_cast<float>(r.width))));
    int z = static_cast<int>(std::floor((p.y - br.y) / (br.h / static_cast<float>(r.depth))));
    if (!r.OnBoard({x, z})) return;
    std::string said = s.edit.Apply(myTool, {x, z});
    myProof.reset();
    Say(said);
    RefreshEditor();
}

void RoomScreen::StartProof() {
    EditorSession& s = EditorSession::Get();
    if (std::string why = ValidateRoom(s.edit.Room()); !why.empty()) {
        Say("Not a room yet: " + why + ".");
        return;
    }
    myProof = std::make_unique<RoomProof>(s.edit.Room());
    Say("Proving...");
}

void RoomScreen::StepProof() {
    if (!myProof || myProof->State() != rooms::ProofState::Running) return;
    bool done = GetWorld().SlicesByAmount()
                    ? myProof->Run(Clock::time_point::max(), mySliceArrangements)
                    : myProof->Run(Clock::now() + std::chrono::microseconds(static_cast<int64_t>(mySliceMilliseconds * 1000)));
    if (!done) {
        Say("Proving... " + std::to_string(myProof->Explored()) + " arrangements");
        return;
    }
    EditorSession& s = EditorSession::Get();
    if (myProof->Proven()) {
        s.edit.SetPar(myProof->Par());
        Say(myProof->Message() + " Save it, then share it.");
    } else {
        Say(myProof->Message());
    }
    RefreshEditor();
}

void RoomScreen::ShareRoom(const Room& room) {
    std::string code = EncodeRoom(room);
    CopyText(code, "room=" + code);
    Say("Copied: " + code);
}

void RoomScreen::Save(bool andShare) {
    EditorSession& s = EditorSession::Get();
    const Room& room = s.edit.Room();
    if (andShare && room.par == 0) {
        Say("Prove the room first: only a proven room is shared.");
        return;
    }
    std::string error;
    int id = KeepRoom(GetWorld(), s.storedId, room, error);
    if (id == 0) {
        Say("Not kept: " + error + ".");
        return;
    }
    s.storedId = id;
    if (andShare)
        ShareRoom(room);
    else
        Say(room.par > 0 ? "Kept in My rooms, with its par." : "Kept in My rooms as a draft: prove it to share it.");
}

void RoomScreen::Press(std::string aWhat) {
    EditorSession& s = EditorSession::Get();
    World& world = GetWorld();
    auto word = [&](size_t i) {
        size_t start = 0;
        for (size_t k = 0; k < i && start != std::string::npos; ++k) {
            start = aWhat.find(' ', start);
            if (start != std::string::npos) ++start;
        }
        if (start == std::string::npos) return std::string();
        return aWhat.substr(start, aWhat.find(' ', start) - start);
    };
    const std::string verb = word(0);
    if (verb == "board") {
        PressBoard();
        return;
    }
    if (verb == "tool") {
        myTool = static_cast<EditTool>(std::clamp(std::atoi(word(1).c_str()), 0, kEditToolCount - 1));
        Say("");
    } else if (verb == "kind") {
        int k = (static_cast<int>(s.edit.pieceKind) + std::atoi(word(1).c_str()) + kPieceKindCount) % kPieceKindCount;
        s.edit.pieceKind = static_cast<PieceKind>(k);
        myTool = EditTool::Piece;
        Say("");
    } else if (verb == "size") {
        std::string a = word(1);
        const Room& r = s.edit.Room();
        int dw = a == "w+1" ? 1 : a == "w-1" ? -1 : 0, dd = a == "d+1" ? 1 : a == "d-1" ? -1 : 0;
        if ((dw && (r.width + dw < 2 || r.width + dw > kMaxRoomSide)) || (dd && (r.depth + dd < 2 || r.depth + dd > kMaxRoomSide)))
            Say("A board is 2 to " + std::to_string(kMaxRoomSide) + " tiles a side.");
        else
            Say(s.edit.Resize(r.width + dw, r.depth + dd));
        myProof.reset();
    } else if (verb == "undo" || verb == "redo") {
        bool done = verb == "undo" ? s.edit.Undo() : s.edit.Redo();
        myProof.reset();
        Say(done ? "" : verb == "undo" ? "Nothing to undo." : "Nothing to redo.");
    } else if (verb == "name") {
        int i = world.Rng().Range(0, 100);
        // A name is no change to the board: the proof, done or under way, still holds.
        s.edit.Rename(std::string("The ") + kAdjectives[i % 10] + " " + kNouns[(i / 10) % 10]);
        Say("Tap Name again for another.");
    } else if (verb == "prove") {
        StartProof();
    } else if (verb == "try") {
        std::string error;
        if (!TryRoom(world, s.edit.Room(), error)) Say("Not a room yet: " + error.substr(error.find(": ") + 2) + ".");
        return;
    } else if (verb == "save" || verb == "share") {
        Save(verb == "share");
    } else if (verb == "back") {
        Say("");
        ShowPage(false);
        return;
    } else if (verb == "menu") {
        Say("");
        world.LoadSceneAsync(progress_keys::kMainMenuScene);
        return;
    } else if (verb == "new") {
        s.edit = RoomEdit(BlankRoom(5, 5));
        s.storedId = 0;
        myProof.reset();
        Say("Tap a tool, then the board.");
        ShowPage(true);
        return;
    } else if (verb == "paste") {
        std::string error;
        std::string text = PasteText(error);
        if (text.empty() && !error.empty())
            Say(error);
        else if (!OpenRoomCode(world, text, error))
            Say(error);
        return;
    } else if (verb == "page") {
        s.listPage += std::atoi(word(1).c_str());
        RefreshList();
        return;
    } else if (verb == "row") {
        size_t i = static_cast<size_t>(std::atoi(word(2).c_str()));
        if (i >= myRows.size() || myRows[i].id == 0) return;
        int id = myRows[i].id;
        std::string what = word(1), error;
        Room room;
        if (!Store().Load(id, room, error)) {
            Say("That room cannot be read: " + error);
            return;
        }
        if (what == "Play") {
            if (!PlayRoom(world, room, RoomStore::SceneName(id), error)) Say(error);
        } else if (what == "Edit") {
            s.edit = RoomEdit(room);
            s.storedId = id;
            myProof.reset();
            Say("");
            ShowPage(true);
        } else if (what == "Share") {
            if (room.par == 0)
                Say("Prove it in the editor first: only a proven room is shared.");
            else
                ShareRoom(room);
        } else if (what == "Remove") {
            // A second press on the same row removes it.
            if (TextOf(myRows[i].buttons[3].Get())->text != "Sure?") {
                SetText(myRows[i].buttons[3].Get(), "Sure?");
                Say("Press Sure? to remove \"" + (room.name.empty() ? std::string("A room") : room.name) + "\".");
                return;
            }
            if (!RemoveRoom(world, id, error)) Say(error);
            else Say("Removed.");
            ShowPage(false);
        }
        return;
    }
    RefreshEditor();
}

void RoomScreen::Describe(Kind<RoomScreen>& k) {
    k.Field("mySliceMilliseconds", &RoomScreen::mySliceMilliseconds);
    k.Field("mySliceArrangements", &RoomScreen::mySliceArrangements);
    k.Operation("Press", &RoomScreen::Press);
}

EMBER_REGISTER_KIND(RoomScreen);

}  // namespace ember
