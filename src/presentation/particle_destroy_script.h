// Removes a one-off particle effect's node once it has played out, so spawned effects do not
// pile up in the scene.
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class ParticleEmitter;

class ParticleDestroyScript : public Behaviour {
public:
    Ref<ParticleEmitter> particles;
    float totalDuration = 0;  // seconds: one emission cycle plus a particle's lifetime

    void FirstFrame() override;
    static void Describe(Kind<ParticleDestroyScript>& k);
};

}  // namespace ember
