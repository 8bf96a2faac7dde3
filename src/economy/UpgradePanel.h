#pragma once
// The play scene's interface. Between runs: four upgrade tabs with the active
// tab's title, level, description and price, the upgrade button, the money,
// the best score, the profit objective and the shop / map / options buttons.
// During a run: one compact strip with the gauge toward the profit target and
// the best-score marker, the hoard value, the wanted stars, the hold, shield
// and weapon charge and the heat gauge; and the end-run button, offered once a
// flight has gone kEndRunOfferSeconds without an abduction.
//
// Every button acts when the finger lifts on it, so a press that slides off
// does nothing; only the launch meter takes its tap on the press.
//
// Texts of tabs, levels and prices are English literals; only the free-upgrade
// label and the new-best text are localized. The free video upgrade is
// switched off when the component starts and nothing arms it, so no tab is
// free; the code paths stay for when the offer comes back.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "core/Notification.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Economy;
class PlayerCraft;
class MenuPosition;
class MenuTouch;
class MenuGauge;
namespace zx {
class SceneObject;
class SpriteRenderer;
class TextMesh;
class Texture;
class Transform;
}  // namespace zx

class UpgradePanel : public zx::Component {
public:
    static constexpr int32_t kTabStrength = 0;
    static constexpr int32_t kTabSpeed = 1;
    static constexpr int32_t kTabSkipping = 2;
    static constexpr int32_t kTabOffline = 3;
    static constexpr int32_t kTabCount = 4;
    static constexpr int32_t kWantedStateIdle = 0;
    static constexpr int32_t kWantedStateBlinkOn = 1;
    static constexpr int32_t kWantedStateBlinkOff = 2;
    static constexpr int32_t kMaxLevel = 199;
    static constexpr int32_t kWantedStars = 5;
    /// Seconds of flight without an abduction after which the end-run button shows.
    static constexpr float kEndRunOfferSeconds = 12.0f;
    /// Where the price and the reason sit on a grey upgrade button, in menu units.
    static constexpr float kUpgradeCostRaise = 0.14f;
    static constexpr float kUpgradeWhyDrop = -0.21f;

    struct VideoUpgrade {
        static constexpr int32_t kStateCounting = 0;
        static constexpr int32_t kStateShowing = 1;
        static constexpr int32_t kStateDisabled = -1;
        static constexpr int32_t kTargetGamesCount = 5;
        static constexpr int32_t kTargetVideoInterval = 15;
        int32_t videoUpgradeTargetTab;
        int32_t videoUpgradePlayedGamesCounter;
        int32_t currentState;
        constexpr VideoUpgrade(int32_t targetTab, int32_t playedGames, int32_t state)
            : videoUpgradeTargetTab(targetTab),
              videoUpgradePlayedGamesCounter(playedGames),
              currentState(state) {}
    };

    /// The level of the track a tab shows (kTabStrength .. kTabOffline).
    static int32_t TrackLevel(const Economy& idle, int32_t tab);

    static int32_t activeTab;
    static VideoUpgrade videoUpgrade;
    static int32_t motivatorIndex;

    glm::vec4 colorTabStrenght{1.0f};
    glm::vec4 colorTabSpeed{1.0f};
    glm::vec4 colorTabSkipping{1.0f};
    glm::vec4 colorTabOffline{1.0f};
    glm::vec4 colorGreyButton{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 colorGaugeTargetReached{1.0f};
    zx::Ref<MenuPosition> pivotBottom;
    zx::Ref<MenuPosition> pivotTop;
    zx::Ref<MenuPosition> pivotProgress;
    std::array<zx::Ref<MenuTouch>, kTabCount> tcTabButtons;
    zx::Ref<MenuTouch> tcBtnUpgrade;
    /// Shop, map and options, in this order.
    std::array<zx::Ref<MenuTouch>, 3> tcSettingsButtons;
    zx::Ref<zx::SpriteRenderer> srUpgradeButton;
    zx::Ref<zx::SpriteRenderer> srBaseBar;
    zx::Ref<zx::SceneObject> icoUpgradeMoney;
    zx::Ref<zx::SceneObject> icoUpgradeVideo;
    std::array<zx::Ref<zx::SceneObject>, kTabCount> warningTabs;
    zx::Ref<zx::TextMesh> txtTabTitle;
    zx::Ref<zx::TextMesh> txtTabLevel;
    zx::Ref<zx::TextMesh> txtTabDesc;
    zx::Ref<zx::TextMesh> txtTabUpgradeCost;
    /// Why the upgrade button is grey ("need 847K more", "MAX LEVEL reached").
    zx::Ref<zx::TextMesh> txtUpgradeWhy;
    zx::Ref<zx::TextMesh> txtCurrency;
    zx::Ref<zx::TextMesh> txtBest;
    zx::Ref<zx::TextMesh> txtObjective;
    zx::Ref<zx::SceneObject> transformBestLocator;
    zx::Ref<MenuGauge> gaugeProgress;
    zx::Ref<zx::SpriteRenderer> srGaugeSprite;
    zx::Ref<zx::TextMesh> txtProgressCurrent;
    zx::Ref<zx::TextMesh> txtProgressObjectCount;
    zx::Ref<zx::SceneObject> transformProgressMinPos;
    zx::Ref<zx::SceneObject> transformProgressMaxPos;
    /// The run's hoard value has reached the profit target; latched for the rest of the run.
    bool progressTargetReached = false;
    bool powerDepleted = false;
    /// Thrust time of the current run at launch.
    float maxPowerTime = 0.0f;
    zx::Ref<zx::SceneObject> icoFull;
    zx::Ref<zx::TextMesh> txtShield;
    zx::Ref<zx::TextMesh> txtAmmo;
    zx::Ref<zx::SceneObject> endRunPivot;
    zx::Ref<MenuTouch> tcEndRun;
    zx::Ref<MenuPosition> pcMotivatorPivot;
    zx::Ref<zx::TextMesh> txtMotivator;
    /// The warning that a flight without a touch is about to be brought home,
    /// with the seconds left; shown from PlayerCraft::kNoInputWarnSeconds on.
    zx::Ref<zx::SceneObject> noInputWarning;
    zx::Ref<zx::TextMesh> txtNoInput;
    std::shared_ptr<zx::Texture> sprWantedStarFull;
    std::shared_ptr<zx::Texture> sprWantedStarEmpty;
    /// Star tints: a star shows the full or the empty image and colour.
    glm::vec4 colorWantedStarFull{1.0f};
    glm::vec4 colorWantedStarEmpty{1.0f};
    std::array<zx::Ref<zx::SpriteRenderer>, kWantedStars> srWantedLevel;
    float wantedLevelElpsedTime = 0.0f;
    int32_t wantedLevelAnimationState = kWantedStateIdle;
    int32_t wantedLevelBlinkCounter = 0;
    int32_t wantedCurrentLevel = 0;
    zx::Ref<MenuGauge> heatGuage;
    bool debugNextMotivator = false;
    bool newHighScoreReached = false;
    int32_t bestScoreValue = 0;
    int32_t popUpInterID = -1;
    bool endRunButtonIsActive = false;
    bool motivatorIsActive = false;
    /// The shield energy shown last, and what is left of the swell of a hit.
    float shieldShown = -1.0f;
    float shieldPulse = 0.0f;

    virtual void Init();
    virtual void Finish();
    virtual void UpdateProgress(int hoardingValue);
    virtual void SetWantedLevel(int level, bool blink);
    virtual void ResetEndRunButton();
    virtual bool IsEndRunButtonActive() const { return endRunButtonIsActive; }
    /// The money changed outside the tabs (a collect): refresh the money and upgrade display.
    virtual void EventPlayerReceivedMoney();

    void HideIdleInterface();
    void ShowIdleInterface();
    void ShowProgressInterface();
    void HideProgressInterface();
    void SpringOutMotivatorIfActive();
    void SpringInMotivatorIfActive();
    void ActivateTab(int32_t idx);
    void TutorialSetTabButtonInputEnabled(bool state);
    void DisableInterfaceButtons();
    void EnableInterfaceButtons();
    void FinalizeUpgradeActiveTab(bool freeUpgrade);
    void SetupProgressPivotData();
    void UpdateTopPivotData();
    void ProcessWantedLevel();
    void ActivateEndRun();
    void EnableEndRunButton();
    void EventEndRun() { HideEndRunButtonIfActive(); }
    void HideEndRunButtonIfActive();
    void EnableIcoFull();
    void SetMaxForce(float v) { maxPowerTime = v; }
    bool CanUpgradeStat(int32_t statIndex) const;
    void EvaluateMotivator() { DisableMotivator(); }
    void DisableMotivator();
    void FireLockPopup();
    void HasVideoRewardResultForFreeVideoUpgrade(bool completed);
    void ResetFreeUpgrade();
    void DisableFreeUpgrade();
    void EvaluateFreeVideoUpgrade();
    void UpdateLanguage() {}

    void OnActivateTab0(const Notification& n);
    void OnActivateTab1(const Notification& n);
    void OnActivateTab2(const Notification& n);
    void OnActivateTab3(const Notification& n);
    void OnBtnUpgrade(const Notification& n);
    void OnBtnShop(const Notification& n);
    void OnBtnMap(const Notification& n);
    void OnBtnSettings(const Notification& n);
    void OnBtnEndRun(const Notification& n);
    const zx::MessageTable* GetMessageTable() const override;

    /// How long the shield figure swells when a hit takes some of the shield.
    static constexpr float kShieldPulseSeconds = 0.3f;

    /// The words of the no-touch warning with `secondsLeft` before the saucer heads home.
    static std::string NoInputWarningText(float secondsLeft);

    /// What a grey upgrade button says about itself; empty for a usable one.
    static std::string UpgradeButtonReason(bool usable, int32_t level, int64_t price,
                                           int64_t balance);

    /// The description of tab `idx` for a track at `level` whose next level costs `price`.
    static std::string TabDescription(int32_t idx, int32_t level, int64_t price);

    /// Hides the launch screen's interface and opens sub-menu `menuIdx` over it,
    /// once the launch meter stands idle (a settings button, or the way back from a replay).
    void OpenSubMenu(int32_t menuIdx);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ExplainUpgradeButton(bool usable, int32_t level);
    void OfferEndRunButton(const PlayerCraft& craft);
    void SetStar(int32_t i, bool full);
    bool observing_ = false;
    float whyX_ = 0.0f;
};
