// The four board directions, shared by the board, the fire and the runner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ember {

// East +x, South -z, West -x, North +z. The values index a tile's neighbour array.
enum class NeighborDirection : int32_t { East = 0, South = 1, West = 2, North = 3, Invalid = 4 };

inline const std::vector<std::string>& NeighborDirectionNames() {
    static const std::vector<std::string> names{"East", "South", "West", "North", "Invalid"};
    return names;
}

inline const char* NeighborDirectionName(NeighborDirection aDirection) {
    switch (aDirection) {
        case NeighborDirection::East:
            return "East";
        case NeighborDirection::South:
            return "South";
        case NeighborDirection::West:
            return "West";
        case NeighborDirection::North:
            return "North";
        default:
            return "Invalid";
    }
}

}  // namespace ember
