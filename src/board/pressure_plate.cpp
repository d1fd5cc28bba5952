#include "board/pressure_plate.h"

#include "platform/node.h"

namespace ember {

void PressurePlate::FirstFrame() {
    myTile = GetNode().GetBehaviour<Tile>();
    myLastFramePressed = myIsPressed;
    StartRoutine(SetIsPressedTimer());
}

void PressurePlate::SetIsPressed() { myIsPressed = myTile && myTile->GetTileObject() != nullptr; }

// Real time: the plate keeps its pace whatever the game's time scale. The previous state is
// taken before each sample, so GetPressed and GetReleased hold for one sample after a change.
Routine PressurePlate::SetIsPressedTimer() {
    for (;;) {
        myLastFramePressed = myIsPressed;
        SetIsPressed();
        co_await WaitRealSeconds(0.1);
    }
}

void PressurePlate::Describe(Kind<PressurePlate>&) {}

EMBER_REGISTER_KIND(PressurePlate);

}  // namespace ember
