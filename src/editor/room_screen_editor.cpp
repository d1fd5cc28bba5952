// The room editor: the board by touch or mouse, the tools, the size, undo and redo, the name,
// the proof in slices, trying the room out, keeping and sharing it.
#include "editor/room_screen.h"

#include <algorithm>
#include <cmath>

#include "editor/editor_session.h"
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

using Clock = std::chrono::steady_clock;


// One word a piece, short enough for a cell of the largest board on a phone.
const char* kShort[kPieceKindCount] = {"Stool", "Basket", "Chair", "Side", "Small", "Bench", "Long", "Barrel", "Heavy", "Water"};
// One roll picks both words: its last digit the adjective, its tens the noun, so 37 gives "The
// Little Attic". The Name action takes each digit modulo 10, so both tables must keep ten entries.
const char* kAdjectives[] = {"Quiet", "Long", "Crooked", "Warm", "Narrow", "Hidden", "Old", "Little", "Smoky", "Golden"};
const char* kNouns[] = {"Hearth", "Hall", "Parlour", "Attic", "Study", "Gallery", "Pantry", "Cellar", "Library", "Kitchen"};



// The look of a bare tile. RefreshEditor starts from this colour and paints over it where the
// start, the goal or a piece stands.
Rgba TileColor(TileKind t) {
    switch (t) {
        case TileKind::None: return {0.06f, 0.05f, 0.05f, 0.5f};
        case TileKind::Bonus: return {0.3f, 0.52f, 0.72f, 1};
        case TileKind::Raised: return {0.74f, 0.58f, 0.38f, 1};
        case TileKind::Plate: return {0.48f, 0.48f, 0.56f, 1};
        default: return {0.5f, 0.34f, 0.2f, 1};
    }
}

// Names the sides whose bits are set, in the fixed order N, S, E, W: north and east give "NE". A
// dry part says so whatever its bits hold, and a part with no side set gives "-", so the text is
// never empty.
std::string SidesText(const PartFire& f) {
    if (f.dry) return "dry";
    std::string s;
    if (f.sides & (1u << kRoomNorth)) s += "N";
    if (f.sides & (1u << kRoomSouth)) s += "S";
    if (f.sides & (1u << kRoomEast)) s += "E";
    if (f.sides & (1u << kRoomWest)) s += "W";
    return s.empty() ? "-" : s;
}

// Indexed by a piece's gateDir, 0 for E up to 3 for N, so the letters must stay in the order in
// which directions are numbered.
const char* kDirLetters = "ESWN";

}  // namespace

// Makes the widgets without placing or filling them: LayOutEditor gives them their places and
// RefreshEditor their text and colours. Both find cells, tools and buttons by index, so the order
// in which they are added here matters.
void RoomScreen::BuildEditor(Node* page) {
    myTitle = Label(page, "Title", 22);
    myStatus = Label(page, "Status", 16);
    mySizeLabel = Label(page, "Size", 18);
    Node* board = page->AddChild("Board");
    board->AddBehaviour<UIRect>();
    auto* frame = board->AddBehaviour<UIImage>();
    frame->color = {0.12f, 0.08f, 0.06f, 0.9f};
    // One button serves the whole board and its action names no cell; PressBoard works the cell
    // out from where the pointer is.
    board->AddBehaviour<UIButton>()->onClickAction = [this] { Do({RoomAction::Verb::Board}); };
    myBoard = board;
    // Cells for the largest board are made once, and a smaller room merely hides the rest. The
    // index is z * kMaxRoomSide + x whatever the room's own width: with eight a side, cell (3, 2)
    // is number 19.
    for (int z = 0; z < kMaxRoomSide; ++z)
        for (int x = 0; x < kMaxRoomSide; ++x) {
            Node* cell = board->AddChild("Cell " + std::to_string(x) + " " + std::to_string(z));
            cell->AddBehaviour<UIRect>();
            auto* img = cell->AddBehaviour<UIImage>();
            img->sprite.name = "button";
            // The cell's image takes no press for itself, so that the board's button gets it.
            img->raycastTarget = false;
            Node* l = Label(cell, "Label", 16);
            auto* lr = l->GetBehaviour<UIRect>();
            // Anchored to the cell's corners with no extra size, the label fills its cell and
            // follows it when the layout changes the cell's size.
            lr->anchorMin = {0, 0};
            lr->anchorMax = {1, 1};
            lr->sizeDelta = {0, 0};
            myCells.emplace_back(cell);
        }
    // Added in the order of EditTool, so a tool's value is both its index in myTools and the value
    // its action carries.
    for (int i = 0; i < kEditToolCount; ++i)
        myTools.emplace_back(Button(page, std::string("Tool ") + EditToolLabel(static_cast<EditTool>(i)),
                                    EditToolLabel(static_cast<EditTool>(i)), {RoomAction::Verb::Tool, i}));
    using V = RoomAction::Verb;
    // Other methods use positions in this table: LayOutEditor takes all fourteen by number, and
    // RefreshEditor colours 8 (Undo), 9 (Redo) and 13 (Share). A button put in the middle shifts
    // all those after it.
    const struct {
        const char* name;
        RoomAction action;
    } buttons[] = {
        {"Back", {V::Back}},           {"Name", {V::Name}},         {"Narrower", {V::Width, -1}},
        {"Wider", {V::Width, 1}},      {"Shallower", {V::Depth, -1}}, {"Deeper", {V::Depth, 1}},
        {"Previous Kind", {V::Kind, -1}}, {"Next Kind", {V::Kind, 1}}, {"Undo", {V::Undo}},
        {"Redo", {V::Redo}},           {"Prove", {V::Prove}},       {"Try It", {V::Try}},
        {"Save", {V::Save}},           {"Share", {V::Share}}};
    // Runs parallel to the table above: the same length and the same order.
    const char* labels[] = {"Back", "Name", "W -", "W +", "D -", "D +", "<", ">", "Undo", "Redo", "Prove", "Try it", "Save", "Share"};
    for (size_t i = 0; i < std::size(buttons); ++i) myEditButtons.emplace_back(Button(page, buttons[i].name, labels[i], buttons[i].action));
    SetColor(myEditButtons[0].Get(), kButtonDark);
    SetColor(myEditButtons[10].Get(), kButtonMain);
}

// Redraws the whole page from the session's room, status and chosen piece kind, plus myTool. The
// widgets hold no state of their own, so a change to the room shows once this has run.
void RoomScreen::RefreshEditor() {
    EditorSession& s = EditorSession::Of(GetWorld());
    const Room& r = s.edit.Room();
    for (int z = 0; z < kMaxRoomSide; ++z)
        for (int x = 0; x < kMaxRoomSide; ++x) {
            Node* cell = myCells[z * kMaxRoomSide + x].Get();
            // The loop goes over the largest board and not just the room, so that cells left over
            // after the room shrinks are switched off.
            bool on = r.OnBoard({x, z});
            cell->SetActive(on);
            if (!on) continue;
            Cell c{x, z};
            Rgba color = TileColor(r.TileAt(c));
            std::string text;
            // The first match wins: start, goal, piece, then the tile's own word. A piece on a
            // raised tile is therefore drawn as the piece.
            if (c == r.start) {
                color = {0.86f, 0.3f, 0.12f, 1};
                text = "Start";
            } else if (c == r.goal) {
                color = {0.95f, 0.78f, 0.2f, 1};
                text = "Goal";
            } else if (int at = r.PieceAt(c); at >= 0) {
                const RoomPiece& p = r.pieces[at];
                std::vector<Cell> cells = p.Cells();
                // Which of the piece's cells this is. The parts are read with the same index, so
                // each cell shows the fire of its own part.
                size_t k = std::find(cells.begin(), cells.end(), c) - cells.begin();
                bool water = p.kind == PieceKind::WaterBarrel;
                // Water comes before gate, and gate before movable; what is left is a piece that
                // stays put.
                color = water ? Rgba{0.2f, 0.42f, 0.8f, 1} : p.gate ? Rgba{0.5f, 0.32f, 0.62f, 1}
                               : p.movable ? Rgba{0.86f, 0.6f, 0.36f, 1} : Rgba{0.42f, 0.28f, 0.2f, 1};
                text = kShort[static_cast<int>(p.kind)];
                // A gate shows its direction in place of its sides. Other pieces get a second line
                // just where a part differs from a default PartFire, which keeps plain pieces to
                // one word.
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
    // The Piece tool's button shows the kind it would put down, in place of the tool's own label.
    SetText(myTools[static_cast<int>(EditTool::Piece)].Get(), rooms::KindInfo(s.edit.pieceKind).label);
    std::string title = r.name.empty() ? "A new room" : r.name;
    // A par of 0 means the room is not proven, and the title then has no second line.
    if (r.par > 0) title += "\npar " + std::to_string(r.par);
    SetText(myTitle.Get(), title);
    SetText(mySizeLabel.Get(), std::to_string(r.width) + " x " + std::to_string(r.depth));
    SetText(myStatus.Get(), s.status);
    // Buttons with nothing to do say so by their look; a press still answers.
    SetColor(myEditButtons[8].Get(), s.edit.CanUndo() ? kButton : kButtonDark);
    SetColor(myEditButtons[9].Get(), s.edit.CanRedo() ? kButton : kButtonDark);
    // Dark until the room has a par. A press still reaches Save, which answers that the room must
    // be proven first.
    SetColor(myEditButtons[13].Get(), r.par > 0 ? kButtonMain : kButtonDark);
}

// Places everything for a page of w by h. Positions count from the lower left corner, so rows are
// laid from the top by taking their height away from y. The cells are placed last, as their size
// depends on the board's.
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
            // Back and Name keep a fixed width of 96 and the title takes the rest, so a long name
            // gets all the room there is.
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
    int cols = EditorSession::Of(GetWorld()).edit.Room().width, depth = EditorSession::Of(GetWorld()).edit.Room().depth;
    float side;
    float bx, by;
    // A page just a little taller than wide still gets the board beside the tools: 1000 wide needs
    // a height of 1150 to count as upright. The list page turns upright as soon as it is taller
    // than wide.
    const bool upright = h >= w * 1.15f;
    if (upright) {
        // Upright: the name row on top, the board and its status line, then the other rows.
        const float rowH = 52;
        // The height of all six rows, the name row above the board included, with the five gaps
        // between them.
        float buttonsH = rowsCount * rowH + (rowsCount - 1) * kGap;
        // The board spans the whole width: eight cells across a phone stay a thumb wide.
        side = std::min(w, h - buttonsH - kStatusHeight - 4 * kMargin);
        float x = kMargin, width = w - 2 * kMargin, top = h - kMargin;
        layRow(0, x, top - rowH, width, rowH);
        // Centres the board's square when the height, and not the width, has limited its side.
        bx = (w - side) / 2;
        by = top - rowH - kMargin - side;
        Place(myStatus.Get(), kMargin, by - kStatusHeight, w - 2 * kMargin, kStatusHeight);
        // Starts under the status line. Row 0 is already above the board, so the loop begins at 1.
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
        // The right column begins past the board's square and takes the width that is left.
        float x = side + 2 * kMargin, width = w - x - kMargin;
        // Rows are at most 64 high and shrink on a low screen until six of them and their gaps fit
        // between the margins.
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
    // The longer side of the room fills the square. A 5 x 3 room in a square of 400 has cells of
    // 80 and a board of 400 x 240, leaving 80 free above and below.
    float boardW = cell * static_cast<float>(cols), boardH = cell * static_cast<float>(depth);
    Place(myBoard.Get(), bx + (side - boardW) / 2, by + (side - boardH) / 2, boardW, boardH);
    // On its side the status line sits right under the board, however shallow the room.
    if (!upright) Place(myStatus.Get(), kMargin, by + (side - boardH) / 2 - kStatusHeight, side, kStatusHeight);
    // Just the cells of the room are placed; the others are hidden by RefreshEditor. Row 0 lies at
    // the bottom, and one unit off every edge leaves a gap of two between neighbours.
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < cols; ++x)
            Place(myCells[z * kMaxRoomSide + x].Get(), static_cast<float>(x) * cell + 1, static_cast<float>(z) * cell + 1,
                  cell - 2, cell - 2);
}

// Turns the pointer's place into a cell and uses the chosen tool there. The first touch counts
// before the mouse. On a board 400 wide with five columns, a press 170 from its left edge gives
// 170 / 80 = 2.125, so column 2.
void RoomScreen::PressBoard() {
    const InputState& in = GetWorld().Input();
    Vec2 p = in.touches.empty() ? in.mousePosition : in.touches[0].position;
    EditorSession& s = EditorSession::Of(GetWorld());
    const Room& r = s.edit.Room();
    ScreenRect br = myBoard->GetBehaviour<UIRect>()->ScreenRectangle();
    // A board with no size yet would mean dividing by zero below.
    if (br.w <= 0 || br.h <= 0) return;
    // Rounded down and not towards zero: a press just left of the board gives -1, which is off the
    // board, where a plain cast would give column 0.
    int x = static_cast<int>(std::floor((p.x - br.x) / (br.w / static_cast<float>(r.width))));
    int z = static_cast<int>(std::floor((p.y - br.y) / (br.h / static_cast<float>(r.depth))));
    if (!r.OnBoard({x, z})) return;
    std::string said = s.edit.Apply(myTool, {x, z});
    // The proof was for the board as it stood before this press.
    myProof.reset();
    Say(said);
    RefreshEditor();
}

// Checks the room and sets up the proof; the search itself is done by StepProof, slice by slice.
// Pressing Prove again on a valid room starts over with a new proof.
void RoomScreen::StartProof() {
    EditorSession& s = EditorSession::Of(GetWorld());
    if (std::string why = ValidateRoom(s.edit.Room()); !why.empty()) {
        Say("Not a room yet: " + why + ".");
        return;
    }
    myProof = std::make_unique<RoomProof>(s.edit.Room());
    Say("Proving...");
}

// Does one slice of a running proof and returns, so the screen stays responsive. With no proof, or
// one that has ended, it returns at once, so the result is handled a single time.
void RoomScreen::StepProof() {
    if (!myProof || myProof->State() != rooms::ProofState::Running) return;
    // By amount, the deadline is out of reach and the count of arrangements ends the slice, so
    // progress does not depend on the machine's speed. Otherwise the clock ends it: 3 milliseconds
    // become 3000 microseconds.
    bool done = GetWorld().SlicesByAmount()
                    ? myProof->Run(Clock::time_point::max(), mySliceArrangements)
                    : myProof->Run(Clock::now() + std::chrono::microseconds(static_cast<int64_t>(mySliceMilliseconds * 1000)));
    if (!done) {
        Say("Proving... " + std::to_string(myProof->Explored()) + " arrangements");
        return;
    }
    EditorSession& s = EditorSession::Of(GetWorld());
    if (myProof->Proven()) {
        // The par goes into the room being edited and is not stored until Save. The refresh below
        // then shows it in the title and lights up Share.
        s.edit.SetPar(myProof->Par());
        Say(myProof->Message() + " Save it, then share it.");
    } else {
        Say(myProof->Message());
    }
    RefreshEditor();
}

// Keeps the room and, if asked, shares it. A room without a par is turned away from sharing before
// anything is stored.
void RoomScreen::Save(bool andShare) {
    EditorSession& s = EditorSession::Of(GetWorld());
    const Room& room = s.edit.Room();
    if (andShare && room.par == 0) {
        Say("Prove the room first: only a proven room is shared.");
        return;
    }
    std::string error;
    // A storedId of 0 stands for a room not kept before, and a returned 0 for a failure that error
    // explains.
    int id = KeepRoom(GetWorld(), s.storedId, room, error);
    if (id == 0) {
        Say("Not kept: " + error + ".");
        return;
    }
    // Remembered so that the next Save hands over the same id.
    s.storedId = id;
    if (andShare)
        ShareRoom(room);
    else
        Say(room.par > 0 ? "Kept in My rooms, with its par." : "Kept in My rooms as a draft: prove it to share it.");
}

// Cases that break end in the refresh at the bottom. Those that return have refreshed already,
// leave the page or change nothing on it.
void RoomScreen::DoOnEditor(const RoomAction& aAction) {
    using V = RoomAction::Verb;
    EditorSession& s = EditorSession::Of(GetWorld());
    World& world = GetWorld();
    switch (aAction.verb) {
        case V::Board:
            PressBoard();
            return;
        case V::Tool:
            myTool = static_cast<EditTool>(std::clamp(aAction.value, 0, kEditToolCount - 1));
            Say("");
            break;
        case V::Kind:
            // Adding the count before the remainder keeps a step back from the first kind
            // positive: with ten kinds, (0 - 1 + 10) % 10 = 9, the last one.
            s.edit.pieceKind = static_cast<PieceKind>(
                (static_cast<int>(s.edit.pieceKind) + aAction.value + kPieceKindCount) % kPieceKindCount);
            // Choosing a kind also takes up the Piece tool, so the next press on the board uses
            // it.
            myTool = EditTool::Piece;
            Say("");
            break;
        case V::Width:
        case V::Depth: {
            const Room& r = s.edit.Room();
            // One side changes by the step and the other keeps its size; both are checked before
            // the room is resized.
            int w = r.width + (aAction.verb == V::Width ? aAction.value : 0);
            int d = r.depth + (aAction.verb == V::Depth ? aAction.value : 0);
            if (w < 2 || w > kMaxRoomSide || d < 2 || d > kMaxRoomSide)
                Say("A board is 2 to " + std::to_string(kMaxRoomSide) + " tiles a side.");
            else
                Say(s.edit.Resize(w, d));
            myProof.reset();
            break;
        }
        case V::Undo:
        case V::Redo: {
            bool undo = aAction.verb == V::Undo;
            bool done = undo ? s.edit.Undo() : s.edit.Redo();
            myProof.reset();
            Say(done ? "" : undo ? "Nothing to undo." : "Nothing to redo.");
            break;
        }
        case V::Name: {
            int i = world.Rng().Range(0, 100);
            // A name is no change to the board: the proof, done or under way, still holds.
            s.edit.Rename(std::string("The ") + kAdjectives[i % 10] + " " + kNouns[(i / 10) % 10]);
            Say("Tap Name again for another.");
            break;
        }
        case V::Prove:
            StartProof();
            break;
        case V::Try: {
            std::string error;
            if (!TryRoom(world, s.edit.Room(), error)) Say("Not a room yet: " + error.substr(error.find(": ") + 2) + ".");
            return;
        }
        case V::Save:
        case V::Share:
            // Share goes through Save as well, so a room is kept before it is shared.
            Save(aAction.verb == V::Share);
            break;
        case V::Back:
            Say("");
            ShowPage(false);
            return;
        default:
            return;
    }
    RefreshEditor();
}

}  // namespace ember
