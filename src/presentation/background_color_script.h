// The flickering surface behind a level's board: its x and z scale drift at random between two
// sizes and every few seconds its colour pulses towards two level colours. While the player moves
// the camera it stands still in a fixed colour.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace ember {

struct Material;

class BackgroundColorScript : public Behaviour {
public:
    Rgba color1;       // where the second phase of a pulse goes
    Rgba color2;       // where the first phase of a pulse goes
    Rgba cameraColor;  // shown while standing still
    float minSize = 1;
    float maxSize = 1;

    Material* myMaterial = nullptr;
    Vec3 mySize;
    float myRandomLerp = 0;      // pulse units per second
    float mySizeLerp = 1;        // 0..1 through the current size drift
    float myColorLerp = 0;       // 0..1 first phase, 1..2 second phase
    float myLerpMultiplier = 0.5f;  // drift units per second
    Vec3 myTargetSize{0, 0, 0};
    Rgba myPreviousColor;
    Rgba myColor;
    float myTimeBetweenPulses = 3;         // seconds
    float myCurrentTimeBetweenPulses = 0;  // seconds since the last pulse ended
    bool myStatic = false;

    void SetStatic(bool value);
    Rgba GetColor() const;

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<BackgroundColorScript>& k);

private:
    Routine WaitAndPulseColor();
    void PulseStep();
};

}  // namespace ember
