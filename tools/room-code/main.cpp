// room-code: the room code of shipped levels, or the room a code holds.
//   room-code              every level of the scene list: its code and the code's length
//   room-code LEVEL...     those levels
//   room-code --read CODE  what the code holds, or why it is refused (exit 1)
#include <cstdio>
#include <string>
#include <vector>

#include "platform/world.h"
#include "rooms/room_board.h"
#include "rooms/room_code.h"
#include "rooms/room_proof.h"
#include "solver/level_set.h"

using namespace ember;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--read") {
        rooms::Room room;
        std::string error;
        if (!rooms::DecodeRoom(args[1], room, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("\"%s\": %dx%d, %zu pieces, par %d\n", room.name.c_str(), room.width, room.depth,
                    room.pieces.size(), room.par);
        return 0;
    }
    World world(EMBERPATH_CONTENT_DIR);
    std::vector<std::string> levels = args.empty() ? solve::LevelNames(world) : args;
    size_t longest = 0;
    for (const auto& level : levels) {
        std::string error;
        rooms::Room room;
        if (!world.LoadScene(level, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        world.Step(1.0f / 60.0f);
        if (!rooms::RoomFromLiveScene(world, room, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        rooms::RoomProof proof(room);
        proof.RunToEnd();
        room.par = proof.Par();
        std::string code = rooms::EncodeRoom(room);
        longest = std::max(longest, code.size());
        std::printf("%-26s %3zu  %s\n", level.c_str(), code.size(), code.c_str());
    }
    std::printf("longest: %zu letters (at most %zu)\n", longest, rooms::kMaxRoomCodeLength);
    return 0;
}
