// Keyboard play on a desktop. While the board takes input, the arrow keys move a selection over
// the pieces that can slide (their tiles light up), Shift or Enter held with an arrow slides the
// selected piece that way (refused slides bump, as with a swipe), Space lights the fire, and so
// does Enter pressed and let go on its own. R resets a run, and on the lose screen tries again.
// The arrows follow the view: Up is the board direction that points most into the screen.
// It sits on the game manager, so every scene has it; a scene without a touch control ignores it.
#pragma once

#include <vector>

#include "board/neighbor_direction.h"
#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class ObjectOnGrid;
class Tile;
class TouchInputHandler;

class KeyboardControl : public Behaviour {
public:
    Ref<ObjectOnGrid> mySelected;

    void Frame() override;
    static void Describe(Kind<KeyboardControl>& k);

private:
    NeighborDirection ArrowDirection() const;
    void MoveSelection(NeighborDirection aDirection);
    void Light();
    void Reset();
    void ShowSelection(bool aShow);

    std::vector<Ref<Tile>> myLitTiles;
    bool myEnterSlid = false;
    bool myEnterDown = false;  // seen going down while the board took input  // an arrow slid while Enter was held: its release lights nothing
};

}  // namespace ember
