// The bonus flask hovering over a bonus tile: sparkles and bubbles from the start, explodes when
// the fire passes.
#pragma once

#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/particles.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class BonusPrefabScript : public Behaviour {
public:
    Ref<ParticleEmitter> myExplosionParticles;
    Ref<ParticleEmitter> mySparkleParticles;
    Ref<ParticleEmitter> myBlueBubble;   // optional
    Ref<ParticleEmitter> myGreenBubble;  // optional
    Ref<ParticleEmitter> myRedBubble;    // optional
    Ref<Animator> myAnimator;

    void PlayExplosionParticles();

    void FirstFrame() override;
    static void Describe(Kind<BonusPrefabScript>& k);
};

}  // namespace ember
