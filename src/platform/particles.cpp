/*
 * Runs particle emission and motion on the CPU, in world space. Play opens a cycle; each Frame
 * first ages, moves and culls the living particles, then turns the elapsed time into new ones
 * through Emit, so newborns are not advanced twice. Stop leaves the living particles to run out in
 * later frames, while OnDisable drops them. The cycle clock and the fraction of a particle still
 * owed carry over between frames.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/node.h"
#include "platform/world.h"

namespace ember {

void ParticleEmitter::Describe(Kind<ParticleEmitter>& k) {
    k.Field("playOnWake", &ParticleEmitter::playOnWake);
    k.Field("looping", &ParticleEmitter::looping);
    k.Field("duration", &ParticleEmitter::duration, FieldRange{1e-3, 3600});
    k.Field("startLifetime", &ParticleEmitter::startLifetime, FieldRange{0, 3600});
    k.Field("startSpeed", &ParticleEmitter::startSpeed);
    k.Field("startSize", &ParticleEmitter::startSize);
    k.Field("endSizeFactor", &ParticleEmitter::endSizeFactor);
    k.Field("rate", &ParticleEmitter::rate, FieldRange{0, kMaxParticlesPerEmitter * 10.0});
    k.Field("burst", &ParticleEmitter::burst, FieldRange{0, kMaxParticlesPerEmitter});
    k.Field("spread", &ParticleEmitter::spread);
    k.Field("shapeRadius", &ParticleEmitter::shapeRadius);
    k.Field("gravity", &ParticleEmitter::gravity);
    k.Field("startColor", &ParticleEmitter::startColor);
    k.Field("endColor", &ParticleEmitter::endColor);
    k.Field("texture", &ParticleEmitter::texture);
    k.Field("blend", &ParticleEmitter::blend, {"Opaque", "Alpha", "Additive"});
    k.Field("maxParticles", &ParticleEmitter::maxParticles, FieldRange{0, kMaxParticlesPerEmitter});
    k.Field("hasTrail", &ParticleEmitter::hasTrail);
    k.Field("trailTexture", &ParticleEmitter::trailTexture);
    k.Operation("Play", &ParticleEmitter::Play);
}
EMBER_REGISTER_KIND(ParticleEmitter);

Material& ParticleEmitter::GetMaterial() {
    // The fields are copied on the first call only; a texture, blend or startColor changed after
    // that does not reach the material from here.
    if (!material_) {
        material_ = std::make_unique<Material>();
        material_->name = "particles Instance";
        material_->texture = texture;
        material_->blend = blend;
        material_->color = startColor;
    }
    return *material_;
}

Material& ParticleEmitter::TrailMaterial() {
    if (!trailMaterial_) {
        trailMaterial_ = std::make_unique<Material>();
        trailMaterial_->name = "trail Instance";
        trailMaterial_->texture = trailTexture;
        trailMaterial_->blend = blend;
    }
    return *trailMaterial_;
}

void ParticleEmitter::Wake() { GetMaterial(); }

void ParticleEmitter::OnEnable() {
    if (playOnWake) Play();
}

void ParticleEmitter::OnDisable() {
    // Lowered so that the next Play begins a fresh cycle with its burst instead of taking the old
    // one as still running.
    emitting_ = false;
    particles_.clear();
}

void ParticleEmitter::Play() {
    if (!emitting_) {
        cycleTime_ = 0;
        emitCarry_ = 0;
        if (burst > 0) Emit(burst);
    }
    emitting_ = true;
}

void ParticleEmitter::Stop(bool withChildren) {
    emitting_ = false;
    if (!withChildren) return;
    // True takes in inactive children too.
    for (auto* e : GetNode().GetBehavioursInChildren<ParticleEmitter>(true))
        if (e != this) e->emitting_ = false;
}

void ParticleEmitter::Emit(int count, float preAge) {
    // Most frames emit nothing: skip the world placement the particles would start from.
    if (count <= 0 || static_cast<int>(particles_.size()) >= maxParticles) return;
    World& w = GetWorld();
    const Node& n = GetNode();
    Vec3 origin = n.Position();
    Quat rot = n.Rotation();
    // Capped at 89 degrees because the tangent grows without bound towards 90. At spread 25 it is
    // about 0.47: up to 0.47 sideways for each unit along the node's up axis.
    float tanSpread = std::tan(std::min(spread, 89.0f) * 3.14159265f / 180.0f);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        float a = w.Rng().Range(0.0f, 6.2831853f);
        float r = w.Rng().Range(0.0f, 1.0f);
        Vec3 offset{std::cos(a) * r * shapeRadius, 0, std::sin(a) * r * shapeRadius};
        float b = w.Rng().Range(0.0f, 6.2831853f);
        float s = w.Rng().Range(0.0f, tanSpread);
        Vec3 dir = Vec3{std::cos(b) * s, 1, std::sin(b) * s}.Normalized();
        p.position = origin + rot * offset;
        p.velocity = rot * dir * startSpeed;
        p.lifetime = startLifetime;
        p.size = startSize;
        p.rotation = w.Rng().Range(0.0f, 360.0f);
        // Born before the frame's end: aged by the rest of the frame.
        p.age = preAge;
        p.position += p.velocity * preAge;
        particles_.push_back(p);
    }
}

void ParticleEmitter::Frame() {
    if (!emitting_ && particles_.empty()) return;  // idle: most emitters most of the time
    float dt = GetTime().deltaTime;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    float cycle = std::max(duration, 1e-3f);
    float left = dt;  // split at cycle ends, so a long frame ends a one-shot cycle on time
    // The limit of 64 bounds the work for tiny durations: at 0.001 s, a 0.1 s frame spans 100
    // cycles and the time past the 64th is dropped.
    for (int cycles = 0; emitting_ && left > 0 && cycles < 64; ++cycles) {
        // With duration 1, cycleTime_ 0.9 and dt 0.25, the first pass takes step 0.1 and leaves
        // 0.15, the age its particles start with; a looping emitter then spends that 0.15 in the
        // new cycle.
        bool ends = left >= cycle - cycleTime_;
        float step = ends ? cycle - cycleTime_ : left;
        cycleTime_ = ends ? cycle : cycleTime_ + step;
        left = ends ? left - step : 0;
        // Whole particles are emitted and the fraction kept: rate 10 at 0.016 s adds 0.16 a frame,
        // so from zero the seventh frame reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += rate * step;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n, left);
        if (!ends) break;
        // The looping flag is read at each cycle's end: switched off, the emitter falls silent.
        if (!looping) {
            emitting_ = false;
            break;
        }
        cycleTime_ = 0;
        if (burst > 0) Emit(burst, left);
    }
    // Newborns start with the age left over in the frame, so a frame this long can hold some
    // already past their lifetime.
    if (dt >= startLifetime) std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace ember
