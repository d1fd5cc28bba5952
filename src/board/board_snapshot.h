// The board as it stands between two slides: where every grid object rests, the tile each part
// holds, the occupant of every tile, every plate's samples and every gate's home flag. Taking
// one back puts the board exactly where it was, gates beside their plates.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace ember {

class World;
class Node;
class Tile;
class ObjectOnGrid;
class ObjectOnGridChild;
class PressurePlate;
class PressurePlateGate;

struct BoardSnapshot {
    struct Object {
        Ref<ObjectOnGrid> object;
        Vec3 restPosition;  // where a glide under way ends
    };
    struct Part {
        Ref<ObjectOnGridChild> part;
        Ref<Tile> tile;
        bool slides = false;  // its grid object is one the player moves
    };
    struct Occupant {
        Ref<Tile> tile;
        Ref<Node> tileObject;
    };
    struct Plate {
        Ref<PressurePlate> plate;
        bool isPressed = false;
        bool lastFramePressed = false;
    };
    struct Gate {
        Ref<PressurePlateGate> gate;
        bool isHome = false;
    };
    std::vector<Object> objects;
    std::vector<Part> parts;
    std::vector<Occupant> tiles;
    std::vector<Plate> plates;
    std::vector<Gate> gates;

    // Whether the pieces the player slides stand as in `other` (plates and gates follow them).
    bool SameArrangement(const BoardSnapshot& other) const;
};

BoardSnapshot CaptureBoard(World& aWorld);
// Ends every glide on its spot and puts back what was captured; nodes gone since are skipped.
void RestoreBoard(const BoardSnapshot& aSnapshot);

}  // namespace ember
