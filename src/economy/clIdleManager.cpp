/*
 * Keeps the levels of the four upgrade tracks and the profit target, prices the upgrades, and pays
 * out runs and time spent away. LoadData fills the levels from the profile and SaveData writes
 * them back, stamping the moment from which offline time is counted. A finished run goes from
 * EventEndRun through one or two popups to CollectRunMoney; an absence goes from
 * EvaluateOfflineEarnings through its popup to CollectOfflineMoney. Flags guard both payments so
 * that each is made once, and ResetForNewRun must reopen the run's flags before the next run can
 * be paid.
 */
#include "economy/clIdleManager.h"

#include <cmath>
#include <limits>

#include "core/clGameData.h"
#include "core/clGameDefs.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "economy/clInterface.h"
#include "menus/clMenuManager.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "popups/clPopupBonus.h"
#include "popups/clPopupEndRun.h"
#include "popups/clPopupFunnyUnlock.h"
#include "popups/clPopupManager.h"
#include "popups/clPopupOfflineEarnings.h"
#include "profile/clProfileManager.h"
#include "run/clEngine.h"
#include "run/clJumper.h"
#include "util/GameSession.h"
#include "util/RunSeries.h"
#include "util/clAuxFunctions.h"

static_assert(clIdleManager::cMAX_LEVEL == clProfileManager::cMAX_TRACK_LEVEL,
              "the profile loader holds the track levels to the economy's range");

zx::Ref<clIdleManager> clIdleManager::instance;
// Set once LoadData has read a profile. It is static, so it outlives the component, and
// OnApplicationPause relies on it to tell loaded levels from defaults.
bool clIdleManager::idleSystemInitialized = false;

// Each row holds a first level, a fixed offset and a multiplier. Rows must stay in ascending level
// order, because the price lookup keeps the last row whose level has been reached.
const std::array<clIdleManager::stLinearUpgrade, 6> clIdleManager::cLINEAR_UPGRADE_DATA = {{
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
    if (__builtin_sub_overflow(nowTicks, startTicks, &diff)) {
        return nowTicks > startTicks ? std::numeric_limits<int32_t>::max()
                                     : std::numeric_limits<int32_t>::min();
    }
    // Integer division drops the started minute: 90 seconds count as 1 minute, and 90 seconds
    // backwards as -1.
    const int64_t minutes = diff / clAuxFunctions::kTicksPerMinute;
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

int64_t clIdleManager::GetUpgradeCostForLevel(int32_t level) {
    // Early levels grow exponentially; from the switch level on, the price is level times base
    // times a row's multiplier, plus its offset. Level 120, for example, takes the row that starts
    // at 110 and costs 120 * base * 1.01 + 11000.
    if (level < cSWITCH_TO_LINEAR_COST_AT_LEVEL) {
        return static_cast<int64_t>(powf(cPROGRESSION_POWER_STRENGTH, static_cast<float>(level)) *
                                    static_cast<float>(cCOST_BASE_STRENGTH));
    }
    size_t row = 0;
    for (size_t i = 0; i < cLINEAR_UPGRADE_DATA.size(); ++i) {
        if (cLINEAR_UPGRADE_DATA[i].level <= level) {
            row = i;
        }
    }
    const int32_t linear = level * cCOST_BASE_STRENGTH;
    return static_cast<int64_t>(static_cast<float>(linear) * cLINEAR_UPGRADE_DATA[row].multiplier) +
           cLINEAR_UPGRADE_DATA[row].offset;
}

// Falls as the level rises: about 3.085 at level 0 and 0.085 at level 199. It would turn negative
// from level 205, which is why UpgradeTrack has to stop at the last level.
float clIdleManager::GetStrengthForCurrentLevel() const {
    return (static_cast<float>(strengthLevel + 1) / -199.0f) * 3.0f + 3.0f + 0.1f;
}

// Rises evenly by about 0.1 a level, from 0.1 at level 0 to 20 at level 198.
float clIdleManager::GetSpeedForCurrentLevel() const {
    return (static_cast<float>(speedLevel + 1) / 199.0f) * 20.0f;
}

// Works out to the level plus 10, so level 5 gives 15.
float clIdleManager::GetSkippingForCurrentLevel() const {
    return static_cast<float>(skippingLevel) * 0.1f * 10.0f + 10.0f;
}

// Truncation makes this a staircase: levels 0 to 9 give 1, and level 10 gives 2.
int32_t clIdleManager::GetOfflineForCurrentLevel() const {
    return static_cast<int32_t>(static_cast<float>(offlineLevel) * 0.1f + 1.0f);
}

// Ten points a level on top of 10, so level 3 gives 40.
int32_t clIdleManager::Percentage(int32_t level) {
    return static_cast<int32_t>(static_cast<float>(level) * 0.1f * 100.0f + 10.0f);
}

// An hour away earns about the price of the next offline upgrade. The fraction is dropped: a price
// of 150 pays 2 a minute, and one below 60 pays nothing.
int64_t clIdleManager::GetOfflineEarningsPerMinute() const {
    return static_cast<int64_t>(static_cast<float>(GetOfflineUpgradeCost()) / 60.0f);
}

int64_t clIdleManager::GetOfflineEarningsForMinutes(int64_t minutes) const {
    // Absences under the minimum pay nothing, and longer ones than the maximum are paid as the
    // maximum, which also bounds the product below.
    if (minutes < cOFFLINE_MINIMUM_MINUTES_TO_EARN) {
        return 0;
    }
    if (minutes > cOFFLINE_MAXIMUM_MINUTES_TO_EARN) {
        minutes = cOFFLINE_MAXIMUM_MINUTES_TO_EARN;
    }
    const int64_t perMinute = GetOfflineEarningsPerMinute();
    const int64_t total = minutes * perMinute;
    if (DEBUG_GetOfflineEarnings) {
        zx::Log::Line("OFFLINE EARNINGS DEBUG");
        zx::Log::Line("Upgrade cost: " + std::to_string(GetOfflineUpgradeCost()));
        zx::Log::Line("Earnings per minute: " + std::to_string(perMinute));
        zx::Log::Line("minutes: " + std::to_string(minutes) +
                      "  | Total Earning: " + clAuxFunctions::mFormatValue(total) + ".00");
    }
    return total;
}

int32_t clIdleManager::TargetForLevel(int32_t level) {
    // The cast comes first so that the whole product is computed in 64 bits; the result is then
    // held to the 32-bit maximum. Level 0 gives 10000.
    const int64_t target = static_cast<int64_t>(cUNLOCK_TARGET_BASE) * level * level + 10000;
    return target > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                        : static_cast<int32_t>(target);
}

// Besides returning the target, this moves targetLevel up to the first level whose target lies
// above the best score. CollectRunMoney ignores the return value and calls it for that change
// alone. A target already above the best score leaves the level as it is.
int32_t clIdleManager::GetNewTarget(int32_t bestTarget) {
    int32_t target = TargetForLevel(targetLevel);
    if (target > bestTarget) {
        return target;
    }
    // The last target level whose target fits in 32 bits bounds the walk, so a
    // best score near the 32-bit limit cannot loop for ever.
    int32_t level = targetLevel;
    while (target <= bestTarget && level < clProfileManager::cMAX_TARGET_LEVEL) {
        ++level;
        target = TargetForLevel(level);
    }
    targetLevel = level;
    return target;
}

// --- load and save ----------------------------------------------------------------------

void clIdleManager::LoadData() {
    clProfileManager* profile = Profile();
    if (profile == nullptr) {
        zx::Log::Line("ERROR: clIdleManager::LoadData: no profile manager; the levels stay at " +
                      std::string("their defaults"));
        // Leaving here keeps idleSystemInitialized false, so a later pause does not save the
        // default levels over the stored ones.
        return;
    }
    const stIdleData data = profile->mGetIdleData();
    strengthLevel = data.strengthLevel;
    speedLevel = data.speedLevel;
    skippingLevel = data.skippingLevel;
    offlineLevel = data.offlineLevel;
    targetLevel = data.targetLevel;
    idleSystemInitialized = true;
    RunSeries::MarkRunStart();
    Verbose("Idle manager Load Data - Preparing to evaluate offline earnings");
    // Must follow the assignments above, because the pay per minute depends on the offline level
    // just loaded.
    EvaluateOfflineEarnings(false);
}

void clIdleManager::SaveData() {
    clProfileManager* profile = Profile();
    if (profile == nullptr) {
        zx::Log::Line("ERROR: clIdleManager::SaveData: no profile manager; nothing saved");
        return;
    }
    // Starts from the stored record so that fields not managed here keep their values.
    stIdleData data = profile->mGetIdleData();
    data.strengthLevel = strengthLevel;
    data.speedLevel = speedLevel;
    data.skippingLevel = skippingLevel;
    data.offlineLevel = offlineLevel;
    data.targetLevel = targetLevel;
    // Every save moves the start of the offline count to now. Time not yet evaluated is lost with
    // it unless the earlier record was kept, as delayedData does for a postponed evaluation.
    data.lastSession = clAuxFunctions::LocalNowTicks();
    profile->mSetIdleData(data);
    profile->mSaveData();
}

// --- upgrades ------------------------------------------------------------------------------

void clIdleManager::UpgradeParameterStrength(bool forFree) {
    UpgradeTrack(strengthLevel, "strength", forFree);
}

void clIdleManager::UpgradeParameterSpeed(bool forFree) {
    UpgradeTrack(speedLevel, "speed", forFree);
}

void clIdleManager::UpgradeParameterSkipping(bool forFree) {
    UpgradeTrack(skippingLevel, "skipping", forFree);
}

void clIdleManager::UpgradeParameterOffline(bool forFree) {
    UpgradeTrack(offlineLevel, "offline", forFree);
}

// Takes the level by reference, so the four public methods share one path for the limit, the
// charge and the save.
void clIdleManager::UpgradeTrack(int32_t& level, const char* track, bool forFree) {
    if (level >= cMAX_LEVEL) {
        // Past the last level the craft's formulas leave their range (a negative
        // recharge time); the interface never offers it, so this is a caller's slip.
        zx::Log::Line(std::string("WARNING: the ") + track +
                      " track is at its last level; no upgrade bought");
        return;
    }
    clProfileManager* profile = Profile();
    if (!forFree && profile != nullptr) {
        // The price belongs to the current level, so it has to be taken before the level goes up;
        // afterwards the player would be charged for the level beyond.
        profile->mDecShopTokens(GetUpgradeCostForLevel(level));
    }
    ++level;
    SaveData();
}

// --- end of a run ------------------------------------------------------------------------------

void clIdleManager::EventEndRun(int32_t hoardingValue) {
    // CollectRunMoney pays from runScore and refuses until runHasEnded is set, so both are stored
    // before a popup is requested, including the case where the request fails and pays at once.
    runScore = hoardingValue;
    runHasEnded = true;
    clGameData::pProperties.pPoints = hoardingValue;
    if (clProfileManager* profile = Profile()) {
        profile->mSetScore(clGameData::pProperties.pPoints);
        profile->mSaveData();
    }
    clInterface* ui = Interface();
    // A run short of its target goes straight to the end-run popup. One that reached it shows the
    // bonus popup first, whose notification then opens the end-run popup through
    // NTF_FIRE_COLLECT_RUN_MONEY_POPUP.
    if (ui == nullptr || !ui->progressTargetReached) {
        RequestEndRunPopup();
        return;
    }
    // The bonus is the sum of the four tracks' current upgrade costs, so it grows with the
    // player's levels. Costs of 100, 200, 300 and 400 make it 1000.
    clPopupBonus::bonusValue = GetStrengthUpgradeCost() + GetSpeedUpgradeCost() +
                               GetSkippingUpgradeCost() + GetOfflineUpgradeCost();
    clPopupManager* popups = Popups();
    if (popups == nullptr) {
        return;
    }
    const int32_t id = popups->RequestPopupOK(clPopupManager::POPUP_ID_BONUS, "", "", "",
                                              kNtfFireCollectRunMoneyPopup, false);
    if (id < 0) {
        // Without the bonus popup the player still has to be able to collect.
        RequestEndRunPopup();
    }
}

// Only asks; the payment follows when the popup's answer arrives as kNtfCollectRun. Reached
// directly from EventEndRun or after the bonus popup.
void clIdleManager::RequestEndRunPopup() {
    clPopupManager* popups = Popups();
    if (popups == nullptr) {
        return;
    }
    const int32_t id = popups->RequestPopupYesNo(clPopupManager::POPUP_ID_END_RUN, "", "", "", "",
                                                 kNtfCollectRun, false);
    if (id < 0) {
        // A run whose popup cannot open would never end: pay it at once.
        zx::Log::Line("WARNING: the end-run popup could not be opened; collecting the run's money");
        CollectRunMoney(false);
    }
}

// Pays the scored run once, single or doubled. The plain collect button, a finished video reward
// and the fallback for a popup that could not open all end here.
void clIdleManager::CollectRunMoney(bool doubleAmount) {
    if (!runHasEnded || triggerGameOver) {
        // A second collect (or one before the run was scored) would pay the run twice.
        zx::Log::Line(
            "WARNING: clIdleManager::CollectRunMoney: no scored run waits to be "
            "collected; nothing paid");
        return;
    }
    // Doubled in 64 bits: a 32-bit shift would turn a large score into a debt.
    const int64_t amount = doubleAmount ? static_cast<int64_t>(runScore) * 2 : runScore;
    const clInterface* ui = Interface();
    const bool reachedTarget = ui != nullptr && ui->progressTargetReached;
    if (clProfileManager* profile = Profile()) {
        profile->mAddShopTokens(amount);
        profile->mStatsAddProfit(amount);
        // Has to come before SaveData, which stores the targetLevel this call may raise.
        GetNewTarget(profile->mGetScoreBest());
    }
    SaveData();
    RefreshInterface();
    FireParticle(cPARTICLE_COLLECT_MONEY, vectorParticleCollect);
    // Closes the run: from here until ResetForNewRun, another collect or a late popup notification
    // is turned away.
    triggerGameOver = true;
    GameSession::runsFinished += 1;
    RunSeries::RecordCollectedRun(amount, reachedTarget);
    if (!doubleAmount) {
        Verbose("Call interstitial");
    }
}

// Without this reset triggerGameOver would stay set, and the next run's money would be refused.
void clIdleManager::ResetForNewRun() {
    triggerGameOver = false;
    runHasEnded = false;
    RunSeries::MarkRunStart();
}

// --- offline earnings --------------------------------------------------------------------------

void clIdleManager::EvaluateOfflineEarnings(bool delayed) {
    // One offer at a time: a second would overwrite the amount the open popup is about to pay.
    if (collectingOfflinePopupActive) {
        zx::Log::Line("Canceling offline earning due to already active offline popup...");
        return;
    }
    clProfileManager* profile = Profile();
    if (profile == nullptr) {
        return;
    }
    const bool endRunOpen = clPopupEndRun::isActive;
    const bool unlockOpen = clPopupFunnyUnlock::isActive;
    const bool flying = clJumper::isFlying;
    // An offer must not interrupt a flight or cover these popups, so the evaluation is postponed
    // and Update retries it.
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
            // With a stored time of 10:00, a put-off at 10:30, a save at 10:40 and another put-off
            // at 11:00, the count still starts at 10:00.
            delayedData = profile->mGetIdleData();
        }
        delayedIdleEarningsEvaluationRequest = true;
        return;
    }
    Verbose("Evaluating offline earnings...");
    // A postponed evaluation counts from the record kept when it was put off, because saves since
    // then have moved the profile's lastSession.
    const int64_t start = delayed ? delayedData.lastSession : profile->mGetIdleData().lastSession;
    const int32_t minutes = WholeMinutesBetween(start, clAuxFunctions::LocalNowTicks());
    const int64_t earnings = GetOfflineEarningsForMinutes(minutes);
    Verbose("Offline earnings = " + std::to_string(earnings) +
            " for a period of minutes: " + std::to_string(minutes));
    // Covers an absence too short to pay, a rate that rounds to zero and a clock that was set
    // back, which makes the minutes negative.
    if (earnings <= 0) {
        return;
    }
    clPopupManager* popups = Popups();
    if (popups == nullptr) {
        return;
    }
    collectingOfflinePopupActive = true;
    // CollectOfflineMoney reads the amount back from this static, so the payment matches the offer
    // even if levels change in between.
    clPopupOfflineEarnings::offlineEarningsBaseAmount = earnings;
    const int32_t id = popups->RequestPopupYesNo(clPopupManager::POPUP_ID_OFFLINE_EARNINGS, "", "",
                                                 "", "", kNtfCollectOffline, true);
    if (id < 0) {
        // Nothing is open to collect from; the time stays counted from the
        // same lastSession, so the next evaluation offers it again.
        collectingOfflinePopupActive = false;
    }
}

void clIdleManager::EvaluateDelayedOfflineEarnings() {
    if (!delayedIdleEarningsEvaluationRequest) {
        return;
    }
    zx::Log::Line("Delayed offline earning evaluation...");
    // Cleared before the call, because the evaluation may be put off again and set the flag anew;
    // clearing it afterwards would drop that request.
    delayedIdleEarningsEvaluationRequest = false;
    EvaluateOfflineEarnings(true);
}

void clIdleManager::CollectOfflineMoney(bool doubleAmount) {
    if (!collectingOfflinePopupActive) {
        // No offer is open: a second collect of the same offer would pay it twice.
        zx::Log::Line(
            "WARNING: clIdleManager::CollectOfflineMoney: no offline offer waits to be "
            "collected; nothing paid");
        return;
    }
    const int64_t base = clPopupOfflineEarnings::offlineEarningsBaseAmount;
    const int64_t amount = doubleAmount ? base * 2 : base;
    if (clProfileManager* profile = Profile()) {
        profile->mAddShopTokens(amount);
    }
    // Also stamps lastSession, so the time just paid for is not counted again by the next
    // evaluation.
    SaveData();
    collectingOfflinePopupActive = false;
    // Between the end of a run and the reset for the next one the money is still paid, but the
    // display refresh and the particle are left out.
    if (!runHasEnded && !triggerGameOver) {
        RefreshInterface();
        FireParticle(cPARTICLE_COLLECT_MONEY, vectorParticleCollect);
    }
}

// --- video reward and wait lock ------------------------------------------------------------------

void clIdleManager::FireLockPopup() {
    clPopupManager* popups = Popups();
    // The id is kept for HasVideoRewardResult to dismiss the spinner; -1 means that there was no
    // popup manager to ask.
    pPopUpInterID = popups != nullptr
                        ? popups->RequestPopupNoButtons(clPopupManager::POPUP_ID_JUST_SPINNER, "",
                                                        "", {}, false, 0.0f)
                        : -1;
}

// The result decides only between double and single pay: a video that was not completed still
// collects the plain amount. videoRewardTarget must already name the payment when the result
// arrives.
void clIdleManager::HasVideoRewardResult(bool completed) {
    if (clPopupManager* popups = Popups()) {
        popups->RequestDismissPopUp(pPopUpInterID);
    }
    if (videoRewardTarget == cVIDEO_REWARD_TARGET_COLLECT_OFFLINE) {
        CollectOfflineMoney(completed);
    } else if (videoRewardTarget == cVIDEO_REWARD_TARGET_COLLECT_END_RUN) {
        CollectRunMoney(completed);
    }
}

// --- notifications
// ----------------------------------------------------------------------------------

void clIdleManager::NTF_BTN_COLLECT_RUN(const clNotification& n) {
    // Other answers pay nothing here, and a notification without a result reads as -1.
    if (n.GetInt(clPopupManager::HASH_RESULT, -1) == clPopupManager::RESULT_BTN_A) {
        Verbose("Just collect");
        CollectRunMoney(false);
    }
}

void clIdleManager::NTF_BTN_COLLECT_OFFLINE(const clNotification& /*n*/) {
    // The popup exists to pay: whichever way it closed, the money is paid and the
    // offer is over (a save stamps lastSession, so money left unpaid here would
    // be lost for good).
    Verbose("Just collect offline");
    // If a video reward has already paid this offer, its flag is down and this call pays nothing.
    CollectOfflineMoney(false);
}

void clIdleManager::NTF_FIRE_COLLECT_RUN_MONEY_POPUP(const clNotification& /*n*/) {
    // The unlock popup of the shop posts this name too; only a scored,
    // uncollected run may open the end-run popup, or it would be paid twice.
    if (!runHasEnded || triggerGameOver) {
        return;
    }
    RequestEndRunPopup();
}

const zx::MessageTable* clIdleManager::GetMessageTable() const {
    // Built on the first call and shared by all instances. It maps the same three names that Start
    // subscribes to.
    static const zx::MessageTable table = MakeNotificationTable<clIdleManager>(
        nullptr,
        {{kNtfCollectRun, &clIdleManager::NTF_BTN_COLLECT_RUN},
         {kNtfCollectOffline, &clIdleManager::NTF_BTN_COLLECT_OFFLINE},
         {kNtfFireCollectRunMoneyPopup, &clIdleManager::NTF_FIRE_COLLECT_RUN_MONEY_POPUP}});
    return &table;
}

// --- hooks
// ------------------------------------------------------------------------------------------------

void clIdleManager::Awake() {
    instance = this;
    // A new component starts with no run waiting, so a collect is refused until EventEndRun has
    // scored one.
    runHasEnded = false;
    triggerGameOver = false;
}

// Stricter than the check inside EvaluateOfflineEarnings: it also waits for the GO_SPACE and
// SINKING states and for the popup list to empty, so a postponed offer does not appear on top of
// another popup.
bool clIdleManager::OfflineEvaluationBlocked() {
    if (clPopupEndRun::isActive || clPopupFunnyUnlock::isActive || clJumper::isFlying) {
        return true;
    }
    // Climbing to space or being closed, the craft has not landed yet.
    if (const clEngine* engine = clGameRefs::pEngine.script()) {
        if (const clJumper* craft = engine->jumper.get()) {
            if (craft->currentState == clJumper::GO_SPACE ||
                craft->currentState == clJumper::SINKING) {
                return true;
            }
        }
    }
    const clPopupManager* popups = Popups();
    return popups != nullptr && !popups->popupList.empty();
}

void clIdleManager::Update() {
    // Checked on every frame, so a postponed offer appears as soon as the last obstacle is gone,
    // without anyone having to announce it.
    if (delayedIdleEarningsEvaluationRequest && !OfflineEvaluationBlocked()) {
        EvaluateDelayedOfflineEarnings();
    }
}

void clIdleManager::Start() {
    clNotificationCenter::AddObserver(this, kNtfCollectRun);
    clNotificationCenter::AddObserver(this, kNtfCollectOffline);
    clNotificationCenter::AddObserver(this, kNtfFireCollectRunMoneyPopup);
}

// Pausing saves, which stamps the moment of leaving; resuming measures from that stamp. Half an
// hour in the background therefore evaluates as 30 minutes, subject to the minimum and maximum.
void clIdleManager::OnApplicationPause(bool paused) {
    if (paused) {
        if (idleSystemInitialized) {
            Verbose("Aplication exit - Saving idle data");
            SaveData();
        } else {
            Verbose("Aplication exit - System not init. bypassing save data");
        }
        return;
    }
    if (!idleSystemInitialized) {
        // The time is not lost: the open offer is paid as it stands.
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

void clIdleManager::RefreshInterface() {
    if (clInterface* ui = Interface()) {
        ui->EventPlayerReceivedMoney();
    }
}

void clIdleManager::FireParticle(const std::string& name, const glm::vec3& position) {
    if (name.empty()) {
        return;
    }
    const std::string path = std::string(clGameDefs::cPREFAB_PARTICLE_PATH) + name;
    // Until the effect has content there is nothing to show, and nothing worth a log line.
    if (!zx::Templates::Has(path)) {
        return;
    }
    if (zx::SceneObject* particle = zx::Templates::Instantiate(path)) {
        particle->SetName(name);
        particle->transform().SetPosition(position);
    }
}

// The switch silences only the output; callers build the text either way, so costly strings do not
// belong in code that runs each frame.
void clIdleManager::Verbose(const std::string& line) const {
    if (DEBUG_Verbose) {
        zx::Log::Line(line);
    }
}

// Looked up on each call instead of being stored, and null when there is no profile manager, so
// callers test the result.
clProfileManager* clIdleManager::Profile() {
    return clGameRefs::pProfileManager.get();
}

clPopupManager* clIdleManager::Popups() {
    clMenuManager* menus = clMenuManager::GetInstance();
    // Null when either the menu manager or its popup manager is absent; callers treat both cases
    // alike.
    return menus != nullptr ? menus->pPopupManager.get() : nullptr;
}

clInterface* clIdleManager::Interface() {
    clEngine* engine = clGameRefs::pEngine.script();
    // The interface is reached through the engine, so it is null when either is absent.
    // EventEndRun then treats the target as not reached.
    return engine != nullptr ? engine->theInterface.get() : nullptr;
}
