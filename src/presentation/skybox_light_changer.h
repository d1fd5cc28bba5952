// Ties the level's main light to the background: the level's own colour until the first run
// starts, then a one-second fade to the background's colour, then the background's colour in
// every frame for as long as the scene lives.
#pragma once

#include "fire/run_light.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class Light;
class BackgroundColorScript;

class SkyboxLightChanger : public RunLight {
public:
    bool myIsGameStarted = false;  // the fade is over
    Ref<Light> myDirectionalLight;
    Ref<BackgroundColorScript> myColorScript;
    float myLerp = 0;  // seconds since the fade began
    bool myInternalStarted = false;
    Rgba myStartColor;

    void SetGameStarted(bool aIsStarted) override;

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<SkyboxLightChanger>& k);
};

}  // namespace ember
