// The player's rooms folder: rooms saved under ids the store hands out, listed and read back by
// their code alone; stray, damaged or doctored files never become rooms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/log.h"
#include "platform/prefs.h"
#include "room_replay.h"
#include "rooms/room_code.h"
#include "rooms/room_scene.h"
#include "rooms/room_store.h"

using namespace ember::rooms;
namespace fs = std::filesystem;

namespace {
fs::path FreshFolder(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("emberpath-rooms-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
}  // namespace

TEST(RoomStore, SavesListsLoadsAndRemovesByIdsItHandsOut) {
    fs::path dir = FreshFolder("store");
    RoomStore store(dir.string());
    Room a = BlankRoom(4, 3), b = BlankRoom(5, 5);
    a.name = "First";
    b.name = "Second";
    b.pieces.push_back(MakePiece(PieceKind::Bench, {1, 2}));
    b.par = 4;
    std::string error;
    int ia = store.Save(0, a, error), ib = store.Save(0, b, error);
    EXPECT_EQ(ia, 1);
    EXPECT_EQ(ib, 2);
    EXPECT_TRUE(fs::exists(dir / "room-2.scene"));
    auto all = store.List();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].room.name, "Second");
    EXPECT_EQ(all[1].room.par, 4);
    EXPECT_EQ(store.Find(b), 2);
    a.name = "First again";
    EXPECT_EQ(store.Save(ia, a, error), 1);
    Room back;
    ASSERT_TRUE(store.Load(1, back, error)) << error;
    EXPECT_EQ(back.name, "First again");
    EXPECT_TRUE(store.Remove(1, error));
    EXPECT_FALSE(store.Load(1, back, error));
    EXPECT_EQ(store.Save(0, a, error), 3) << "ids are not handed out twice while a later room stands";

    Room invalid = BlankRoom(3, 3);
    invalid.goal = invalid.start;
    EXPECT_EQ(store.Save(0, invalid, error), 0);
    EXPECT_NE(error.find("not a room yet"), std::string::npos);
    fs::remove_all(dir);
}

TEST(RoomStore, ReadsOnlyItsOwnFilesAndTrustsOnlyTheCode) {
    fs::path dir = FreshFolder("hostile");
    fs::create_directories(dir);
    Room room = BlankRoom(4, 4);
    room.name = "Real";
    std::string scene = RoomSceneText(room);
    Write(dir / "room-1.scene", scene);
    // Extra nodes in a doctored file do not come along: the room is rebuilt from its code.
    std::string doctored = scene;
    doctored.insert(doctored.find("\"nodes\": [") + 10, "{\"name\": \"Extra\", \"template\": \"furniture/bench\"},");
    Write(dir / "room-2.scene", doctored);
    Write(dir / "room-3.scene", "{\"nodes\": [");                       // damaged
    Write(dir / "room-4.scene", "{\"nodes\": []}");                     // no record
    std::string badCode = scene;
    badCode.replace(badCode.find("R1."), 5, "R1.zz");
    Write(dir / "room-5.scene", badCode);                                // a code that fails its check
    Write(dir / "room-06.scene", scene);                                 // not a name the store writes
    Write(dir / "notes.txt", "hello");
    fs::create_directories(dir / "room-7.scene");                        // a folder
    Write(dir / "room-8.scene", std::string(300 * 1024, ' '));          // far too large
    RoomStore store(dir.string());
    std::vector<std::string> problems;
    auto all = store.List(&problems);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, 1);
    EXPECT_EQ(all[1].id, 2);
    EXPECT_EQ(EncodeRoom(all[1].room), EncodeRoom(room));
    EXPECT_EQ(problems.size(), 5u);
    for (const auto& p : problems) EXPECT_NE(p.find("room-"), std::string::npos) << p;
    fs::remove_all(dir);
}

// Someone who may write the folder plants links where a save's temporary file would go: the
// files they point to stay as they were, and the saves land where they belong.
TEST(RoomStore, SavesNeverWriteThroughALinkPlantedBesideThem) {
    fs::path dir = FreshFolder("planted");
    fs::create_directories(dir / "rooms");
    const fs::path victim = dir / "victim.txt";
    Write(victim, "precious");
    for (const char* name : {"prefs.json.tmp", "rooms/room-1.scene.new", "rooms/room-1.scene.tmp"})
        fs::create_symlink(victim, dir / name);
    ember::ErrorLog log;
    log.SetQuiet(true);
    ember::PreferenceStore prefs;
    prefs.Open((dir / "prefs.json").string(), log);
    prefs.SetInt("Level01_4x4Easy", 1);
    prefs.SaveIfChanged(log);
    std::string error;
    EXPECT_EQ(RoomStore((dir / "rooms").string()).Save(0, BlankRoom(4, 3), error), 1) << error;
    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "precious");
    EXPECT_TRUE(log.Lines().empty());
    ember::PreferenceStore again;
    again.Open((dir / "prefs.json").string(), log);
    EXPECT_EQ(again.GetInt("Level01_4x4Easy"), 1);
    EXPECT_EQ(RoomStore((dir / "rooms").string()).List().size(), 1u);
    fs::remove_all(dir);
}

TEST(RoomStore, SceneNamesCarryOnlyTheId) {
    EXPECT_EQ(RoomStore::SceneName(12), "Room_12");
    EXPECT_EQ(RoomStore::IdOfScene("Room_12"), 12);
    for (const char* name : {"Room_", "Room_012", "Room_1/../x", "Room_99999999", "Level01_4x4Easy", "Room_-1"})
        EXPECT_EQ(RoomStore::IdOfScene(name), 0) << name;
}
