/*
 * Builds the upgrade panel, launch meter, HUD counters, profit labels and tutorial from their
 * content layouts and checks the texts, colours, positions and enabled flags they end up with.
 * InterfaceTest puts panel and meter under one engine object and publishes that engine, the
 * profile, the sound recorder and the economy through globals, which is how the tested code finds
 * them. Presses are simulated by posting notifications, so a test that relies on them first calls
 * Init on the panel or meter. Time passes only where a test steps the scene or sets the frame time
 * itself. TutorialTest adds a tutorial to that setup, while OverlayTest needs only the registered
 * templates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "content/InterfaceTemplates.h"
#include "core/GameDefs.h"
#include "core/Notifications.h"
#include "economy/Economy.h"
#include "economy/Hud.h"
#include "economy/ProfitTicker.h"
#include "economy/ProfitTickerLine.h"
#include "economy/Tutorial.h"
#include "economy/UpgradePanel.h"
#include "menus/Menu.h"
#include "menus/MenuGauge.h"
#include "menus/MenuPosition.h"
#include "menus/MenuTouch.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "profile/ProfileManager.h"
#include "run/LaunchMeter.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "sound/SoundManager.h"

namespace {

/// Takes the sound manager's place and writes down every effect asked for.
class RecordingSound : public SoundManager {
public:
    // Effect numbers in the order they were asked for, repeats included, so a sound played twice
    // can be told from one played once.
    std::vector<int32_t> played;
    int32_t PlaySound(int32_t idx, float, float) override {
        played.push_back(idx);
        return 1;
    }
    // Counts over the whole test, since the list is not cleared in between. A test with two runs
    // therefore expects the sum, as the new-best test does with 1 and then 2.
    int Count(int32_t idx) const {
        int n = 0;
        for (int32_t p : played) {
            n += p == idx ? 1 : 0;
        }
        return n;
    }
};

/// The interface and the meter from their real layouts, with the economy, the
/// profile and an engine holder that is not stepped.
class InterfaceTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The open tab is a static that outlives the panel, so it is put back to 0 before and
        // after a test. Otherwise a test that ends on tab 3 would change what the next one starts
        // with.
        UpgradePanel::activeTab = 0;
        zx::Scene& scene = zx::Scene::Get();
        profile = scene.CreateObject("Profile")->AddComponent<ProfileManager>();
        // The globals are filled before the layouts are built, so a component that looks one up
        // while it is being set up finds this test's object.
        GameRegistry::profileManager = profile;
        sound = scene.CreateObject("Sound")->AddComponent<RecordingSound>();
        GameRegistry::soundManager = sound;
        idle = scene.CreateObject("Idle")->AddComponent<Economy>();
        Economy::instance = idle;
        zx::SceneObject* run = scene.CreateObject("Engine");
        engine = run->AddComponent<RunEngine>();
        engine->SetEnabled(false);
        scene.BeginConstruction();
        meter = content::BuildPrecision(&run->transform());
        ui = content::BuildInterface(&run->transform());
        scene.EndConstruction();
        // The engine is linked to both parts before it is registered. Code that goes through
        // GameRegistry::engine then reaches the same meter and panel that the test holds.
        engine->precision = meter;
        engine->theInterface = ui;
        GameRegistry::engine.Assign(run);
    }
    void TearDown() override {
        UpgradePanel::activeTab = 0;
        // A registered template may hold a lambda that captures a test's local by reference, as
        // the new-best test does with its counter, so no registration may live on into the next
        // test.
        zx::Templates::Clear();
        SceneTest::TearDown();
    }
    std::string Text(const zx::Ref<zx::TextMesh>& t) const { return t ? t->text : "<none>"; }
    // Looks at the object's own flag and not at its parents. A missing object counts as not shown,
    // so a check for false passes for it as well.
    bool Shown(const zx::Ref<zx::SceneObject>& o) const { return o && o->activeSelf(); }
    // A star is lit when its colour equals the full colour exactly. The index must be 0 to 4, as
    // nothing here checks it.
    bool StarFull(int i) const {
        return ui->srWantedLevel[static_cast<size_t>(i)]->color == ui->colorWantedStarFull;
    }

    // Non-owning pointers to components made in SetUp. The scene holds the objects, so they must
    // not be used after TearDown.
    ProfileManager* profile = nullptr;
    RecordingSound* sound = nullptr;
    Economy* idle = nullptr;
    RunEngine* engine = nullptr;
    LaunchMeter* meter = nullptr;
    UpgradePanel* ui = nullptr;
};

TEST_F(InterfaceTest, TabTextsAtLevelZero) {
    // Balances and prices count thousands: the price of 5000 reads "5,000K". With 100000 in hand
    // the price is covered on all four tabs, so the button must be live on each. A stored level of
    // 0 is shown as "Lv 1", one higher than it is kept.
    profile->SetShopTokens(100000);
    struct Case {
        int tab;
        const char* title;
        const char* desc;
    } cases[] = {
        {0, "ATTACK", "Take out hostile forces.\nDeath Beam recharge time: 3.085s"},
        {1, "DEFENSE", "Survive hostile attacks.\nShield power: 10.050gw"},
        {2, "ABDUCTION", "Earn Galactic Kredits.\nPerform up to 6 abductions"},
        {3, "OFFLINE", "Bots abduct while you're away.\nEarning 4,980K per hour"},
    };
    for (const Case& c : cases) {
        ui->ActivateTab(c.tab);
        EXPECT_EQ(Text(ui->txtTabTitle), c.title);
        EXPECT_EQ(Text(ui->txtTabDesc), c.desc);
        EXPECT_EQ(Text(ui->txtTabLevel), "Lv 1");
        EXPECT_EQ(Text(ui->txtTabUpgradeCost), "Upgrade for 5,000K");
        EXPECT_TRUE(ui->tcBtnUpgrade->isInputEnabled) << c.tab;
    }
    // With -5 as the second argument the text still promises one abduction instead of none or a
    // negative number, and one takes the singular word, unlike the 6 abductions above.
    EXPECT_EQ(UpgradePanel::TabDescription(2, -5, 0),
              "Earn Galactic Kredits.\nPerform up to 1 abduction");
}

TEST_F(InterfaceTest, MaxLevelShowsMaxAndNoButtonWhateverTheBalance) {
    // Far more than any price in these tests, so a refusal below can only come from the level and
    // not from a lack of money.
    profile->SetShopTokens(2000000000000LL);
    idle->skippingLevel = Economy::kMaxLevel;
    ui->ActivateTab(UpgradePanel::kTabSkipping);
    EXPECT_EQ(Text(ui->txtTabLevel), "MAX");
    EXPECT_EQ(Text(ui->txtTabUpgradeCost), "");
    EXPECT_FALSE(ui->tcBtnUpgrade->isInputEnabled);
    EXPECT_EQ(ui->srUpgradeButton->color, ui->colorGreyButton);
    EXPECT_FALSE(Shown(ui->warningTabs[2]));
    // Tab 0 is still at level 0 and affordable, so its mark stays on. This shows that the maximum
    // is judged per tab and does not switch the whole panel off.
    EXPECT_TRUE(Shown(ui->warningTabs[0]));
    EXPECT_FALSE(ui->CanUpgradeStat(2));
    EXPECT_TRUE(ui->CanUpgradeStat(0));
    // The tabs run from 0 to 3, so 4 names no stat and must be refused although the balance would
    // cover a price.
    EXPECT_FALSE(ui->CanUpgradeStat(4));
}

TEST_F(InterfaceTest, AGreyUpgradeButtonSaysWhyItIsGrey) {
    // The shortfall is the price minus the balance: 5000 - 4999 gives "need 1K more" and 5000 - 0
    // gives "need 5,000K more". At the top level there is no price to be short of, so the text
    // changes and the coin icon goes.
    const struct {
        int64_t balance;
        int32_t level;
        const char* why;
        bool coin;
    } cases[] = {
        {5000, 0, "", true},               // usable: nothing to explain
        {4999, 0, "need 1K more", true},   // one short of the price
        {0, 0, "need 5,000K more", true},  // nothing yet
        {2000000000000LL, Economy::kMaxLevel, "MAX LEVEL reached", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        profile->SetShopTokens(c.balance);
        // Balance and level are both in place before ActivateTab, because that call is what makes
        // the panel work out its texts from them here.
        idle->speedLevel = c.level;
        ui->ActivateTab(UpgradePanel::kTabSpeed);
        EXPECT_EQ(Text(ui->txtUpgradeWhy), c.why);
        EXPECT_EQ(Shown(ui->icoUpgradeMoney), c.coin);
        // The price keeps its own text: empty at the top level, as before.
        EXPECT_EQ(Text(ui->txtTabUpgradeCost).empty(), c.level >= Economy::kMaxLevel);
    }
}

TEST_F(InterfaceTest, AffordableAtThePriceNotOneBelow) {
    // The two balances sit on either side of the price. Button, colour and warning mark must all
    // switch between the same two numbers, or the panel would offer something it then refuses.
    for (int64_t balance : {int64_t{4999}, int64_t{5000}}) {
        profile->SetShopTokens(balance);
        ui->ActivateTab(UpgradePanel::kTabSpeed);
        const bool can = balance >= 5000;
        EXPECT_EQ(ui->tcBtnUpgrade->isInputEnabled, can) << balance;
        EXPECT_EQ(ui->srUpgradeButton->color == ui->colorGreyButton, !can) << balance;
        EXPECT_EQ(Shown(ui->warningTabs[1]), can) << balance;
    }
}

TEST_F(InterfaceTest, UpgradeButtonBuysTheActiveTabAndRefreshes) {
    profile->SetShopTokens(7000);
    // Init makes the panel listen for the tab and upgrade notifications posted below.
    ui->Init();
    NotificationBus::PostNotification(nullptr, Ntf::NTF_ACTIVATE_TAB_3);
    EXPECT_EQ(UpgradePanel::activeTab, 3);
    NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_UPGRADE);
    // The purchase goes to the tab that was opened last: offlineLevel rises from 0 to 1, shown as
    // "Lv 2", and 7000 - 5000 leaves 2000. Texts and balance are read without another call, so the
    // purchase itself must refresh them.
    EXPECT_EQ(idle->offlineLevel, 1);
    EXPECT_EQ(profile->GetShopTokens(), 2000);
    EXPECT_EQ(Text(ui->txtTabLevel), "Lv 2");
    EXPECT_EQ(Text(ui->txtCurrency), "2,000K");
    // Two presses give two different sounds, one upgrade sound and one tap. A purchase that also
    // played the tap would raise the second count to 2.
    EXPECT_EQ(sound->Count(GameDefs::kSoundUpgrade), 1);
    EXPECT_EQ(sound->Count(GameDefs::kSoundClickTap), 1);
    ui->Finish();
    NotificationBus::PostNotification(nullptr, Ntf::NTF_ACTIVATE_TAB_1);
    EXPECT_EQ(UpgradePanel::activeTab, 3) << "no longer observed after Finish";
}

TEST_F(InterfaceTest, TopBarTextsReadAsOneKindOfAmount) {
    // Neither number is round, so a text that rounded, shortened or dropped digits would not
    // match.
    profile->SetShopTokens(12345);
    profile->SetScore(9876);
    ui->UpdateTopPivotData();
    // The balance, the best run and the target are all money: one format for the three.
    EXPECT_EQ(Text(ui->txtCurrency), "12,345K");
    EXPECT_EQ(Text(ui->txtBest), "9,876K");
    EXPECT_EQ(Text(ui->txtObjective), "Profit 10,000K for a bonus");
}

TEST_F(InterfaceTest, TargetSoundOnceHoweverManyFrames) {
    ui->SetupProgressPivotData();
    ui->UpdateProgress(5000);
    EXPECT_FALSE(ui->progressTargetReached);
    // The target here is 10000, so a profit of 5000 fills half the gauge: 5000 / 10000 = 0.5.
    EXPECT_FLOAT_EQ(ui->gaugeProgress->value, 0.5f);
    for (int i = 0; i < 10; ++i) {
        // Ten updates from 10000 to 19000, none of them below the target. The first sets
        // progressTargetReached, which has to keep the other nine silent, and the gauge must stop
        // at 1 instead of going on to 1.9.
        ui->UpdateProgress(10000 + i * 1000);
    }
    EXPECT_TRUE(ui->progressTargetReached);
    EXPECT_EQ(sound->Count(GameDefs::kSoundTargetReached), 1);
    EXPECT_FLOAT_EQ(ui->gaugeProgress->value, 1.0f);
    EXPECT_EQ(ui->srGaugeSprite->color, ui->colorGaugeTargetReached);
    ui->SetupProgressPivotData();
    EXPECT_FALSE(ui->progressTargetReached) << "the next run starts afresh";
}

TEST_F(InterfaceTest, NewBestTextOnlyWithAPreviousBest) {
    int made = 0;
    // Stands in for the particle text and counts how often it is made. It still returns a real
    // object, since the caller gets whatever the template creates.
    zx::Templates::Register("Particles/TextParticleNewBest", [&made] {
        ++made;
        return zx::Scene::Get().CreateObject("NewBest");
    });
    ui->SetupProgressPivotData();  // best 0
    ui->UpdateProgress(100);
    ui->UpdateProgress(200);
    // With a best of 0 the first profit already beats it. The sound plays once, at 100, and stays
    // quiet at 200, but no text appears because there was no earlier best to beat.
    EXPECT_EQ(sound->Count(GameDefs::kSoundNewHighscore), 1);
    EXPECT_EQ(made, 0);

    profile->SetScore(150);
    ui->SetupProgressPivotData();
    // 100 is below the best of 150, so neither text nor sound may come yet.
    ui->UpdateProgress(100);
    EXPECT_EQ(made, 0);
    // 151 is the first whole number above the best and triggers the text; 300 must not make a
    // second one. The sound count of 2 is one from each of the two runs.
    ui->UpdateProgress(151);
    ui->UpdateProgress(300);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(sound->Count(GameDefs::kSoundNewHighscore), 2);
}

TEST_F(InterfaceTest, WantedLevelSevenLightsAllAndHidesHeat) {
    // Level w lights the stars 0 to w, so -1 means none and 0 means only the first.
    ui->SetWantedLevel(-1, false);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(StarFull(i));
    }
    ui->SetWantedLevel(0, false);
    EXPECT_TRUE(StarFull(0));
    EXPECT_FALSE(StarFull(1));
    EXPECT_TRUE(ui->heatGuage->gameObject().activeSelf());
    // There are five stars, so the highest level is 4 and a request for 7 is cut down to it. The
    // gauge shows the way to the next level, and at the top there is none, so it is hidden. The
    // second argument starts the blinking.
    ui->SetWantedLevel(7, true);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(StarFull(i)) << i;
    }
    EXPECT_EQ(ui->wantedCurrentLevel, 4);
    EXPECT_FALSE(ui->heatGuage->gameObject().activeSelf());
    EXPECT_EQ(ui->wantedLevelAnimationState, UpgradePanel::kWantedStateBlinkOn);
    // The next run starts unwanted, and its heat gauge is there again.
    ui->SetupProgressPivotData();
    EXPECT_TRUE(ui->heatGuage->gameObject().activeSelf());
    EXPECT_FALSE(StarFull(0));
}

TEST_F(InterfaceTest, HeatGaugeFillsTowardsTheHeatAtWhichTheCraftRaisesItsWantedLevel) {
    PlayerCraft* craft = zx::Scene::Get().CreateObject("Craft")->AddComponent<PlayerCraft>();
    engine->jumper = craft;
    // One frame of no length, so whatever the craft does on its first frame is over before the
    // test sets its fields by hand.
    Step(1, 0.0f);
    // At wanted level w the craft raises the level once its heat passes entry w + 1.
    for (int32_t wanted : {-1, 0, 1, 3}) {
        SCOPED_TRACE(wanted);
        // The index is wanted + 1, so the unwanted state -1 reads entry 0 and level 3 reads entry
        // 4. The cast never sees a negative number.
        const float next = PlayerCraft::kHeatLevels[static_cast<size_t>(wanted + 1)];
        craft->wantedLevel = wanted;
        // Craft and panel each keep a wanted level of their own, so the test has to set both to
        // the same value.
        ui->SetWantedLevel(wanted, false);
        // Half of the next threshold must show as half a gauge. The gauge thus measures from zero
        // heat and not from the threshold of the level already held.
        craft->heatLevel = next * 0.5f;
        ui->UpdateProgress(0);
        EXPECT_NEAR(ui->heatGuage->value, 0.5f, 1e-5f);
        craft->heatLevel = next - 0.01f;  // not enough yet for the craft
        ui->UpdateProgress(0);
        EXPECT_LT(ui->heatGuage->value, 1.0f);
        craft->heatLevel = next;
        ui->UpdateProgress(0);
        EXPECT_FLOAT_EQ(ui->heatGuage->value, 1.0f);
    }
}

TEST_F(InterfaceTest, NewestStarGoesDarkSixTimesInAboutThreeSeconds) {
    ui->SetupProgressPivotData();
    ui->SetWantedLevel(1, true);
    // Counts changes from lit to dark instead of dark frames, so a dark phase that lasts many
    // frames still counts once.
    int darkPhases = 0;
    bool wasFull = true;
    // Stays at -1 until the animation is first seen idle. If it never ended, the final check on
    // the time would fail.
    float endedAt = -1.0f;
    const float dt = 0.01f;
    // 500 frames of 0.01 s make 5 s, well past the expected end near 3.25 s, so a seventh dark
    // phase would still be caught.
    for (int frame = 1; frame <= 500; ++frame) {
        // ProcessWantedLevel is called directly, without a scene frame, so the frame time has to
        // be set by hand.
        zx::Time::deltaTime = dt;
        ui->ProcessWantedLevel();
        const bool full = StarFull(1);
        if (wasFull && !full) {
            ++darkPhases;
        }
        wasFull = full;
        // Only the newest star blinks; the one below it must stay lit in each frame.
        EXPECT_TRUE(StarFull(0));
        if (endedAt < 0.0f && ui->wantedLevelAnimationState == UpgradePanel::kWantedStateIdle) {
            endedAt = static_cast<float>(frame) * dt;
        }
    }
    EXPECT_EQ(darkPhases, 6);
    EXPECT_TRUE(StarFull(1)) << "the star stays lit";
    EXPECT_NEAR(endedAt, 3.25f, 0.1f);
}

// --- launch meter ---------------------------------------------------------------

TEST_F(InterfaceTest, MeterIgnoresTouchWhileTheTutorialLocksIt) {
    meter->Init();
    // Gives the meter time to slide in. It takes a touch only once it has come from Enter to Idle.
    Step(40);
    ASSERT_EQ(meter->currentState, LaunchMeter::Idle);
    meter->TutorialSetInputEnabled(false);
    EXPECT_FALSE(meter->tcInput->isInputEnabled);
    // Posted straight to the meter, past the disabled touch control. The meter itself must
    // therefore refuse the touch while locked.
    NotificationBus::PostNotification(nullptr, LaunchMeter::kNtfTouchDown);
    Step(5);
    EXPECT_EQ(meter->currentState, LaunchMeter::Idle);
    meter->TutorialSetInputEnabled(true);
    NotificationBus::PostNotification(nullptr, LaunchMeter::kNtfTouchDown);
    Step(1);
    EXPECT_EQ(meter->currentState, LaunchMeter::Locked);
    // Two touches but one tap sound: the refused one must be silent too.
    EXPECT_EQ(sound->Count(GameDefs::kSoundClickTap), 1);
}

TEST_F(InterfaceTest, MeterHideAndShowOnlyWhileIdle) {
    meter->Init();
    Step(1);
    ASSERT_EQ(meter->currentState, LaunchMeter::Enter);
    // The spring's target while the meter slides in is also its resting place on screen. Hiding
    // moves this target away and showing puts it back, so the checks compare targets and need not
    // wait for the motion.
    const glm::vec2 target = meter->pcPivot->springComponent->p0;
    meter->IdleStateHide();
    EXPECT_EQ(meter->pcPivot->springComponent->p0, target) << "ENTER: nothing";
    Step(40);
    ASSERT_EQ(meter->currentState, LaunchMeter::Idle);
    meter->IdleStateHide();
    EXPECT_NE(meter->pcPivot->springComponent->p0, target);
    EXPECT_FALSE(meter->tcInput->isInputEnabled);
    meter->IdleStateShow();
    EXPECT_EQ(meter->pcPivot->springComponent->p0, target);
    EXPECT_TRUE(meter->tcInput->isInputEnabled);
    // The state is set by hand to reach Done without playing a launch. Hiding must then leave both
    // the target and the touch control alone.
    meter->currentState = LaunchMeter::Done;
    meter->IdleStateHide();
    EXPECT_EQ(meter->pcPivot->springComponent->p0, target);
    EXPECT_TRUE(meter->tcInput->isInputEnabled);
}

TEST_F(InterfaceTest, LaunchOnlyAfterThePanelHasSlidOut) {
    meter->Init();
    ui->Init();
    Step(40);
    ASSERT_EQ(meter->currentState, LaunchMeter::Idle);
    // The height of the strip while it is parked out of sight. It comes in from above, so a lower
    // value later proves that it has moved.
    const float before = ui->pivotProgress->transform().localPosition().y;
    NotificationBus::PostNotification(nullptr, LaunchMeter::kNtfTouchDown);
    Step(1);
    EXPECT_EQ(meter->currentState, LaunchMeter::Locked);
    Step(1);
    EXPECT_EQ(meter->currentState, LaunchMeter::Exit);
    // The meter is on its way out but not gone. If the strip's spring already ran here, the two
    // would cross on screen.
    EXPECT_FALSE(ui->pivotProgress->processingSpring) << "not launched at the touch";
    Step(60);
    EXPECT_EQ(meter->currentState, LaunchMeter::Done);
    EXPECT_EQ(meter->activeStage, 1);
    Step(60);
    EXPECT_LT(ui->pivotProgress->transform().localPosition().y, before) << "progress came in";
}

// --- HUD, profit labels, tutorial ---------------------------------------------------

TEST(HudShape, ClassesByAspectRatio) {
    // Among these samples the class rises from 0 to 6 as the screen gets narrower, and 0.50 and
    // 0.46 share class 6. At 0.45 the aspect falls below the narrowest class and comes back to 0.
    struct Case {
        float aspect;
        int32_t shape;
    } cases[] = {{0.80f, 0}, {0.75f, 0}, {0.70f, 1}, {0.63f, 2}, {0.61f, 3},
                 {0.59f, 4}, {0.57f, 5}, {0.50f, 6}, {0.46f, 6}, {0.45f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Hud::ShapeClass(c.aspect), c.shape) << c.aspect;
    }
}

// For parts that live outside the interface layout. Each test registers the templates itself, and
// they are cleared again here.
class OverlayTest : public zxtest::SceneTest {
protected:
    void TearDown() override {
        zx::Templates::Clear();
        SceneTest::TearDown();
    }
};

TEST_F(OverlayTest, HudSlidesInWithTheFlightAndShowsTheCounters) {
    content::RegisterInterfaceTemplates();
    // The counters read this global state and not the HUD's own, so it is filled before the HUD
    // exists and set back to 0 at the end for the tests that follow.
    GameState::properties.points = 1234;
    GameState::properties.tokens = 7;
    zx::SceneObject* o = zx::Templates::Instantiate("HUD");
    Hud* hud = o->GetComponent<Hud>();
    Step(1, 0.01f);
    // On the launch screen and under its menus the counters are out of sight.
    EXPECT_FALSE(hud->points.transform->gameObject().activeInHierarchy());
    EXPECT_FALSE(hud->tokens.transform->gameObject().activeInHierarchy());
    hud->Show();
    Step(1, 0.01f);
    EXPECT_EQ(hud->prgCtrl, Hud::PrgCtrl::In);
    EXPECT_TRUE(hud->points.transform->gameObject().activeInHierarchy());
    EXPECT_TRUE(hud->tokens.transform->gameObject().activeInHierarchy());
    EXPECT_EQ(hud->points.value->text, "1,234");
    EXPECT_EQ(hud->tokens.value->text, "7");
    // A coin picked up: the counter steps up and swells for a moment.
    GameState::properties.tokens = 8;
    hud->UpdateValues();
    EXPECT_EQ(hud->tokens.value->text, "8");
    // After 0.05 s the swell is under way, with a scale above 1.1; the 0.3 s stepped below must
    // bring it back to exactly 1.
    Step(5, 0.01f);
    EXPECT_GT(hud->tokens.value->transform().localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(hud->points.value->transform().localScale().x, 1.0f) << "only what changed";
    Step(30, 0.01f);
    EXPECT_FLOAT_EQ(hud->tokens.value->transform().localScale().x, 1.0f);
    EXPECT_EQ(hud->prgCtrl, Hud::PrgCtrl::Idle);
    EXPECT_FLOAT_EQ(hud->points.transform->localPosition().y, hud->kPositionYIn);
    hud->Hide();
    Step(30, 0.01f);
    EXPECT_FLOAT_EQ(hud->tokens.transform->localPosition().y, hud->kPositionYOut);

    // Hidden part-way in, the counters turn back from where they are.
    hud->prgCtrl = Hud::PrgCtrl::In;
    // Rewinds the slide by hand. After ten frames of 0.01 s it is somewhere between out and in.
    hud->time = 0.0f;
    Step(10, 0.01f);
    const float partWay = hud->points.transform->localPosition().y;
    // Makes sure the slide has really begun. From the outer position itself, the check for turning
    // back would prove nothing.
    ASSERT_LT(partWay, hud->kPositionYOut);
    hud->Hide();
    // A very short frame, so the counters can hardly have moved by themselves. A hide that started
    // from the inner position would show here as a jump.
    Step(1, 0.001f);
    EXPECT_NEAR(hud->points.transform->localPosition().y, partWay, 0.01f);
    Step(30, 0.01f);
    EXPECT_EQ(hud->prgCtrl, Hud::PrgCtrl::Idle);
    EXPECT_FLOAT_EQ(hud->points.transform->localPosition().y, hud->kPositionYOut);
    EXPECT_FALSE(hud->points.transform->gameObject().activeInHierarchy()) << "gone once out";
    GameState::properties.points = 0;
    GameState::properties.tokens = 0;
}

TEST_F(OverlayTest, ProfitLabelsDropWhenBusyAndBadGradesUseColourZero) {
    content::RegisterInterfaceTemplates();
    zx::SceneObject* o = zx::Templates::Instantiate("Game/ProfitInformer");
    ProfitTicker* informer = o->GetComponent<ProfitTicker>();
    Step(1);
    ASSERT_EQ(informer->colorGrades.size(), 4u);
    const size_t pool = informer->elements.size();
    // The grades run from 0 to 3. Grade 7 has no colour and falls back to colour 0, while grade 3
    // below, the last valid one, keeps its own.
    ProfitTicker::TryInform("7K", 7);
    EXPECT_EQ(informer->elements[0]->txtInfo->text, "7K");
    EXPECT_EQ(informer->elements[0]->txtInfo->color, informer->colorGrades[0]);
    ProfitTicker::TryInform("3K", 3);
    EXPECT_EQ(informer->elements[1]->txtInfo->color, informer->colorGrades[3]);
    // Two labels are already showing, and this loop asks for pool + 1 more. The first pool - 2
    // fill the free elements and the last three find none, so they must be dropped without raising
    // the count above the pool.
    for (size_t i = 2; i < pool + 3; ++i) {
        ProfitTicker::TryInform("x", 1);
    }
    EXPECT_EQ(informer->activeElementCount, static_cast<int32_t>(pool));
    StepSeconds(1.2f);
    EXPECT_EQ(informer->activeElementCount, 0);
    for (const auto& e : informer->elements) {
        EXPECT_EQ(e->currentState, ProfitTickerLine::kStateIdle);
        EXPECT_EQ(e->txtInfo->text, "");
    }
}

TEST_F(OverlayTest, ALabelWearsADarkRimThatFadesWithIt) {
    content::RegisterInterfaceTemplates();
    zx::SceneObject* o = zx::Templates::Instantiate("Game/ProfitInformer");
    ProfitTicker* informer = o->GetComponent<ProfitTicker>();
    Step(1);
    ProfitTickerLine* label = informer->elements[0].get();
    // A rim of at least two font pixels, darker than any ground the field shows.
    EXPECT_GE(label->txtInfo->outlineWidth, 2.0f);
    EXPECT_EQ(label->txtInfo->outlineColor.a, 1.0f);
    EXPECT_LT(label->txtInfo->outlineColor.r + label->txtInfo->outlineColor.g +
                  label->txtInfo->outlineColor.b,
              0.3f);
    ProfitTicker::TryInform("1,250K", 2);
    // Late enough for the fade to have begun, early enough for the label to be still rising. The
    // state is asserted first so that the alpha is not read from a label that has already gone
    // idle.
    StepSeconds(0.75f);
    ASSERT_EQ(label->currentState, ProfitTickerLine::kStateRise);
    EXPECT_LT(label->txtInfo->color.a, 1.0f);
}

TEST_F(OverlayTest, ProfitLabelsTakeFreeSlotsAndNeverOverlapBelowThePanel) {
    content::RegisterInterfaceTemplates();
    zx::SceneObject* o = zx::Templates::Instantiate("Game/ProfitInformer");
    ProfitTicker* informer = o->GetComponent<ProfitTicker>();
    Step(1);
    ASSERT_GE(informer->elements.size(), 4u);
    // A label's box: as wide as its column, as tall as a button-sized line.
    const float halfW = informer->columnSpacing * 0.5f - 0.05f;
    const float halfH = 0.18f;
    // Summed over all checked frames and compared once at the end, so one collision does not bury
    // the output in failures.
    int overlaps = 0;
    auto checkFrame = [&] {
        std::vector<glm::vec3> busy;
        for (const auto& e : informer->elements) {
            if (e->currentState != ProfitTickerLine::kStateIdle) {
                busy.push_back(e->transform().localPosition());
            }
        }
        for (size_t i = 0; i < busy.size(); ++i) {
            EXPECT_LE(busy[i].y + halfH, informer->labelTopY + halfH + 1e-4f);
            for (size_t j = i + 1; j < busy.size(); ++j) {
                // Two labels collide only when they are too close on both axes. Twice halfW is
                // columnSpacing - 0.1, so neighbours one column apart pass with 0.1 to spare; in
                // height they need 0.36.
                const bool apartX = std::abs(busy[i].x - busy[j].x) >= 2.0f * halfW;
                const bool apartY = std::abs(busy[i].y - busy[j].y) >= 2.0f * halfH;
                overlaps += (apartX || apartY) ? 0 : 1;
            }
        }
    };
    // Labels arrive faster than they leave, then one finishes while others still
    // show: each new label must find a place no busy label holds.
    const float arrivals[] = {0.0f, 0.1f, 0.35f, 0.5f, 0.8f, 1.05f, 1.2f, 1.4f};
    float now = 0.0f;
    for (float at : arrivals) {
        // The clock is a sum of 0.05 steps and may fall just short of an arrival time through
        // rounding. The small tolerance prevents an extra frame there.
        while (now + 1e-4f < at) {
            Step(1, 0.05f);
            now += 0.05f;
            checkFrame();
        }
        ProfitTicker::TryInform("+1,250K", 2);
        // Checked before the next frame as well, because a new label has its place as soon as
        // TryInform returns.
        checkFrame();
    }
    // Another 1.5 s without new labels, enough for the last one to finish, so the count can be
    // expected at 0.
    for (int i = 0; i < 30; ++i) {
        Step(1, 0.05f);
        checkFrame();
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(informer->activeElementCount, 0);

    // The first label takes slot 0 again once everything is idle.
    ProfitTicker::TryInform("1K", 1);
    EXPECT_EQ(informer->elements[0]->slot, 0);
    // Slot 0 is now held, so the next label would go to slot 1.
    EXPECT_EQ(informer->FreeSlot(), 1);

    // A craft far above or below the screen still keeps the stack inside the free area.
    const int32_t last = static_cast<int32_t>(informer->elements.size()) - 1;
    // One anchor far above and one far below. Slot 0 is tested against the upper edge and the last
    // slot against the lower one, so the whole stack has to be shifted and not just its first
    // label.
    for (float anchorY : {9.0f, -9.0f}) {
        EXPECT_LE(informer->SlotPosition({0.0f, anchorY}, 0).y, informer->labelTopY) << anchorY;
        EXPECT_GE(informer->SlotPosition({0.0f, anchorY}, last).y, informer->labelBottomY - 1e-4f)
            << anchorY;
    }
}

class TutorialTest : public InterfaceTest {
protected:
    Tutorial* MakeTutorial(int64_t money) {
        // The balance is set before the tutorial is made, because it decides which stage the
        // tutorial opens with.
        profile->SetShopTokens(money);
        content::RegisterInterfaceTemplates();
        zx::SceneObject* o = zx::Templates::Instantiate("Game/Tutorial");
        return o->GetComponent<Tutorial>();
    }
};

TEST_F(TutorialTest, NewPlayerWithThePriceGetsTheUpgradeStage) {
    Tutorial* tutorial = MakeTutorial(5000);
    // The panel must be listening, or the upgrade press below would buy nothing and the tutorial
    // would wait on.
    ui->Init();
    Step(1);
    EXPECT_TRUE(tutorial->stageUpgradeActive);
    EXPECT_FALSE(tutorial->stageHandActive);
    EXPECT_TRUE(tutorial->stageUpgrade->activeSelf());
    // SetUp opened tab 0, so the tutorial itself has switched to the tab it wants bought.
    EXPECT_EQ(UpgradePanel::activeTab, UpgradePanel::kTabSkipping);
    // Meter and tabs are locked and only the upgrade button stays live, which leaves the purchase
    // as the one way on.
    EXPECT_TRUE(meter->tutorialInputLocked);
    EXPECT_FALSE(ui->tcTabButtons[0]->isInputEnabled);
    EXPECT_TRUE(ui->tcBtnUpgrade->isInputEnabled);
    Step(10);
    ASSERT_EQ(Tutorial::instance.get(), tutorial) << "waits for the purchase";

    NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_UPGRADE);
    EXPECT_EQ(idle->skippingLevel, 1);
    Step(1);
    EXPECT_EQ(Tutorial::instance.get(), nullptr) << "gone within the same frame's check";
    EXPECT_FALSE(meter->tutorialInputLocked);
    EXPECT_TRUE(ui->tcTabButtons[0]->isInputEnabled);
    // The tutorial gives up its instance pointer at once, but its object lives a little longer.
    // This reference turns empty when the object is destroyed, which the next step waits for.
    zx::Ref<Tutorial> ref = tutorial;
    StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(TutorialTest, NewPlayerOneShortGetsTheHandStage) {
    Tutorial* tutorial = MakeTutorial(4999);
    Step(1);
    EXPECT_FALSE(tutorial->stageUpgradeActive);
    EXPECT_TRUE(tutorial->stageHandActive);
    EXPECT_TRUE(tutorial->stageHand->activeSelf());
    // Without the price there is nothing to buy, so the meter must stay open; a lock here would
    // leave the player stuck.
    EXPECT_FALSE(meter->tutorialInputLocked);
    Step(5);
    EXPECT_EQ(Tutorial::instance.get(), tutorial);
    Tutorial::HideStageHand();
    Step(1);
    EXPECT_EQ(Tutorial::instance.get(), nullptr);
}

}  // namespace

namespace {

// Hiding and showing must cover the same buttons. One that is disabled by the first and forgotten
// by the second would stay dead.
TEST_F(InterfaceTest, TheSettingsButtonsAllComeBackWithTheIdleInterface) {
    ui->HideIdleInterface();
    for (const auto& button : ui->tcSettingsButtons) {
        EXPECT_FALSE(button->isInputEnabled);
    }
    EXPECT_FALSE(ui->tcTabButtons[2]->isInputEnabled);
    ui->ShowIdleInterface();
    // Shop, map and options alike: the map is a way out of the idle screen too.
    for (const auto& button : ui->tcSettingsButtons) {
        EXPECT_TRUE(button->isInputEnabled);
    }
    EXPECT_TRUE(ui->tcTabButtons[2]->isInputEnabled);
}

TEST_F(InterfaceTest, ClosingASubMenuBringsTheMeterAndTheIdleInterfaceBack) {
    meter->Init();
    Step(40);
    ASSERT_EQ(meter->currentState, LaunchMeter::Idle);
    // The options button hides both; leaving the sub-menu must bring both back,
    // or the player has nothing left to press.
    meter->IdleStateHide();
    ui->HideIdleInterface();
    // Proves that both parts are really hidden first; otherwise the checks after the call would
    // pass even if it did nothing.
    ASSERT_FALSE(meter->tcInput->isInputEnabled);
    ASSERT_FALSE(ui->tcTabButtons[0]->isInputEnabled);
    // Takes no arguments, so it has to find meter and panel through globals, such as the engine
    // that SetUp linked to both.
    Menu::ShowRunIdleInterface();
    EXPECT_TRUE(meter->tcInput->isInputEnabled);
    EXPECT_TRUE(ui->tcTabButtons[0]->isInputEnabled);
    EXPECT_TRUE(ui->tcSettingsButtons[2]->isInputEnabled);
}

}  // namespace

namespace {

TEST_F(InterfaceTest, EveryCounterOfTheRunStripReadsAfterItsLabel) {
    ASSERT_TRUE(ui->pivotProgress);
    zx::Transform& strip = ui->pivotProgress->transform();
    struct Case {
        const char* counter;  ///< the object that shows the value
        const char* label;    ///< the word before it
    };
    const Case cases[] = {{"Gauge", "bonus"},
                          {"Objects", "hold"},
                          {"Shield", "shield"},
                          {"Ammo", "beam"},
                          {"HeatGauge", "heat"}};
    std::vector<zx::TextMesh*> words;
    strip.gameObject().GetComponentsInChildren<zx::TextMesh>(words, true);
    // Depth-first search by name in which a parent is tried before its children and the first
    // match wins. It is a std::function because a plain lambda cannot call itself by name.
    const std::function<zx::Transform*(zx::Transform&, const std::string&)> find =
        [&find](zx::Transform& t, const std::string& name) -> zx::Transform* {
        if (t.gameObject().name() == name) {
            return &t;
        }
        for (zx::Transform* child : t.children()) {
            if (zx::Transform* hit = find(*child, name)) {
                return hit;
            }
        }
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        zx::Transform* counter = find(strip, c.counter);
        ASSERT_NE(counter, nullptr);
        // World positions, since counter and word may hang under different parents and their local
        // positions could not be compared.
        const glm::vec3 at = counter->position();
        const zx::TextMesh* found = nullptr;
        for (const zx::TextMesh* w : words) {
            const glm::vec3 p = w->transform().position();
            // A word belongs to the counter when it has the right text, is on the same row within
            // 0.1, and begins to the left by less than 1.2 units. The limit keeps a word further
            // along the strip from passing as this counter's label.
            if (w->text == c.label && std::fabs(p.y - at.y) < 0.1f && p.x < at.x &&
                at.x - p.x < 1.2f) {
                found = w;
            }
        }
        EXPECT_NE(found, nullptr) << "no \"" << c.label << "\" just left of it on its row";
    }
}

}  // namespace
