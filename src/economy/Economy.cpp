/*
 * Runs the money side of the game: upgrade prices and effects, the payout of a run, and earnings
 * for time away. Levels are copied from the profile by LoadData, changed here, and written back by
 * SaveData, which also stamps the moment that time away is counted from. A run goes from
 * EventEndRun through an optional bonus popup to the end-run popup and CollectRunMoney, with two
 * flags letting it be paid once. Offline earnings are evaluated on load and on resume, or put off
 * until Update finds the screen free. Popups answer through notifications that the message table
 * routes back here.
 */
#include "economy/Economy.h"

#include <algorithm>

#include <cmath>
#include <limits>

#include "core/GameDefs.h"
#include "core/GameRegistry.h"
#include "core/GameSession.h"
#include "core/GameState.h"
#include "core/NotificationBus.h"
#include "core/SceneHelpers.h"
#include "economy/Hud.h"
#include "economy/UpgradePanel.h"
#include "menus/MenuManager.h"
#include "platform/Log.h"
#include "platform/PortableMath.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "popups/BonusPopup.h"
#include "popups/OfflineEarningsPopup.h"
#include "popups/PopupManager.h"
#include "popups/RunEndPopup.h"
#include "popups/UnlockPopup.h"
#include "profile/ProfileManager.h"
#include "replay/ReplayDeck.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

static_assert(Economy::kMaxLevel == ProfileManager::kMaxTrackLevel,
              "the profile loader holds the track levels to the economy's range");

zx::Ref<Economy> Economy::instance;
// Static, so it outlives a single instance; Awake resets the run flags but leaves this one alone.
bool Economy::idleSystemInitialized = false;

// Rows must stay in rising order of level, because the lookup keeps the last row whose level is
// not above the one asked for. Level 100 therefore uses the row of level 90: multiplier 1.02,
// offset 6000.
const std::array<Economy::LinearUpgrade, 6> Economy::kLinearUpgradeData = {{
    {17, 0, 1.05f},
    {90, 6000, 1.02f},
    {110, 11000, 1.01f},
    {150, 30500, 1.1f},
    {180, 50500, 1.6f},
    {190, 50500, 3.0f},
}};

namespace {

constexpr NotificationName kNtfCollectRun = Ntf::NTF_BTN_COLLECT_RUN;
constexpr NotificationName kNtfCollectOffline = Ntf::NTF_BTN_COLLECT_OFFLINE;
constexpr NotificationName kNtfFireCollectRunMoneyPopup = Ntf::NTF_FIRE_COLLECT_RUN_MONEY_POPUP;

/// Whole minutes from `startTicks` to `nowTicks`, truncated toward zero and held
/// to the 32-bit range (a damaged or far-off date must not overflow).
int32_t WholeMinutesBetween(int64_t startTicks, int64_t nowTicks) {
    int64_t diff = 0;
    // The subtraction itself can overflow when the two dates are far apart, so it is checked
    // before the division; the sign of the true difference then picks the limit. In the ordinary
    // case 90 seconds give 1 and minus 90 seconds give -1.
    if (__builtin_sub_overflow(nowTicks, startTicks, &diff)) {
        return nowTicks > startTicks ? std::numeric_limits<int32_t>::max()
                                     : std::numeric_limits<int32_t>::min();
    }
    const int64_t minutes = diff / SceneHelpers::kTicksPerMinute;
    if (minutes > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (minutes < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(minutes);
}

}  // namespace

// --- queries -------------------------------------------------------------------------

int64_t Economy::GetUpgradeCostForLevel(int32_t level) {
    // Early levels follow a power curve that starts at kCostBaseStrength for level 0. From the
    // switch level on, the price is the level times that base, scaled and shifted by the matching
    // table row.
    if (level < kSwitchToLinearCostAtLevel) {
        return static_cast<int64_t>(
            zx::Math::Pow(kProgressionPowerStrength, static_cast<float>(level)) *
            static_cast<float>(kCostBaseStrength));
    }
    // Row 0 also serves a level below the first row's own.
    size_t row = 0;
    for (size_t i = 0; i < kLinearUpgradeData.size(); ++i) {
        if (kLinearUpgradeData[i].level <= level) {
            row = i;
        }
    }
    const int32_t linear = level * kCostBaseStrength;
    return static_cast<int64_t>(static_cast<float>(linear) * kLinearUpgradeData[row].multiplier) +
           kLinearUpgradeData[row].offset;
}

// Falls in a straight line as the level rises: about 3.08 at level 0 and 0.1 at level 198. The
// negative divisor is what makes it fall, and a high enough level would take it below zero.
float Economy::GetStrengthForCurrentLevel() const {
    return (static_cast<float>(strengthLevel + 1) / -199.0f) * 3.0f + 3.0f + 0.1f;
}

// Rises evenly with the level, from about 0.1 at level 0 to 20 at level 198.
float Economy::GetSpeedForCurrentLevel() const {
    return (static_cast<float>(speedLevel + 1) / 199.0f) * 20.0f;
}

// The two factors cancel out, so this is the level plus 10: level 5 gives 15.
float Economy::GetSkippingForCurrentLevel() const {
    return static_cast<float>(skippingLevel) * 0.1f * 10.0f + 10.0f;
}

// Goes up by one every ten levels, since the fraction is cut off: level 9 gives 1 and level 25
// gives 3.
int32_t Economy::GetOfflineForCurrentLevel() const {
    return static_cast<int32_t>(static_cast<float>(offlineLevel) * 0.1f + 1.0f);
}

// Ten points per level on top of 10, so level 2 gives 30.
int32_t Economy::Percentage(int32_t level) {
    return static_cast<int32_t>(static_cast<float>(level) * 0.1f * 100.0f + 10.0f);
}

// A sixtieth of the next offline upgrade's cost, cut to a whole number. A cost of 150 gives 2 a
// minute, so an hour away brings 120, and a cost below 60 gives nothing.
int64_t Economy::GetOfflineEarningsPerMinute() const {
    return static_cast<int64_t>(static_cast<float>(GetOfflineUpgradeCost()) / 60.0f);
}

int64_t Economy::GetOfflineEarningsForMinutes(int64_t minutes) const {
    if (minutes < kOfflineMinimumMinutesToEarn) {
        return 0;
    }
    // Time beyond the maximum earns nothing more, which also bounds the product below.
    if (minutes > kOfflineMaximumMinutesToEarn) {
        minutes = kOfflineMaximumMinutesToEarn;
    }
    const int64_t perMinute = GetOfflineEarningsPerMinute();
    const int64_t total = minutes * perMinute;
    if (debugGetOfflineEarnings) {
        zx::Log::Line("OFFLINE EARNINGS DEBUG");
        zx::Log::Line("Upgrade cost: " + std::to_string(GetOfflineUpgradeCost()));
        zx::Log::Line("Earnings per minute: " + std::to_string(perMinute));
        zx::Log::Line("minutes: " + std::to_string(minutes) +
                      "  | Total Earning: " + SceneHelpers::FormatValue(total) + ".00");
    }
    return total;
}

int32_t Economy::TargetForLevel(int32_t level) {
    // Worked out in 64 bits because the square of the level outgrows 32 bits; the result is then
    // held to the 32-bit limit. Level 0 gives 10000.
    const int64_t target = static_cast<int64_t>(kUnlockTargetBase) * level * level + 10000;
    return target > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                        : static_cast<int32_t>(target);
}

// Despite its name this also changes state: it moves targetLevel up to the first level whose
// target lies above bestTarget. Callers that want the new level kept must save afterwards.
int32_t Economy::GetNewTarget(int32_t bestTarget) {
    int32_t target = TargetForLevel(targetLevel);
    if (target > bestTarget) {
        return target;
    }
    // The last target level whose target fits in 32 bits bounds the walk, so a
    // best score near the 32-bit limit cannot loop for ever.
    int32_t level = targetLevel;
    // A target equal to the best score counts as reached: a best of 10000 at level 0 moves on to
    // at least level 1. At the highest target level the walk stops even if the best score is not
    // yet exceeded.
    while (target <= bestTarget && level < ProfileManager::kMaxTargetLevel) {
        ++level;
        target = TargetForLevel(level);
    }
    targetLevel = level;
    return target;
}

// --- load and save ----------------------------------------------------------------------

void Economy::LoadData() {
    ProfileManager* profile = Profile();
    if (profile == nullptr) {
        zx::Log::Line("ERROR: clIdleManager::LoadData: no profile manager; the levels stay at " +
                      std::string("their defaults"));
        return;
    }
    // The levels are taken over before onRunStart fires, so its listener sees the stored ones and
    // not the defaults.
    TakeLevelsFromProfile();
    if (onRunStart) {
        onRunStart();
    }
    if (GameSession::replaying) {
        return;  // the record's run starts from its own profile, with no time away
    }
    if (GameSession::backFromReplay) {
        // Watching a replay is not being away: the clock of time away starts now.
        GameSession::backFromReplay = false;
        // Saving stamps lastSession with the present time, which is what drops the time spent
        // watching.
        SaveData();
        return;
    }
    Verbose("Idle manager Load Data - Preparing to evaluate offline earnings");
    EvaluateOfflineEarnings(false);
}

void Economy::TakeLevelsFromProfile() {
    const ProfileManager* profile = Profile();
    if (profile == nullptr) {
        return;
    }
    const IdleData data = profile->GetIdleData();
    strengthLevel = data.strengthLevel;
    speedLevel = data.speedLevel;
    skippingLevel = data.skippingLevel;
    offlineLevel = data.offlineLevel;
    targetLevel = data.targetLevel;
    // From here on OnApplicationPause may save and evaluate. Before this point its save would
    // write default levels over the stored ones.
    idleSystemInitialized = true;
}

// Starts from the profile's current data, so fields not handled here keep their values. Every call
// also moves lastSession up to now, so time away has to be evaluated, or copied into delayedData,
// before anything calls this.
void Economy::SaveData() {
    ProfileManager* profile = Profile();
    if (profile == nullptr) {
        zx::Log::Line("ERROR: clIdleManager::SaveData: no profile manager; nothing saved");
        return;
    }
    IdleData data = profile->GetIdleData();
    data.strengthLevel = strengthLevel;
    data.speedLevel = speedLevel;
    data.skippingLevel = skippingLevel;
    data.offlineLevel = offlineLevel;
    data.targetLevel = targetLevel;
    // Never back in time: a session whose calendar runs behind the wall (a seeded
    // one, a replay) must not hand the next start time away it never had.
    data.lastSession = std::max(data.lastSession, SceneHelpers::LocalNowTicks());
    profile->SetIdleData(data);
    profile->SaveData();
}

// --- upgrades ------------------------------------------------------------------------------

void Economy::UpgradeParameterStrength(bool forFree) {
    UpgradeTrack(strengthLevel, "strength", forFree);
}

void Economy::UpgradeParameterSpeed(bool forFree) {
    UpgradeTrack(speedLevel, "speed", forFree);
}

void Economy::UpgradeParameterSkipping(bool forFree) {
    UpgradeTrack(skippingLevel, "skipping", forFree);
}

void Economy::UpgradeParameterOffline(bool forFree) {
    UpgradeTrack(offlineLevel, "offline", forFree);
}

// The track is passed by reference to its member, so raising it here is what SaveData then stores.
void Economy::UpgradeTrack(int32_t& level, const char* track, bool forFree) {
    if (level >= kMaxLevel) {
        // Past the last level the craft's formulas leave their range (a negative
        // recharge time); the interface never offers it, so this is a caller's slip.
        zx::Log::Line(std::string("WARNING: the ") + track +
                      " track is at its last level; no upgrade bought");
        return;
    }
    ProfileManager* profile = Profile();
    if (!forFree && profile != nullptr) {
        // The price is that of the level being left, so it has to be taken before the increment.
        profile->DecShopTokens(GetUpgradeCostForLevel(level));
    }
    ++level;
    SaveData();
}

// --- end of a run ------------------------------------------------------------------------------

void Economy::EventEndRun(int32_t hoardingValue) {
    // The score and runHasEnded are set before any popup is requested, because the fallback in
    // RequestEndRunPopup may collect at once, and CollectRunMoney refuses a run that has not
    // ended.
    runScore = hoardingValue;
    runHasEnded = true;
    GameState::properties.points = hoardingValue;
    if (Hud* hud = GameRegistry::hud.script()) {
        hud->UpdateValues();
    }
    if (ProfileManager* profile = Profile()) {
        profile->SetScore(GameState::properties.points);
        profile->SaveData();
    }
    UpgradePanel* ui = Interface();
    // Without a reached target the end-run popup opens directly. With one, the bonus popup comes
    // first, and its notification leads to OnFireCollectRunMoneyPopup, which opens the end-run
    // popup.
    if (ui == nullptr || !ui->progressTargetReached) {
        RequestEndRunPopup();
        return;
    }
    // The bonus equals one further upgrade of each of the four tracks. It is set before the
    // request so that the amount is in place when the popup opens.
    BonusPopup::bonusValue = GetStrengthUpgradeCost() + GetSpeedUpgradeCost() +
                             GetSkippingUpgradeCost() + GetOfflineUpgradeCost();
    PopupManager* popups = Popups();
    if (popups == nullptr) {
        return;
    }
    const int32_t id = popups->RequestPopupOK(PopupManager::kPopupIdBonus, "", "", "",
                                              kNtfFireCollectRunMoneyPopup, false);
    if (id < 0) {
        // Without the bonus popup the player still has to be able to collect.
        RequestEndRunPopup();
    }
}

void Economy::RequestEndRunPopup() {
    PopupManager* popups = Popups();
    if (popups == nullptr) {
        return;
    }
    const int32_t id = popups->RequestPopupYesNo(PopupManager::kPopupIdEndRun, "", "", "", "",
                                                 kNtfCollectRun, false);
    if (id < 0) {
        // A run whose popup cannot open would never end: pay it at once.
        zx::Log::Line("WARNING: the end-run popup could not be opened; collecting the run's money");
        CollectRunMoney(false);
    }
}

// Pays in the window between EventEndRun, which sets runHasEnded, and the first collect, which
// sets triggerGameOver. ResetForNewRun clears both for the next run.
void Economy::CollectRunMoney(bool doubleAmount) {
    if (!runHasEnded || triggerGameOver) {
        // A second collect (or one before the run was scored) would pay the run twice.
        zx::Log::Line(
            "WARNING: clIdleManager::CollectRunMoney: no scored run waits to be "
            "collected; nothing paid");
        return;
    }
    // Doubled in 64 bits: a 32-bit shift would turn a large score into a debt.
    const int64_t amount = doubleAmount ? static_cast<int64_t>(runScore) * 2 : runScore;
    const UpgradePanel* ui = Interface();
    // Read before the payout, the new target and the interface refresh, so onRunCollected reports
    // the state the run was collected in.
    const bool reachedTarget = ui != nullptr && ui->progressTargetReached;
    if (ProfileManager* profile = Profile()) {
        profile->AddShopTokens(amount);
        profile->StatsAddProfit(amount);
        // Called for its effect on targetLevel, not for its result. It must come before SaveData,
        // or the new target level would not be stored.
        GetNewTarget(profile->GetScoreBest());
    }
    SaveData();
    RefreshInterface();
    FireParticle(kParticleCollectMoney, vectorParticleCollect);
    // Closes the window before onRunCollected is called, so a collect made from that callback is
    // refused.
    triggerGameOver = true;
    ReplayDeck::RunCollected(amount);
    GameSession::runsFinished += 1;
    if (onRunCollected) {
        onRunCollected(amount, reachedTarget);
    }
    if (!doubleAmount) {
        Verbose("Call interstitial");
    }
}

void Economy::ResetForNewRun() {
    triggerGameOver = false;
    runHasEnded = false;
    if (onRunStart) {
        onRunStart();
    }
}

// --- offline earnings --------------------------------------------------------------------------

void Economy::EvaluateOfflineEarnings(bool delayed) {
    // Ends in one of three ways: nothing happens, the evaluation is put off with the start time
    // remembered, or a popup offers the earnings. No money is paid here; that is left to
    // CollectOfflineMoney.
    if (collectingOfflinePopupActive) {
        zx::Log::Line("Canceling offline earning due to already active offline popup...");
        return;
    }
    ProfileManager* profile = Profile();
    if (profile == nullptr) {
        return;
    }
    const bool endRunOpen = RunEndPopup::isActive;
    const bool unlockOpen = UnlockPopup::isActive;
    const bool flying = PlayerCraft::isFlying;
    if (endRunOpen || unlockOpen || flying) {
        if (endRunOpen) {
            zx::Log::Line(
                "Canceling offline earning due to active end run popup...Delaying offline "
                "calculation");
        }
        if (unlockOpen) {
            zx::Log::Line(
                "Canceling offline earning due to char unlock popup...Delaying offline "
                "calculation");
        }
        if (flying) {
            zx::Log::Line(
                "Canceling offline earning due to jumper flying...Delaying offline calculation");
        }
        // A second put-off before the first has run keeps the first one's
        // moment: the save in between stamped a later lastSession, and counting
        // from it would throw the earlier time away.
        if (!delayedIdleEarningsEvaluationRequest) {
            delayedData = profile->GetIdleData();
        }
        delayedIdleEarningsEvaluationRequest = true;
        return;
    }
    Verbose("Evaluating offline earnings...");
    // A put-off evaluation counts from the remembered moment, because a save made meanwhile, such
    // as the one in CollectRunMoney, has already moved the profile's own lastSession.
    const int64_t start = delayed ? delayedData.lastSession : profile->GetIdleData().lastSession;
    const int32_t minutes = WholeMinutesBetween(start, SceneHelpers::LocalNowTicks());
    const int64_t earnings = GetOfflineEarningsForMinutes(minutes);
    Verbose("Offline earnings = " + std::to_string(earnings) +
            " for a period of minutes: " + std::to_string(minutes));
    // Covers a stay that was too short, a per-minute rate of zero and a clock that was set back.
    if (earnings <= 0) {
        return;
    }
    PopupManager* popups = Popups();
    if (popups == nullptr) {
        return;
    }
    // Raised before the request so that the offer already counts as open while the popup is being
    // created.
    collectingOfflinePopupActive = true;
    OfflineEarningsPopup::offlineEarningsBaseAmount = earnings;
    const int32_t id = popups->RequestPopupYesNo(PopupManager::kPopupIdOfflineEarnings, "", "", "",
                                                 "", kNtfCollectOffline, true);
    if (id < 0) {
        // Nothing is open to collect from; the time stays counted from the
        // same lastSession, so the next evaluation offers it again.
        collectingOfflinePopupActive = false;
    }
}

void Economy::EvaluateDelayedOfflineEarnings() {
    if (!delayedIdleEarningsEvaluationRequest) {
        return;
    }
    zx::Log::Line("Delayed offline earning evaluation...");
    // Cleared first, so one request is evaluated once. Update calls this when
    // OfflineEvaluationBlocked is false, and that check includes all three conditions that put an
    // evaluation off. Keep the two in step: a second put-off from here would replace delayedData
    // with a later start time.
    delayedIdleEarningsEvaluationRequest = false;
    EvaluateOfflineEarnings(true);
}

void Economy::CollectOfflineMoney(bool doubleAmount) {
    if (!collectingOfflinePopupActive) {
        // No offer is open: a second collect of the same offer would pay it twice.
        zx::Log::Line(
            "WARNING: clIdleManager::CollectOfflineMoney: no offline offer waits to be "
            "collected; nothing paid");
        return;
    }
    const int64_t base = OfflineEarningsPopup::offlineEarningsBaseAmount;
    const int64_t amount = doubleAmount ? base * 2 : base;
    if (ProfileManager* profile = Profile()) {
        profile->AddShopTokens(amount);
    }
    // Stamps lastSession, so the stretch just paid is not counted again.
    SaveData();
    collectingOfflinePopupActive = false;
    // Between the end of a run and ResetForNewRun the money is still added and saved, but the
    // interface refresh and the effect are skipped.
    if (!runHasEnded && !triggerGameOver) {
        RefreshInterface();
        FireParticle(kParticleCollectMoney, vectorParticleCollect);
    }
}

// --- video reward and wait lock ------------------------------------------------------------------

void Economy::FireLockPopup() {
    PopupManager* popups = Popups();
    // Keeps the spinner's id so that HasVideoRewardResult can dismiss it; -1 stands for no popup
    // manager.
    popUpInterID = popups != nullptr
                       ? popups->RequestPopupNoButtons(PopupManager::kPopupIdJustSpinner, "", "",
                                                       {}, false, 0.0f)
                       : -1;
}

void Economy::HasVideoRewardResult(bool completed) {
    if (PopupManager* popups = Popups()) {
        popups->RequestDismissPopUp(popUpInterID);
    }
    // The result only decides the amount: a completed video doubles the payout and an uncompleted
    // one still pays the single amount. The collect methods themselves refuse when nothing is
    // waiting.
    if (videoRewardTarget == kVideoRewardTargetCollectOffline) {
        CollectOfflineMoney(completed);
    } else if (videoRewardTarget == kVideoRewardTargetCollectEndRun) {
        CollectRunMoney(completed);
    }
}

// --- notifications
// ----------------------------------------------------------------------------------

void Economy::OnBtnCollectRun(const Notification& n) {
    // Any other result pays nothing here and leaves the run collectable, so a later
    // CollectRunMoney, for example after a video, still goes through.
    if (n.GetInt(PopupManager::kHashResult, -1) == PopupManager::kResultBtnA) {
        Verbose("Just collect");
        CollectRunMoney(false);
    }
}

void Economy::OnBtnCollectOffline(const Notification& /*n*/) {
    // The popup exists to pay: whichever way it closed, the money is paid and the
    // offer is over (a save stamps lastSession, so money left unpaid here would
    // be lost for good).
    Verbose("Just collect offline");
    CollectOfflineMoney(false);
}

void Economy::OnFireCollectRunMoneyPopup(const Notification& /*n*/) {
    // The unlock popup of the shop posts this name too; only a scored,
    // uncollected run may open the end-run popup, or it would be paid twice.
    if (!runHasEnded || triggerGameOver) {
        return;
    }
    RequestEndRunPopup();
}

const zx::MessageTable* Economy::GetMessageTable() const {
    // Built on the first call and shared by all instances. A name listed here also needs its
    // AddObserver call in Start.
    static const zx::MessageTable table = MakeNotificationTable<Economy>(
        nullptr, {{kNtfCollectRun, &Economy::OnBtnCollectRun},
                  {kNtfCollectOffline, &Economy::OnBtnCollectOffline},
                  {kNtfFireCollectRunMoneyPopup, &Economy::OnFireCollectRunMoneyPopup}});
    return &table;
}

// --- hooks
// ------------------------------------------------------------------------------------------------

void Economy::Awake() {
    instance = this;
    runHasEnded = false;
    triggerGameOver = false;
}

// Stricter than the check in EvaluateOfflineEarnings: it also waits while the craft is in GoSpace
// or Sinking and while any popup is listed, so a put-off offer does not open over another one.
bool Economy::OfflineEvaluationBlocked() {
    if (RunEndPopup::isActive || UnlockPopup::isActive || PlayerCraft::isFlying) {
        return true;
    }
    // Climbing to space or being closed, the craft has not landed yet.
    if (const RunEngine* engine = GameRegistry::engine.script()) {
        if (const PlayerCraft* craft = engine->jumper.get()) {
            if (craft->currentState == PlayerCraft::GoSpace ||
                craft->currentState == PlayerCraft::Sinking) {
                return true;
            }
        }
    }
    const PopupManager* popups = Popups();
    return popups != nullptr && !popups->popupList.empty();
}

void Economy::Update() {
    if (delayedIdleEarningsEvaluationRequest && !OfflineEvaluationBlocked()) {
        EvaluateDelayedOfflineEarnings();
    }
}

void Economy::Start() {
    NotificationBus::AddObserver(this, kNtfCollectRun);
    NotificationBus::AddObserver(this, kNtfCollectOffline);
    NotificationBus::AddObserver(this, kNtfFireCollectRunMoneyPopup);
}

void Economy::OnApplicationPause(bool paused) {
    if (paused) {
        if (idleSystemInitialized) {
            Verbose("Aplication exit - Saving idle data");
            // The save marks the moment of leaving, and the evaluation on return counts from it:
            // half an hour in the background counts as 30 minutes.
            SaveData();
        } else {
            Verbose("Aplication exit - System not init. bypassing save data");
        }
        return;
    }
    if (!idleSystemInitialized) {
        Verbose("Aplication Enter - System not init. bypassing Evaluation of idle earnings");
    } else if (collectingOfflinePopupActive) {
        Verbose("Aplication Enter - Collect popup already active. Bypassing.");
    } else {
        Verbose("Aplication Enter - Preparing to evaluate offline earnings");
        EvaluateOfflineEarnings(false);
    }
}

// --- helpers
// -------------------------------------------------------------------------------------------------

void Economy::RefreshInterface() {
    if (UpgradePanel* ui = Interface()) {
        ui->EventPlayerReceivedMoney();
    }
}

void Economy::FireParticle(const std::string& name, const glm::vec3& position) {
    if (name.empty()) {
        return;
    }
    const std::string path = std::string(GameDefs::kPrefabParticlePath) + name;
    // Until the effect has content there is nothing to show, and nothing worth a log line.
    if (!zx::Templates::Has(path)) {
        return;
    }
    // The instance takes the bare name without the path prefix and is placed at the given
    // position.
    if (zx::SceneObject* particle = zx::Templates::Instantiate(path)) {
        particle->SetName(name);
        particle->transform().SetPosition(position);
    }
}

void Economy::Verbose(const std::string& line) const {
    if (debugVerbose) {
        zx::Log::Line(line);
    }
}

ProfileManager* Economy::Profile() {
    return GameRegistry::profileManager.get();
}

// Null when there is no menu manager or it has no popup manager; callers then skip the popup.
PopupManager* Economy::Popups() {
    MenuManager* menus = MenuManager::GetInstance();
    return menus != nullptr ? menus->popupManager.get() : nullptr;
}

// Null without an engine or its panel, which the end-of-run code treats as a target not reached.
UpgradePanel* Economy::Interface() {
    RunEngine* engine = GameRegistry::engine.script();
    return engine != nullptr ? engine->theInterface.get() : nullptr;
}
