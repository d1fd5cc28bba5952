// The four board directions: the one direction type of the board, the fire, the runner, the
// solver's model and the player's rooms (which keep them as the index below).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ember {

// East +x, South -z, West -x, North +z. The values index a tile's neighbour array.
enum class NeighborDirection : int32_t { East = 0, South = 1, West = 2, North = 3, Invalid = 4 };

inline constexpr int kNeighborDirectionCount = 4;
// The index of a direction in a tile's neighbour array (and in the solver's and rooms' arrays).
inline constexpr int DirectionIndex(NeighborDirection aDirection) { return static_cast<int>(aDirection); }
inline constexpr NeighborDirection DirectionAt(int aIndex) {
    return aIndex >= 0 && aIndex < kNeighborDirectionCount ? static_cast<NeighborDirection>(aIndex)
                                                           : NeighborDirection::Invalid;
}
// East and West, South and North.
inline constexpr NeighborDirection OppositeDirection(NeighborDirection aDirection) {
    int i = DirectionIndex(aDirection);  // anything but the four reads as Invalid
    return i < 0 || i >= kNeighborDirectionCount ? NeighborDirection::Invalid
                                                 : DirectionAt((i + 2) % kNeighborDirectionCount);
}

// The turn about +y, in degrees, that takes North (+z) to the direction (+z towards +x): how an
// arrow or badge drawn pointing North is turned to point that way.
inline constexpr float DirectionYawDegrees(NeighborDirection aDirection) {
    switch (aDirection) {
        case NeighborDirection::East: return 90;
        case NeighborDirection::South: return 180;
        case NeighborDirection::West: return 270;
        default: return 0;
    }
}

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
