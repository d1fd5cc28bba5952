// A room code opened while the page or a screen must keep drawing (a link): the proof runs a few
// milliseconds a frame, as the editor's does, and the room is kept and played once proven. The
// behaviour sits on a node of its own that outlives scene loads and goes when it is done.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/registry.h"
#include "rooms/room.h"
#include "rooms/room_proof.h"

namespace ember::rooms {

class RoomCodeOpening : public Behaviour {
public:
    float mySliceMilliseconds = 4;   // proof time a frame may spend
    int mySliceArrangements = 2000;  // where the world slices by amount

    // Reads the code at once (false with the reason when it is refused); `refused` hears later
    // why a room that reads well cannot be played (no win, too large to prove).
    static bool Start(World& world, const std::string& code, std::function<void(const std::string&)> refused,
                      std::string& error);
    void Frame() override;
    static void Describe(Kind<RoomCodeOpening>& k);

private:
    Room myRoom;
    std::unique_ptr<RoomProof> myProof;
    std::function<void(const std::string&)> myRefused;
};

}  // namespace ember::rooms
