// A tile that knows whether something stands on it, sampled every 0.1 s of real time.
#pragma once

#include "board/tile.h"
#include "platform/routine.h"

namespace ember {

class PressurePlate : public Behaviour {
public:
    bool myLastFramePressed = false;
    bool myIsPressed = false;
    Ref<Tile> myTile;

    bool GetIsDown() const { return myIsPressed; }
    bool GetPressed() const { return myIsPressed && !myLastFramePressed; }
    bool GetReleased() const { return !myIsPressed && myLastFramePressed; }
    void SetIsPressed();

    void FirstFrame() override;
    static void Describe(Kind<PressurePlate>& k);

private:
    Routine SetIsPressedTimer();
};

}  // namespace ember
