// What the editor keeps while the player tries the room out and comes back: the room and its
// undo history, which kept room it is (0: not kept yet), and the last word shown. The world
// keeps one (World::Service), so it lasts across scene loads and a fresh world starts afresh.
#pragma once

#include <string>

#include "editor/room_edit.h"

namespace ember {

class World;

struct EditorSession {
    bool editing = false;  // the Rooms scene opens on the editor rather than on My rooms
    int storedId = 0;
    RoomEdit edit;
    std::string status;
    int listPage = 0;

    static EditorSession& Of(World& aWorld);
};

}  // namespace ember
