/*
 * Runs two independent cycles from the frame step: a size drift, and a colour pulse that PulseStep
 * advances by one step per routine. Progress lives in the fields rather than in the routine, so
 * standing still freezes both cycles and they resume from the same point.
 */
#include "presentation/background_color_script.h"

#include "platform/node.h"
#include "platform/render.h"
#include "platform/world.h"

namespace ember {

void BackgroundColorScript::SetStatic(bool value) {
    myStatic = value;
    // One step at once repaints the surface from the pulse colours; otherwise cameraColor would
    // stay until the next pulse was due.
    if (!value) StartRoutine(WaitAndPulseColor());
}

Rgba BackgroundColorScript::GetColor() const {
    return myMaterial ? myMaterial->GetColor("_Color") : Rgba{};
}

void BackgroundColorScript::FirstFrame() {
    if (auto* renderer = GetNode().GetBehaviour<MeshRenderer>()) myMaterial = &renderer->GetMaterial();
    mySize = GetNode().LocalScale();
    myColor = GetColor();
}

void BackgroundColorScript::Frame() {
    if (myStatic) {
        if (myMaterial) myMaterial->SetColor("_Color", cameraColor);
        return;
    }
    float dt = GetTime().deltaTime;
    myCurrentTimeBetweenPulses += dt;

    if (mySizeLerp < 1) {
        GetNode().SetLocalScale(Lerp(mySize, myTargetSize, mySizeLerp));
        mySizeLerp += dt * myLerpMultiplier;
    } else {
        // The reached scale becomes the new start, so the drift has no jump. mySizeLerp begins at
        // 1, so the first moving frame comes here to draw a target. At 0.5 units per second a
        // drift takes about 2 seconds.
        mySize = GetNode().LocalScale();
        float r = GetWorld().Rng().Range(minSize, maxSize);
        myTargetSize.z = r;
        myTargetSize.x = r;
        mySizeLerp = 0;
    }

    // Stays true for the whole pulse, giving one step per frame, until the last branch of
    // PulseStep resets the timer.
    if (myCurrentTimeBetweenPulses >= myTimeBetweenPulses) StartRoutine(WaitAndPulseColor());
}

Routine BackgroundColorScript::WaitAndPulseColor() {
    PulseStep();
    co_await NextFrame();
}

void BackgroundColorScript::PulseStep() {
    if (!myMaterial) return;
    float dt = GetTime().deltaTime;
    Random& rng = GetWorld().Rng();
    if (myColorLerp < 1) {
        myMaterial->SetColor("_Color", Lerp(myColor, color2, myColorLerp));
        myColorLerp += dt * myRandomLerp;
        // Read back at each step so that the second phase starts from the colour really reached.
        myPreviousColor = myMaterial->GetColor("_Color");
        myRandomLerp = rng.Range(0.1f, 2.0f);  // drawn anew at every step of the first phase
    } else if (myColorLerp < 2) {
        myMaterial->SetColor("_Color", Lerp(myPreviousColor, color1, myColorLerp - 1));
        // Keeps the last rate drawn in the first phase: at 0.5 this phase takes about 2 seconds.
        myColorLerp += myRandomLerp * dt;
    } else {
        // The end colour is where the next pulse starts, after a wait of 3 to 8 seconds.
        myColor = myMaterial->GetColor("_Color");
        myColorLerp = 0;
        myCurrentTimeBetweenPulses = 0;
        myTimeBetweenPulses = rng.Range(3.0f, 8.0f);
        myRandomLerp = rng.Range(0.1f, 2.0f);
    }
}

void BackgroundColorScript::Describe(Kind<BackgroundColorScript>& k) {
    k.Field("color1", &BackgroundColorScript::color1);
    k.Field("color2", &BackgroundColorScript::color2);
    k.Field("cameraColor", &BackgroundColorScript::cameraColor);
    k.Field("minSize", &BackgroundColorScript::minSize);
    k.Field("maxSize", &BackgroundColorScript::maxSize);
    k.Operation("SetStatic", &BackgroundColorScript::SetStatic);
}
EMBER_REGISTER_KIND(BackgroundColorScript);

}  // namespace ember
