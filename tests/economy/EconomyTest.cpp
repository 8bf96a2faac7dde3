/*
 * Runs the economy in a small scene with a real profile, menu manager and engine, while the popup
 * manager and the upgrade panel are replaced by recorders. The clock is a fixture variable, so
 * time away is made by moving it between a stored session and LoadData or a pause event. The
 * economy answers with a popup request; a test then posts the notification a button would send and
 * checks the balance, the flags and the profile file. Several of those flags are static, so the
 * fixture resets them around each of its tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "TestSupport.h"
#include "core/GameSession.h"
#include "core/NotificationBus.h"
#include "core/SceneHelpers.h"
#include "economy/Economy.h"
#include "economy/UpgradePanel.h"
#include "menus/MenuManager.h"
#include "platform/Templates.h"
#include "popups/BonusPopup.h"
#include "popups/OfflineEarningsPopup.h"
#include "popups/OkPopup.h"
#include "popups/PopupManager.h"
#include "popups/RunEndPopup.h"
#include "popups/UnlockPopup.h"
#include "profile/ProfileManager.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

namespace {

// Base moment of the injected clock. Tests add multiples of a minute to it, so the expected
// earnings can be worked out by hand.
constexpr int64_t kStart = 638400000000000000;
constexpr int64_t kMinute = SceneHelpers::kTicksPerMinute;

/// Takes the popup manager's place and writes down every request.
class RecordingPopups : public PopupManager {
public:
    // Keeps what the tests compare: the popup kind, its type, the notification to be sent on
    // closing and the shadow flag. The texts are dropped.
    struct Request {
        std::string kind;
        int32_t type;
        NotificationName notification;
        bool withShadow;
    };
    std::vector<Request> requests;
    std::vector<int32_t> dismissed;
    // Makes requests return -1, as if the popup could not open. They are still recorded, so a
    // failed attempt counts in the list.
    bool fail = false;

    int32_t RequestPopupOK(int32_t typeID, const std::string&, const std::string&,
                           const std::string&, NotificationName note, bool shadow) override {
        return Record("ok", typeID, note, shadow);
    }
    int32_t RequestPopupYesNo(int32_t typeID, const std::string&, const std::string&,
                              const std::string&, const std::string&, NotificationName note,
                              bool shadow) override {
        return Record("yesno", typeID, note, shadow);
    }
    int32_t RequestPopupNoButtons(int32_t typeID, const std::string&, const std::string&,
                                  NotificationName note, bool, float) override {
        // This request has no shadow argument that is kept, so true is written as a fixed value
        // and says nothing about the caller.
        return Record("nobuttons", typeID, note, true);
    }
    bool RequestDismissPopUp(int32_t id) override {
        dismissed.push_back(id);
        return true;
    }

private:
    int32_t Record(const char* kind, int32_t type, NotificationName note, bool shadow) {
        requests.push_back({kind, type, note, shadow});
        // The id is the list size after the insertion, so the first popup gets 1. Clearing the
        // list between cases starts the ids again from 1.
        return fail ? -1 : static_cast<int32_t>(requests.size());
    }
};

class RecordingInterface : public UpgradePanel {
public:
    int refreshes = 0;
    // Counts the calls and does not run the base version, so no panel content is needed.
    void EventPlayerReceivedMoney() override { ++refreshes; }
};

class IdleTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The lambda holds a pointer to the fixture, so TearDown must remove it before the fixture
        // is gone. Changing the member now takes effect at the next clock read.
        SceneHelpers::clockOverride = [this] { return now; };
        // These values are static and may carry over from an earlier test. A popup or flight flag
        // left on would put off the evaluation, so they are cleared before the components exist.
        Economy::idleSystemInitialized = false;
        RunEndPopup::isActive = false;
        UnlockPopup::isActive = false;
        PlayerCraft::isFlying = false;
        BonusPopup::bonusValue = 0;
        OfflineEarningsPopup::offlineEarningsBaseAmount = 0;
        GameSession::runsFinished = 0;

        auto& scene = zx::Scene::Get();
        profile = scene.CreateObject("ProfileManager")->AddComponent<ProfileManager>();
        GameRegistry::profileManager = profile;
        zx::SceneObject* menuObject = scene.CreateObject("MenuManager");
        menus = menuObject->AddComponent<MenuManager>();
        popups = menuObject->AddComponent<RecordingPopups>();
        // The economy reaches its popups through the menu manager, so this assignment puts the
        // recorder in place; setting it to null takes popups away altogether.
        menus->popupManager = popups;
        zx::SceneObject* engineObject = scene.CreateObject("Engine");
        engine = engineObject->AddComponent<RunEngine>();
        engine->SetEnabled(false);  // only its interface reference is wanted here
        ui = engineObject->AddComponent<RecordingInterface>();
        engine->theInterface = ui;
        GameRegistry::engine.Assign(engineObject);
        idle = scene.CreateObject("IdleManager")->AddComponent<Economy>();
        // Without this frame the economy would observe nothing, and the button notifications
        // posted by the tests would have no effect on it.
        Step();  // Start: the economy observes its notifications
    }
    void TearDown() override {
        SceneHelpers::clockOverride = nullptr;
        Economy::idleSystemInitialized = false;
        RunEndPopup::isActive = false;
        UnlockPopup::isActive = false;
        PlayerCraft::isFlying = false;
        GameSession::runsFinished = 0;
        // Template factories are registered globally, so one left behind would let a later test
        // create a particle it does not expect.
        zx::Templates::Clear();
        SceneTest::TearDown();
    }

    void SetLastSession(int64_t ticks) {
        // The data is read, changed and written back so that the stored levels survive; only the
        // session moment differs.
        auto data = profile->GetIdleData();
        data.lastSession = ticks;
        profile->SetIdleData(data);
    }
    void Post(NotificationName name, int32_t result) {
        NotificationBus::PostNotification(popups, name, Hashtable{{"result", result}});
    }
    /// Reads the profile back from its file, as a restart would.
    ProfileDefs::Data Saved() {
        ProfileDefs::Data data;
        auto bytes = zx::Storage::ReadAll((saveDir / "profiles.dat").string());
        EXPECT_TRUE(bytes.has_value());
        std::string error;
        EXPECT_TRUE(ProfileManager::ReadData(*bytes, data, &error)) << error;
        return data;
    }

    int64_t now = kStart;
    ProfileManager* profile = nullptr;
    MenuManager* menus = nullptr;
    RecordingPopups* popups = nullptr;
    RunEngine* engine = nullptr;
    RecordingInterface* ui = nullptr;
    Economy* idle = nullptr;
};

// --- prices, values, targets --------------------------------------------------------------

TEST(IdlePrices, SinglePrecisionPricesAtTheEdgesOfTheTables) {
    // Single precision shows: in double, level 17 would cost 89250 and level 89 467250.
    const struct {
        // The rows sit at the ends of the table and on both sides of the places where the price
        // pattern changes, such as 16 and 17 or 89 and 90.
        int32_t level;
        int64_t price;
    } cases[] = {{0, 5000},     {1, 6000},      {16, 92442},    {17, 89249},
                 {89, 467249},  {90, 465000},   {109, 561900},  {110, 566500},
                 {150, 855500}, {180, 1490500}, {190, 2900500}, {198, 3020500}};
    for (const auto& c : cases) {
        EXPECT_EQ(Economy::GetUpgradeCostForLevel(c.level), c.price) << "level " << c.level;
    }
    // The price is not monotonic: it drops from 92442 to 89249 at level 17 and from 467249 to
    // 465000 at level 90. Code that uses the prices must not assume that the next level costs
    // more.
    EXPECT_LT(Economy::GetUpgradeCostForLevel(17), Economy::GetUpgradeCostForLevel(16));
    EXPECT_LT(Economy::GetUpgradeCostForLevel(90), Economy::GetUpgradeCostForLevel(89));
}

TEST_F(IdleTest, EachTrackIsPricedAndValuedAtItsOwnLevel) {
    // Four different levels, so that a getter reading another track's level gives a visibly wrong
    // number.
    idle->strengthLevel = 0;
    idle->speedLevel = 198;
    idle->skippingLevel = 16;
    idle->offlineLevel = 17;
    EXPECT_EQ(idle->GetStrengthUpgradeCost(), 5000);
    EXPECT_EQ(idle->GetSpeedUpgradeCost(), 3020500);
    EXPECT_EQ(idle->GetSkippingUpgradeCost(), 92442);
    EXPECT_EQ(idle->GetOfflineUpgradeCost(), 89249);
    // Strength falls as its level rises, from about 3.085 at level 0 to 0.1 at 198, while speed
    // climbs from about 0.1 to 20. A better strength level is therefore a smaller value.
    EXPECT_NEAR(idle->GetStrengthForCurrentLevel(), 3.0849246f, 1e-6f);
    EXPECT_NEAR(idle->GetSpeedForCurrentLevel(), 20.0f, 1e-5f);
    EXPECT_NEAR(idle->GetSkippingForCurrentLevel(), 26.0f, 1e-5f);
    EXPECT_EQ(idle->GetOfflineForCurrentLevel(), 2);
    EXPECT_EQ(idle->GetStrengthPercentage(), 10);
    EXPECT_EQ(idle->GetSkippingPercentage(), 170);
    // The division drops the remainder of 1487.48. In the same way level 0 earns 5000 / 60 = 83 a
    // minute, the rate behind the offline sums in the tests below.
    EXPECT_EQ(idle->GetOfflineEarningsPerMinute(), 1487);  // 89249 / 60
    idle->strengthLevel = 198;
    idle->speedLevel = 0;
    EXPECT_NEAR(idle->GetStrengthForCurrentLevel(), 0.1f, 1e-5f);
    EXPECT_NEAR(idle->GetSpeedForCurrentLevel(), 0.1005025f, 1e-6f);
}

TEST_F(IdleTest, TargetsGrowWithTheSquareOfTheLevel) {
    // The targets follow 10000 + 5000 * level * level; level 3 gives 10000 + 45000 = 55000.
    const int32_t targets[] = {10000, 15000, 30000, 55000, 90000};
    for (int32_t t = 0; t < 5; ++t) {
        idle->targetLevel = t;
        EXPECT_EQ(idle->GetCurrentTarget(), targets[t]);
    }
    idle->targetLevel = 0;
    EXPECT_EQ(idle->GetNewTarget(9999), 10000);
    EXPECT_EQ(idle->targetLevel, 0);
    // A score equal to the target passes it: 9999 stays at level 0, but 10000 moves on to 15000.
    EXPECT_EQ(idle->GetNewTarget(10000), 15000);
    EXPECT_EQ(idle->targetLevel, 1);
    // One call can climb several levels. 56000 is above the 55000 of level 3, so the level goes
    // from 1 straight to 4.
    EXPECT_EQ(idle->GetNewTarget(56000), 90000);
    EXPECT_EQ(idle->targetLevel, 4);
    EXPECT_EQ(idle->GetNewTarget(100), 90000);  // the level never falls
    EXPECT_EQ(idle->targetLevel, 4);
    // A best score at the 32-bit limit stops at the last level that fits.
    EXPECT_EQ(idle->GetNewTarget(std::numeric_limits<int32_t>::max()), 2145135000);
    EXPECT_EQ(idle->targetLevel, ProfileManager::kMaxTargetLevel);
}

// --- offline earnings ------------------------------------------------------------------------

TEST_F(IdleTest, OfflineEarningsByTimeAway) {
    // Only whole minutes count, fewer than two pay nothing, and the total is capped at 1440
    // minutes, or 119520. The extreme session values check the time difference itself: subtracting
    // the smallest 64-bit number from the clock would overflow, yet it must pay a capped day, and
    // a session in the future must pay nothing.
    const struct {
        const char* name;
        int64_t lastSession;
        int64_t away;
        int64_t earned;
    } cases[] = {
        {"1 minute", kStart, kMinute, 0},
        {"1 minute 59 seconds", kStart, 2 * kMinute - 1, 0},
        {"2 minutes", kStart, 2 * kMinute, 2 * 83},
        {"1 hour", kStart, 60 * kMinute, 60 * 83},
        {"3 days", kStart, 3 * 1440 * kMinute, 1440 * 83},
        {"clock ran backwards", kStart, -90 * kMinute, 0},
        {"session at the start of the calendar", 0, 0, 1440 * 83},
        {"session no clock can hold", std::numeric_limits<int64_t>::min(), 0, 1440 * 83},
        {"session far in the future", std::numeric_limits<int64_t>::max(), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one economy, and an offer still marked open would suppress the next one,
        // so the traces of the previous row are cleared first.
        popups->requests.clear();
        idle->collectingOfflinePopupActive = false;
        OfflineEarningsPopup::offlineEarningsBaseAmount = 0;
        SetLastSession(c.lastSession);
        now = kStart + c.away;
        // LoadData compares the stored session with the clock, so both have to be in place before
        // it runs.
        idle->LoadData();
        EXPECT_TRUE(Economy::idleSystemInitialized);
        // Zero earnings open no popup at all, and the economy still counts as initialised.
        if (c.earned == 0) {
            EXPECT_TRUE(popups->requests.empty());
            EXPECT_FALSE(idle->collectingOfflinePopupActive);
            continue;
        }
        // An assertion that stops the test, because the lines after it index the first request.
        ASSERT_EQ(popups->requests.size(), 1u);
        EXPECT_EQ(popups->requests[0].kind, "yesno");
        EXPECT_EQ(popups->requests[0].type, PopupManager::kPopupIdOfflineEarnings);
        EXPECT_EQ(popups->requests[0].notification, Ntf::NTF_BTN_COLLECT_OFFLINE);
        EXPECT_TRUE(popups->requests[0].withShadow);
        EXPECT_EQ(OfflineEarningsPopup::offlineEarningsBaseAmount, c.earned);
        EXPECT_TRUE(idle->collectingOfflinePopupActive);
    }
}

TEST_F(IdleTest, CollectingOfflineMoneyPaysOnceAndRestampsTheSession) {
    profile->SetShopTokens(100);
    // One hour at 83 a minute makes the offer of 4980 that the balance checks expect.
    SetLastSession(kStart);
    now = kStart + 60 * kMinute;
    idle->LoadData();
    ASSERT_TRUE(idle->collectingOfflinePopupActive);

    idle->OnApplicationPause(false);  // an open offer is not offered again
    EXPECT_EQ(popups->requests.size(), 1u);

    Post(Ntf::NTF_BTN_COLLECT_OFFLINE, 0);
    EXPECT_EQ(profile->GetShopTokens(), 100 + 4980);
    Post(Ntf::NTF_BTN_COLLECT_OFFLINE, 0);  // the offer is over: nothing more
    EXPECT_EQ(profile->GetShopTokens(), 100 + 4980);
    EXPECT_FALSE(idle->collectingOfflinePopupActive);
    EXPECT_EQ(ui->refreshes, 1);
    EXPECT_EQ(profile->StatGetProfit(), 0);  // offline money is not run profit
    EXPECT_EQ(Saved().shop.tokens, 100 + 4980);
    // Collecting moves the saved session to the present, so the hour just paid is not counted
    // again at the next evaluation.
    EXPECT_EQ(Saved().idleData.lastSession, now);
}

TEST_F(IdleTest, EveryWayTheOfflinePopupClosesPaysTheOfferOnceAndEndsIt) {
    // Button A, button B (a port may show it), the self-cancel, and no result at all.
    const int32_t results[] = {PopupManager::kResultBtnA, PopupManager::kResultBtnB,
                               PopupManager::kResultBtnSelfCancel, -1};
    SetLastSession(now);
    // Loading at the very moment of the session initialises the economy without leaving an offer
    // open, so the first round starts clean.
    idle->LoadData();  // nothing earned yet
    int64_t balance = 0;
    for (int32_t result : results) {
        SCOPED_TRACE(result);
        // The session is set before the clock moves on. Three days are then capped at 1440
        // minutes, so each of the four rounds adds the same 119520.
        SetLastSession(now);
        now += 3 * 24 * 60 * kMinute;  // three days away: a day's money
        idle->OnApplicationPause(false);
        ASSERT_TRUE(idle->collectingOfflinePopupActive);
        const int64_t offer = OfflineEarningsPopup::offlineEarningsBaseAmount;
        EXPECT_EQ(offer, 1440 * 83);
        if (result >= 0) {
            Post(Ntf::NTF_BTN_COLLECT_OFFLINE, result);
        } else {
            NotificationBus::PostNotification(popups, Ntf::NTF_BTN_COLLECT_OFFLINE);
        }
        balance += offer;
        EXPECT_EQ(profile->GetShopTokens(), balance);
        EXPECT_FALSE(idle->collectingOfflinePopupActive);
        EXPECT_EQ(Saved().shop.tokens, balance);
    }
}

TEST_F(IdleTest, EvaluationWaitsForPopupsAndFlightAndCountsFromTheMomentItWasPutOff) {
    SetLastSession(kStart);
    idle->LoadData();  // nothing earned yet
    ASSERT_TRUE(popups->requests.empty());

    now = kStart + 60 * kMinute;
    RunEndPopup::isActive = true;
    UnlockPopup::isActive = true;
    PlayerCraft::isFlying = true;
    // With all three blocks on, each writes its own log line; the evaluation does not stop at the
    // first reason it finds.
    idle->OnApplicationPause(false);
    const auto& lines = zx::Log::Captured();
    // Returns the position of the first matching line, so comparing two positions compares their
    // order in the log.
    const auto find = [&](const char* text) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        });
    };
    const auto endRun = find("due to active end run popup...Delaying offline calculation");
    const auto unlock = find("due to char unlock popup...Delaying offline calculation");
    const auto flying = find("due to jumper flying...Delaying offline calculation");
    // One check against the end is enough. If either of the other lines were missing, its position
    // would be the end and one of the order checks below would fail.
    ASSERT_NE(flying, lines.end());
    EXPECT_LT(endRun, unlock);
    EXPECT_LT(unlock, flying);
    EXPECT_TRUE(idle->delayedIdleEarningsEvaluationRequest);
    EXPECT_TRUE(popups->requests.empty());

    // A save in between (an upgrade, a collect) stamps a newer lastSession.
    now = kStart + 90 * kMinute;
    // The upgrade is free, but it still saves, and the save moves the stored session to minute 90.
    // The delayed evaluation therefore needs a start moment of its own.
    idle->UpgradeParameterStrength(true);
    EXPECT_EQ(profile->GetIdleData().lastSession, now);

    RunEndPopup::isActive = false;
    UnlockPopup::isActive = false;
    PlayerCraft::isFlying = false;
    now = kStart + 120 * kMinute;
    idle->EvaluateDelayedOfflineEarnings();
    EXPECT_TRUE(zx::Log::CapturedContains("Delayed offline earning evaluation..."));
    EXPECT_FALSE(idle->delayedIdleEarningsEvaluationRequest);
    ASSERT_EQ(popups->requests.size(), 1u);
    // All 120 minutes since kStart are paid. Counting from the save at minute 90 would leave only
    // 30 * 83 = 2490.
    EXPECT_EQ(OfflineEarningsPopup::offlineEarningsBaseAmount, 120 * 83);

    popups->requests.clear();
    idle->EvaluateDelayedOfflineEarnings();  // nothing waits any more
    EXPECT_TRUE(popups->requests.empty());
}

TEST_F(IdleTest, TwoSpellsAwayInOneFlightAreBothOffered) {
    SetLastSession(kStart);
    idle->LoadData();  // nothing earned yet
    PlayerCraft::isFlying = true;
    now = kStart + 60 * kMinute;  // an hour away, then back in the air
    idle->OnApplicationPause(false);
    ASSERT_TRUE(idle->delayedIdleEarningsEvaluationRequest);
    now += kMinute;
    // The save puts the stored session at minute 61, while the put-off evaluation keeps its own
    // start at kStart.
    idle->OnApplicationPause(true);  // away again: the save stamps this moment
    ASSERT_EQ(Saved().idleData.lastSession, now);
    now += 30 * kMinute;
    // A second return while one evaluation is already waiting must not replace the kept start;
    // otherwise the first hour would be lost.
    idle->OnApplicationPause(false);
    EXPECT_TRUE(popups->requests.empty());

    PlayerCraft::isFlying = false;
    idle->EvaluateDelayedOfflineEarnings();
    ASSERT_EQ(popups->requests.size(), 1u);
    // From the first moment away: both spells, and the minute of flying between them.
    EXPECT_EQ(OfflineEarningsPopup::offlineEarningsBaseAmount, 91 * 83);
}

TEST_F(IdleTest, APutOffEvaluationRunsByItselfOnceTheCraftHasLandedAndNoPopupIsOpen) {
    zx::Scene& scene = zx::Scene::Get();
    PlayerCraft* craft = scene.CreateObject("Craft")->AddComponent<PlayerCraft>();
    engine->jumper = craft;
    // Serves as a popup that none of the static flags announces, for the last case below.
    auto* other = scene.CreateObject("OtherPopup")->AddComponent<OkPopup>();
    Step();
    SetLastSession(kStart);
    idle->LoadData();

    // What puts the evaluation off, what still holds it after that, and the landing.
    struct Case {
        // The steps run in the order of the fields. stillBlocked may swap one obstacle for
        // another, so a case can show that clearing the first is not enough.
        const char* what;
        std::function<void()> putOff;
        std::function<void()> stillBlocked;
        std::function<void()> land;
    };
    auto none = [] {};
    const Case cases[] = {
        {"in flight", [] { PlayerCraft::isFlying = true; }, none,
         [] { PlayerCraft::isFlying = false; }},
        {"end-run popup", [] { RunEndPopup::isActive = true; }, none,
         [] { RunEndPopup::isActive = false; }},
        {"unlock popup", [] { UnlockPopup::isActive = true; }, none,
         [] { UnlockPopup::isActive = false; }},
        {"climbing to space, then closed",
         [craft] {
             PlayerCraft::isFlying = true;
             craft->currentState = PlayerCraft::Flying;
         },
         [craft] {
             // The flag is already off while the craft is in GoSpace, so isFlying alone does not
             // tell that the flight is over; the state has to be looked at too.
             PlayerCraft::isFlying = false;
             craft->currentState = PlayerCraft::GoSpace;
         },
         [craft] { craft->currentState = PlayerCraft::Dead; }},
        {"another popup on screen", [] { PlayerCraft::isFlying = true; },
         [this, other] {
             // No active flag is set here; an entry in the popup list is by itself enough to hold
             // the evaluation back.
             PlayerCraft::isFlying = false;
             popups->popupList.emplace_back(other);
         },
         [this] { popups->popupList.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popups->requests.clear();
        SetLastSession(now);  // saved on the way to the background
        c.putOff();
        now += 150 * SceneHelpers::kTicksPerSecond;  // 150 s away
        idle->OnApplicationPause(false);
        ASSERT_TRUE(idle->delayedIdleEarningsEvaluationRequest);
        SetLastSession(now);  // a save in between stamps a newer session
        c.stillBlocked();
        // Frames do not move the injected clock, so these thirty frames only give the economy
        // chances to run too early.
        Step(30);
        EXPECT_TRUE(popups->requests.empty()) << "not while it is blocked";
        // With the 150 seconds before it this makes 180. From the newer session there would be
        // just 30 seconds and no offer, so the result shows which moment was used.
        now += 30 * SceneHelpers::kTicksPerSecond;
        c.land();
        Step();
        ASSERT_EQ(popups->requests.size(), 1u) << "the first frame nothing blocks it";
        EXPECT_EQ(popups->requests[0].type, PopupManager::kPopupIdOfflineEarnings);
        // 180 s counted from the session kept when it was put off: three whole minutes.
        EXPECT_EQ(OfflineEarningsPopup::offlineEarningsBaseAmount, 3 * 83);
        EXPECT_FALSE(idle->delayedIdleEarningsEvaluationRequest);
        // Collecting ends the offer; left open, it would keep the next case from getting one.
        Post(Ntf::NTF_BTN_COLLECT_OFFLINE, 0);
        Step(5);
        EXPECT_EQ(popups->requests.size(), 1u) << "it runs once";
    }
}

TEST_F(IdleTest, GoingToTheBackgroundSavesOnlyOnceLoaded) {
    now = kStart + 5 * kMinute;
    // A pause before LoadData must not write, since the economy has not yet taken over the stored
    // levels and session. The file therefore keeps kStart, and the five minutes are still paid on
    // loading.
    zx::Scene::Get().SendApplicationPause(true);
    EXPECT_EQ(Saved().idleData.lastSession, kStart);  // the first start's file
    idle->LoadData();
    EXPECT_EQ(OfflineEarningsPopup::offlineEarningsBaseAmount, 5 * 83);
    Post(Ntf::NTF_BTN_COLLECT_OFFLINE, 0);
    // Set on the economy and not on the profile, so finding 7 in the file proves that the pause
    // copies the levels across before saving.
    idle->strengthLevel = 7;
    now = kStart + 10 * kMinute;
    zx::Scene::Get().SendApplicationPause(true);
    EXPECT_EQ(Saved().idleData.lastSession, now);
    EXPECT_EQ(Saved().idleData.strengthLevel, 7);

    // Coming back evaluates the time away.
    now = kStart + 70 * kMinute;
    zx::Scene::Get().SendApplicationPause(false);
    // The time away runs from the save at minute 10 to minute 70, which is 60 minutes.
    EXPECT_EQ(OfflineEarningsPopup::offlineEarningsBaseAmount, 60 * 83);
}

TEST_F(IdleTest, OfferThatCannotBeShownStaysForTheNextEvaluation) {
    popups->fail = true;
    SetLastSession(kStart);
    now = kStart + 30 * kMinute;
    idle->LoadData();
    // A failed request leaves no open offer and does not move the session, so the time keeps
    // adding up: the next evaluation pays 40 minutes, not the 10 since the failure.
    EXPECT_FALSE(idle->collectingOfflinePopupActive);
    popups->fail = false;
    now = kStart + 40 * kMinute;
    idle->OnApplicationPause(false);
    EXPECT_EQ(OfflineEarningsPopup::offlineEarningsBaseAmount, 40 * 83);
    EXPECT_TRUE(idle->collectingOfflinePopupActive);
}

// --- end of a run ------------------------------------------------------------------------------

TEST_F(IdleTest, RunBelowTheTargetGoesStraightToTheEndRunPopup) {
    profile->SetScore(9000);
    // The score is stored before any popup is answered, so the result of the run is safe in the
    // file even if the money is never collected.
    idle->EventEndRun(12345);
    EXPECT_TRUE(idle->runHasEnded);
    EXPECT_EQ(idle->runScore, 12345);
    EXPECT_EQ(GameState::properties.points, 12345);
    EXPECT_EQ(Saved().score.best, 12345);
    EXPECT_EQ(Saved().score.previous, 9000);
    ASSERT_EQ(popups->requests.size(), 1u);
    EXPECT_EQ(popups->requests[0].kind, "yesno");
    EXPECT_EQ(popups->requests[0].type, PopupManager::kPopupIdEndRun);
    EXPECT_EQ(popups->requests[0].notification, Ntf::NTF_BTN_COLLECT_RUN);
    EXPECT_FALSE(popups->requests[0].withShadow);

    // Here the result matters: 1 leaves the run uncollected and only 0 pays it. The offline popup,
    // in contrast, pays whatever the result.
    Post(Ntf::NTF_BTN_COLLECT_RUN, 1);
    EXPECT_FALSE(idle->triggerGameOver);
    Post(Ntf::NTF_BTN_COLLECT_RUN, 0);
    EXPECT_TRUE(idle->triggerGameOver);
    EXPECT_EQ(profile->GetShopTokens(), 12345);
    EXPECT_EQ(profile->StatGetProfit(), 12345);
    EXPECT_EQ(idle->targetLevel, 1);  // best 12345: level 1's 15000 is the first above it
    EXPECT_EQ(Saved().idleData.targetLevel, 1);
    EXPECT_EQ(Saved().shop.tokens, 12345);
    EXPECT_EQ(ui->refreshes, 1);
    EXPECT_EQ(GameSession::runsFinished, 1);

    // A second press of any kind pays nothing more.
    Post(Ntf::NTF_BTN_COLLECT_RUN, 0);
    idle->CollectRunMoney(true);
    EXPECT_EQ(profile->GetShopTokens(), 12345);
    EXPECT_EQ(GameSession::runsFinished, 1);

    // Clears both flags so that the next run can be ended and collected again.
    idle->ResetForNewRun();
    EXPECT_FALSE(idle->triggerGameOver);
    EXPECT_FALSE(idle->runHasEnded);
}

TEST_F(IdleTest, RunThatReachedTheTargetShowsTheBonusFirst) {
    idle->strengthLevel = 3;
    idle->speedLevel = 16;
    idle->skippingLevel = 17;
    idle->offlineLevel = 0;
    ui->progressTargetReached = true;
    idle->EventEndRun(20000);
    ASSERT_EQ(popups->requests.size(), 1u);
    EXPECT_EQ(popups->requests[0].kind, "ok");
    EXPECT_EQ(popups->requests[0].type, PopupManager::kPopupIdBonus);
    EXPECT_EQ(popups->requests[0].notification, Ntf::NTF_FIRE_COLLECT_RUN_MONEY_POPUP);
    EXPECT_FALSE(popups->requests[0].withShadow);
    // The bonus is the sum of the next prices of the four tracks at their own levels, 195331 in
    // total. The levels differ so that a track counted twice or left out would show.
    EXPECT_EQ(BonusPopup::bonusValue, 8640 + 92442 + 89249 + 5000);

    // Closing the bonus popup is what leads on to the end-run popup, so the run's money is still
    // waiting at this point.
    Post(Ntf::NTF_FIRE_COLLECT_RUN_MONEY_POPUP, 0);
    ASSERT_EQ(popups->requests.size(), 2u);
    EXPECT_EQ(popups->requests[1].type, PopupManager::kPopupIdEndRun);
    Post(Ntf::NTF_BTN_COLLECT_RUN, 0);
    EXPECT_EQ(profile->GetShopTokens(), 20000);
    // A best score of 20000 passes the 15000 of level 1, and level 2's 30000 is the first target
    // above it.
    EXPECT_EQ(idle->targetLevel, 2);

    // Confirming an unlock popup afterwards does not reopen the collect.
    Post(Ntf::NTF_FIRE_COLLECT_RUN_MONEY_POPUP, 0);
    EXPECT_EQ(popups->requests.size(), 2u);
}

TEST_F(IdleTest, RunWhosePopupCannotOpenIsCollectedAtOnce) {
    popups->fail = true;
    ui->progressTargetReached = true;
    idle->EventEndRun(700);
    // The refusal of the bonus popup leads on to the end-run popup, and the refusal of that one to
    // a direct collect. Without this last step the run would stay open and its money unpaid.
    EXPECT_EQ(popups->requests.size(), 2u);  // the bonus, then the end-run popup
    EXPECT_TRUE(zx::Log::CapturedContains("WARNING: the end-run popup could not be opened"));
    EXPECT_TRUE(idle->triggerGameOver);
    EXPECT_EQ(profile->GetShopTokens(), 700);
}

TEST_F(IdleTest, WithoutAPopupManagerTheRunWaitsSilently) {
    menus->popupManager = nullptr;
    idle->EventEndRun(700);
    EXPECT_TRUE(idle->runHasEnded);
    // With no manager at all nothing is collected and nothing is logged, unlike a manager whose
    // popup fails to open.
    EXPECT_FALSE(idle->triggerGameOver);
    EXPECT_EQ(zx::Log::ErrorCount() + zx::Log::WarningCount(), 0);
}

TEST_F(IdleTest, DoubledCollectOfALargeRunStaysPositive) {
    idle->EventEndRun(1500000000);
    // Doubling 1500000000 gives 3000000000, above the 32-bit limit of 2147483647, so the sum has
    // to be widened before it is multiplied.
    idle->CollectRunMoney(true);
    EXPECT_EQ(profile->GetShopTokens(), 3000000000LL);
}

TEST_F(IdleTest, CollectFiresTheMoneyParticleWhenItHasATemplate) {
    idle->EventEndRun(10);
    idle->CollectRunMoney(false);
    // A missing template means no particle and no error; the payment does not depend on the
    // effect.
    EXPECT_EQ(zx::Scene::Get().Find("CollectMoney"), nullptr);
    EXPECT_EQ(zx::Log::ErrorCount(), 0);

    zx::Templates::Register("Particles/PAR_CollectMoney",
                            [] { return zx::Scene::Get().CreateObject("particle"); });
    // A run that was already collected ignores a further collect, so the state has to be reset
    // before the second one can fire the effect.
    idle->ResetForNewRun();
    idle->EventEndRun(10);
    idle->CollectRunMoney(false);
    // The template names its object "particle", so finding it as "CollectMoney" shows that the
    // economy renames what it creates.
    zx::SceneObject* particle = zx::Scene::Get().Find("CollectMoney");
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->transform().position(), glm::vec3(0.0f, 0.0f, -4.0f));
}

// --- upgrades -----------------------------------------------------------------------------------

TEST_F(IdleTest, UpgradesChargeTheTrackPriceAndSave) {
    profile->SetShopTokens(10000);
    idle->skippingLevel = 1;
    // The price is that of the level being left: level 1 costs 6000, which takes 10000 down to
    // 4000.
    idle->UpgradeParameterSkipping(false);
    EXPECT_EQ(idle->skippingLevel, 2);
    EXPECT_EQ(profile->GetShopTokens(), 4000);
    EXPECT_EQ(Saved().idleData.skippingLevel, 2);
    // Passing true makes the upgrade free: the level rises and is saved while the balance stays at
    // 4000.
    idle->UpgradeParameterOffline(true);
    EXPECT_EQ(profile->GetShopTokens(), 4000);
    EXPECT_EQ(Saved().idleData.offlineLevel, 1);
    idle->UpgradeParameterSpeed(false);  // 5000 from 4000: the balance stops at 0
    EXPECT_EQ(profile->GetShopTokens(), 0);
    EXPECT_EQ(idle->speedLevel, 1);

    idle->strengthLevel = Economy::kMaxLevel;
    // At the last level the call changes nothing but the log. The level stays in range even when
    // the upgrade is free, so the limit does not depend on the balance.
    idle->UpgradeParameterStrength(true);
    EXPECT_EQ(idle->strengthLevel, Economy::kMaxLevel);
    EXPECT_TRUE(zx::Log::CapturedContains("WARNING: the strength track is at its last level"));
}

}  // namespace
