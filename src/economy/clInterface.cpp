/*
 * Draws the four upgrade tabs between runs, carries out purchases, and shows hoard, shield, charge
 * and wanted stars during a run. Button taps arrive as notifications: Init registers for them,
 * GetMessageTable maps them to the handlers, and Finish unregisters. A purchase goes through
 * FinalizeUpgradeActiveTab to the economy object, after which ActivateTab redraws the tab from the
 * new levels and balance. During a run UpdateProgress does the refreshing, measured against the
 * best score and latches that SetupProgressPivotData prepared, so Init has to come before it. The
 * open tab and the free upgrade offer are static and therefore shared by all instances.
 */
#include "economy/clInterface.h"

#include <algorithm>
#include <cstdio>

#include "core/clGameDefs.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "economy/clIdleManager.h"
#include "economy/clTutorial.h"
#include "menus/clMenuGauge.h"
#include "menus/clMenuManager.h"
#include "menus/clMenuPositionComponent.h"
#include "menus/clMenuTouchComponent.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "popups/clPopupManager.h"
#include "profile/clProfileManager.h"
#include "run/RunSound.h"
#include "run/clEngine.h"
#include "run/clJumper.h"
#include "run/clMainCamera.h"
#include "run/clPrecision.h"
#include "util/clAuxFunctions.h"
#include "util/clLocStrings.h"
#include "util/clTextParticle.h"

// Being static, the open tab outlives the component: Init reopens whichever tab was shown last.
int32_t clInterface::activeTab = 0;
clInterface::stVideoUpgrade clInterface::videoUpgrade{-1, 0, 0};
int32_t clInterface::motivatorIndex = -1;

namespace {

// The position in this array is the tab index. GetMessageTable pairs entry i with the handler that
// opens tab i, so reordering one without the other makes buttons open the wrong tab.
constexpr NotificationName kNtfTabs[clInterface::TAB_COUNT] = {
    Ntf::NTF_ACTIVATE_TAB_0, Ntf::NTF_ACTIVATE_TAB_1, Ntf::NTF_ACTIVATE_TAB_2,
    Ntf::NTF_ACTIVATE_TAB_3};
constexpr NotificationName kNtfUpgrade = Ntf::NTF_BTN_UPGRADE;
constexpr NotificationName kNtfShop = Ntf::NTF_BTN_SHOP;
constexpr NotificationName kNtfMap = Ntf::NTF_BTN_MAP;
constexpr NotificationName kNtfSettings = Ntf::NTF_BTN_SETTINGS;
constexpr NotificationName kNtfEndRun = Ntf::NTF_BTN_END_RUN;
constexpr const char* kNewBestParticle = "Particles/TextParticleNewBest";

clEngine* Engine() {
    return clGameRefs::pEngine.script();
}

// Null while there is no engine or the engine has no craft, so callers have to test the result
// before using it.
clJumper* Craft() {
    clEngine* engine = Engine();
    return engine != nullptr ? engine->jumper.get() : nullptr;
}

// Without a profile the balance reads as 0, which leaves tabs with a positive price unaffordable
// instead of failing.
int64_t Balance() {
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    return profile != nullptr ? profile->mGetShopTokens() : 0;
}

int32_t BestScore() {
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    return profile != nullptr ? profile->mGetScoreBest() : 0;
}

std::string Fixed3(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
    return buffer;
}

// This helper and the three below skip an empty reference, so a scene may leave a label, icon or
// button unassigned and the rest of the interface still updates.
void SetText(const zx::Ref<zx::TextMesh>& mesh, const std::string& text) {
    if (zx::TextMesh* m = mesh.get()) {
        m->text = text;
    }
}

void SetShown(const zx::Ref<zx::SceneObject>& object, bool shown) {
    if (zx::SceneObject* o = object.get()) {
        o->SetActive(shown);
    }
}

void SetInput(const zx::Ref<clMenuTouchComponent>& button, bool state) {
    if (clMenuTouchComponent* b = button.get()) {
        b->SetInputEnabled(state);
    }
}

void Tint(const zx::Ref<zx::SpriteRenderer>& sprite, const glm::vec4& color) {
    if (zx::SpriteRenderer* s = sprite.get()) {
        s->color = color;
    }
}

/// The hold as the run's strip shows it: objects taken out of what it takes ("3/6").
std::string HoldText(int32_t taken, int32_t capacity) {
    return std::to_string(taken) + "/" + std::to_string(capacity);
}

// A missing object counts as the world origin, so a marker placed between two of these points
// still gets a defined position.
glm::vec3 PositionOf(const zx::Ref<zx::SceneObject>& object) {
    zx::SceneObject* o = object.get();
    return o != nullptr ? o->transform().position() : glm::vec3(0.0f);
}

}  // namespace

// The default branch serves the offline tab but also takes any index outside the range, so callers
// check the range first if that matters.
int32_t clInterface::TrackLevel(const clIdleManager& idle, int32_t tab) {
    switch (tab) {
        case cTAB_STRENGTH:
            return idle.strengthLevel;
        case cTAB_SPEED:
            return idle.speedLevel;
        case cTAB_SKIPPING:
            return idle.skippingLevel;
        default:
            return idle.offlineLevel;
    }
}

// --- lifecycle -----------------------------------------------------------------

void clInterface::Awake() {
    if (zx::TextMesh* why = txtUpgradeWhy.get()) {
        // ExplainUpgradeButton moves this label to x = 0 at the top level. The layout's own x is
        // kept here so that it can be put back when a tab below the top level is shown.
        whyX_ = why->transform().localPosition().x;
    }
}

void clInterface::Start() {
    EvaluateFreeVideoUpgrade();
}

// Finish does nothing if the observers are already gone, so an explicit Finish before destruction
// does no harm.
void clInterface::OnDestroy() {
    Finish();
}

void clInterface::EvaluateFreeVideoUpgrade() {
    // Changes the state alone. ActivateTab decides whether a tab is free from the target tab,
    // which is left as it is.
    videoUpgrade.currentState = stVideoUpgrade::cSTATE_DISABLED;
}

void clInterface::Init() {
    // Init may run again on the same instance: the flag prevents a second registration, while the
    // display resets below are repeated.
    if (!observing_) {
        for (NotificationName name : kNtfTabs) {
            clNotificationCenter::AddObserver(this, name);
        }
        clNotificationCenter::AddObserver(this, kNtfUpgrade);
        clNotificationCenter::AddObserver(this, kNtfShop);
        clNotificationCenter::AddObserver(this, kNtfMap);
        clNotificationCenter::AddObserver(this, kNtfSettings);
        clNotificationCenter::AddObserver(this, kNtfEndRun);
        observing_ = true;
    }
    ActivateTab(activeTab);
    UpdateTopPivotData();
    SetupProgressPivotData();
    DisableMotivator();
    ResetEndRunButton();
    clTutorial* tutorial = clTutorial::instance.get();
    if (tutorial != nullptr && tutorial->stageUpgradeActive) {
        for (const auto& button : tcSettingsButtons) {
            if (clMenuTouchComponent* b = button.get()) {
                // This switches off the button objects themselves, whereas
                // TutorialSetTabButtonInputEnabled touches just their input.
                b->gameObject().SetActive(false);
            }
        }
    }
}

void clInterface::Finish() {
    // Removal mirrors the registration in Init. A notification added there needs a matching line
    // here, or this component stays registered for it after it is destroyed.
    if (!observing_) {
        return;
    }
    for (NotificationName name : kNtfTabs) {
        clNotificationCenter::RemoveObserver(this, name);
    }
    clNotificationCenter::RemoveObserver(this, kNtfUpgrade);
    clNotificationCenter::RemoveObserver(this, kNtfShop);
    clNotificationCenter::RemoveObserver(this, kNtfMap);
    clNotificationCenter::RemoveObserver(this, kNtfSettings);
    clNotificationCenter::RemoveObserver(this, kNtfEndRun);
    observing_ = false;
}

// --- tabs and upgrades ---------------------------------------------------------

std::string clInterface::TabDescription(int32_t idx, int32_t level, int64_t price) {
    // Levels are stored from 0 but the formulas run on level + 1, so a track at level 0 already
    // shows some effect.
    const float l1 = static_cast<float>(level + 1);
    switch (idx) {
        case cTAB_STRENGTH:
            // The recharge time falls in a straight line from about 3.1 s towards a floor of 0.1
            // s. Level 0 gives 3 - 3/199 + 0.1, shown as 3.085s; level 198 gives 0.100s. Higher
            // levels would go below the floor.
            return "Take out hostile forces.\nDeath Beam recharge time: " +
                   Fixed3((l1 / -199.0f) * 3.0f + 3.0f + 0.1f) + "s";
        case cTAB_SPEED:
            // Shield power grows linearly by 2000/199 per level: level 0 shows 10.050gw and level
            // 198 shows 2000.000gw.
            return "Survive hostile attacks.\nShield power: " +
                   Fixed3((l1 / 199.0f) * 20.0f * 100.0f) + "gw";
        case cTAB_SKIPPING: {
            // The base of 6 is repeated in SetupProgressPivotData for the hold's capacity. Change
            // both together, or the tab promises a different number than the run's strip shows.
            const int32_t count = level + 6;
            return "Earn Galactic Kredits.\nPerform up to " + std::to_string(count) + " " +
                   (count == 1 ? "abduction" : "abductions");
        }
        default: {
            // The hourly figure is derived from the upgrade price, rounded down to a whole amount
            // per minute. A price of 250 gives 4 per minute and so 240 per hour; a price below 60
            // shows 0.
            const int64_t perHour = static_cast<int64_t>(static_cast<double>(price) / 60.0) * 60;
            return "Bots abduct while you're away.\nEarning " +
                   clAuxFunctions::mFormatMoney(perHour) + " per hour";
        }
    }
}

// Serves as the full redraw as well as the tab switch: purchases, money changes and re-enabled
// buttons call it with the current tab. The index is stored before it is checked, so one outside
// the range still becomes the active tab, shown with a grey button that FinalizeUpgradeActiveTab
// ignores.
void clInterface::ActivateTab(int32_t idx) {
    activeTab = idx;
    bool usable = false;
    clIdleManager* idle = clIdleManager::GetInstance();
    const bool inRange = idx >= 0 && idx < TAB_COUNT;
    if (inRange && idle != nullptr) {
        const glm::vec4 colors[TAB_COUNT] = {colorTabStrenght, colorTabSpeed, colorTabSkipping,
                                             colorTabOffline};
        Tint(srBaseBar, colors[idx]);
        // Provisional colour: the block for an unusable button further down paints it grey again.
        Tint(srUpgradeButton, colors[idx]);
        if (zx::TextMesh* title = txtTabTitle.get()) {
            title->color = colors[idx];
        }
        const int32_t level = TrackLevel(*idle, idx);
        const int64_t price = clIdleManager::GetUpgradeCostForLevel(level);
        // A target of -1 matches no valid tab, in which case the balance alone decides whether the
        // upgrade can be bought.
        const bool freeTab = idx == videoUpgrade.videoUpgradeTargetTab;
        // A free offer replaces the price check but not the level cap, so a track at the top level
        // stays closed even when it is the free tab.
        usable = (freeTab || Balance() >= price) && level < cMAX_LEVEL;
        static const char* const kTitles[TAB_COUNT] = {"ATTACK", "DEFENSE", "ABDUCTION", "OFFLINE"};
        SetText(txtTabTitle, kTitles[idx]);
        SetText(txtTabDesc, TabDescription(idx, level, price));
        if (level < cMAX_LEVEL) {
            // Shown counting from 1: a stored level of 0 reads "Lv 1".
            SetText(txtTabLevel, "Lv " + std::to_string(level + 1));
            SetText(txtTabUpgradeCost, "Upgrade for " + clAuxFunctions::mFormatMoney(price));
        } else {
            SetText(txtTabLevel, "MAX");
            SetText(txtTabUpgradeCost, "");
        }
        if (usable) {
            SetInput(tcBtnUpgrade, true);
            if (freeTab) {
                // Overwrites the price written a few lines above, so this has to come after it.
                SetText(txtTabUpgradeCost, clLocStrings::Get(clLocStrings::cLST_FREE_UPGRADE));
                SetShown(icoUpgradeMoney, false);
                SetShown(icoUpgradeVideo, true);
            } else {
                SetShown(icoUpgradeMoney, true);
                SetShown(icoUpgradeVideo, false);
            }
        }
    }
    // Also reached when the index is out of range or there is no economy object, since usable
    // starts out false. The icons are reset here because the previously shown tab may have left
    // the video icon on.
    if (!usable) {
        Tint(srUpgradeButton, colorGreyButton);
        SetInput(tcBtnUpgrade, false);
        SetShown(icoUpgradeMoney, true);
        SetShown(icoUpgradeVideo, false);
    }
    if (inRange && idle != nullptr) {
        // Has to follow the block above, which switches the coin on; at the top level this call
        // switches it off again.
        ExplainUpgradeButton(usable, TrackLevel(*idle, idx));
    }
    // The markers say which tabs could be bought now.
    for (int32_t i = 0; i < TAB_COUNT; ++i) {
        bool shown = false;
        if (idle != nullptr) {
            // All four tabs are checked here, not just the open one, because a purchase on one
            // track changes what the balance can buy on the others.
            const int32_t level = TrackLevel(*idle, i);
            shown = (Balance() >= clIdleManager::GetUpgradeCostForLevel(level) ||
                     i == videoUpgrade.videoUpgradeTargetTab) &&
                    level < cMAX_LEVEL;
        }
        SetShown(warningTabs[static_cast<size_t>(i)], shown);
    }
}

void clInterface::FinalizeUpgradeActiveTab(bool freeUpgrade) {
    clIdleManager* idle = clIdleManager::GetInstance();
    if (idle == nullptr) {
        return;
    }
    switch (activeTab) {
        case cTAB_STRENGTH:
            idle->UpgradeParameterStrength(freeUpgrade);
            // The craft's size and the camera's offset are refreshed along with this track, so a
            // strength upgrade shows on the craft at once. The other tracks need no such step
            // here.
            if (clJumper* craft = Craft()) {
                craft->UpdateSizeToIdleManager();
            }
            if (clMainCamera* camera = clGameRefs::pMainCamera.script()) {
                camera->UpdatePlayerOffsetToIdleManager();
            }
            break;
        case cTAB_SPEED:
            idle->UpgradeParameterSpeed(freeUpgrade);
            break;
        case cTAB_SKIPPING:
            idle->UpgradeParameterSkipping(freeUpgrade);
            break;
        case cTAB_OFFLINE:
            idle->UpgradeParameterOffline(freeUpgrade);
            break;
        default:
            // An unknown tab leaves before the redraw and the sound, so nothing suggests that a
            // purchase took place.
            return;
    }
    // The upgrade can change level, price and balance, so the tab, its markers and the money
    // display are all recomputed rather than patched.
    ActivateTab(activeTab);
    UpdateTopPivotData();
    runsound::Play(clGameDefs::cSOUND_UPGRADE);
}

// The level cap is tested before the money, so a maxed track never asks for more. With a price of
// 500 and a balance of 120 the shortfall passed to the formatter is 380. The lower bound of 0
// keeps a caller that passes usable as false despite enough money from showing a negative amount.
std::string clInterface::UpgradeButtonReason(bool usable, int32_t level, int64_t price,
                                             int64_t balance) {
    if (usable) {
        return "";
    }
    if (level >= cMAX_LEVEL) {
        return "MAX LEVEL reached";
    }
    return "need " + clAuxFunctions::mFormatMoney(std::max<int64_t>(price - balance, 0)) + " more";
}

void clInterface::ExplainUpgradeButton(bool usable, int32_t level) {
    // A grey button says why it is grey: the price stays on top, the reason under it;
    // at the top level the reason takes the button alone, without the coin.
    const int64_t price = clIdleManager::GetUpgradeCostForLevel(level);
    const std::string reason = UpgradeButtonReason(usable, level, price, Balance());
    SetText(txtUpgradeWhy, reason);
    const bool atMax = level >= cMAX_LEVEL;
    if (zx::TextMesh* cost = txtTabUpgradeCost.get()) {
        glm::vec3 at = cost->transform().localPosition();
        // The price is raised just when a reason has to fit beneath it. With no reason it sits
        // centred at 0, and at the top level its text is already empty.
        at.y = reason.empty() || atMax ? 0.0f : cUPGRADE_COST_RAISE;
        cost->transform().SetLocalPosition(at);
    }
    if (zx::TextMesh* why = txtUpgradeWhy.get()) {
        glm::vec3 at = why->transform().localPosition();
        // Both axes are set on each call because the label is shared by the tabs: the centred
        // position of a maxed tab would otherwise carry over to the next one.
        at.x = atMax ? 0.0f : whyX_;
        at.y = atMax ? 0.0f : cUPGRADE_WHY_DROP;
        why->transform().SetLocalPosition(at);
    }
    if (atMax) {
        SetShown(icoUpgradeMoney, false);
    }
}

// Answers whether the track still has levels left; the balance plays no part, so true does not
// mean the upgrade is affordable.
bool clInterface::CanUpgradeStat(int32_t statIndex) const {
    clIdleManager* idle = clIdleManager::GetInstance();
    if (idle == nullptr || statIndex < 0 || statIndex >= TAB_COUNT) {
        return false;
    }
    return TrackLevel(*idle, statIndex) < cMAX_LEVEL;
}

void clInterface::EventPlayerReceivedMoney() {
    UpdateTopPivotData();
    // A new balance can turn the upgrade button usable and light markers on other tabs, hence the
    // full redraw.
    ActivateTab(activeTab);
}

void clInterface::UpdateTopPivotData() {
    SetText(txtCurrency, clAuxFunctions::mFormatMoney(Balance()));
    SetText(txtBest, clAuxFunctions::mFormatValue(static_cast<int64_t>(BestScore())));
    clIdleManager* idle = clIdleManager::GetInstance();
    // Without the economy object the objective is shown with a target of 0.
    const int32_t target = idle != nullptr ? idle->GetCurrentTarget() : 0;
    SetText(txtObjective, "Profit " + clAuxFunctions::mFormatMoney(static_cast<int64_t>(target)) +
                              " for a bonus");
}

// --- panels and buttons --------------------------------------------------------

void clInterface::HideIdleInterface() {
    if (clMenuPositionComponent* p = pivotBottom.get()) {
        p->SpringToHiddenPosition(0.0f);
    }
    if (clMenuPositionComponent* p = pivotTop.get()) {
        p->SpringToHiddenPosition(0.0f);
    }
    SpringOutMotivatorIfActive();
    DisableInterfaceButtons();
}

void clInterface::ShowIdleInterface() {
    if (clMenuPositionComponent* p = pivotBottom.get()) {
        p->SpringToShowingPosition(0.0f);
    }
    if (clMenuPositionComponent* p = pivotTop.get()) {
        p->SpringToShowingPosition(0.0f);
    }
    SpringInMotivatorIfActive();
    EnableInterfaceButtons();
}

void clInterface::ShowProgressInterface() {
    if (clMenuPositionComponent* p = pivotProgress.get()) {
        p->SpringToShowingPosition(0.0f);
    }
}

void clInterface::HideProgressInterface() {
    if (clMenuPositionComponent* p = pivotProgress.get()) {
        p->SpringToHiddenPosition(0.0f);
    }
}

void clInterface::SpringOutMotivatorIfActive() {
    if (!motivatorIsActive) {
        return;
    }
    if (clMenuPositionComponent* p = pcMotivatorPivot.get()) {
        p->SpringToHiddenPosition(0.0f);
    }
    motivatorIsActive = false;
}

void clInterface::SpringInMotivatorIfActive() {
    if (!motivatorIsActive) {
        return;
    }
    if (clMenuPositionComponent* p = pcMotivatorPivot.get()) {
        p->SpringToShowingPosition(0.0f);
    }
}

void clInterface::DisableMotivator() {
    motivatorIsActive = false;
    if (clMenuPositionComponent* p = pcMotivatorPivot.get()) {
        p->gameObject().SetActive(false);
    }
}

// Covers the settings buttons as well as the tabs and, despite its name, also serves the ordinary
// hiding and showing of the interface. The upgrade button is left out, since its input depends on
// money and level.
void clInterface::TutorialSetTabButtonInputEnabled(bool state) {
    for (const auto& b : tcTabButtons) {
        SetInput(b, state);
    }
    for (const auto& b : tcSettingsButtons) {
        SetInput(b, state);
    }
}

void clInterface::DisableInterfaceButtons() {
    TutorialSetTabButtonInputEnabled(false);
    SetInput(tcBtnUpgrade, false);
}

void clInterface::EnableInterfaceButtons() {
    TutorialSetTabButtonInputEnabled(true);
    // The upgrade button is not simply switched on: ActivateTab decides from level and balance
    // whether it may take input again.
    ActivateTab(activeTab);
}

// Works without looking at the flag, so Init can use it to bring the objects and the flag into
// agreement whatever state the scene started in.
void clInterface::ResetEndRunButton() {
    SetShown(endRunPivot, false);
    SetInput(tcEndRun, false);
    endRunButtonIsActive = false;
}

void clInterface::EnableEndRunButton() {
    SetShown(endRunPivot, true);
    SetInput(tcEndRun, true);
    endRunButtonIsActive = true;
}

void clInterface::HideEndRunButtonIfActive() {
    if (endRunButtonIsActive) {
        ResetEndRunButton();
    }
}

void clInterface::EnableIcoFull() {
    SetShown(icoFull, true);
    if (zx::TextMesh* count = txtProgressObjectCount.get()) {
        count->gameObject().SetActive(false);
    }
}

void clInterface::ActivateEndRun() {
    if (clJumper* craft = Craft()) {
        craft->EndRunNow(clJumper::END_BY_PLAYER);
    }
    // Runs even when there is no craft, so the button goes away after the tap in either case.
    ResetEndRunButton();
}

// Called from UpdateProgress. The flag makes repeated calls do nothing until a condition changes,
// and a catch made after the button has appeared does not take it away; leaving the flying state
// does.
void clInterface::OfferEndRunButton(const clJumper& craft) {
    // Offered once a flight has gone a while without catching anything, and kept
    // for the rest of it: a player with nothing to catch can always go home.
    if (!endRunButtonIsActive && craft.currentState == clJumper::FLYING &&
        craft.secondsSinceAbduction >= cEND_RUN_OFFER_SECONDS) {
        EnableEndRunButton();
    } else if (endRunButtonIsActive && craft.currentState != clJumper::FLYING) {
        ResetEndRunButton();
    }
}

void clInterface::OpenSubMenu(int32_t menuIdx) {
    clEngine* engine = Engine();
    clPrecision* meter = engine != nullptr ? engine->precision.get() : nullptr;
    // A submenu opens just from the idle launch meter. In any other state, or without an engine or
    // meter, the tap is dropped before anything has been hidden.
    if (meter == nullptr || meter->currentState != clPrecision::IDLE) {
        return;
    }
    meter->IdleStateHide();
    HideIdleInterface();
    if (clMenuManager* menus = clMenuManager::GetInstance()) {
        menus->RequestMenuIndex(menuIdx);
    }
}

// --- free video upgrade ----------------------------------------------------------

void clInterface::FireLockPopup() {
    clMenuManager* menus = clMenuManager::GetInstance();
    clPopupManager* popups = menus != nullptr ? menus->pPopupManager.get() : nullptr;
    // The id is kept so that HasVideoRewardResultForFreeVideoUpgrade can dismiss this very popup;
    // -1 records that none was requested.
    pPopUpInterID = popups != nullptr
                        ? popups->RequestPopupNoButtons(clPopupManager::POPUP_ID_JUST_SPINNER, "",
                                                        "", {}, false, 0.0f)
                        : -1;
}

void clInterface::HasVideoRewardResultForFreeVideoUpgrade(bool completed) {
    clMenuManager* menus = clMenuManager::GetInstance();
    if (clPopupManager* popups = menus != nullptr ? menus->pPopupManager.get() : nullptr) {
        // The spinner is dismissed whether or not the video was completed, so an aborted video
        // does not leave it standing.
        popups->RequestDismissPopUp(pPopUpInterID);
    }
    if (completed) {
        // The offer is cleared before the upgrade because FinalizeUpgradeActiveTab redraws the
        // tab. In the opposite order the tab would be drawn as free once more. The upgrade goes to
        // the tab that is open when the result arrives.
        ResetFreeUpgrade();
        FinalizeUpgradeActiveTab(true);
    }
}

void clInterface::ResetFreeUpgrade() {
    zx::Log::Line("Reset Free Video upgrade");
    // Differs from DisableFreeUpgrade in the state it leaves behind, counting instead of disabled.
    // Neither of them redraws, so the tab keeps its old look until the next ActivateTab.
    videoUpgrade = stVideoUpgrade(-1, 0, stVideoUpgrade::cSTATE_COUNTING);
}

void clInterface::DisableFreeUpgrade() {
    zx::Log::Line("Disable Free Video upgrade");
    videoUpgrade = stVideoUpgrade(-1, 0, stVideoUpgrade::cSTATE_DISABLED);
}

// --- progress during a run -------------------------------------------------------

void clInterface::SetupProgressPivotData() {
    // The best score is taken once, before the run, so UpdateProgress compares with the record as
    // it stood at the start even if the profile changes meanwhile.
    bestScoreValue = BestScore();
    if (clMenuGauge* gauge = gaugeProgress.get()) {
        gauge->SetValue(0.0f);
    }
    SetText(txtProgressCurrent, "0K");
    clIdleManager* economy = clIdleManager::GetInstance();
    const int32_t capacity = (economy != nullptr ? economy->skippingLevel : 0) + 6;
    SetText(txtProgressObjectCount, HoldText(0, capacity));
    // Stays at 100 when there is no craft or its maximum is 0, which also avoids a division by
    // zero. Otherwise the share is cut to a whole number: 2 of 3 shows 66%.
    int32_t shield = 100;
    if (clJumper* craft = Craft(); craft != nullptr && craft->maxShieldEnergy > 0.0f) {
        shield = std::max(
            0, static_cast<int32_t>(craft->shieldEnergy / craft->maxShieldEnergy * 100.0f));
    }
    SetText(txtShield, std::to_string(shield) + "%");
    SetText(txtAmmo, "0%");
    if (zx::SceneObject* locator = transformBestLocator.get()) {
        clIdleManager* idle = clIdleManager::GetInstance();
        const float target = idle != nullptr ? static_cast<float>(idle->GetCurrentTarget()) : 0.0f;
        // Places the best-score marker along the gauge: a best of 300 against a target of 1200
        // sits a quarter of the way from the minimum to the maximum point. A best above the target
        // is held at the far end, and without a target the marker stays at the start.
        const float fraction =
            target > 0.0f ? std::clamp(static_cast<float>(bestScoreValue) / target, 0.0f, 1.0f)
                          : 0.0f;
        const glm::vec3 a = PositionOf(transformProgressMinPos);
        const glm::vec3 b = PositionOf(transformProgressMaxPos);
        locator->transform().SetPosition(a + (b - a) * fraction);
    }
    // These latches have to be cleared for each run, otherwise the target and record sounds would
    // stay silent after the first run that set them.
    progressTargetReached = false;
    powerDepleted = false;
    newHighScoreReached = false;
    SetShown(icoFull, false);
    SetWantedLevel(-1, false);
}

void clInterface::UpdateProgress(int hoardingValue) {
    clIdleManager* idle = clIdleManager::GetInstance();
    const float target = idle != nullptr ? static_cast<float>(idle->GetCurrentTarget()) : 0.0f;
    // A target of 0 gives an empty gauge instead of a division by zero. A hoard of 900 against
    // 1200 fills it to 0.75.
    float fraction = target > 0.0f ? static_cast<float>(hoardingValue) / target : 0.0f;
    if (fraction >= 1.0f) {
        // The latch lets sound and tint happen once, although the hoard stays above the target for
        // many calls. A later drop in the hoard does not undo it.
        if (!progressTargetReached) {
            runsound::Play(clGameDefs::cSOUND_TARGET_REACHED);
            progressTargetReached = true;
            Tint(srGaugeSprite, colorGaugeTargetReached);
        }
        fraction = 1.0f;
    }
    if (clMenuGauge* gauge = gaugeProgress.get()) {
        gauge->SetValue(fraction);
    }
    // The gauge and the record check use the value passed in, while the texts below read the
    // craft's own fields, so the texts stay unchanged when there is no craft.
    clJumper* craft = Craft();
    if (craft != nullptr) {
        // The one money format, grouped like every other amount the player sees.
        SetText(txtProgressCurrent,
                clAuxFunctions::mFormatMoney(static_cast<int64_t>(craft->hoardingValue)));
        SetText(txtProgressObjectCount, HoldText(craft->hoardedObjectsThisRun,
                                                 static_cast<int32_t>(craft->hoardingMaxObjects)));
    }
    // Equalling the record does not count; the hoard has to exceed it.
    if (!newHighScoreReached && bestScoreValue < hoardingValue) {
        newHighScoreReached = true;
        runsound::Play(clGameDefs::cSOUND_NEW_HIGHSCORE);
        // A first record, with no earlier best to beat, gets the sound but not the floating text.
        if (bestScoreValue != 0) {
            if (zx::SceneObject* text = zx::Templates::Instantiate(kNewBestParticle)) {
                text->transform().SetPosition({0.0f, 3.0f, 0.0f});
                if (clTextParticle* particle = text->GetComponent<clTextParticle>()) {
                    particle->ActivateWithText(clLocStrings::Get(clLocStrings::cLST_NEW_BEST));
                }
            }
        }
    }
    if (craft != nullptr) {
        // With a positive launch time the quotient is at or below 0 exactly when no force time is
        // left. The flag is not cleared here, so it holds until SetupProgressPivotData.
        if (maxPowerTime > 0.0f && craft->forceTime / maxPowerTime <= 0.0f) {
            powerDepleted = true;
        }
        const float shield = craft->maxShieldEnergy > 0.0f
                                 ? craft->shieldEnergy / craft->maxShieldEnergy * 100.0f
                                 : 0.0f;
        SetText(txtShield, std::to_string(std::max(0, static_cast<int32_t>(shield))) + "%");
        // Despite its name attackElapsedTime is read as time still to wait: 0.5 left of a rate of
        // 2 shows 75%, and 0 left shows 100%. The clamp below covers values that run past either
        // end, and a rate of 0 counts as fully charged.
        const float charge = craft->attackRate > 0.0f
                                 ? (1.0f - craft->attackElapsedTime / craft->attackRate) * 100.0f
                                 : 100.0f;
        SetText(txtAmmo, std::to_string(std::clamp(static_cast<int32_t>(charge), 0, 100)) + "%");
        OfferEndRunButton(*craft);
    }
    ProcessWantedLevel();
}

// --- wanted stars ------------------------------------------------------------------

void clInterface::SetStar(int32_t i, bool full) {
    // The index goes into the array unchecked, so callers must keep it from 0 to cWANTED_STARS -
    // 1. SetWantedLevel caps the level for this reason.
    if (zx::SpriteRenderer* star = srWantedLevel[static_cast<size_t>(i)].get()) {
        star->sprite = full ? sprWantedStarFull : sprWantedStarEmpty;
        star->color = full ? colorWantedStarFull : colorWantedStarEmpty;
    }
}

// Levels count from 0, so level 2 fills three stars. The stars are emptied first, which lets the
// level go down as well as up.
void clInterface::SetWantedLevel(int level, bool blink) {
    for (int32_t i = 0; i < cWANTED_STARS; ++i) {
        SetStar(i, false);
    }
    // A negative level means no stars at all and ends here, before the heat gauge and the blinking
    // are touched.
    if (level < 0) {
        return;
    }
    wantedCurrentLevel = std::min(level, cWANTED_STARS - 1);
    for (int32_t i = 0; i <= wantedCurrentLevel; ++i) {
        SetStar(i, true);
    }
    // Below the top level the heat starts again from 0 towards the next star; at the top there is
    // no next star, so the gauge is hidden.
    if (level < cWANTED_STARS - 1) {
        if (clMenuGauge* heat = heatGuage.get()) {
            heat->SetValue(0.0f);
        }
    } else if (clMenuGauge* heat = heatGuage.get()) {
        heat->gameObject().SetActive(false);
    }
    if (blink) {
        wantedLevelElpsedTime = 0.0f;
        // Blinking starts in the "on" phase because the loop above has just filled the newest
        // star.
        wantedLevelAnimationState = WANTED_STATE_BLINK_ON;
        wantedLevelBlinkCounter = 0;
    } else {
        wantedLevelAnimationState = WANTED_STATE_IDLE;
    }
}

void clInterface::ProcessWantedLevel() {
    if (clJumper* craft = Craft(); craft != nullptr) {
        if (clMenuGauge* heat = heatGuage.get()) {
            // Towards the heat at which the craft raises its wanted level next:
            // entry wanted + 1 (at the top level nothing accumulates any more).
            const auto next = static_cast<size_t>(std::max(craft->wantedLevel + 1, 0));
            // The current heat is taken as a share of the next level's threshold, so half that
            // threshold gives 0.5. Past the end of the table the value is 1, which also keeps the
            // index in bounds.
            const float value =
                next < clJumper::cHEAT_LEVELS.size()
                    ? std::clamp(craft->heatLevel / clJumper::cHEAT_LEVELS[next], 0.0f, 1.0f)
                    : 1.0f;
            heat->SetValue(value);
        }
    }
    // Adds one frame's time per call, so UpdateProgress has to run once per frame for the blinking
    // to keep its pace.
    wantedLevelElpsedTime += zx::Time::deltaTime;
    if (wantedLevelAnimationState == WANTED_STATE_BLINK_ON) {
        if (wantedLevelElpsedTime > 0.25f) {
            wantedLevelElpsedTime = 0.0f;
            wantedLevelBlinkCounter += 1;
            // The counter goes up at the end of each "on" phase and the seventh one stops the
            // blinking. That makes seven phases on and six off, a little over 3.25 s in all,
            // because the timer restarts from 0 and drops the overshoot. Stopping here, before the
            // star is emptied, leaves it full.
            if (wantedLevelBlinkCounter >= 7) {
                wantedLevelAnimationState = WANTED_STATE_IDLE;
                wantedLevelBlinkCounter = 0;
            } else {
                SetStar(wantedCurrentLevel, false);
                wantedLevelAnimationState = WANTED_STATE_BLINK_OFF;
            }
        }
    } else if (wantedLevelAnimationState == WANTED_STATE_BLINK_OFF) {
        if (wantedLevelElpsedTime > 0.25f) {
            wantedLevelElpsedTime = 0.0f;
            SetStar(wantedCurrentLevel, true);
            wantedLevelAnimationState = WANTED_STATE_BLINK_ON;
        }
    }
}

// --- notifications -------------------------------------------------------------------

void clInterface::NTF_ACTIVATE_TAB_0(const clNotification& /*n*/) {
    // The four tab handlers differ just in their index. Tapping the tab that is already open
    // redraws it and clicks as well.
    ActivateTab(0);
    runsound::Play(clGameDefs::cSOUND_CLICK_TAP);
}
void clInterface::NTF_ACTIVATE_TAB_1(const clNotification& /*n*/) {
    ActivateTab(1);
    runsound::Play(clGameDefs::cSOUND_CLICK_TAP);
}
void clInterface::NTF_ACTIVATE_TAB_2(const clNotification& /*n*/) {
    ActivateTab(2);
    runsound::Play(clGameDefs::cSOUND_CLICK_TAP);
}
void clInterface::NTF_ACTIVATE_TAB_3(const clNotification& /*n*/) {
    ActivateTab(3);
    runsound::Play(clGameDefs::cSOUND_CLICK_TAP);
}

void clInterface::NTF_BTN_UPGRADE(const clNotification& /*n*/) {
    // On the free tab a tap buys nothing through this path; that upgrade is applied by
    // HasVideoRewardResultForFreeVideoUpgrade once the video is reported as completed.
    if (activeTab != videoUpgrade.videoUpgradeTargetTab) {
        FinalizeUpgradeActiveTab(false);
    }
}

void clInterface::NTF_BTN_SHOP(const clNotification& /*n*/) {
    OpenSubMenu(clMenuManager::SUB_IDX_SHOP);
}

void clInterface::NTF_BTN_MAP(const clNotification& /*n*/) {
    OpenSubMenu(clMenuManager::SUB_IDX_MAP);
}

void clInterface::NTF_BTN_SETTINGS(const clNotification& /*n*/) {
    OpenSubMenu(clMenuManager::SUB_IDX_OPTIONS);
}

void clInterface::NTF_BTN_END_RUN(const clNotification& /*n*/) {
    ActivateEndRun();
}

const zx::MessageTable* clInterface::GetMessageTable() const {
    // Built on the first call and then shared by all instances, which works because it holds
    // member function pointers rather than objects. A new button needs an entry here in addition
    // to its lines in Init and Finish.
    static const zx::MessageTable table = MakeNotificationTable<clInterface>(
        nullptr, {{kNtfTabs[0], &clInterface::NTF_ACTIVATE_TAB_0},
                  {kNtfTabs[1], &clInterface::NTF_ACTIVATE_TAB_1},
                  {kNtfTabs[2], &clInterface::NTF_ACTIVATE_TAB_2},
                  {kNtfTabs[3], &clInterface::NTF_ACTIVATE_TAB_3},
                  {kNtfUpgrade, &clInterface::NTF_BTN_UPGRADE},
                  {kNtfShop, &clInterface::NTF_BTN_SHOP},
                  {kNtfMap, &clInterface::NTF_BTN_MAP},
                  {kNtfSettings, &clInterface::NTF_BTN_SETTINGS},
                  {kNtfEndRun, &clInterface::NTF_BTN_END_RUN}});
    return &table;
}
