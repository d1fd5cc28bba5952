/*
 * Finds the live scene's record and reads the room's code, or the name decoded from it, out of it.
 */
#include "rooms/room_record.h"

#include "platform/world.h"
#include "rooms/room_code.h"

namespace ember {

std::string RoomRecord::CodeOf(World& aWorld) {
    RoomRecord* r = aWorld.FindBehaviour<RoomRecord>();
    return r ? r->myCode : std::string();
}

std::string RoomRecord::NameOf(World& aWorld) {
    rooms::Room room;
    std::string error;
    std::string code = CodeOf(aWorld);
    // A code that does not decode gives the same "" as having no record.
    if (code.empty() || !rooms::DecodeRoom(code, room, error)) return "";
    return room.name.empty() ? "A room" : room.name;
}

void RoomRecord::Describe(Kind<RoomRecord>& k) { k.Field("myCode", &RoomRecord::myCode); }

EMBER_REGISTER_KIND(RoomRecord);

}  // namespace ember
