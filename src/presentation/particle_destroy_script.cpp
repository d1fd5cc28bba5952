/*
 * Schedules the node's removal once, in the first frame; a node without an emitter is left alone.
 */
#include "presentation/particle_destroy_script.h"

#include "platform/node.h"
#include "platform/particles.h"
#include "platform/world.h"

namespace ember {

void ParticleDestroyScript::FirstFrame() {
    particles = GetNode().GetBehaviour<ParticleEmitter>();
    if (!particles) return;
    // A particle emitted at the very end still lives its full time: 2 + 1.5 gives 3.5 seconds.
    totalDuration = particles->duration + particles->startLifetime;
    GetWorld().Destroy(&particles->GetNode(), totalDuration);
}

void ParticleDestroyScript::Describe(Kind<ParticleDestroyScript>&) {}
EMBER_REGISTER_KIND(ParticleDestroyScript);

}  // namespace ember
