/*
 * Shows one cell of a sheet at a time: the first frame finds the material and scales the texture
 * to one cell, then an endless routine moves the offset. Disabling stops that routine and enabling
 * starts it again, with myIndex kept, so the flip-book goes on where it stopped.
 */
#include "presentation/animated_sprite_sheet_texture.h"

#include "platform/node.h"
#include "platform/particles.h"
#include "platform/render.h"

namespace ember {

void AnimatedSpriteSheetTexture::FirstFrame() {
    myTexture = "_MainTex";
    if (myIsTrail) {
        if (auto* particles = GetNode().GetBehaviour<ParticleEmitter>())
            myMaterial = &particles->TrailMaterial();
    } else if (auto* renderer = GetNode().GetBehaviour<Renderer>()) {
        myMaterial = &renderer->GetMaterial();
    }
    if (!myMaterial) return;
    StartRoutine(UpdateTiling());
    myMaterial->SetTextureScale(myTexture, {1.0f / static_cast<float>(myColumns),
                                            1.0f / static_cast<float>(myRows)});
}

void AnimatedSpriteSheetTexture::OnEnable() {
    // Still null when enabled before FirstFrame, which then starts the routine itself.
    if (myMaterial) StartRoutine(UpdateTiling());
}

void AnimatedSpriteSheetTexture::OnDisable() { StopAllRoutines(); }

Routine AnimatedSpriteSheetTexture::UpdateTiling() {
    for (;;) {
        ++myIndex;
        if (myIndex >= myRows * myColumns) myIndex = 0;
        int row = myIndex / myColumns;
        // Subtracting the row leaves the column's fraction: in a 2 by 2 sheet, index 3 gives row
        // 1, x = 1.5 - 1 = 0.5 and y = 0.5.
        float x = static_cast<float>(myIndex) / static_cast<float>(myColumns) - static_cast<float>(row);
        float y = static_cast<float>(row) / static_cast<float>(myRows);
        myMaterial->SetTextureOffset(myTexture, {x, y});
        co_await WaitSeconds(1.0 / myFPS);
    }
}

void AnimatedSpriteSheetTexture::Describe(Kind<AnimatedSpriteSheetTexture>& k) {
    // These ranges start above zero because all three values are used as divisors.
    k.Field("myColumns", &AnimatedSpriteSheetTexture::myColumns, FieldRange{1, kMaxSheetSide});
    k.Field("myRows", &AnimatedSpriteSheetTexture::myRows, FieldRange{1, kMaxSheetSide});
    k.Field("myFPS", &AnimatedSpriteSheetTexture::myFPS, FieldRange{0.01, 240});
    k.Field("myIsTrail", &AnimatedSpriteSheetTexture::myIsTrail);
}
EMBER_REGISTER_KIND(AnimatedSpriteSheetTexture);

}  // namespace ember
