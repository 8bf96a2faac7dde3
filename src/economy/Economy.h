#pragma once
// The game's economy: track levels, prices, run payout, offline earnings and
// the game-over trigger that ends a run.
//
// The money itself is the profile's balance (ProfileManager); this class
// only adds to it and takes from it. The profile holds the persistent copy of
// the five levels, the fields below are the working copy; every SaveData
// stamps lastSession, so offline time is measured from the last save.
//
// Run cycle: EventEndRun scores the run and asks for the bonus popup (when the
// target was reached) and then the end-run popup; collecting pays the money
// and raises triggerGameOver, which the run engine sees on its next frame.
// The popups are reached through the menu manager's popup manager; without
// one nothing is shown.
//
// Float formulas run in single precision in the order written; conversions
// to integers truncate toward zero.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "core/Notification.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "profile/ProfileDefs.h"

class ProfileManager;
class PopupManager;
class UpgradePanel;

class Economy : public zx::Component {
public:
    using IdleData = ProfileDefs::IdleData;

    /// One row of the linear price table: from `level` on, price = L * 5000 * multiplier + offset.
    struct LinearUpgrade {
        int32_t level;
        int32_t offset;
        float multiplier;
        constexpr LinearUpgrade(int32_t aLevel, int32_t aOffset, float aMultiplier)
            : level(aLevel), offset(aOffset), multiplier(aMultiplier) {}
    };

    // --- constants -------------------------------------------------------------
    static constexpr int32_t kCostBaseStrength = 5000;
    static constexpr int32_t kCostBaseSpeed = 5000;
    static constexpr int32_t kCostBaseSkipping = 5000;
    static constexpr int32_t kCostBaseOffline = 5000;
    static constexpr float kProgressionPowerStrength = 1.2f;
    static constexpr float kProgressionPowerSpeed = 1.2f;
    static constexpr float kProgressionPowerSkipping = 1.2f;
    static constexpr float kProgressionPowerOffline = 1.2f;
    /// First level priced by the linear table (its price is a little below level 16's).
    static constexpr int32_t kSwitchToLinearCostAtLevel = 17;
    static const std::array<LinearUpgrade, 6> kLinearUpgradeData;
    /// A track at this level cannot be upgraded further.
    static constexpr int32_t kMaxLevel = 199;
    /// Offline earnings per hour, counted in offline-upgrade prices.
    static constexpr float kOfflineUpgradesPerHour = 1.0f;
    /// Fewer whole minutes away earn nothing.
    static constexpr int32_t kOfflineMinimumMinutesToEarn = 2;
    /// Absences longer than a day earn a day's money.
    static constexpr int64_t kOfflineMaximumMinutesToEarn = 1440;
    static constexpr int32_t kUnlockTargetBase = 5000;
    static constexpr int32_t kVideoRewardTargetCollectEndRun = 0;
    static constexpr int32_t kVideoRewardTargetCollectOffline = 1;
    /// The particle fired at vectorParticleCollect when money is paid.
    static constexpr const char* kParticleCollectMoney = "CollectMoney";

    // --- fields ----------------------------------------------------------------
    int32_t strengthLevel = 0;
    int32_t speedLevel = 0;
    int32_t skippingLevel = 0;
    int32_t offlineLevel = 0;
    int32_t targetLevel = 0;   ///< level of the profit target; only grows
    bool runHasEnded = false;  ///< the current run has been scored
    int32_t runScore = 0;      ///< the last finished run's hoard value
    /// Why the last run ended (PlayerCraft::EndReason), set by the craft before EventEndRun.
    int32_t runEndReason = 0;
    /// The run's money is settled; the run engine ends the run at its next frame step.
    bool triggerGameOver = false;
    bool delayedIdleEarningsEvaluationRequest = false;  ///< an evaluation waits (see below)
    bool debugVerbose = false;
    bool debugGetOfflineEarnings = false;
    static zx::Ref<Economy> instance;
    /// Handed down by the application's run series when it opens: a run starts
    /// counting (the levels are loaded, or "play again"), and a run's money was
    /// collected. Empty while nothing records the runs.
    static inline std::function<void()> onRunStart;
    static inline std::function<void(int64_t earnings, bool targetReached)> onRunCollected;
    /// The levels have been loaded from the profile.
    static bool idleSystemInitialized;
    bool collectingOfflinePopupActive = false;  ///< an offline popup is open and not collected
    glm::vec3 vectorParticleCollect{0.0f, 0.0f, -4.0f};
    int32_t videoRewardTarget = -1;  ///< which payout a video reward doubles; -1 none
    int32_t popUpInterID = -1;       ///< the spinner popup of FireLockPopup
    IdleData delayedData{};          ///< the profile's idle record when an evaluation was put off

    static Economy* GetInstance() { return instance.get(); }

    // --- queries ---------------------------------------------------------------
    /// Price of the next level of a track at `level`.
    static int64_t GetUpgradeCostForLevel(int32_t level);
    int64_t GetStrengthUpgradeCost() const { return GetUpgradeCostForLevel(strengthLevel); }
    int64_t GetSpeedUpgradeCost() const { return GetUpgradeCostForLevel(speedLevel); }
    int64_t GetSkippingUpgradeCost() const { return GetUpgradeCostForLevel(skippingLevel); }
    int64_t GetOfflineUpgradeCost() const { return GetUpgradeCostForLevel(offlineLevel); }
    /// Beam recharge time in seconds.
    float GetStrengthForCurrentLevel() const;
    /// Shield energy.
    float GetSpeedForCurrentLevel() const;
    float GetSkippingForCurrentLevel() const;
    int32_t GetOfflineForCurrentLevel() const;
    int32_t GetStrengthPercentage() const { return Percentage(strengthLevel); }
    int32_t GetSpeedPercentage() const { return Percentage(speedLevel); }
    int32_t GetSkippingPercentage() const { return Percentage(skippingLevel); }
    int32_t GetOfflinePercentage() const { return Percentage(offlineLevel); }
    int64_t GetOfflineEarningsPerMinute() const;
    /// Nothing below 2 minutes; at most 1440 minutes count.
    int64_t GetOfflineEarningsForMinutes(int64_t minutes) const;
    /// 5000 t^2 + 10000 for the target level t.
    int32_t GetCurrentTarget() const { return TargetForLevel(targetLevel); }
    static int32_t TargetForLevel(int32_t level);
    /// The target above `bestTarget`, raising targetLevel as far as needed.
    int32_t GetNewTarget(int32_t bestTarget);

    // --- commands --------------------------------------------------------------
    /// Copies the levels from the profile and evaluates offline earnings.
    void LoadData();
    /// Copies the levels from the profile, and nothing else (a replay's run start).
    void TakeLevelsFromProfile();
    /// Writes the levels and the local now into the profile and saves the file.
    void SaveData();
    // Buy one level; unless forFree the price is taken from the balance (clamped at 0).
    // The caller checks affordability.
    void UpgradeParameterStrength(bool forFree);
    void UpgradeParameterSpeed(bool forFree);
    void UpgradeParameterSkipping(bool forFree);
    void UpgradeParameterOffline(bool forFree);
    /// Scores a finished run and asks for the bonus and end-run popups. Called once per run.
    void EventEndRun(int32_t hoardingValue);
    void CollectRunMoney(bool doubleAmount);
    void CollectOfflineMoney(bool doubleAmount);
    void FireLockPopup();
    void HasVideoRewardResult(bool completed);
    void InterstitialCallback() { triggerGameOver = true; }
    void ResetForNewRun();
    /// Runs an evaluation that was put off; Update calls it once nothing blocks it.
    void EvaluateDelayedOfflineEarnings();
    /// An evaluation now would be put off or would open its popup over another:
    /// the end-run or unlock popup is open, the craft is in flight, climbing to
    /// space or being closed, or any popup is on screen.
    static bool OfflineEvaluationBlocked();

    // --- notification handlers --------------------------------------------------
    void OnBtnCollectRun(const Notification& n);
    void OnBtnCollectOffline(const Notification& n);
    void OnFireCollectRunMoneyPopup(const Notification& n);
    const zx::MessageTable* GetMessageTable() const override;

    // --- hooks -------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    /// Runs a put-off offline evaluation once nothing blocks it (counted from
    /// the lastSession kept when it was put off).
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    static int32_t Percentage(int32_t level);
    void EvaluateOfflineEarnings(bool delayed);
    void RequestEndRunPopup();
    void UpgradeTrack(int32_t& level, const char* track, bool forFree);
    void RefreshInterface();
    void FireParticle(const std::string& name, const glm::vec3& position);
    void Verbose(const std::string& line) const;
    static ProfileManager* Profile();
    static PopupManager* Popups();
    static UpgradePanel* Interface();
};
