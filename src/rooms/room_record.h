// The room a scene was built from, kept in the scene as its code: a saved room is read back by
// its code alone, so nothing else in the file is trusted.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/registry.h"

namespace ember {

class World;

class RoomRecord : public Behaviour {
public:
    std::string myCode;

    // The code of the room live in the world; "" when it is not a player's room.
    static std::string CodeOf(World& aWorld);
    // Its name as the player gave it ("A room" when it has none); "" when it is not a room.
    static std::string NameOf(World& aWorld);
    static void Describe(Kind<RoomRecord>& k);
};

}  // namespace ember
