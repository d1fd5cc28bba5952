#include "rooms/room_play.h"

#include <cstdint>

#include "progress/progress_keys.h"
#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/world.h"
#include "rooms/room_code.h"
#include "rooms/room_proof.h"
#include "rooms/room_record.h"
#include "rooms/room_scene.h"
#include "rooms/room_store.h"

namespace ember::rooms {

bool PlayRoom(World& world, const Room& room, const std::string& sceneName, std::string& error) {
    SceneDesc desc;
    if (!BuildRoomScene(room, "room \"" + room.name + "\"", desc, error)) return false;
    world.LoadBuiltSceneAsync(sceneName, std::move(desc));
    return true;
}

namespace {
RoomStore StoreOf(World& world) { return RoomStore(RoomStore::FolderBeside(world.Prefs())); }

// The web page syncs its storage when the preferences change: every change to the folder
// touches a key. It counts on from 1 again past the largest integer (a file edited by hand).
void NoteRoomsChanged(PreferenceStore& prefs) {
    int32_t n = prefs.GetInt(kRoomsChangedKey);
    prefs.SetInt(kRoomsChangedKey, n >= 1 && n < INT32_MAX ? n + 1 : 1);
}

// The same board: everything but the name and the proof's par.
bool SameBoard(Room a, Room b) {
    a.name.clear();
    b.name.clear();
    a.par = b.par = 0;
    return EncodeRoom(a) == EncodeRoom(b);
}
}  // namespace

bool TryRoom(World& world, const Room& room, std::string& error) {
    progress_keys::ForgetResults(world.Prefs(), kTrialRoomScene);
    return PlayRoom(world, room, kTrialRoomScene, error);
}

int KeepRoom(World& world, int id, const Room& room, std::string& error) {
    RoomStore store = StoreOf(world);
    Room before;
    std::string unread;
    bool sameBoard = id > 0 && store.Load(id, before, unread) && SameBoard(before, room);
    int kept = store.Save(id, room, error);
    if (kept == 0) return 0;
    if (!sameBoard) progress_keys::ForgetResults(world.Prefs(), RoomStore::SceneName(kept));
    NoteRoomsChanged(world.Prefs());
    return kept;
}

bool RemoveRoom(World& world, int id, std::string& error) {
    if (!StoreOf(world).Remove(id, error)) return false;
    progress_keys::ForgetResults(world.Prefs(), RoomStore::SceneName(id));
    NoteRoomsChanged(world.Prefs());
    return true;
}

bool OpenRoomCode(World& world, const std::string& code, std::string& error) {
    Room room;
    if (!DecodeRoom(code, room, error)) return false;
    // The par in a code is only a claim: the room is proven here before it is kept or played,
    // and plays with the par this proof finds.
    RoomProof proof(room);
    proof.RunToEnd();
    return PlayProvenCode(world, room, proof, error);
}

bool PlayProvenCode(World& world, Room room, const RoomProof& proof, std::string& error) {
    if (!proof.Proven()) {
        error = proof.State() == ProofState::NoWin        ? "This room has no way to win."
                : proof.State() == ProofState::AlreadyWon ? "This room is won before any slide."
                                                          : "This room is too large to prove.";
        return false;
    }
    room.par = proof.Par();
    int id = StoreOf(world).Find(room);
    if (id == 0) {
        std::string why;
        id = KeepRoom(world, 0, room, why);
        if (id == 0) world.Log().Error("Room: not kept in My rooms: " + why);
    }
    return PlayRoom(world, room, id > 0 ? RoomStore::SceneName(id) : kTrialRoomScene, error);
}

bool IsRoomLive(World& world) { return !RoomRecord::CodeOf(world).empty(); }

bool ReplayLiveRoom(World& world) {
    Room room;
    std::string error;
    if (!DecodeRoom(RoomRecord::CodeOf(world), room, error) ||
        !PlayRoom(world, room, world.ActiveSceneName(), error)) {
        world.Log().Error("Room: cannot play it again: " + error);
        return false;
    }
    return true;
}

}  // namespace ember::rooms
