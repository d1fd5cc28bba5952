#include "rooms/room_play.h"

#include "platform/content.h"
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

bool OpenRoomCode(World& world, const std::string& code, std::string& error) {
    Room room;
    if (!DecodeRoom(code, room, error)) return false;
    // The par in a code is only a claim: the room is proven here before it is kept or played,
    // and plays with the par this proof finds.
    RoomProof proof(room);
    proof.RunToEnd();
    if (!proof.Proven()) {
        error = proof.State() == ProofState::NoWin        ? "This room has no way to win."
                : proof.State() == ProofState::AlreadyWon ? "This room is won before any slide."
                                                          : "This room is too large to prove.";
        return false;
    }
    room.par = proof.Par();
    RoomStore store(RoomStore::FolderBeside(world.Prefs()));
    int id = store.Find(room);
    if (id == 0) {
        std::string why;
        id = store.Save(0, room, why);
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
