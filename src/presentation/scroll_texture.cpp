/*
 * Looks up the renderer once, then sets its texture offset from the clock in each frame step.
 */
#include "presentation/scroll_texture.h"

#include "platform/node.h"
#include "platform/render.h"
#include "platform/time.h"

namespace ember {

void ScrollTexture::FirstFrame() { myRenderer = GetNode().GetBehaviour<Renderer>(); }

void ScrollTexture::Frame() {
    if (!myRenderer) return;
    float clock = static_cast<float>(GetTime().time);
    // Sets the whole offset instead of adding to it: at 0.5 per second, 3 seconds give 1.5.
    myRenderer->GetMaterial().SetTextureOffset("_MainTex", {clock * myScrollX, clock * myScrollY});
}

void ScrollTexture::Describe(Kind<ScrollTexture>& k) {
    k.Field("myScrollX", &ScrollTexture::myScrollX);
    k.Field("myScrollY", &ScrollTexture::myScrollY);
}
EMBER_REGISTER_KIND(ScrollTexture);

}  // namespace ember
