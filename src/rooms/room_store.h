// The player's rooms: one scene file a room, "<folder>/room-<id>.scene", beside the preference
// file (in the browser that folder is in the page's storage, which is synced when the
// preferences are). The id is a number the store hands out; nothing a player or a code says
// ever becomes a path. A file is read back only through the room code its RoomRecord holds, so
// a file edited by hand is either a valid room or refused.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "rooms/room.h"

namespace ember {
class PreferenceStore;
}

namespace ember::rooms {

constexpr int kMaxStoredRooms = 200;

struct StoredRoom {
    int id = 0;
    Room room;
};

class RoomStore {
public:
    // The rooms folder beside the preference file; "" when the store has no file (the rooms then
    // live in memory until the game closes).
    static std::string FolderBeside(const PreferenceStore& prefs);
    explicit RoomStore(std::string folder);

    // Every readable room by id; files that cannot be read are left alone and said in `problems`.
    std::vector<StoredRoom> List(std::vector<std::string>* problems = nullptr) const;
    bool Load(int id, Room& out, std::string& error) const;
    // Writes a valid room under `id`, or under a new id when `id` is 0; the id, or 0 with `error`.
    int Save(int id, const Room& room, std::string& error);
    bool Remove(int id, std::string& error);
    // The id of a stored room with the same code, 0 for none.
    int Find(const Room& room) const;

    // The scene name a stored room plays under ("Room_<id>"), and the id back from it (0 when
    // the name is not a room's).
    static std::string SceneName(int id);
    static int IdOfScene(const std::string& sceneName);

private:
    std::string PathOf(int id) const;
    bool ReadText(int id, std::string& text, std::string& error) const;

    std::string folder_;
};

}  // namespace ember::rooms
