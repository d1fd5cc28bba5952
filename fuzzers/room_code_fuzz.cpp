// The room code reader, given either the text as it comes or (first byte 0) the bytes after it
// wrapped with their check, so that the reader is reached past the check. A code it accepts holds a valid room, encodes back to the same code, and
// builds a scene the scene reader takes.
#include <cstdio>
#include <cstdlib>

#include "fuzz_world.h"
#include "platform/content.h"
#include "rooms/room_code.h"
#include "rooms/room_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    rooms::Room room;
    std::string error;
    std::string text = size > 0 && data[0] == 0 ? rooms::RoomCodeOfBytes(std::vector<uint8_t>(data + 1, data + size))
                                                : fuzz::Text(data, size);
    if (!rooms::DecodeRoom(text, room, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!rooms::ValidateRoom(room).empty()) std::abort();
    std::string code = rooms::EncodeRoom(room);
    rooms::Room again;
    if (!rooms::DecodeRoom(code, again, error) || rooms::EncodeRoom(again) != code) {
        std::fprintf(stderr, "a room code read back differently: %s\n", error.c_str());
        std::abort();
    }
    SceneDesc desc;
    if (!rooms::BuildRoomScene(room, "fuzz", desc, error)) {
        std::fprintf(stderr, "a valid room built no scene: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
