#include "rooms/room_record.h"

#include "platform/world.h"

namespace ember {

std::string RoomRecord::CodeOf(World& aWorld) {
    RoomRecord* r = aWorld.FindBehaviour<RoomRecord>();
    return r ? r->myCode : std::string();
}

void RoomRecord::Describe(Kind<RoomRecord>& k) { k.Field("myCode", &RoomRecord::myCode); }

EMBER_REGISTER_KIND(RoomRecord);

}  // namespace ember
