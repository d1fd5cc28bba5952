/*
 * Opens a room code without holding up the frame. Start decodes it and leaves room and proof on a
 * new node; Frame advances the proof slice by slice, then hands both to PlayProvenCode and
 * destroys the node.
 */
#include "rooms/room_opening.h"

#include <chrono>

#include "platform/node.h"
#include "platform/world.h"
#include "rooms/room_code.h"
#include "rooms/room_play.h"

namespace ember::rooms {

bool RoomCodeOpening::Start(World& world, const std::string& code, std::function<void(const std::string&)> refused,
                            std::string& error) {
    Room room;
    if (!DecodeRoom(code, room, error)) return false;
    Node* node = world.CreateNode("Room Code Opening");
    world.KeepAcrossLoads(node);
    auto* opening = node->AddBehaviour<RoomCodeOpening>();
    opening->myRoom = room;
    opening->myProof = std::make_unique<RoomProof>(room);
    opening->myRefused = std::move(refused);
    return true;
}

void RoomCodeOpening::Frame() {
    // The proof is dropped once used, so a later call cannot play the room twice.
    if (!myProof) return;
    using Clock = std::chrono::steady_clock;
    // Slicing by amount sets no deadline, so the work in a frame does not depend on the machine's
    // speed.
    bool done = GetWorld().SlicesByAmount()
                    ? myProof->Run(Clock::time_point::max(), mySliceArrangements)
                    : myProof->Run(Clock::now() + std::chrono::microseconds(static_cast<int64_t>(mySliceMilliseconds * 1000)));
    if (!done) return;
    std::string error;
    if (!PlayProvenCode(GetWorld(), myRoom, *myProof, error) && myRefused) myRefused(error);
    myProof.reset();
    GetWorld().Destroy(&GetNode());
}

void RoomCodeOpening::Describe(Kind<RoomCodeOpening>& k) {
    k.Field("mySliceMilliseconds", &RoomCodeOpening::mySliceMilliseconds);
    k.Field("mySliceArrangements", &RoomCodeOpening::mySliceArrangements);
}

EMBER_REGISTER_KIND(RoomCodeOpening);

}  // namespace ember::rooms
