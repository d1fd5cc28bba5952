// The editor: edits undo and redo exactly; a small room made by touch in the real screen is
// proven, kept and shared, and its code, opened by another player, plays to a win.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/editor_session.h"
#include "editor/room_edit.h"
#include "platform/clipboard.h"
#include "platform/node.h"
#include "progress/progress_keys.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "room_replay.h"
#include "rooms/room_code.h"
#include "rooms/room_opening.h"
#include "rooms/room_play.h"
#include "rooms/room_store.h"

using namespace ember;
using namespace ember::rooms;
using namespace ember::rooms::test;

TEST(RoomEdit, EveryToolUndoesAndRedoesExactly) {
    RoomEdit edit(BlankRoom(6, 6));
    struct Step {
        EditTool tool;
        Cell cell;
        const char* says;  // part of what the editor answers, "" for nothing
    } steps[] = {
        {EditTool::Plate, {5, 0}, ""},   {EditTool::Piece, {1, 1}, ""},   {EditTool::Turn, {1, 1}, ""},
        {EditTool::Sides, {1, 1}, ""},   {EditTool::Slides, {1, 1}, ""},  {EditTool::Gate, {1, 1}, ""},
        {EditTool::Gate, {1, 1}, ""},    {EditTool::Raised, {3, 3}, ""},  {EditTool::Flask, {2, 4}, ""},
        {EditTool::Hole, {4, 4}, ""},    {EditTool::Start, {0, 5}, ""},   {EditTool::Goal, {5, 3}, ""},
        {EditTool::Erase, {1, 1}, ""},   {EditTool::Hole, {0, 5}, "Move the start"},
        {EditTool::Turn, {2, 2}, "Tap a piece"}, {EditTool::Start, {4, 4}, "no free tile"},
    };
    std::vector<std::string> codes;  // scene text of every state, unvalidated rooms included
    auto text = [](const Room& r) {
        std::string s = std::to_string(r.width) + "x" + std::to_string(r.depth) + " ";
        for (TileKind t : r.tiles) s += char('0' + static_cast<int>(t));
        s += " " + std::to_string(r.start.x) + std::to_string(r.start.z) + std::to_string(r.goal.x) + std::to_string(r.goal.z);
        for (const auto& p : r.pieces)
            s += " " + std::to_string(static_cast<int>(p.kind)) + "@" + std::to_string(p.at.x) + std::to_string(p.at.z) +
                 std::to_string(p.dir) + (p.movable ? "m" : "f") + (p.gate ? "g" + std::to_string(p.gateDir) : "") +
                 std::to_string(p.parts[0].sides) + (p.parts[0].dry ? "d" : "");
        return s;
    };
    edit.pieceKind = PieceKind::Bench;
    codes.push_back(text(edit.Room()));
    int changes = 0;
    for (const auto& st : steps) {
        std::string said = edit.Apply(st.tool, st.cell);
        EXPECT_NE(said.find(st.says), std::string::npos) << EditToolLabel(st.tool) << ": " << said;
        if (said.empty()) {
            codes.push_back(text(edit.Room()));
            ++changes;
        }
    }
    EXPECT_EQ(changes, 13);
    EXPECT_EQ(edit.Room().pieces.size(), 0u);
    for (int i = changes; i > 0; --i) {
        ASSERT_TRUE(edit.Undo());
        EXPECT_EQ(text(edit.Room()), codes[i - 1]);
    }
    EXPECT_FALSE(edit.Undo());
    for (int i = 1; i <= changes; ++i) {
        ASSERT_TRUE(edit.Redo());
        EXPECT_EQ(text(edit.Room()), codes[i]);
    }
    // Any edit forgets the proof; a resize keeps what still fits.
    edit.SetPar(5);
    edit.Apply(EditTool::Piece, {2, 2});
    EXPECT_EQ(edit.Room().par, 0);
    edit.Resize(3, 3);
    EXPECT_EQ(edit.Room().width, 3);
    EXPECT_EQ(ValidateRoom(edit.Room()), "") << "start and goal stay on the board";
}

// With two plates, a gate answers to the nearer one.
// A name is no change to the board: a proven room stays proven (and so can be shared).
TEST(RoomEdit, ANewNameKeepsTheProofAnyOtherEditForgetsIt) {
    RoomEdit edit(BlankRoom(5, 5));
    edit.SetPar(3);
    edit.Rename("The Smoky Library");
    EXPECT_EQ(edit.Room().par, 3);
    edit.Apply(EditTool::Piece, {1, 2});
    EXPECT_EQ(edit.Room().par, 0);
}

// A room's results belong to that room, not to its number in the folder.
TEST(RoomResults, GoWithTheRoomAndStartFreshForAChangedBoard) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "room-results";
    std::filesystem::remove_all(dir);
    World world(kContent);
    world.Prefs().Open((dir / "prefs.json").string(), world.Log());
    PreferenceStore& prefs = world.Prefs();
    auto win = [&](const std::string& scene) {
        prefs.SetInt(progress_keys::CompletionMark(scene), 1);
        prefs.SetInt(progress_keys::BestSlides(scene), 3);
    };
    auto hasResults = [&](const std::string& scene) {
        return prefs.HasKey(progress_keys::CompletionMark(scene)) || prefs.HasKey(progress_keys::BestSlides(scene));
    };
    Room a = BlankRoom(5, 5), b = BlankRoom(4, 3), c = BlankRoom(6, 4);
    std::string error;
    int ia = KeepRoom(world, 0, a, error), ib = KeepRoom(world, 0, b, error);
    ASSERT_GT(ia, 0) << error;
    ASSERT_GT(ib, ia) << error;
    win(RoomStore::SceneName(ia));
    win(RoomStore::SceneName(ib));
    // Removing the room with the highest number forgets its results; the next room kept takes
    // that number without them.
    ASSERT_TRUE(RemoveRoom(world, ib, error)) << error;
    EXPECT_FALSE(hasResults(RoomStore::SceneName(ib)));
    win(RoomStore::SceneName(ib));  // left by an older game
    EXPECT_EQ(KeepRoom(world, 0, c, error), ib);
    EXPECT_FALSE(hasResults(RoomStore::SceneName(ib)));
    // A new name keeps the room's results; a changed board starts fresh.
    a.name = "The Quiet Hall";
    EXPECT_EQ(KeepRoom(world, ia, a, error), ia);
    EXPECT_TRUE(hasResults(RoomStore::SceneName(ia)));
    a.pieces.push_back(MakePiece(PieceKind::Bench, {1, 2}));
    EXPECT_EQ(KeepRoom(world, ia, a, error), ia);
    EXPECT_FALSE(hasResults(RoomStore::SceneName(ia)));
    // Each trial from the editor starts without results.
    win(kTrialRoomScene);
    ASSERT_TRUE(TryRoom(world, c, error)) << error;
    EXPECT_FALSE(hasResults(kTrialRoomScene));
    // The key that tells the page to save counts on, also from the largest integer.
    prefs.SetInt(kRoomsChangedKey, INT32_MAX);
    EXPECT_EQ(KeepRoom(world, 0, b, error), ib + 1);
    EXPECT_EQ(prefs.GetInt(kRoomsChangedKey), 1);
    std::filesystem::remove_all(dir);
}

TEST(RoomEdit, AGateTakesTheNearestPlate) {
    RoomEdit edit(BlankRoom(6, 6));
    edit.pieceKind = PieceKind::HeavyTable;
    for (auto [tool, cell] : {std::pair{EditTool::Plate, Cell{0, 3}}, {EditTool::Plate, Cell{5, 3}},
                              {EditTool::Piece, Cell{3, 4}}, {EditTool::Gate, Cell{3, 4}}})
        EXPECT_EQ(edit.Apply(tool, cell), "");
    ASSERT_EQ(edit.Room().pieces.size(), 1u);
    EXPECT_TRUE(edit.Room().pieces[0].gate);
    EXPECT_EQ(edit.Room().pieces[0].plate, (Cell{5, 3}));
}

// A stool in the gap of a row makes the chain; the room is made from the main menu, proven,
// kept and shared by touch, and the code plays to a win on a fresh profile.
TEST(RoomEditor, MakeProveShareAndWinByTouch) {
    namespace fs = std::filesystem;
    const std::string maker = ::testing::TempDir() + "/maker", player = ::testing::TempDir() + "/player";
    fs::remove_all(maker);
    fs::remove_all(player);
    std::string make =
        "wait 0.3\n"
        "touch-tap-node \"Rooms\"\n"
        "wait 1.5\n"
        "touch-tap-node \"New Room\"\n"
        "touch-tap-node \"Narrower\"\n"
        "touch-tap-node \"Shallower\"\n"
        "touch-tap-node \"Shallower\"\n"
        "touch-tap-node \"Shallower\"\n"
        "touch-tap-node \"Tool Piece\"\n"
        "touch-tap-node \"Cell 1 0\"\n"
        "touch-tap-node \"Cell 2 1\"\n"
        "touch-tap-node \"Cell 3 0\"\n"
        "touch-tap-node \"Prove\"\n"
        "frames 10\n"
        "touch-tap-node \"Save\"\n"
        "touch-tap-node \"Share\"\n"
        "frames 2\n";
    CopyText("");
    Value made = ReplayOn(
        [&](World& w, std::string& e) {
            w.Prefs().Open(maker + "/prefs.json", w.Log());
            return w.LoadScene("MainMenu", e);
        },
        make);
    std::string why;
    std::string code = PasteText(why);
    Room room;
    std::string error;
    const Value* madeRooms = made.Find("rooms");
    const Value* status = madeRooms ? madeRooms->Find("status") : nullptr;
    ASSERT_TRUE(DecodeRoom(code, room, error))
        << error << " in \"" << code << "\": " << (status && status->IsString() ? status->AsString() : "");
    EXPECT_EQ(room.par, 1);
    EXPECT_EQ(room.width, 4);
    EXPECT_EQ(room.depth, 2);
    ASSERT_EQ(RoomStore(maker + "/rooms").List().size(), 1u) << "kept in My rooms";

    // Another player opens the link and wins with one slide.
    std::string win =
        "wait-input-ready\n"
        "touch-swipe \"Furniture/Stool 2\" South\n"
        "wait 0.5\n"
        "touch-tap-node \"Start Object\"\n"
        "wait 6\n";
    Value played = ReplayOn(
        [&](World& w, std::string& e) {
            w.Prefs().Open(player + "/prefs.json", w.Log());
            return w.LoadScene("MainMenu", e) && OpenRoomCode(w, "https://play.invalid/#room=" + code, e);
        },
        win);
    EXPECT_TRUE(Won(played));
    const Value* scene = played.Find("scene");
    ASSERT_TRUE(scene && scene->IsString());
    EXPECT_EQ(scene->AsString(), "Room_1");
    const Value* prefs = played.Find("prefs");
    const Value* best = prefs ? prefs->Find("Room_1bestslides") : nullptr;
    ASSERT_TRUE(best && best->IsNumber());
    EXPECT_EQ(best->AsNumber(), 1);
    fs::remove_all(maker);
    fs::remove_all(player);
}

// Trying the room out plays it as a level; the menu's way back leads to the editor with the
// same room and its undo history.
TEST(RoomEditor, TryItPlaysTheRoomAndComesBackToTheEditor) {
    const std::string folder = ::testing::TempDir() + "/trier";
    std::filesystem::remove_all(folder);
    std::string script =
        "wait 0.3\n"
        "touch-tap-node \"New Room\"\n"
        "touch-tap-node \"Tool Piece\"\n"
        "touch-tap-node \"Cell 2 2\"\n"
        "touch-tap-node \"Try It\"\n"
        "wait-input-ready\n"
        "touch-swipe \"Furniture/Stool 1\" West\n"
        "wait 0.5\n"
        "touch-tap-node \"Menu Button\"\n"  // the question pauses the game: frames, not seconds
        "frames 20\n"
        "touch-tap-node \"Main Menu Button\"\n"
        "frames 90\n";
    std::vector<std::string> scenes;
    Value dump = ReplayOn(
        [&](World& w, std::string& e) {
            w.Prefs().Open(folder + "/prefs.json", w.Log());
            w.SubscribeSceneLoaded([&scenes](const std::string& name) { scenes.push_back(name); });
            return w.LoadScene(progress_keys::kRoomsScene, e);
        },
        script);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Rooms", "Room_Trial", "Rooms"}));
    const Value* rooms = dump.Find("rooms");
    ASSERT_TRUE(rooms && rooms->IsRecord());
    EXPECT_EQ(rooms->Find("page")->AsString(), "editor");
    const Value* pieces = rooms->Find("pieces");
    ASSERT_TRUE(pieces && pieces->IsList());
    ASSERT_EQ(pieces->AsList().size(), 1u);
    EXPECT_EQ(pieces->AsList()[0].AsString(), "2 2") << "the slide in the try is not an edit";
    EXPECT_TRUE(rooms->Find("canUndo")->AsBool());
    std::filesystem::remove_all(folder);
}

// A code's par is only the maker's word: an opened room plays with the par proven on opening,
// and a room that cannot be won is refused however its code reads.
TEST(RoomOpen, ARoomFromACodeIsProvenAgain) {
    namespace fs = std::filesystem;
    const std::string folder = ::testing::TempDir() + "/opener";
    Room gap = BlankRoom(4, 2);
    gap.goal = {3, 1};
    for (Cell c : {Cell{1, 0}, Cell{2, 1}, Cell{3, 0}}) gap.pieces.push_back(MakePiece(PieceKind::Stool, c));
    Room walled = BlankRoom(4, 1);
    walled.pieces.push_back(MakePiece(PieceKind::HeavyTable, {1, 0}));
    walled.pieces[0].parts = {PartFire{kAllSides, true}, PartFire{kAllSides, true}};
    Room lit = BlankRoom(3, 1);
    lit.pieces.push_back(MakePiece(PieceKind::Stool, {1, 0}));
    struct Case {
        Room room;
        int claimedPar;
        const char* refusal;  // "" when the room opens
    } cases[] = {{gap, 1, ""}, {gap, 9, ""}, {gap, 0, ""},
                 {walled, 3, "no way to win"}, {lit, 1, "won before any slide"}};
    // At once (the command line), or proven in slices while the screen draws on (a link).
    for (bool inSlices : {false, true})
    for (Case& c : cases) {
        fs::remove_all(folder);
        c.room.par = c.claimedPar;
        World world(kContent);
        world.Prefs().Open(folder + "/prefs.json", world.Log());
        std::string error;
        bool opened = false;
        if (inSlices) {
            std::string refusal;
            opened = RoomCodeOpening::Start(world, EncodeRoom(c.room), [&](const std::string& why) { refusal = why; },
                                            error);
            for (int frame = 0; frame < 600 && world.FindBehaviour<RoomCodeOpening>(); ++frame) world.Step(1 / 60.f);
            EXPECT_EQ(world.FindBehaviour<RoomCodeOpening>(), nullptr);
            if (!refusal.empty()) opened = false, error = refusal;
        } else {
            opened = OpenRoomCode(world, EncodeRoom(c.room), error);
        }
        SCOPED_TRACE(std::to_string(inSlices) + " " + std::to_string(c.claimedPar) + ": " + error);
        EXPECT_EQ(opened, std::string(c.refusal).empty());
        if (!opened) {
            EXPECT_NE(error.find(c.refusal), std::string::npos);
            EXPECT_TRUE(RoomStore(folder + "/rooms").List().empty()) << "a refused room is not kept";
            continue;
        }
        auto kept = RoomStore(folder + "/rooms").List();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].room.par, 1);
    }
    fs::remove_all(folder);
}

// A link to a room as large as the largest level is proven a few milliseconds a frame: the page
// never stands still for the whole proof, and the room plays once it is proven.
TEST(RoomOpen, ALargeRoomFromALinkIsProvenInSlices) {
    const std::string folder = ::testing::TempDir() + "/large-opener";
    std::filesystem::remove_all(folder);
    World world(kContent);
    world.Prefs().Open(folder + "/prefs.json", world.Log());
    std::string error;
    ASSERT_TRUE(world.LoadScene("MainMenu", error)) << error;
    const std::string code = "R1._JJJLAIBAJJJJIAABJJJJABAIJJJJJJJJAHGiABAgYBEAQwJQIsJSlKHZB-IACUL";
    ASSERT_TRUE(RoomCodeOpening::Start(world, code, [](const std::string& why) { ADD_FAILURE() << why; }, error))
        << error;
    world.Step(1 / 60.f);
    EXPECT_NE(world.FindBehaviour<RoomCodeOpening>(), nullptr) << "proven in one frame";
    int frames = 1;
    for (; frames < 6000 && world.ActiveSceneName() == "MainMenu"; ++frames) world.Step(1 / 60.f);
    EXPECT_GT(frames, 2);
    EXPECT_EQ(world.ActiveSceneName(), "Room_1");
    std::filesystem::remove_all(folder);
}

// My rooms pages by the rows the screen has room for: on a phone on its side (three rows) the
// fourth room is one page on, and a long name keeps to its own row.
TEST(RoomList, EveryRoomIsReachedByPagingOnAShortScreen) {
    const std::string folder = ::testing::TempDir() + "/lister";
    std::filesystem::remove_all(folder);
    RoomStore store(folder + "/rooms");
    std::string error;
    for (const char* name : {"One", "Two", "Three", "WWWWWW MMMMMMMM WWWWWWWW"}) {
        Room room = BlankRoom(3, 3);
        room.name = name;
        ASSERT_GT(store.Save(0, room, error), 0) << error;
    }
    World w(kContent);
    w.SetScreenSize({844, 390});
    w.Prefs().Open(folder + "/prefs.json", w.Log());
    ASSERT_TRUE(w.LoadScene(progress_keys::kRoomsScene, error)) << error;
    for (int i = 0; i < 5; ++i) w.Step(1 / 60.f);
    auto shownNames = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < 8; ++i)
            if (Node* row = w.FindNode("Row " + std::to_string(i)); row && row->ActiveInHierarchy())
                if (Node* title = row->FindChild("Title"); title && !title->GetBehaviour<UIText>()->text.empty())
                    out.push_back(title->GetBehaviour<UIText>()->text);
        return out;
    };
    EXPECT_EQ(shownNames().size(), 3u);
    Node* next = w.FindNode("Next");
    ASSERT_TRUE(next && next->ActiveInHierarchy()) << "no way to the fourth room";
    next->GetBehaviour<UIButton>()->Click();
    for (int i = 0; i < 2; ++i) w.Step(1 / 60.f);
    ASSERT_EQ(shownNames().size(), 1u);
    EXPECT_EQ(shownNames()[0].rfind("WWWWWW MMMMMMMM WWWWWWWW", 0), 0u);
    std::filesystem::remove_all(folder);
}
