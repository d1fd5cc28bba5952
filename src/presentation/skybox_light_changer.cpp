/*
 * Finds a light and a colour source in the first frame and, once SetGameStarted has raised a flag,
 * blends the light's colour towards the source's and then follows it.
 */
#include "presentation/skybox_light_changer.h"

#include "platform/node.h"
#include "platform/render.h"
#include "platform/world.h"
#include "presentation/background_color_script.h"

namespace ember {

void SkyboxLightChanger::SetGameStarted(bool) { myInternalStarted = true; }

void SkyboxLightChanger::FirstFrame() {
    if (Node* lightNode = GetWorld().FindNode("Directional Light"))
        myDirectionalLight = lightNode->GetBehaviour<Light>();
    if (myDirectionalLight) myStartColor = myDirectionalLight->color;
    myColorScript = GetNode().GetBehaviourInChildren<BackgroundColorScript>();
}

void SkyboxLightChanger::Frame() {
    if (!myDirectionalLight || !myColorScript) return;
    if (myIsGameStarted) myDirectionalLight->color = myColorScript->GetColor();
    if (myInternalStarted && !myIsGameStarted) {
        // The colour is written before the timer moves, so the fade opens on the start colour
        // exactly. With frames of 0.25 s the weights are 0, 0.25, 0.5 and 0.75.
        myDirectionalLight->color = Lerp(myStartColor, myColorScript->GetColor(), myLerp);
        myLerp += GetTime().deltaTime;
        if (myLerp >= 1) myIsGameStarted = true;
    }
}

void SkyboxLightChanger::Describe(Kind<SkyboxLightChanger>& k) {
    k.Operation("SetGameStarted", &SkyboxLightChanger::SetGameStarted);
}
EMBER_REGISTER_KIND(SkyboxLightChanger);

}  // namespace ember
