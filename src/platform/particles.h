// Particle emitters, simulated on the CPU (frontends draw the particles as camera-facing sprites).
#pragma once

#include <vector>

#include "platform/render.h"

namespace ember {

struct Particle {
    Vec3 position;  // world
    Vec3 velocity;  // world units per second
    float age = 0;
    float lifetime = 1;
    float size = 0.3f;
    float rotation = 0;
};

// Each emitter's particles are drawn every frame: a few thousand is already a lot of fire.
constexpr int kMaxParticlesPerEmitter = 5000;

class ParticleEmitter : public Renderer {
public:
    // Level-set.
    bool playOnWake = true;
    bool looping = true;
    float duration = 1;        // seconds of one emission cycle
    float startLifetime = 1;   // seconds each particle lives
    float startSpeed = 1;      // world units per second
    float startSize = 0.3f;    // world units
    float endSizeFactor = 1;   // size at the end of a particle's life, times startSize
    float rate = 10;           // particles per second while emitting
    int burst = 0;             // particles emitted at once when a cycle starts
    float spread = 25;         // cone half-angle in degrees around the node's up axis
    float shapeRadius = 0;     // particles start within this radius of the node
    Vec3 gravity;              // world units per second squared
    Rgba startColor{1, 1, 1, 1};
    Rgba endColor{1, 1, 1, 0};
    std::string texture;       // sprite texture
    BlendMode blend = BlendMode::Additive;
    int maxParticles = 200;
    bool hasTrail = false;
    std::string trailTexture;

    // Starts a cycle (burst first) unless it is emitting already; a running cycle goes on.
    void Play();
    // Stops emitting; living particles live out their time. With children: child emitters too.
    void Stop(bool withChildren = false);
    // Switching looping off lets the running cycle finish, after which the emitter falls silent.
    bool IsEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    bool GetLooping() const { return looping; }
    void SetLooping(bool on) { looping = on; }
    const std::vector<Particle>& Particles() const { return particles_; }

    Material& GetMaterial() override;
    Material& TrailMaterial();

    void Wake() override;
    // Switched on: plays when playOnWake is set. Switched off: stops and drops its particles.
    void OnEnable() override;
    void OnDisable() override;
    void Frame() override;
    static void Describe(Kind<ParticleEmitter>& k);

private:
    void Emit(int count, float preAge = 0);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    std::unique_ptr<Material> material_;
    std::unique_ptr<Material> trailMaterial_;
};

}  // namespace ember
