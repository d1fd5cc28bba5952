/*
 * Checks when a ParticleEmitter emits and how long its particles outlast that, by stepping a World
 * through simulated time. Make builds a scene with one emitter under another and fetches both; Run
 * then advances the world in 0.01 s frames, so a test can stop just before or after a cycle end.
 * Make has to come first, since the pointers are null until then.
 */
#include <gtest/gtest.h>

#include "platform/content.h"
#include "platform/particles.h"
#include "platform/world.h"

using namespace ember;

namespace {

// Emitter "Sparkle" (1 s cycles, 20 per second, 0.5 s lives) with a child emitter "Glow" alike.
struct ParticlesFixture : ::testing::Test {
    World world{"/nonexistent"};
    ParticleEmitter* sparkle = nullptr;
    ParticleEmitter* glow = nullptr;
    void Make(bool looping, bool playOnWake = true) {
        Value::Record fields = {{"looping", looping},     {"duration", 1},
                                {"startLifetime", 0.5},   {"rate", 20},
                                {"playOnWake", playOnWake}};
        SceneDesc s;
        s.name = "Test";
        NodeDesc n;
        n.name = "Sparkle";
        n.components.push_back({"ParticleEmitter", fields});
        NodeDesc c;
        c.name = "Glow";
        c.components.push_back({"ParticleEmitter", fields});
        n.children.push_back(c);
        s.roots.push_back(n);
        std::string err;
        ASSERT_TRUE(world.ActivateScene("Test", s, err)) << err;
        sparkle = world.FindNode("Sparkle")->GetBehaviour<ParticleEmitter>();
        glow = world.FindNode("Glow")->GetBehaviour<ParticleEmitter>();
    }
    void Run(float seconds) {
        // Rounds, because a float product can land just under a whole number and truncation would
        // then lose a frame.
        int frames = static_cast<int>(std::lround(seconds * 100));
        for (int i = 0; i < frames; ++i) world.Step(0.01f);
    }
};

}  // namespace

TEST_F(ParticlesFixture, LoopingSwitchedOffFinishesTheCycleThenFallsSilent) {
    Make(true);
    Run(1.3f);  // into the second cycle
    sparkle->SetLooping(false);
    Run(0.6f);  // t = 1.9: the cycle runs on
    EXPECT_TRUE(sparkle->IsEmitting());
    size_t before = sparkle->Particles().size();
    EXPECT_GT(before, 0u);
    Run(0.15f);  // t = 2.05: it ended at 2
    EXPECT_FALSE(sparkle->IsEmitting());
    EXPECT_TRUE(sparkle->IsAlive());  // its particles live out
    // t = 2.55: a particle born just before 2 lives 0.5 s, so none is left.
    Run(0.5f);
    EXPECT_FALSE(sparkle->IsAlive());
    EXPECT_TRUE(glow->IsEmitting());  // the child keeps its own flag
}

TEST_F(ParticlesFixture, LoopingSwitchedBackOnInTimeKeepsItGoing) {
    // The drag-particle pattern: off at the end of a glide, on + Play at the next one.
    Make(true);
    Run(0.2f);
    sparkle->SetLooping(false);
    Run(0.3f);
    // t = 0.5: looping is on again before the first cycle ends at 1, so that end never finds it
    // off.
    sparkle->SetLooping(true);
    sparkle->Play();  // already emitting: the cycle goes on
    Run(2.0f);
    EXPECT_TRUE(sparkle->IsEmitting());
    sparkle->SetLooping(false);
    // Longer than a whole cycle, so it must cross a cycle end: from t = 2.5 to 3.55, past the one
    // at 3.
    Run(1.05f);
    EXPECT_FALSE(sparkle->IsEmitting());
    sparkle->SetLooping(true);
    sparkle->Play();  // silent: a new cycle starts
    Run(0.1f);
    EXPECT_TRUE(sparkle->IsEmitting());
}

TEST_F(ParticlesFixture, StopEndsEmittingAloneOrWithChildrenAndParticlesLiveOut) {
    struct Case {
        bool withChildren;
        bool glowEmitting;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.withChildren);
        Make(true);
        Run(0.7f);  // steady: about ten alive
        sparkle->Stop(c.withChildren);
        EXPECT_FALSE(sparkle->IsEmitting());
        EXPECT_EQ(glow->IsEmitting(), c.glowEmitting);
        size_t alive = sparkle->Particles().size();
        EXPECT_GT(alive, 0u);
        // Those alive were born from t = 0.2 to 0.7; by 0.9 the ones born before 0.4 are gone, so
        // fewer remain, but not none.
        Run(0.2f);
        EXPECT_GT(sparkle->Particles().size(), 0u);
        EXPECT_LT(sparkle->Particles().size(), alive);
        Run(0.35f);
        EXPECT_FALSE(sparkle->IsAlive());
    }
}

TEST_F(ParticlesFixture, AOneShotLivesItsDurationPlusTheStartLifetime) {
    Make(false);
    Run(0.99f);
    EXPECT_TRUE(sparkle->IsEmitting());
    Run(0.02f);
    EXPECT_FALSE(sparkle->IsEmitting());
    // 1.48 and 1.52 lie two frames either side of 1.5, the 1 s duration plus the 0.5 s life.
    Run(0.47f);  // t = 1.48
    EXPECT_TRUE(sparkle->IsAlive());
    Run(0.04f);  // t = 1.52
    EXPECT_FALSE(sparkle->IsAlive());
}

TEST_F(ParticlesFixture, ALongFrameEndsAOneShotCycle) {
    Make(false);
    // A single step longer than the whole 1.5 s run; the particles are checked only after a
    // further short step.
    world.Step(5.0f);
    EXPECT_FALSE(sparkle->IsEmitting());
    world.Step(0.01f);
    EXPECT_FALSE(sparkle->IsAlive());
}

TEST_F(ParticlesFixture, SwitchingTheNodeOffDropsItsParticlesAndOnPlaysAgain) {
    Make(true);
    Run(0.3f);
    Node* node = world.FindNode("Sparkle");
    // No step runs between the switches and their checks, so both must take effect at once.
    node->SetActive(false);
    EXPECT_FALSE(sparkle->IsAlive());
    node->SetActive(true);
    EXPECT_TRUE(sparkle->IsEmitting());
    Make(true, false);
    EXPECT_FALSE(sparkle->IsEmitting());  // playOnWake off: only Play starts it
    sparkle->Play();
    Run(0.1f);
    EXPECT_TRUE(sparkle->IsEmitting());
}
