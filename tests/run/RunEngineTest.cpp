// The run engine: its state sequence, the manage state and the slow-motion dip.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/Notifications.h"
#include "economy/Economy.h"
#include "economy/Hud.h"
#include "economy/UpgradePanel.h"
#include "flow/GameManager.h"
#include "menus/MenuManager.h"
#include "run/LaunchMeter.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "spawn/Ladder.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"

namespace {

// One log shared by all the fakes, so that the order of calls across different parts can be
// compared. SetUp and Frame clear it, and a plain Step keeps adding to it.
std::vector<std::string> gCalls;

// The fakes replace the real parts' work with a log entry, so the tests see the engine's sequence
// and not the effects of the parts.
struct FakeFactory : ObjectFactory {
    void Init() override { gCalls.push_back("factory.Init"); }
    void Process() override { gCalls.push_back("factory.Process"); }
    void Finish() override { gCalls.push_back("factory.Finish"); }
};
struct FakeJumper : PlayerCraft {
    void Init() override { gCalls.push_back("jumper.Init"); }
    void Process() override { gCalls.push_back("jumper.Process"); }
    void Finish() override { gCalls.push_back("jumper.Finish"); }
};
// Records Init and Finish alone, as FakeInterface does, so a call to another method of these two
// parts would not show up in the log.
struct FakePrecision : LaunchMeter {
    void Init() override { gCalls.push_back("precision.Init"); }
    void Finish() override { gCalls.push_back("precision.Finish"); }
};
struct FakeDispenser : ObjectDispenser {
    void Init() override { gCalls.push_back("dispenser.Init"); }
    void StartPatternMode() override { gCalls.push_back("dispenser.StartPatternMode"); }
    void Process() override { gCalls.push_back("dispenser.Process"); }
    void Finish() override { gCalls.push_back("dispenser.Finish"); }
};
struct FakeMaestro : Ladder {
    void Init() override { gCalls.push_back("maestro.Init"); }
    void Process() override { gCalls.push_back("maestro.Process"); }
    void Finish() override { gCalls.push_back("maestro.Finish"); }
};
struct FakeInterface : UpgradePanel {
    void Init() override { gCalls.push_back("interface.Init"); }
    void Finish() override { gCalls.push_back("interface.Finish"); }
};
// Counts the game-over events, so that a repeat in a later frame is noticed.
struct FakeFlow : GameManager {
    int gameOvers = 0;
    void EventPlayerGameOver() override { ++gameOvers; }
};
// Keeps the requested menu indices and the number of clears instead of opening or closing a menu.
struct FakeMenus : MenuManager {
    std::vector<int> requests;
    int clears = 0;
    void RequestMenuIndex(int32_t idx) override { requests.push_back(idx); }
    void RequestClearMenu() override { ++clears; }
};
// Records pause and unpause notifications in the order they arrive. The table maps each
// notification to a method and is built once for the type. A watcher must also be added to the
// NotificationBus for both names, as the manage test does.
struct PauseWatcher : zx::Component {
    std::vector<std::string> seen;
    void Pause() { seen.push_back("pause"); }
    void Unpause() { seen.push_back("unpause"); }
    const zx::MessageTable* GetMessageTable() const override {
        static const zx::MessageTable table = MakeNotificationTable<PauseWatcher>(
            nullptr, {{Ntf::NTF_GLB_PAUSE_ANIMATIONS, &PauseWatcher::Pause},
                      {Ntf::NTF_GLB_UNPAUSE_ANIMATIONS, &PauseWatcher::Unpause}});
        return &table;
    }
};

class Engine : public zxtest::SceneTest {
protected:
    // Builds the engine with fake parts and registers the objects it works with. No frame runs
    // here, so a test's first Frame is the one that initialises the parts, and the part pointers
    // are in place by then.
    void SetUp() override {
        SceneTest::SetUp();
        gCalls.clear();
        zx::Scene& scene = zx::Scene::Get();
        idle = scene.CreateObject("Idle")->AddComponent<Economy>();
        flow = scene.CreateObject("GameManager")->AddComponent<FakeFlow>();
        GameRegistry::gameManager = flow;
        menus = scene.CreateObject("MenuManager")->AddComponent<FakeMenus>();
        hud = scene.CreateObject("HUD");
        GameRegistry::hud.Assign(hud);
        zx::SceneObject* run = scene.CreateObject("Engine");
        engine = run->AddComponent<RunEngine>();
        engine->enemyFactory = run->AddComponent<FakeFactory>();
        engine->jumper = run->AddComponent<FakeJumper>();
        engine->precision = run->AddComponent<FakePrecision>();
        engine->enemyDispenser = run->AddComponent<FakeDispenser>();
        engine->maestro = run->AddComponent<FakeMaestro>();
        engine->theInterface = run->AddComponent<FakeInterface>();
        GameRegistry::engine.Assign(run);
    }
    /// One frame, returning the part calls it made.
    std::vector<std::string> Frame(float dt = 1.0f / 60.0f) {
        // Cleared first, so the result holds this frame's calls and nothing from earlier steps.
        gCalls.clear();
        Step(1, dt);
        return gCalls;
    }

    RunEngine* engine = nullptr;
    Economy* idle = nullptr;
    FakeFlow* flow = nullptr;
    FakeMenus* menus = nullptr;
    zx::SceneObject* hud = nullptr;
};

// The calls of one playing frame, in their fixed order. The launch meter and the upgrade panel
// have no entry, since their fakes log no Process.
const std::vector<std::string> kProcessAll = {"jumper.Process", "factory.Process",
                                              "dispenser.Process", "maestro.Process"};

TEST_F(Engine, InitialisesThenPlays) {
    // The ladder is processed once before the dispenser enters pattern mode, all in the same frame
    // as the Init calls. Swapping those two would fail here.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"factory.Init", "jumper.Init", "precision.Init",
                                                 "dispenser.Init", "maestro.Init", "interface.Init",
                                                 "maestro.Process", "dispenser.StartPatternMode"}));
    EXPECT_EQ(engine->currentState, RunEngine::kStateStartGame);
    EXPECT_TRUE(Frame().empty()) << "one frame of grace";
    EXPECT_EQ(engine->currentState, RunEngine::kStateIdle);
    EXPECT_EQ(Frame(), kProcessAll);
}

TEST_F(Engine, GameOverTriggerClosesTheRunAfterThisFramesParts) {
    // Two frames take the engine through initialising and the frame of grace into kStateIdle,
    // where playing starts. The tests below open the same way.
    Step(2);
    idle->triggerGameOver = true;
    std::vector<std::string> calls = Frame();
    std::vector<std::string> expected = kProcessAll;
    // The parts still get their Process in the frame of the trigger, and the Finish calls follow
    // in an order of their own, not that of Init.
    for (const char* finish : {"jumper.Finish", "dispenser.Finish", "factory.Finish",
                               "maestro.Finish", "precision.Finish", "interface.Finish"}) {
        expected.push_back(finish);
    }
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(engine->currentState, RunEngine::kStateDead);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_EQ(flow->gameOvers, 1);
    // Dead: the world keeps moving but the ladder no longer lays strides.
    EXPECT_EQ(Frame(),
              (std::vector<std::string>{"jumper.Process", "factory.Process", "dispenser.Process"}));
    EXPECT_EQ(flow->gameOvers, 1);
}

TEST_F(Engine, ManageRequestsOnlyCountWhilePlaying) {
    // The engine is switched on by hand, so it is its state before the first frame that makes it
    // drop the request.
    engine->switchedOn = true;
    engine->RequestManageState(RunEngine::kManageActionMenu);
    EXPECT_FALSE(engine->requestStateManageFlag) << "dropped outside STATE_IDLE, not queued";
    Step(2);
    PauseWatcher* watcher = zx::Scene::Get().CreateObject("watcher")->AddComponent<PauseWatcher>();
    NotificationBus::AddObserver(watcher, Ntf::NTF_GLB_PAUSE_ANIMATIONS);
    NotificationBus::AddObserver(watcher, Ntf::NTF_GLB_UNPAUSE_ANIMATIONS);
    engine->RequestManageState(RunEngine::kManageActionMenu);
    // The request is carried out after the parts have run, so kStateManage is reached at the end
    // of this frame and the next one calls no part.
    EXPECT_EQ(Frame(), kProcessAll) << "the frame of the request still plays";
    EXPECT_EQ(engine->currentState, RunEngine::kStateManage);
    EXPECT_EQ(menus->requests, (std::vector<int>{MenuManager::kSubIdxPause}));
    EXPECT_TRUE(Frame().empty());
    // Leaving clears the menu and sends the unpause, and the next frame plays again without a
    // second Init.
    engine->ReturnFromManageState();
    EXPECT_EQ(menus->clears, 1);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"pause", "unpause"}));
    EXPECT_EQ(Frame(), kProcessAll);
}

TEST_F(Engine, PausedGameStepsNothingButTheDebugOverrideStillApplies) {
    Step(2);
    GameState::game.paused = true;
    // The override is applied even in a paused frame, so the scroll factor becomes 0.3 although no
    // part is processed.
    engine->allowScrollFactorManipulator = true;
    engine->scrollFactorManipulator = 0.3f;
    EXPECT_TRUE(Frame().empty());
    EXPECT_FLOAT_EQ(RunEngine::scrollFactor, 0.3f);
}

TEST_F(Engine, SlowMotionHoldsThenRecoversExactly) {
    Step(2);
    engine->DoSlowMotion();
    float dt = 0.0625f;  // exact in binary, so the 0.4 s hold is 7 frames
    int heldFrames = 0;
    // State 0 is the hold at 0.2. Six frames make 0.375 s, still short of 0.4, so the seventh, at
    // 0.4375 s, ends it. The cap of 100 keeps a hold that never ends from hanging the test.
    for (int i = 0; i < 100 && engine->slowMotionState == 0; ++i) {
        Step(1, dt);
        EXPECT_FLOAT_EQ(RunEngine::scrollFactor, 0.2f);
        ++heldFrames;
    }
    EXPECT_EQ(heldFrames, 7);
    float previous = RunEngine::scrollFactor;
    // State 1 is the recovery, where the factor may stay level but never drop. It ends in state -1
    // with the factor back at 1, so no remainder of the dip is left in the scroll speed.
    while (engine->slowMotionState == 1) {
        Step(1, dt);
        EXPECT_GE(RunEngine::scrollFactor, previous);
        previous = RunEngine::scrollFactor;
    }
    EXPECT_EQ(engine->slowMotionState, -1);
    EXPECT_FLOAT_EQ(RunEngine::scrollFactor, 1.0f);
}

}  // namespace
