// A glowing mark on the board (the goal's ring, the broken chain's ring): it breathes, growing
// and brightening a little and back, so that the eye finds it. The goal's ring shows only while
// the player arranges: during a run the fire itself shows the way.
#pragma once

#include "fire/flare_mark.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class MeshRenderer;

class MarkPulse : public FlareMark {
public:
    float myPulsesPerSecond = 0.8f;
    float myScaleSwing = 0.08f;  // fraction of the node's scale
    bool myHideDuringRun = false;
    bool myOnlyWhenFlaring = false;  // hidden until the game sets it flaring (the start's ring)
    bool myFlaring = false;  // set by the game: brighter and quicker (the goal: the chain is complete)
    Ref<MeshRenderer> myRenderer;

    void SetFlaring(bool aFlaring) override { myFlaring = aFlaring; }

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<MarkPulse>& k);

private:
    Vec3 myBaseScale{1, 1, 1};
    Rgba myBaseColor{1, 1, 1, 1};
};

}  // namespace ember
