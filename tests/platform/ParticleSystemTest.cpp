/*
 * Drives particle systems by hand with Simulate, so the age of each effect is known to the step,
 * and reads back counts, positions, sizes and colours. A helper makes a system that emits nothing
 * by itself, and each test then switches on what it measures. The last test goes through the
 * scene's frames instead, to cover the path that uses the global time scale.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/ParticleSystem.h"

namespace {

class ParticleSystemTest : public zxtest::SceneTest {
protected:
    // With no rate, a long lifetime and a high cap, nothing is born, dies or is held back unless a
    // test changes the setting concerned.
    zx::ParticleSystem* Make() {
        auto* ps = zx::Scene::Get().CreateObject("Effect")->AddComponent<zx::ParticleSystem>();
        ps->emissionRate = 0.0f;
        ps->startLifetime = 10.0f;
        ps->maxParticles = 10000;
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmissionRateAndBurstsCountPerCycle) {
    zx::ParticleSystem* ps = Make();
    ps->duration = 1.0f;
    ps->bursts = {{0.0f, 5}, {0.5f, 3}};
    ps->emissionRate = 20.0f;
    // Two and a half cycles: bursts at 0, 0.5, 1, 1.5, 2 (5+3+5+3+5) and 20 a second.
    for (int i = 0; i < 125; ++i) {
        ps->Simulate(0.02f);
    }
    // 125 steps of 0.02 s are 2.5 s, so the rate adds 50 to the 21 from bursts. Rounding in the
    // summed steps can shift one birth, hence the tolerance of 1.
    EXPECT_NEAR(ps->particleCount(), 21 + 50, 1);
}

TEST_F(ParticleSystemTest, OneShotStopsEmittingAndDiesWithItsLastParticle) {
    zx::ParticleSystem* ps = Make();
    ps->loop = false;
    ps->duration = 0.5f;
    ps->startDelay = 0.25f;
    ps->startLifetime = 1.0f;
    ps->bursts = {{0.0f, 4}};
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->particleCount(), 0);  // still waiting out the delay
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_TRUE(ps->IsAlive());
    // The total is now 0.8 s, or 0.55 s after the delay: past the duration of 0.5 but short of the
    // lifetime of 1, so emission has ended while the particles live on.
    ps->Simulate(0.5f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 4);  // the burst at 0 fired once only
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopKeepsTheLivingParticlesAndSwitchingEmissionOffKeepsLooping) {
    zx::ParticleSystem* ps = Make();
    ps->emissionRate = 50.0f;
    ps->startLifetime = 1.0f;
    ps->Simulate(0.5f);
    int alive = ps->particleCount();
    // 50 a second over half a second is about 25.
    EXPECT_GT(alive, 20);
    ps->emissionRate = 0.0f;
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), alive);
    EXPECT_TRUE(ps->isEmitting());  // a looping system with no rate still plays
    ps->Stop();
    EXPECT_TRUE(ps->IsAlive());
    // Even the youngest particles pass their lifetime of 1 s here, and only then does a stopped
    // system count as dead.
    ps->Simulate(1.0f);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesFlyFallGrowAndChangeColour) {
    zx::ParticleSystem* ps = Make();
    ps->shape = zx::ParticleSystem::Shape::Cone;
    // No spread and no radius: the particle starts at the emitter and flies straight, so its
    // position can be predicted.
    ps->coneAngle = 0.0f;
    ps->shapeRadius = 0.0f;
    ps->startSpeed = 2.0f;
    ps->gravity = {0.0f, -10.0f, 0.0f};
    ps->startLifetime = 2.0f;
    ps->sizeOverLifeStart = 1.0f;
    ps->sizeOverLifeEnd = 3.0f;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {0, 0, 1, 0};
    ps->Emit(1);
    ps->Simulate(1.0f);
    const auto& p = ps->particles().front();
    EXPECT_NEAR(p.position.z, 2.0f, 1e-4f);  // along the emitter's +z
    // Velocity changes before position, so a single step of 1 s falls the full 10. The exact curve
    // would give 5, and so this limit depends on Simulate taking the time in one step.
    EXPECT_LT(p.position.y, -9.0f);
    // At age 1 of 2 the blend is one half: size 1 to 3 gives 2, and red and alpha 1 to 0 give 0.5.
    EXPECT_NEAR(ps->SizeOf(p), 2.0f, 1e-4f);
    EXPECT_NEAR(ps->ColorOf(p).r, 0.5f, 1e-4f);
    EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, UpdateUsesTheScaledFrameTimeAndRespectsTheCap) {
    zx::ParticleSystem* ps = Make();
    ps->emissionRate = 1000.0f;
    ps->maxParticles = 30;
    Step(60);
    EXPECT_EQ(ps->particleCount(), 30);
    // Starting from none, a count of zero proves that the paused frames emitted nothing.
    ps->Clear();
    zx::Time::timeScale = 0.0f;
    Step(30);
    // The time scale is global, so it is restored before anything else runs.
    zx::Time::timeScale = 1.0f;
    EXPECT_EQ(ps->particleCount(), 0);  // a paused game freezes its effects
}

}  // namespace
