/*
 * Steps small effect components through simulated frames and checks when they change state, post a
 * notification or remove their own object. The fixture registers the content templates and builds
 * particle effects; a test then arranges a scene, advances it with Frame and looks at the outcome.
 * The number and size of the Frame steps decide on which side of a time threshold a check lands,
 * so they can't be changed without redoing the sums. Where an object is expected to vanish, the
 * tests hold a zx::Ref, which turns false once its target is gone, while a plain pointer would
 * dangle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../menus/MenuTestSupport.h"
#include "TestNotifications.h"
#include "content/CommonTemplates.h"
#include "content/Content.h"
#include "menus/MenuManager.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "util/AuthoringOnly.h"
#include "util/EffectsComponent.h"
#include "util/FadeShadow.h"
#include "util/FlyToTarget.h"
#include "util/FollowTransform.h"
#include "util/FpsCounter.h"
#include "util/ManualTrail.h"
#include "util/ParticleAutoDestruct.h"
#include "util/RandomStartActivation.h"
#include "util/RotateOverTime.h"
#include "util/TextParticle.h"

namespace {

constexpr float kQuarter = 0.25f;  // adds up exactly, so time thresholds are exact

// Templates and the time scale are global state, so the two hooks reset them around a test to keep
// one from influencing the next.
class EffectsTest : public zxtest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Clearing comes before registering, so the test starts with just the content templates
        // and nothing left from earlier.
        zx::Templates::Clear();
        content::RegisterTemplates();
    }
    void TearDown() override {
        // The shadow test sets the scale to zero; resetting it here also covers an ASSERT that
        // leaves that test early.
        zx::Time::timeScale = 1.0f;
        zx::Templates::Clear();
        MenuTest::TearDown();
    }

    // Takes the entries by value and moves them into the new component. The component has already
    // examined them when this returns: the missing-system test reads its warnings before running a
    // frame.
    ParticleAutoDestruct* Effect(std::vector<ParticleNames> entries) {
        ParticleAutoDestruct* effect = nullptr;
        // Adding the component and filling its list belong in the same callback, so that the list
        // is in place when the component starts up.
        Construct([&] {
            effect = zx::Scene::Get().CreateObject("effect")->AddComponent<ParticleAutoDestruct>();
            effect->particles = std::move(entries);
        });
        return effect;
    }

    // Gives a system that needs 1.0 + 0.5 = 1.5 seconds to run out after its loop ends, which is
    // six steps of kQuarter.
    zx::ParticleSystem* System(const char* name) {
        zx::ParticleSystem* ps =
            zx::Scene::Get().CreateObject(name)->AddComponent<zx::ParticleSystem>();
        ps->duration = 1.0f;
        ps->startLifetime = 0.5f;
        return ps;
    }
};

TEST_F(EffectsTest, EntryWithoutSystemWarnsOnceAndItsObjectGoesInTheSameFrame) {
    // Two default entries, neither with a system, so the expected count of 2 means one warning for
    // each entry and no repeats.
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
    effect->KillLoop(2.0f);
    // Without an argument the request would end the loop, as the next test shows. Here the earlier
    // request has to win, leaving both the loop and the 2.0 second life untouched.
    effect->KillLoop();
    const ParticleNames& e = effect->particles[0];
    EXPECT_TRUE(e.forceTimeToLive);
    EXPECT_FLOAT_EQ(e.lifeTime, 2.0f);
    EXPECT_TRUE(ps->loop);  // the second request did not stop the loop
    // Seven steps lead from 0.25 to 2.0, which is 1.75 seconds after the request. The following
    // step reaches the full 2.0 seconds, and the object goes in that very frame.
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
    // Twenty steps make 5.0 seconds, far beyond the 1.5 seconds a system without a loop would
    // need.
    for (int i = 0; i < 20; ++i) {
        Frame({}, kQuarter);  // without a kill request it lives on
    }
    ASSERT_TRUE(effect);
    effect->KillLoop();  // now 5.0: over once 1.0 + 0.5 more have passed
    EXPECT_FALSE(ps->loop);
    EXPECT_FLOAT_EQ(ps->emissionRate, 0.0f);
    // Six steps reach 6.5, exactly 1.5 seconds after the request, and the effect must still exist
    // at that point. The seventh step goes past the limit and takes it away.
    for (int i = 0; i < 6; ++i) {
        Frame({}, kQuarter);
    }
    ASSERT_TRUE(effect);
    Frame({}, kQuarter);
    EXPECT_FALSE(effect);
}

// The clock runs 0.25, then 1.75 after six more steps, then 2.0 where the fade starts. At 2.25 the
// object is still there, and at 2.5 it is gone.
TEST_F(EffectsTest, TextParticleFadesAtTwoSecondsAndGoesAtTwoAndAHalf) {
    zx::SceneObject* o = zx::Templates::Instantiate(content::kPrefabTextParticleNewBest);
    ASSERT_NE(o, nullptr);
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
    Frame({}, kQuarter);
    ASSERT_TRUE(particle);
    Frame({}, kQuarter);
    EXPECT_FALSE(particle);
}

TEST_F(EffectsTest, GoToTargetArrivesAndPostsItsPayload) {
    // The cases cover a notification with data, one without data, and no notification at all,
    // where the data must not cause a post by itself.
    const struct {
        NotificationName notification;
        const char* data;
        bool posted;
        bool withData;
    } cases[] = {{TestNtf::NTF_TEST_ARRIVED, "3", true, true},
                 {TestNtf::NTF_TEST_ARRIVED, "", true, false},
                 {{}, "3", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.notification) + "/" + c.data);
        // The recorder keeps collecting, so it is emptied for each case; otherwise the size check
        // and index 0 below would see posts from an earlier one.
        recorder->received.clear();
        recorder->notifications.clear();
        zx::SceneObject* target = zx::Scene::Get().CreateObject("target");
        target->transform().SetPosition({10, 0, 0});
        auto* mover = zx::Scene::Get().CreateObject("mover")->AddComponent<FlyToTarget>();
        Frame({}, kQuarter);
        EXPECT_EQ(mover->currentState, FlyToTarget::Idle);
        mover->GoToTarget({0, 0, 0}, target, 1.0f, 0.0f, c.notification, c.data);
        // Half of the 1.0 second flight puts the mover midway between x = 0 and x = 10, hence 5.
        Frame({}, 0.5f);
        EXPECT_FLOAT_EQ(mover->transform().position().x, 5.0f);
        target->transform().SetPosition({10, 4, 0});  // a moving target is followed
        Frame({}, 0.5f);
        EXPECT_EQ(mover->currentState, FlyToTarget::Done);
        EXPECT_EQ(mover->transform().position(), FlyToTarget::kHiddenPosition);
        // Movers from earlier cases remain in the scene during these frames, so this count also
        // shows that a finished one doesn't post again. Being an ASSERT, it guards the access to
        // index 0 below.
        ASSERT_EQ(recorder->received.size(), c.posted ? 1u : 0u);
        if (c.posted) {
            const Notification& n = recorder->notifications[0];
            // For empty data the key must be left out rather than stored as an empty string.
            // GetString on the absent key still gives an empty string, so the second check holds
            // in both cases.
            EXPECT_EQ(n.Has("goToHashKey"), c.withData);
            EXPECT_EQ(n.GetString("goToHashKey"), c.data);
        }
    }
}

TEST_F(EffectsTest, RandomStartActivationModes) {
    const struct {
        RandomStartActivation::ActivationMode mode;
        int on;
    } cases[] = {{RandomStartActivation::JustOne, 1},
                 {RandomStartActivation::AllButOne, 2},
                 {RandomStartActivation::All, 3}};
    for (const auto& c : cases) {
        // Several fixed seeds vary the random choice while keeping a failure repeatable; the trace
        // names the seed.
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(seed);
            zx::Random::InitState(seed);
            std::vector<zx::SceneObject*> objects;
            auto* chooser =
                zx::Scene::Get().CreateObject("chooser")->AddComponent<RandomStartActivation>();
            chooser->mode = c.mode;
            chooser->randomizeRotation = true;
            for (int i = 0; i < 3; ++i) {
                objects.push_back(zx::Scene::Get().CreateObject("prop"));
                // Only the first object begins active, so the chooser has to switch in both
                // directions. If JustOne picks the third, for example, the first must go off and
                // the third on.
                objects.back()->SetActive(i == 0);
                chooser->objectsToActivate.emplace_back(objects.back());
            }
            Frame();
            const int on = static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                                          [](auto* o) { return o->activeSelf(); }));
            EXPECT_EQ(on, c.on);
            // The chooser disables itself after its single run, so later frames don't choose
            // again.
            EXPECT_FALSE(chooser->enabled());
            for (zx::SceneObject* o : objects) {
                const float y = o->transform().localEulerAngles().y;
                // The lower bound leaves a little room for rounding in the angle conversion.
                EXPECT_TRUE(y >= -0.01f && y < 360.0f) << y;
            }
        }
    }
}

// Runs the whole life cycle twice, the second time with the time scale at zero. Fades and waits
// must take the same number of frames, so the shadow can't depend on scaled time.
TEST_F(EffectsTest, FadeShadowFadesInWaitsFadesOutAndGoes) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused);
        zx::Time::timeScale = paused ? 0.0f : 1.0f;
        // The manager has to exist before the shadow runs its first frame, because the shadow is
        // expected to attach itself to the manager's transform.
        zx::SceneObject* manager = zx::Scene::Get().CreateObject("MenuManager");
        manager->AddComponent<MenuManager>();
        zx::SceneObject* o = zx::Templates::Instantiate(content::kPrefabSubMenuShadow);
        ASSERT_NE(o, nullptr);
        zx::Ref<FadeShadow> shadow = o->GetComponent<FadeShadow>();
        auto* sprite = o->GetComponent<zx::SpriteRenderer>();
        Frame({}, 0.016f);
        EXPECT_EQ(o->transform().parent(), &manager->transform());
        EXPECT_EQ(shadow->currentState, FadeShadow::kStateFadeIn);
        // Together with the frame above this is 21 * 0.016 = 0.336 seconds, enough to finish the
        // fade-in at an alpha of 0.75.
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
        // Stops in the frame where the state changes, so the wait below is counted from a known
        // point. The limit of 20 keeps a stuck fade from hanging the test.
        for (int i = 0; i < 20 && shadow->currentState == FadeShadow::kStateFadeOut; ++i) {
            Frame({}, 0.016f);
        }
        EXPECT_EQ(shadow->currentState, FadeShadow::kStateWaitDie);
        EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
        for (int i = 0; i < 5; ++i) {
            Frame({}, 0.016f);
        }
        ASSERT_TRUE(shadow);  // 0.08 s of the 0.1 s
        // Two more frames are needed: the sixth reaches only 0.096 seconds, and the seventh
        // reaches 0.112 and passes the 0.1.
        Frame({}, 0.016f);
        Frame({}, 0.016f);
        EXPECT_FALSE(shadow);
        // Removes this pass's manager, with a frame for the removal to happen, so the next pass's
        // shadow finds only its own.
        zx::Scene::Get().Destroy(manager);
        Frame({}, 0.016f);
    }
}

TEST_F(EffectsTest, RotationIsAFunctionOfAbsoluteTime) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject("spinner");
    o->transform().SetEulerAngles({0, 10, 0});
    o->AddComponent<RotateOverTime>()->rotationVector = {0, 40, 0};
    // Four steps bring the clock to 1.0, so the start angle of 10 plus 40 degrees per second gives
    // 50.
    for (int i = 0; i < 4; ++i) {
        Frame({}, kQuarter);
    }
    EXPECT_NEAR(o->transform().eulerAngles().y, 10.0f + 40.0f * 1.0f, 1e-3f);
}

TEST_F(EffectsTest, FollowerKeepsTheOffsetExceptOnFrozenAxes) {
    zx::SceneObject* target = zx::Scene::Get().CreateObject("craft");
    auto* follow = zx::Scene::Get().CreateObject("shadow")->AddComponent<FollowTransform>();
    follow->targetTransform = target;
    follow->offset = {1, 2, 3};
    follow->freezeY = true;
    follow->freezeVector = {0, 0.08f, 0};
    target->transform().SetPosition({5, 30, 40});
    Frame();
    // x is 5 + 1 and z is 40 + 3. On the frozen y axis the sum 30 + 2 is dropped and the value
    // from freezeVector is used unchanged, without the offset.
    EXPECT_EQ(follow->transform().position(), glm::vec3(6, 0.08f, 43));
}

TEST_F(EffectsTest, TrailStartsLaidOutAlongItsAxisAndLagsBehind) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject("comet");
    auto* line = o->AddComponent<zx::LineRenderer>();
    auto* trail = o->AddComponent<ManualTrail>();
    trail->trailResolution = 4;
    trail->offset = 0.5f;
    trail->localDirectionToUse = ManualTrail::YAxis;
    Frame();
    ASSERT_EQ(line->positionCount(), 4);
    // Points are spaced by offset along the chosen axis, so the last of four sits at 3 * 0.5 =
    // 1.5.
    EXPECT_NEAR(line->GetPosition(3).y, 1.5f, 1e-5f);
    o->transform().SetPosition({2, 0, 0});
    Frame();
    // The first point jumps to the object at once, while the next must lie strictly between the
    // old and new x after one frame.
    EXPECT_FLOAT_EQ(line->GetPosition(0).x, 2.0f);
    EXPECT_GT(line->GetPosition(1).x, 0.0f);
    EXPECT_LT(line->GetPosition(1).x, 2.0f);

    // A value outside the enum must lead to a logged message that names the object.
    trail->localDirectionToUse = static_cast<ManualTrail::LocalDirections>(7);
    Frame();
    EXPECT_TRUE(zx::Log::CapturedContains(
        "The variable 'localDirectionToUse' on the 'ManualTrail' script, located on object "
        "comet, was somehow invalid. Please investigate!"));
}

// Two children share the name and a third only begins with it, which separates an exact match from
// a prefix match. Handling both namesakes also shows that the search doesn't stop at the first
// hit.
TEST_F(EffectsTest, KillParticleEndsOnlyEffectsOfThatExactName) {
    auto* base = zx::Scene::Get().CreateObject("walker")->AddComponent<EffectsComponent>();
    zx::SceneObject* folder = zx::Scene::Get().CreateObject("Particles", &base->transform());
    base->particles = folder;
    zx::SceneObject* plain = zx::Scene::Get().CreateObject("Spark", &folder->transform());
    zx::SceneObject* selfRemoving = zx::Scene::Get().CreateObject("Spark", &folder->transform());
    zx::ParticleSystem* ps = selfRemoving->AddComponent<zx::ParticleSystem>();
    ParticleNames entry;
    entry.particleSystem = ps;
    selfRemoving->AddComponent<ParticleAutoDestruct>()->particles = {entry};
    zx::SceneObject* other = zx::Scene::Get().CreateObject("Sparks", &folder->transform());
    zx::Ref<zx::SceneObject> plainRef = plain, selfRef = selfRemoving, otherRef = other;

    // With false, the child without a ParticleAutoDestruct is destroyed, but the one that has it
    // is merely tagged and left to end by itself.
    base->KillParticle("Spark", false);
    Frame();
    EXPECT_FALSE(plainRef);
    ASSERT_TRUE(selfRef);
    EXPECT_TRUE(
        selfRemoving->GetComponent<ParticleAutoDestruct>()->particles[0].taggedForDestruction);
    EXPECT_TRUE(otherRef);

    // With true, the self-removing child is destroyed as well, without waiting for its particles.
    base->KillParticle("Spark", true);
    Frame();
    EXPECT_FALSE(selfRef);
    EXPECT_TRUE(otherRef);
}

TEST_F(EffectsTest, DebugOnlyObjectsSwitchOffWhenCreatedAndTheFrameCounterSmooths) {
    zx::SceneObject* helper = zx::Scene::Get().CreateObject("gizmo");
    helper->AddComponent<AuthoringOnly>();
    // Checked before any frame runs, so the switch-off has to happen during creation.
    EXPECT_FALSE(helper->activeSelf());

    auto* fps = zx::Scene::Get().CreateObject("fps")->AddComponent<FpsCounter>();
    Frame({}, 0.02f);
    // One frame moves the smoothed value by a tenth of the frame time: 0.02 * 0.1 = 0.002.
    EXPECT_FLOAT_EQ(fps->deltaTime, 0.002f);
    // Set directly to test the text alone: 0.016 seconds is 16.0 ms, and 1 / 0.016 = 62.5 is shown
    // as 62.
    fps->deltaTime = 0.016f;
    EXPECT_EQ(fps->Text(), "16.0 ms (62 fps)");
}

}  // namespace
