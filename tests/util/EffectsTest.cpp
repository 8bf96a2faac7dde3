/*
 * Runs menus and effects frame by frame and checks on which frame a short-lived object changes
 * state or disappears. Objects are built by hand or from the registered templates, then driven by
 * `Frame` with a fixed step, so each expected moment is a sum of steps. A `zx::Ref` tests false
 * once its target is destroyed, which is how the tests see an effect end, while raw pointers are
 * read just as long as their object lives. Time scale and the template registry are shared between
 * tests, so the fixture resets both.
 */
#include <gtest/gtest.h>

#include "../menus/MenuTestSupport.h"
#include "content/CommonTemplates.h"
#include "content/Content.h"
#include "menus/MenuManager.h"
#include "platform/ParticleSystem.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "util/EffectsComponent.h"
#include "util/FadeShadow.h"
#include "util/ParticleAutoDestruct.h"
#include "util/RotateOverTime.h"
#include "util/TextParticle.h"

namespace {

constexpr float kQuarter = 0.25f;  // adds up exactly, so time thresholds are exact

class EffectsTest : public zxtest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        zx::Templates::Clear();
        content::RegisterTemplates();
    }
    void TearDown() override {
        // The shadow test finishes its last pass with the time scale at 0, which would otherwise
        // carry over into the next test.
        zx::Time::timeScale = 1.0f;
        zx::Templates::Clear();
        MenuTest::TearDown();
    }

    // The entries are filled in inside the `Construct` callback because the component reads them
    // as it starts: the first test finds its warnings logged before a single frame has run.
    ParticleAutoDestruct* Effect(std::vector<ParticleNames> entries) {
        ParticleAutoDestruct* effect = nullptr;
        Construct([&] {
            effect = zx::Scene::Get().CreateObject("effect")->AddComponent<ParticleAutoDestruct>();
            effect->particles = std::move(entries);
        });
        return effect;
    }

    // One second of emission plus half a second of particle life gives the 1.5 s that a stopped
    // effect needs to run out. `loop` is left at its default, which the tests expect to be true.
    zx::ParticleSystem* System(const char* name) {
        zx::ParticleSystem* ps =
            zx::Scene::Get().CreateObject(name)->AddComponent<zx::ParticleSystem>();
        ps->duration = 1.0f;
        ps->startLifetime = 0.5f;
        return ps;
    }
};

TEST_F(EffectsTest, EntryWithoutSystemWarnsOnceAndItsObjectGoesInTheSameFrame) {
    // Two entries without a system give two warnings, one for each entry. The object still exists
    // after construction and is gone after one frame.
    zx::Ref<zx::Component> effect = Effect({ParticleNames{}, ParticleNames{}});
    const auto& lines = zx::Log::Captured();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Warning: No Particle System Attached! System Disabled."),
              2);
    ASSERT_TRUE(effect);
    Frame();
    EXPECT_FALSE(effect);
}

TEST_F(EffectsTest, OnlyTheFirstKillRequestCountsAndTheForcedLifeEndsTheEffect) {
    zx::ParticleSystem* ps = System("looping");
    ParticleNames entry;
    entry.particleSystem = ps;
    zx::Ref<ParticleAutoDestruct> effect = Effect({entry});
    Frame({}, kQuarter);  // now 0.25
    // The forced life counts from this call, not from the effect's creation: 0.25 + 2.0 = 2.25.
    // The second call must leave both that limit and the loop flag alone.
    effect->KillLoop(2.0f);
    effect->KillLoop();
    // Refers into the effect's own list, so it may be read just while the effect is alive, before
    // the frames below end it.
    const ParticleNames& e = effect->particles[0];
    EXPECT_TRUE(e.forceTimeToLive);
    EXPECT_FLOAT_EQ(e.lifeTime, 2.0f);
    EXPECT_TRUE(ps->loop);  // the second request did not stop the loop
    for (int i = 0; i < 7; ++i) {
        Frame({}, kQuarter);
    }
    ASSERT_TRUE(effect);  // now 2.0, dies at 2.25
    Frame({}, kQuarter);
    EXPECT_FALSE(effect);
}

TEST_F(EffectsTest, KillLoopLetsALoopingEffectRunOut) {
    zx::ParticleSystem* ps = System("looping");
    ParticleNames entry;
    entry.particleSystem = ps;
    zx::Ref<ParticleAutoDestruct> effect = Effect({entry});
    // Twenty steps make 5 s, well past the 1.5 s a system that does not loop would last.
    for (int i = 0; i < 20; ++i) {
        Frame({}, kQuarter);  // without a kill request it lives on
    }
    ASSERT_TRUE(effect);
    effect->KillLoop();  // now 5.0: over once 1.0 + 0.5 more have passed
    EXPECT_FALSE(ps->loop);
    EXPECT_FLOAT_EQ(ps->emissionRate, 0.0f);
    // Six steps are exactly 1.5 s and the effect is still there; it goes on the seventh, so the
    // run-out time has to be exceeded, not merely reached.
    for (int i = 0; i < 6; ++i) {
        Frame({}, kQuarter);
    }
    ASSERT_TRUE(effect);
    Frame({}, kQuarter);
    EXPECT_FALSE(effect);
}

TEST_F(EffectsTest, TextParticleFadesAtTwoSecondsAndGoesAtTwoAndAHalf) {
    zx::SceneObject* o = zx::Templates::Instantiate(content::kPrefabTextParticleNewBest);
    ASSERT_NE(o, nullptr);
    // Held as a `Ref` because it is tested after the object is gone. The fader and text pointers
    // are last used while the particle still exists.
    zx::Ref<TextParticle> particle = o->GetComponent<TextParticle>();
    MenuColorFader* fader = o->GetComponent<MenuColorFader>();
    zx::TextMesh* text = o->GetComponent<zx::TextMesh>();
    particle->ActivateWithText("NEW BEST");
    EXPECT_EQ(text->text, "NEW BEST");
    Frame({}, kQuarter);
    EXPECT_GT(text->color.a, 0.0f);
    for (int i = 0; i < 6; ++i) {
        Frame({}, kQuarter);
    }
    EXPECT_NE(fader->currentState, MenuColorFader::StateFadeOut);  // 1.75 s
    Frame({}, kQuarter);
    EXPECT_EQ(fader->currentState, MenuColorFader::StateFadeOut);  // 2.0 s
    // Now 2.25 s: fading, but not yet removed. The next step reaches 2.5 s and removes it.
    Frame({}, kQuarter);
    ASSERT_TRUE(particle);
    Frame({}, kQuarter);
    EXPECT_FALSE(particle);
}

TEST_F(EffectsTest, FadeShadowFadesInWaitsFadesOutAndGoes) {
    // The same frame counts must hold with the time scale at 0, so the shadow has to advance
    // without scaled time.
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused);
        zx::Time::timeScale = paused ? 0.0f : 1.0f;
        zx::SceneObject* manager = zx::Scene::Get().CreateObject("MenuManager");
        manager->AddComponent<MenuManager>();
        zx::SceneObject* o = zx::Templates::Instantiate(content::kPrefabSubMenuShadow);
        ASSERT_NE(o, nullptr);
        zx::Ref<FadeShadow> shadow = o->GetComponent<FadeShadow>();
        auto* sprite = o->GetComponent<zx::SpriteRenderer>();
        Frame({}, 0.016f);
        EXPECT_EQ(o->transform().parent(), &manager->transform());
        EXPECT_EQ(shadow->currentState, FadeShadow::kStateFadeIn);
        // With the frame above this makes 21 x 0.016 = 0.336 s, by which the fade-in must have
        // ended at its full opacity of 0.75.
        for (int i = 0; i < 20; ++i) {
            Frame({}, 0.016f);
        }
        EXPECT_EQ(shadow->currentState, FadeShadow::kStateIdle);
        EXPECT_FLOAT_EQ(sprite->color.a, 0.75f);
        Frame({}, 0.016f);
        EXPECT_EQ(shadow->currentState, FadeShadow::kStateIdle);  // stays until asked

        shadow->RequestfadeOut();
        Frame({}, 0.016f);
        EXPECT_EQ(shadow->currentState, FadeShadow::kStateFadeOut);
        // Stops on the very frame the state changes, so the waiting time below is counted from a
        // known point. The limit of 20 keeps a stuck fade from looping forever.
        for (int i = 0; i < 20 && shadow->currentState == FadeShadow::kStateFadeOut; ++i) {
            Frame({}, 0.016f);
        }
        EXPECT_EQ(shadow->currentState, FadeShadow::kStateWaitDie);
        EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
        for (int i = 0; i < 5; ++i) {
            Frame({}, 0.016f);
        }
        ASSERT_TRUE(shadow);  // 0.08 s of the 0.1 s
        // Six frames are 0.096 s, still short of 0.1 s; the seventh makes 0.112 s, hence two more.
        Frame({}, 0.016f);
        Frame({}, 0.016f);
        EXPECT_FALSE(shadow);
        // Removes this pass's manager, so that the next pass's shadow finds just its own.
        zx::Scene::Get().Destroy(manager);
        Frame({}, 0.016f);
    }
}

TEST_F(EffectsTest, RotationIsAFunctionOfAbsoluteTime) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject("spinner");
    // The starting angle must survive as an offset: after four quarter-second steps the result is
    // 10 + 40 x 1 = 50 degrees, not 40.
    o->transform().SetEulerAngles({0, 10, 0});
    o->AddComponent<RotateOverTime>()->rotationVector = {0, 40, 0};
    for (int i = 0; i < 4; ++i) {
        Frame({}, kQuarter);
    }
    EXPECT_NEAR(o->transform().eulerAngles().y, 10.0f + 40.0f * 1.0f, 1e-3f);
}

TEST_F(EffectsTest, KillParticleEndsOnlyEffectsOfThatExactName) {
    auto* base = zx::Scene::Get().CreateObject("walker")->AddComponent<EffectsComponent>();
    zx::SceneObject* folder = zx::Scene::Get().CreateObject("Particles", &base->transform());
    // `KillParticle` looks for its targets in this folder. It holds two objects with the same
    // name, one with a `ParticleAutoDestruct` and one without, and a third whose name merely
    // starts the same way.
    base->particles = folder;
    zx::SceneObject* plain = zx::Scene::Get().CreateObject("Spark", &folder->transform());
    zx::SceneObject* selfRemoving = zx::Scene::Get().CreateObject("Spark", &folder->transform());
    zx::ParticleSystem* ps = selfRemoving->AddComponent<zx::ParticleSystem>();
    ParticleNames entry;
    entry.particleSystem = ps;
    selfRemoving->AddComponent<ParticleAutoDestruct>()->particles = {entry};
    zx::SceneObject* other = zx::Scene::Get().CreateObject("Sparks", &folder->transform());
    zx::Ref<zx::SceneObject> plainRef = plain, selfRef = selfRemoving, otherRef = other;

    // With false, the plain object is destroyed, but the one that can remove itself is just tagged
    // and left to finish.
    base->KillParticle("Spark", false);
    Frame();
    EXPECT_FALSE(plainRef);
    ASSERT_TRUE(selfRef);
    EXPECT_TRUE(
        selfRemoving->GetComponent<ParticleAutoDestruct>()->particles[0].taggedForDestruction);
    EXPECT_TRUE(otherRef);

    // With true, the object with a `ParticleAutoDestruct` is removed by the next frame as well,
    // instead of running out.
    base->KillParticle("Spark", true);
    Frame();
    EXPECT_FALSE(selfRef);
    EXPECT_TRUE(otherRef);
}

}  // namespace
