/*
 * Swells and tints a mark on a sine of game time, working each frame's scale and colour out from
 * the values FirstFrame stored, so the changes never build up.
 */
#include "presentation/mark_pulse.h"

#include <cmath>

#include "board/game_run.h"
#include "platform/node.h"
#include "platform/render.h"
#include "platform/world.h"

namespace ember {

void MarkPulse::FirstFrame() {
    myRenderer = GetNode().GetBehaviour<MeshRenderer>();
    myBaseScale = GetNode().LocalScale();
    if (MeshRenderer* r = myRenderer.Get()) myBaseColor = r->GetMaterial().color;
}

void MarkPulse::Frame() {
    MeshRenderer* r = myRenderer.Get();
    if (!r) return;
    if (myHideDuringRun) {
        GameRun* gm = GameRun::Of(GetWorld());
        // Switches the renderer, not the node, so Frame keeps running and can show the mark again.
        r->SetEnabled(!(gm && gm->GetIsgameStarted()) && (myFlaring || !myOnlyWhenFlaring));
    } else if (myOnlyWhenFlaring) {
        r->SetEnabled(myFlaring);
    }
    // From the game clock: steady whatever the frame rate, still under the leave prompt.
    float rate = myFlaring ? myPulsesPerSecond * 2.5f : myPulsesPerSecond;
    // Runs from 0 to 1: a swing of 0.1 scales the mark between 1 and 1.1 times its base, up to
    // 1.25 when flaring.
    float wave = 0.5f + 0.5f * std::sin(6.2831853f * rate * static_cast<float>(GetTime().time));
    float swing = myFlaring ? myScaleSwing * 2.5f : myScaleSwing;
    GetNode().SetLocalScale(myBaseScale * (1 + swing * wave));
    Rgba c = myBaseColor;
    // At rest the colour stays within 0.7 to 1 of its base; flaring lifts it to 1.3 to 1.8.
    float glow = myFlaring ? 1.3f + 0.5f * wave : 0.7f + 0.3f * wave;
    r->GetMaterial().color = {c.r * glow, c.g * glow, c.b * glow, c.a};
}

void MarkPulse::Describe(Kind<MarkPulse>& k) {
    k.Field("myPulsesPerSecond", &MarkPulse::myPulsesPerSecond);
    k.Field("myScaleSwing", &MarkPulse::myScaleSwing);
    k.Field("myHideDuringRun", &MarkPulse::myHideDuringRun);
    k.Field("myOnlyWhenFlaring", &MarkPulse::myOnlyWhenFlaring);
}
EMBER_REGISTER_KIND(MarkPulse);

}  // namespace ember
