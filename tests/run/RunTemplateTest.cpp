// The real run template "Game/Engine": its caches, the craft's flight, the
// saucer's laser and poses, the effects fired at the craft, and the end of a
// run that halts the dispenser.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "content/Content.h"
#include "platform/Animator.h"
#include "platform/Input.h"
#include "platform/LineRenderer.h"
#include "platform/Resources.h"
#include "platform/RigidBody.h"
#include "platform/Templates.h"
#include "run/RunRig.h"
#include "spawn/Ladder.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"
#include "spawn/PatternDefs.h"

namespace {

// The raw pointers below are filled by BuildRun and stay valid until the scene is reset. A test
// that resets the scene has to call BuildRun again before using them.
class RunTemplateTest : public zxtest::SceneTest {
protected:
    // Templates are registered through static calls and would outlast the test, so they are
    // dropped here before the base fixture finishes its own teardown.
    void TearDown() override {
        zx::Templates::Clear();
        zxtest::SceneTest::TearDown();
    }

    /// The run template with its camera and the idle economy, stepped until the
    /// craft waits for its launch. With `patterns`, the build's pattern data is
    /// loaded so the dispenser lays the authored patterns.
    void BuildRun(bool patterns = false) {
        // Templates have to be registered before one can be instantiated by name. The ASSERT
        // macros return from this function only, which is also why it has to be void.
        content::RegisterTemplates();
        if (patterns) {
            std::string error;
            ASSERT_TRUE(zx::Resources::Init("", &error)) << error;
            ASSERT_TRUE(PatternDefs::LoadPatternDefs());
        }
        zx::Scene& scene = zx::Scene::Get();
        // The economy and the camera are made before the run, so whatever in the run looks for
        // them during its first frames finds them.
        Economy::instance = scene.CreateObject("Idle")->AddComponent<Economy>();
        zx::SceneObject* cam = scene.CreateObject("MainCamera");
        cam->AddComponent<zx::Camera>();
        cam->AddComponent<CraftCamera>();
        run = zx::Templates::Instantiate("Game/Engine");
        ASSERT_NE(run, nullptr);
        // Registered before the first step, so code that reaches the run through GameRegistry sees
        // it from the run's first frame.
        GameRegistry::engine.Assign(run);
        // The references below are read after these three frames, in the order engine, craft,
        // model, ship. Each one is checked before the next is reached through it.
        Step(3);
        engine = run->GetComponent<RunEngine>();
        ASSERT_NE(engine, nullptr);
        craft = engine->jumper.get();
        ASSERT_NE(craft, nullptr);
        model = craft->fakePlayer.get();
        ASSERT_NE(model, nullptr);
        ship = model->shipTransform.get();
        ASSERT_NE(ship, nullptr);
    }
    zx::Animator* Poses() const { return model->animator.get(); }
    /// The ship's bank in degrees: negative with the right side down.
    float Bank() const {
        // Folds the angle into the range around zero: 350 degrees becomes -10, while 20 stays 20.
        // Without this a slight bank to the right would read as nearly a full turn.
        float z = ship->transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    // The same folding about the x axis. A positive result is nose down.
    float Lean() const {
        float x = ship->transform().localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }

    zx::SceneObject* run = nullptr;
    RunEngine* engine = nullptr;
    PlayerCraft* craft = nullptr;
    CraftModel* model = nullptr;
    zx::SceneObject* ship = nullptr;
};

}  // namespace

TEST_F(RunTemplateTest, RunTemplateFliesAndBuildsEveryCache) {
    BuildRun();
    ObjectFactory* factory = engine->enemyFactory.get();
    ASSERT_NE(factory, nullptr);
    const auto counts = ObjectFactory::DefaultCacheCounts();
    // The type number is also the index into the default counts. The caches are compared before
    // the launch, while the craft is still idle.
    for (int32_t type = 0; type < static_cast<int32_t>(counts.size()); ++type) {
        EXPECT_EQ(factory->GetCachedCount(type), counts[static_cast<size_t>(type)]) << type;
    }
    EXPECT_EQ(craft->currentState, PlayerCraft::Idle);
    craft->Fly();
    StepSeconds(2.0f);
    EXPECT_EQ(craft->currentState, PlayerCraft::Flying);
    // More than 50 units in two seconds means the craft averages over 25 units a second.
    EXPECT_GT(craft->transform().position().z, 50.0f);
    // Height is held between the default flying height and 100, with 0.01 allowed at either end
    // for rounding.
    EXPECT_GE(craft->transform().position().y, craft->defaultPlayerYpos - 0.01f);
    EXPECT_LE(craft->transform().position().y, 100.01f);
}

TEST_F(RunTemplateTest, TheLaserIsDrawnFromTheSaucerToItsTarget) {
    BuildRun();
    craft->Fly();
    StepSeconds(1.0f);
    // A fixed world point 30 to the side, 40 below and 60 ahead. The craft flies on, so the line's
    // end has to stay put while its start follows the saucer.
    const glm::vec3 target = craft->transform().position() + glm::vec3(30.0f, -40.0f, 60.0f);
    model->ShootLaser(target);
    zx::LineRenderer* line = model->laser.get();
    ASSERT_NE(line, nullptr);
    // Taken before the steps so that the last check can show the saucer moved. With a saucer at
    // rest the loop would not prove that the line's start follows it.
    const glm::vec3 origin = model->laserTransform->transform().position();
    // Drawn in the frame of the shot and the next ones, while the saucer flies on.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        Step(1);
        ASSERT_TRUE(line->gameObject().activeInHierarchy());
        const std::vector<glm::vec3> drawn = line->WorldPositions();
        ASSERT_EQ(drawn.size(), 2u);
        const glm::vec3 from = model->laserTransform->transform().position();
        EXPECT_LT(glm::distance(drawn[0], from), 1e-3f);
        EXPECT_LT(glm::distance(drawn[1], target), 1e-2f);
        // The saucer, not the world origin, far behind the camera.
        EXPECT_LT(glm::distance(drawn[0], ship->transform().position()), 3.0f);
    }
    EXPECT_GT(model->laserTransform->transform().position().z, origin.z);  // it moved on
}

TEST_F(RunTemplateTest, TheSaucerBanksIntoASteerAndLevelsOutWhenReleased) {
    BuildRun();
    ASSERT_NE(Poses(), nullptr);
    craft->Fly();
    StepSeconds(1.0f);
    EXPECT_NEAR(Bank(), 0.0f, 1.0f);
    struct Case {
        float drag;  ///< pixels to the right (negative: left)
        bool rightDown;
    };
    // Both drags happen in one flight, so the left case starts from the level attitude that the
    // right case has to end in.
    for (const Case c : {Case{90.0f, true}, Case{-90.0f, false}}) {
        SCOPED_TRACE(c.drag);
        // Touch 0 goes down at x 384 and is held for 0.1 s. It then moves to 474 or 294 and is
        // held for 0.4 s, long enough for the bank to build up.
        zx::Input::TouchDown(0, {384.0f, 600.0f});
        StepSeconds(0.1f, 0.02f);
        zx::Input::TouchMove(0, {384.0f + c.drag, 600.0f});
        StepSeconds(0.4f, 0.02f);
        // The bank has to lie between 15 and 30 degrees, and its sign has to match the side of the
        // drag: negative with the right side down.
        EXPECT_GT(std::fabs(Bank()), 15.0f);
        EXPECT_EQ(Bank() < 0.0f, c.rightDown);
        EXPECT_LE(std::fabs(Bank()), 30.0f + 1e-3f);
        zx::Input::TouchUp(0, {384.0f + c.drag, 600.0f});
        StepSeconds(1.0f, 0.02f);
        EXPECT_NEAR(Bank(), 0.0f, 1.0f);
    }
}

TEST_F(RunTemplateTest, TheSaucerPlaysItsIdleTricksThenLeansIntoTheFlight) {
    BuildRun();
    zx::Animator* poses = Poses();
    ASSERT_NE(poses, nullptr);
    // Before the launch: a trick (2 .. 5) for about three seconds, then hover (0), and again.
    std::set<int> tricks;
    bool hovered = false;
    float furthest = 0.0f;
    const glm::vec3 rest = ship->transform().localEulerAngles();
    // 720 frames are twelve seconds at 60 a second, enough for several rounds of trick and hover.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step(1);
        const int pose = poses->GetInteger("Animation_int");
        if (pose >= 2 && pose <= 5) {
            tricks.insert(pose);
        }
        hovered = hovered || pose == 0;
        // Degrees of turn and units of height are simply added, since the sum only has to tell
        // movement from stillness.
        furthest = std::max(furthest, glm::distance(ship->transform().localEulerAngles(), rest) +
                                          std::fabs(ship->transform().localPosition().y));
    }
    EXPECT_FALSE(tricks.empty());
    EXPECT_TRUE(hovered);
    EXPECT_GT(furthest, 1.0f) << "the idle tricks never moved the ship";

    craft->Fly();
    // Read without a step in between, so Fly itself has to set the pose and the speed.
    EXPECT_EQ(poses->GetInteger("Animation_int"), 1);
    EXPECT_FLOAT_EQ(poses->GetFloat("Speed_f"), 10.0f);
    StepSeconds(2.0f);
    EXPECT_NEAR(Lean(), 8.0f, 0.5f);  // nose down into the flight
}

TEST_F(RunTemplateTest, EffectsOfTheCraftAreFiredAtTheShip) {
    struct Case {
        const char* effect;
        std::function<void(PlayerCraft&)> fire;
    };
    // The damage is a share of the craft's own maximum, so a maximum of 100 takes 95. The case
    // therefore holds whatever the shield's size.
    const Case cases[] = {
        {"ShieldLow", [](PlayerCraft& c) { c.NotifyTakeEnergyDamage(c.maxShieldEnergy * 0.95f); }},
        {"PerfectSpeedBurst", [](PlayerCraft& c) { c.AddSpeedBoost(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        // Each case gets a new run, so the search by name cannot find an effect left by the case
        // before.
        BuildRun();
        craft->Fly();
        StepSeconds(1.0f);
        // Beyond z 30 an effect left at the world origin would fail the 0.5 distance check below,
        // so that check really tells the ship's place from the default one.
        ASSERT_GT(craft->transform().position().z, 30.0f);
        c.fire(*craft);
        zx::SceneObject* effect = zx::Scene::Get().Find(c.effect);
        ASSERT_NE(effect, nullptr);
        EXPECT_LT(glm::distance(effect->transform().position(), ship->transform().position()),
                  0.5f);
        // Drops the scene and then the registered references. The fixture's pointers are stale
        // from here until the next BuildRun.
        zx::Scene::Reset();
        GameRegistry::Clear();
    }
}

TEST_F(RunTemplateTest, ClosingTheRunHaltsTheDispenserWhileThePopupsWait) {
    BuildRun(true);
    ObjectDispenser* dispenser = engine->enemyDispenser.get();
    Ladder* ladder = engine->maestro.get();
    ASSERT_NE(dispenser, nullptr);
    ASSERT_NE(ladder, nullptr);
    craft->Fly();
    StepSeconds(1.0f);
    craft->RequestEndRun();
    // The request is acted on within two frames, and the dispenser has to be halted by then too.
    Step(2);
    ASSERT_EQ(craft->currentState, PlayerCraft::Dead);
    EXPECT_TRUE(craft->willDie);
    EXPECT_EQ(dispenser->currentState, ObjectDispenser::kStateWaveHalt);
    // Nobody collects: the engine keeps stepping the ladder while the craft drifts on.
    const float cursorZ = ladder->cursor->transform().position().z;
    const int32_t laid = dispenser->enemyCount;
    // Puts the craft 2000 units ahead, where a dispenser still at work would have to lay new
    // patterns. Two seconds of ordinary drift would prove much less.
    craft->rb->MovePosition(craft->transform().position() + glm::vec3(0.0f, 0.0f, 2000.0f));
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(ladder->cursor->transform().position().z, cursorZ);
    // The count may fall as objects are given back, but it must not rise.
    EXPECT_LE(dispenser->enemyCount, laid);
}
