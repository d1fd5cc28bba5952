/*
 * Switches an effect node on, replaying the emitters found under it, or off; a null node is
 * ignored.
 */
#include "fire/fire_effects.h"

#include "platform/node.h"
#include "platform/particles.h"

namespace ember {

void ShowEffect(Node* aEffect) {
    if (!aEffect) return;
    aEffect->SetActive(true);
    for (ParticleEmitter* e : aEffect->GetBehavioursInChildren<ParticleEmitter>()) e->Play();
}

void HideEffect(Node* aEffect) {
    if (aEffect) aEffect->SetActive(false);
}

}  // namespace ember
