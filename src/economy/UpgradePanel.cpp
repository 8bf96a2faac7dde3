/*
 * Runs the upgrade tabs of the launch screen and the progress strip of a flight. Init subscribes
 * the panel to its button notifications, which the message table routes to the handlers; Finish
 * undoes that. A purchase goes through FinalizeUpgradeActiveTab to Economy, after which the tab
 * and the top figures are drawn afresh from Economy's levels and the profile's balance. For a
 * flight, SetupProgressPivotData resets the strip and its one-time flags, and UpdateProgress then
 * reads the craft and refreshes it. The open tab and the free video offer are static, so they are
 * shared between panels and outlive each one.
 */
#include "economy/UpgradePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameDefs.h"
#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "core/SceneHelpers.h"
#include "economy/Economy.h"
#include "economy/Hud.h"
#include "economy/Tutorial.h"
#include "menus/MenuGauge.h"
#include "menus/MenuManager.h"
#include "menus/MenuPosition.h"
#include "menus/MenuTouch.h"
#include "platform/Log.h"
#include "platform/PortableMath.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "popups/PopupManager.h"
#include "profile/ProfileManager.h"
#include "run/CraftCamera.h"
#include "run/LaunchMeter.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "run/RunSound.h"
#include "util/LocStrings.h"
#include "util/TextParticle.h"

// Init opens this tab again, so the player's last choice survives a new panel.
int32_t UpgradePanel::activeTab = 0;
UpgradePanel::VideoUpgrade UpgradePanel::videoUpgrade{-1, 0, 0};
int32_t UpgradePanel::motivatorIndex = -1;

namespace {

// The position in this list is the tab index: GetMessageTable pairs entry 0 with OnActivateTab0
// and so on, so the order must match the kTab constants.
constexpr NotificationName kNtfTabs[UpgradePanel::kTabCount] = {
    Ntf::NTF_ACTIVATE_TAB_0, Ntf::NTF_ACTIVATE_TAB_1, Ntf::NTF_ACTIVATE_TAB_2,
    Ntf::NTF_ACTIVATE_TAB_3};
constexpr NotificationName kNtfUpgrade = Ntf::NTF_BTN_UPGRADE;
constexpr NotificationName kNtfShop = Ntf::NTF_BTN_SHOP;
constexpr NotificationName kNtfMap = Ntf::NTF_BTN_MAP;
constexpr NotificationName kNtfSettings = Ntf::NTF_BTN_SETTINGS;
constexpr NotificationName kNtfEndRun = Ntf::NTF_BTN_END_RUN;
constexpr const char* kNewBestParticle = "Particles/TextParticleNewBest";

RunEngine* Engine() {
    return GameRegistry::engine.script();
}

// Null without an engine or before the engine has a craft; callers test the result.
PlayerCraft* Craft() {
    RunEngine* engine = Engine();
    return engine != nullptr ? engine->jumper.get() : nullptr;
}

// Without a profile the balance counts as 0, which leaves a tab with a positive price unaffordable
// instead of failing.
int64_t Balance() {
    ProfileManager* profile = GameRegistry::profileManager.get();
    return profile != nullptr ? profile->GetShopTokens() : 0;
}

// 0 stands both for no profile and for no score yet; UpdateProgress uses it to leave out the "new
// best" text.
int32_t BestScore() {
    ProfileManager* profile = GameRegistry::profileManager.get();
    return profile != nullptr ? profile->GetScoreBest() : 0;
}

// Three decimals whatever the value, so 2.5 reads "2.500". snprintf cuts a longer result to the
// buffer and still ends it properly.
std::string Fixed3(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
    return buffer;
}

// SetText, SetShown, SetInput and Tint do nothing when their reference is empty, so the panel's
// methods can write to a part without checking that it exists.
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

void SetInput(const zx::Ref<MenuTouch>& button, bool state) {
    if (MenuTouch* b = button.get()) {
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

// World position, or the origin when the object is gone, so the marker arithmetic in
// SetupProgressPivotData still has a value to work with.
glm::vec3 PositionOf(const zx::Ref<zx::SceneObject>& object) {
    zx::SceneObject* o = object.get();
    return o != nullptr ? o->transform().position() : glm::vec3(0.0f);
}

}  // namespace

// The default branch answers for the offline tab and also for an index out of range, so callers
// check the range themselves where it matters.
int32_t UpgradePanel::TrackLevel(const Economy& idle, int32_t tab) {
    switch (tab) {
        case kTabStrength:
            return idle.strengthLevel;
        case kTabSpeed:
            return idle.speedLevel;
        case kTabSkipping:
            return idle.skippingLevel;
        default:
            return idle.offlineLevel;
    }
}

// --- lifecycle -----------------------------------------------------------------

void UpgradePanel::Awake() {
    // Remembers the x the reason text was laid out with. ExplainUpgradeButton moves the text to 0
    // at the top level and needs this value to put it back, so it must be read before the first
    // ActivateTab.
    if (zx::TextMesh* why = txtUpgradeWhy.get()) {
        whyX_ = why->transform().localPosition().x;
    }
}

void UpgradePanel::Start() {
    EvaluateFreeVideoUpgrade();
}

void UpgradePanel::OnDestroy() {
    // The bus must not keep a destroyed panel as observer. Finish returns at once if Init never
    // subscribed or if it has already run.
    Finish();
}

void UpgradePanel::EvaluateFreeVideoUpgrade() {
    // Only the state changes; the target tab of the offer stays as it was.
    videoUpgrade.currentState = VideoUpgrade::kStateDisabled;
}

void UpgradePanel::Init() {
    // The flag lets Init run again for a new run without subscribing twice, which could deliver
    // one tap more than once. The refresh below it happens on each call.
    if (!observing_) {
        for (NotificationName name : kNtfTabs) {
            NotificationBus::AddObserver(this, name);
        }
        NotificationBus::AddObserver(this, kNtfUpgrade);
        NotificationBus::AddObserver(this, kNtfShop);
        NotificationBus::AddObserver(this, kNtfMap);
        NotificationBus::AddObserver(this, kNtfSettings);
        NotificationBus::AddObserver(this, kNtfEndRun);
        observing_ = true;
    }
    ActivateTab(activeTab);
    UpdateTopPivotData();
    SetupProgressPivotData();
    DisableMotivator();
    ResetEndRunButton();
    Tutorial* tutorial = Tutorial::instance.get();
    // While the tutorial wants a level bought, the settings buttons are taken away altogether. The
    // stage is tested only here, so it must be active before Init runs.
    if (tutorial != nullptr && tutorial->stageUpgradeActive) {
        for (const auto& button : tcSettingsButtons) {
            if (MenuTouch* b = button.get()) {
                b->gameObject().SetActive(false);
            }
        }
    }
}

void UpgradePanel::Finish() {
    if (!observing_) {
        return;
    }
    // Mirrors the list in Init: a notification added there has to be removed here as well.
    for (NotificationName name : kNtfTabs) {
        NotificationBus::RemoveObserver(this, name);
    }
    NotificationBus::RemoveObserver(this, kNtfUpgrade);
    NotificationBus::RemoveObserver(this, kNtfShop);
    NotificationBus::RemoveObserver(this, kNtfMap);
    NotificationBus::RemoveObserver(this, kNtfSettings);
    NotificationBus::RemoveObserver(this, kNtfEndRun);
    observing_ = false;
}

// --- tabs and upgrades ---------------------------------------------------------

std::string UpgradePanel::TabDescription(int32_t idx, int32_t level, int64_t price) {
    // Levels are stored from 0 but shown from 1, so the formulas work with the number the player
    // sees.
    const float l1 = static_cast<float>(level + 1);
    switch (idx) {
        case kTabStrength:
            // Falls in a straight line with the level: at stored level 0 it is 3.1 - 3/199 = 3.085
            // s, at 198 it is 0.100 s.
            return "Take out hostile forces.\nDeath Beam recharge time: " +
                   Fixed3((l1 / -199.0f) * 3.0f + 3.0f + 0.1f) + "s";
        case kTabSpeed:
            // Grows evenly by about 10.05 a level: 10.050 at stored level 0 and 2000 at 198.
            return "Survive hostile attacks.\nShield power: " +
                   Fixed3((l1 / 199.0f) * 20.0f * 100.0f) + "gw";
        case kTabSkipping: {
            // The same level + 6 that SetupProgressPivotData shows as the hold's capacity; the two
            // must agree.
            const int32_t count = level + 6;
            return "Earn Galactic Kredits.\nPerform up to " + std::to_string(count) + " " +
                   (count == 1 ? "abduction" : "abductions");
        }
        default: {
            // Rounds down to whole money per minute before going back to an hour, so a price of
            // 5000 gives 83 a minute and is shown as 4980, not 5000.
            const int64_t perHour = static_cast<int64_t>(static_cast<double>(price) / 60.0) * 60;
            return "Bots abduct while you're away.\nEarning " + SceneHelpers::FormatMoney(perHour) +
                   " per hour";
        }
    }
}

// Serves both to choose a tab and to redraw the current one, so purchases, new money and returning
// menus call it too. The button's state is decided here and nowhere else when it is switched on.
// An index out of range, or no Economy, leaves usable false and ends in the grey button.
void UpgradePanel::ActivateTab(int32_t idx) {
    activeTab = idx;
    bool usable = false;
    Economy* idle = Economy::GetInstance();
    const bool inRange = idx >= 0 && idx < kTabCount;
    if (inRange && idle != nullptr) {
        const glm::vec4 colors[kTabCount] = {colorTabStrenght, colorTabSpeed, colorTabSkipping,
                                             colorTabOffline};
        Tint(srBaseBar, colors[idx]);
        Tint(srUpgradeButton, colors[idx]);
        if (zx::TextMesh* title = txtTabTitle.get()) {
            title->color = colors[idx];
        }
        const int32_t level = TrackLevel(*idle, idx);
        const int64_t price = Economy::GetUpgradeCostForLevel(level);
        // A target tab outside 0 to 3 matches none of the tabs, so then nothing is free.
        const bool freeTab = idx == videoUpgrade.videoUpgradeTargetTab;
        // The level cap holds even for a free upgrade. A balance equal to the price is enough.
        usable = (freeTab || Balance() >= price) && level < kMaxLevel;
        static const char* const kTitles[kTabCount] = {"ATTACK", "DEFENSE", "ABDUCTION", "OFFLINE"};
        SetText(txtTabTitle, kTitles[idx]);
        SetText(txtTabDesc, TabDescription(idx, level, price));
        if (level < kMaxLevel) {
            // Stored level 198 reads "Lv 199", the last number shown; 199 reads "MAX" and has no
            // price.
            SetText(txtTabLevel, "Lv " + std::to_string(level + 1));
            SetText(txtTabUpgradeCost, "Upgrade for " + SceneHelpers::FormatMoney(price));
        } else {
            SetText(txtTabLevel, "MAX");
            SetText(txtTabUpgradeCost, "");
        }
        if (usable) {
            SetInput(tcBtnUpgrade, true);
            // The free offer overwrites the price text set a few lines above, so this has to come
            // after it.
            if (freeTab) {
                SetText(txtTabUpgradeCost, LocStrings::Get(LocStrings::kLstFreeUpgrade));
                SetShown(icoUpgradeMoney, false);
                SetShown(icoUpgradeVideo, true);
            } else {
                SetShown(icoUpgradeMoney, true);
                SetShown(icoUpgradeVideo, false);
            }
        }
    }
    // Runs after the coloured setup because it must override the tint given there. The coin is
    // shown here even at the top level; ExplainUpgradeButton removes it afterwards, so that call
    // has to stay below.
    if (!usable) {
        Tint(srUpgradeButton, colorGreyButton);
        SetInput(tcBtnUpgrade, false);
        SetShown(icoUpgradeMoney, true);
        SetShown(icoUpgradeVideo, false);
    }
    if (inRange && idle != nullptr) {
        ExplainUpgradeButton(usable, TrackLevel(*idle, idx));
    }
    // The markers say which tabs could be bought now.
    for (int32_t i = 0; i < kTabCount; ++i) {
        bool shown = false;
        if (idle != nullptr) {
            const int32_t level = TrackLevel(*idle, i);
            // Worked out for the four tabs on each call, not just the open one, because a single
            // purchase lowers the balance and can put out the markers of the others.
            shown = (Balance() >= Economy::GetUpgradeCostForLevel(level) ||
                     i == videoUpgrade.videoUpgradeTargetTab) &&
                    level < kMaxLevel;
        }
        SetShown(warningTabs[static_cast<size_t>(i)], shown);
    }
}

// Buys one level on the open tab. The price is not compared with the balance here: ActivateTab
// does that when it switches the button's input on or off, and Economy stops the balance at 0.
void UpgradePanel::FinalizeUpgradeActiveTab(bool freeUpgrade) {
    Economy* idle = Economy::GetInstance();
    if (idle == nullptr) {
        return;
    }
    switch (activeTab) {
        case kTabStrength:
            idle->UpgradeParameterStrength(freeUpgrade);
            // Only the strength track also affects the craft's size and the camera's offset. Both
            // are told after the level has gone up, so that they do not work from the old one.
            if (PlayerCraft* craft = Craft()) {
                craft->UpdateSizeToIdleManager();
            }
            if (CraftCamera* camera = GameRegistry::mainCamera.script()) {
                camera->UpdatePlayerOffsetToIdleManager();
            }
            break;
        case kTabSpeed:
            idle->UpgradeParameterSpeed(freeUpgrade);
            break;
        case kTabSkipping:
            idle->UpgradeParameterSkipping(freeUpgrade);
            break;
        case kTabOffline:
            idle->UpgradeParameterOffline(freeUpgrade);
            break;
        default:
            // An unknown tab leaves before the redraw and the sound, since nothing was bought.
            return;
    }
    // The level, the next price and the balance have changed, so the tab with its markers and the
    // top figures are both drawn again.
    ActivateTab(activeTab);
    UpdateTopPivotData();
    runsound::Play(GameDefs::kSoundUpgrade);
}

// The level cap is tested before the price, because at the cap more money would not help. A price
// of 5000 with a balance of 3200 reads as needing 1800 more; the difference is kept from going
// below 0.
std::string UpgradePanel::UpgradeButtonReason(bool usable, int32_t level, int64_t price,
                                              int64_t balance) {
    if (usable) {
        return "";
    }
    if (level >= kMaxLevel) {
        return "MAX LEVEL reached";
    }
    return "need " + SceneHelpers::FormatMoney(std::max<int64_t>(price - balance, 0)) + " more";
}

void UpgradePanel::ExplainUpgradeButton(bool usable, int32_t level) {
    // A grey button says why it is grey: the price stays on top, the reason under it;
    // at the top level the reason takes the button alone, without the coin.
    const int64_t price = Economy::GetUpgradeCostForLevel(level);
    // ActivateTab passes in the usable flag it has just worked out, so the text cannot disagree
    // with the button's colour.
    const std::string reason = UpgradeButtonReason(usable, level, price, Balance());
    SetText(txtUpgradeWhy, reason);
    const bool atMax = level >= kMaxLevel;
    if (zx::TextMesh* cost = txtTabUpgradeCost.get()) {
        glm::vec3 at = cost->transform().localPosition();
        // The price sits in the middle when it has the button to itself and is raised only to make
        // room for a reason below it.
        at.y = reason.empty() || atMax ? 0.0f : kUpgradeCostRaise;
        cost->transform().SetLocalPosition(at);
    }
    if (zx::TextMesh* why = txtUpgradeWhy.get()) {
        glm::vec3 at = why->transform().localPosition();
        // The x goes back to the remembered one as soon as the open tab is below the cap, since
        // one text serves the four tabs.
        at.x = atMax ? 0.0f : whyX_;
        at.y = atMax ? 0.0f : kUpgradeWhyDrop;
        why->transform().SetLocalPosition(at);
    }
    // Undoes the coin that ActivateTab shows on a grey button.
    if (atMax) {
        SetShown(icoUpgradeMoney, false);
    }
}

// Looks at the level cap alone; whether the player can pay is not part of the answer. Without an
// Economy, or for an index outside the tabs, it says no.
bool UpgradePanel::CanUpgradeStat(int32_t statIndex) const {
    Economy* idle = Economy::GetInstance();
    if (idle == nullptr || statIndex < 0 || statIndex >= kTabCount) {
        return false;
    }
    return TrackLevel(*idle, statIndex) < kMaxLevel;
}

// More money may make a grey upgrade affordable, so the open tab and the markers are redrawn along
// with the balance.
void UpgradePanel::EventPlayerReceivedMoney() {
    UpdateTopPivotData();
    ActivateTab(activeTab);
}

void UpgradePanel::UpdateTopPivotData() {
    SetText(txtCurrency, SceneHelpers::FormatMoney(Balance()));
    // The best run is money like the balance and the target beside it, and reads so.
    SetText(txtBest, SceneHelpers::FormatMoney(static_cast<int64_t>(BestScore())));
    // The target comes from Economy's target level, 5000 t^2 + 10000: level 2 asks for 30000.
    // Without an Economy it is shown as 0.
    Economy* idle = Economy::GetInstance();
    const int32_t target = idle != nullptr ? idle->GetCurrentTarget() : 0;
    SetText(txtObjective,
            "Profit " + SceneHelpers::FormatMoney(static_cast<int64_t>(target)) + " for a bonus");
}

// --- panels and buttons --------------------------------------------------------

void UpgradePanel::HideIdleInterface() {
    if (MenuPosition* p = pivotBottom.get()) {
        p->SpringToHiddenPosition(0.0f);
    }
    if (MenuPosition* p = pivotTop.get()) {
        p->SpringToHiddenPosition(0.0f);
    }
    SpringOutMotivatorIfActive();
    // Input goes off at once, while the panels are still springing away, so a late tap cannot buy
    // or open something.
    DisableInterfaceButtons();
}

void UpgradePanel::ShowIdleInterface() {
    if (MenuPosition* p = pivotBottom.get()) {
        p->SpringToShowingPosition(0.0f);
    }
    if (MenuPosition* p = pivotTop.get()) {
        p->SpringToShowingPosition(0.0f);
    }
    SpringInMotivatorIfActive();
    // Ends in ActivateTab, which also brings the figures up to date after a menu in which money
    // may have been spent.
    EnableInterfaceButtons();
}

void UpgradePanel::ShowProgressInterface() {
    if (MenuPosition* p = pivotProgress.get()) {
        p->SpringToShowingPosition(0.0f);
    }
    // The points and coins come with the strip.
    Hud::ShowRunHud();
}

// Hud::Hide calls this so that strip and counters leave together. It must not call Hud::Hide in
// return, or the two would call each other without end.
void UpgradePanel::HideProgressInterface() {
    if (MenuPosition* p = pivotProgress.get()) {
        p->SpringToHiddenPosition(0.0f);
    }
}

void UpgradePanel::SpringOutMotivatorIfActive() {
    if (!motivatorIsActive) {
        return;
    }
    if (MenuPosition* p = pcMotivatorPivot.get()) {
        p->SpringToHiddenPosition(0.0f);
    }
    motivatorIsActive = false;
}

void UpgradePanel::SpringInMotivatorIfActive() {
    if (!motivatorIsActive) {
        return;
    }
    if (MenuPosition* p = pcMotivatorPivot.get()) {
        p->SpringToShowingPosition(0.0f);
    }
}

// Takes the motivator away at once by switching its object off, without the spring used when the
// launch screen closes.
void UpgradePanel::DisableMotivator() {
    motivatorIsActive = false;
    if (MenuPosition* p = pcMotivatorPivot.get()) {
        p->gameObject().SetActive(false);
    }
}

// Covers the tab and settings buttons but leaves the upgrade button alone, whose state depends on
// price and level.
void UpgradePanel::TutorialSetTabButtonInputEnabled(bool state) {
    for (const auto& b : tcTabButtons) {
        SetInput(b, state);
    }
    for (const auto& b : tcSettingsButtons) {
        SetInput(b, state);
    }
}

void UpgradePanel::DisableInterfaceButtons() {
    TutorialSetTabButtonInputEnabled(false);
    SetInput(tcBtnUpgrade, false);
}

// The upgrade button is not simply switched on: ActivateTab decides it from the balance, so an
// unaffordable upgrade stays disabled.
void UpgradePanel::EnableInterfaceButtons() {
    TutorialSetTabButtonInputEnabled(true);
    ActivateTab(activeTab);
}

// The object, its input and the flag change together here and in EnableEndRunButton.
// OfferEndRunButton goes by the flag alone, so changing just one of them would leave the button
// stuck.
void UpgradePanel::ResetEndRunButton() {
    SetShown(endRunPivot, false);
    SetInput(tcEndRun, false);
    endRunButtonIsActive = false;
}

void UpgradePanel::EnableEndRunButton() {
    SetShown(endRunPivot, true);
    SetInput(tcEndRun, true);
    endRunButtonIsActive = true;
}

void UpgradePanel::HideEndRunButtonIfActive() {
    if (endRunButtonIsActive) {
        ResetEndRunButton();
    }
}

void UpgradePanel::EnableIcoFull() {
    SetShown(icoFull, true);
    if (zx::TextMesh* count = txtProgressObjectCount.get()) {
        count->gameObject().SetActive(false);
    }
}

void UpgradePanel::ActivateEndRun() {
    // The reason passed on tells the craft that the player chose to end the run. The button goes
    // even when there is no craft, so one tap ends its use.
    if (PlayerCraft* craft = Craft()) {
        craft->EndRunNow(PlayerCraft::EndByPlayer);
    }
    ResetEndRunButton();
}

void UpgradePanel::OfferEndRunButton(const PlayerCraft& craft) {
    // Offered once a flight has gone a while without catching anything, and kept
    // for the rest of it: a player with nothing to catch can always go home.
    if (!endRunButtonIsActive && craft.currentState == PlayerCraft::Flying &&
        craft.secondsSinceAbduction >= kEndRunOfferSeconds) {
        // The flag makes this happen once, not on each update. A later catch does not take the
        // button back, because the branch below looks only at the craft's state.
        EnableEndRunButton();
    } else if (endRunButtonIsActive && craft.currentState != PlayerCraft::Flying) {
        ResetEndRunButton();
    }
}

void UpgradePanel::OpenSubMenu(int32_t menuIdx) {
    RunEngine* engine = Engine();
    LaunchMeter* meter = engine != nullptr ? engine->precision.get() : nullptr;
    // Menus open only while the launch meter is idle, so a tap that comes after the launch has
    // begun is ignored. No meter counts as not idle.
    if (meter == nullptr || meter->currentState != LaunchMeter::Idle) {
        return;
    }
    // The meter and the panels are sent off before the menu is requested, so they do not lie under
    // it.
    meter->IdleStateHide();
    HideIdleInterface();
    if (MenuManager* menus = MenuManager::GetInstance()) {
        menus->RequestMenuIndex(menuIdx);
    }
}

// --- free video upgrade ----------------------------------------------------------

void UpgradePanel::FireLockPopup() {
    MenuManager* menus = MenuManager::GetInstance();
    PopupManager* popups = menus != nullptr ? menus->popupManager.get() : nullptr;
    // Keeps the spinner's id so that the video result can dismiss it; -1 means none was opened.
    popUpInterID = popups != nullptr
                       ? popups->RequestPopupNoButtons(PopupManager::kPopupIdJustSpinner, "", "",
                                                       {}, false, 0.0f)
                       : -1;
}

// Dismisses the spinner whether or not the video was watched to the end, since otherwise it would
// go on covering the screen. Only a completed video earns the level.
void UpgradePanel::HasVideoRewardResultForFreeVideoUpgrade(bool completed) {
    MenuManager* menus = MenuManager::GetInstance();
    if (PopupManager* popups = menus != nullptr ? menus->popupManager.get() : nullptr) {
        popups->RequestDismissPopUp(popUpInterID);
    }
    if (completed) {
        // The offer is cleared before the upgrade, because the upgrade redraws the tab: in the
        // other order the button would be drawn as free once more.
        ResetFreeUpgrade();
        FinalizeUpgradeActiveTab(true);
    }
}

void UpgradePanel::ResetFreeUpgrade() {
    zx::Log::Line("Reset Free Video upgrade");
    // Replaces the whole record, so the target goes along with the state. DisableFreeUpgrade
    // differs only in the state it leaves, disabled instead of counting.
    videoUpgrade = VideoUpgrade(-1, 0, VideoUpgrade::kStateCounting);
}

void UpgradePanel::DisableFreeUpgrade() {
    zx::Log::Line("Disable Free Video upgrade");
    videoUpgrade = VideoUpgrade(-1, 0, VideoUpgrade::kStateDisabled);
}

// --- progress during a run -------------------------------------------------------

void UpgradePanel::SetupProgressPivotData() {
    // The best score is taken once, before the flight, so UpdateProgress compares with the record
    // as it stood at the start.
    bestScoreValue = BestScore();
    if (MenuGauge* gauge = gaugeProgress.get()) {
        gauge->SetValue(0.0f);
    }
    SetText(txtProgressCurrent, "0K");
    Economy* economy = Economy::GetInstance();
    // Read from Economy, not the craft: the level + 6 promised on the abduction tab, so level 0
    // starts at "0/6".
    const int32_t capacity = (economy != nullptr ? economy->skippingLevel : 0) + 6;
    SetText(txtProgressObjectCount, HoldText(0, capacity));
    // A full shield is assumed when there is no craft or its maximum is 0, which also avoids
    // dividing by zero.
    int32_t shield = 100;
    if (PlayerCraft* craft = Craft(); craft != nullptr && craft->maxShieldEnergy > 0.0f) {
        shield = std::max(
            0, static_cast<int32_t>(craft->shieldEnergy / craft->maxShieldEnergy * 100.0f));
    }
    SetText(txtShield, std::to_string(shield) + "%");
    // A negative value means that no reading has been taken yet, so the first update cannot
    // mistake the starting energy for a hit.
    shieldShown = -1.0f;
    shieldPulse = 0.0f;
    SetText(txtAmmo, "0%");
    if (zx::SceneObject* locator = transformBestLocator.get()) {
        Economy* idle = Economy::GetInstance();
        const float target = idle != nullptr ? static_cast<float>(idle->GetCurrentTarget()) : 0.0f;
        // Places the marker of the best run along the strip: a best of 15000 with a target of
        // 30000 stands half-way between the two end points. A best above the target stays at the
        // far end.
        const float fraction =
            target > 0.0f ? std::clamp(static_cast<float>(bestScoreValue) / target, 0.0f, 1.0f)
                          : 0.0f;
        const glm::vec3 a = PositionOf(transformProgressMinPos);
        const glm::vec3 b = PositionOf(transformProgressMaxPos);
        locator->transform().SetPosition(a + (b - a) * fraction);
    }
    // Arms the one-time events again, so each can happen once in the coming run.
    progressTargetReached = false;
    powerDepleted = false;
    newHighScoreReached = false;
    SetShown(icoFull, false);
    SetWantedLevel(-1, false);
}

// Meant to be called once a frame during a run: the shield pulse and the blinking star advance by
// deltaTime here. The argument drives the gauge and the record test, while the texts read the
// craft's own fields.
void UpgradePanel::UpdateProgress(int hoardingValue) {
    Economy* idle = Economy::GetInstance();
    const float target = idle != nullptr ? static_cast<float>(idle->GetCurrentTarget()) : 0.0f;
    // 7500 of 30000 fills a quarter. A target of 0 gives an empty gauge instead of a division by
    // zero.
    float fraction = target > 0.0f ? static_cast<float>(hoardingValue) / target : 0.0f;
    if (fraction >= 1.0f) {
        // The value stays above the target for many frames; the flag keeps the sound from starting
        // again on each.
        if (!progressTargetReached) {
            runsound::Play(GameDefs::kSoundTargetReached);
            progressTargetReached = true;
            Tint(srGaugeSprite, colorGaugeTargetReached);
        }
        fraction = 1.0f;
    }
    if (MenuGauge* gauge = gaugeProgress.get()) {
        gauge->SetValue(fraction);
    }
    PlayerCraft* craft = Craft();
    if (craft != nullptr) {
        // The one money format, grouped like every other amount the player sees.
        SetText(txtProgressCurrent,
                SceneHelpers::FormatMoney(static_cast<int64_t>(craft->hoardingValue)));
        SetText(txtProgressObjectCount, HoldText(craft->hoardedObjectsThisRun,
                                                 static_cast<int32_t>(craft->hoardingMaxObjects)));
    }
    // Equalling the old best is not enough; the value has to pass it.
    if (!newHighScoreReached && bestScoreValue < hoardingValue) {
        newHighScoreReached = true;
        runsound::Play(GameDefs::kSoundNewHighscore);
        // A first score has no record to beat: the sound plays, but the floating text is left out.
        if (bestScoreValue != 0) {
            if (zx::SceneObject* text = zx::Templates::Instantiate(kNewBestParticle)) {
                text->transform().SetPosition({0.0f, 3.0f, 0.0f});
                if (TextParticle* particle = text->GetComponent<TextParticle>()) {
                    particle->ActivateWithText(LocStrings::Get(LocStrings::kLstNewBest));
                }
            }
        }
    }
    if (craft != nullptr) {
        // Once set, the flag stays for the rest of the run, even if force time comes back. A
        // maximum of 0 or less skips the test and its division.
        if (maxPowerTime > 0.0f && craft->forceTime / maxPowerTime <= 0.0f) {
            powerDepleted = true;
        }
        const float shield = craft->maxShieldEnergy > 0.0f
                                 ? craft->shieldEnergy / craft->maxShieldEnergy * 100.0f
                                 : 0.0f;
        SetText(txtShield, std::to_string(std::max(0, static_cast<int32_t>(shield))) + "%");
        // A hit that lands swells the shield figure, so the drop is seen.
        if (shieldShown >= 0.0f && craft->shieldEnergy < shieldShown) {
            shieldPulse = kShieldPulseSeconds;
        }
        shieldShown = craft->shieldEnergy;
        shieldPulse = std::max(0.0f, shieldPulse - zx::Time::deltaTime);
        if (zx::TextMesh* text = txtShield.get()) {
            // Half a sine wave over the pulse: the figure grows to 1.5 times its size in the
            // middle and is back at 1 when the time left is 0.
            const float swell =
                1.0f + 0.5f * zx::Math::Sin(shieldPulse / kShieldPulseSeconds * 3.14159265f);
            text->transform().SetLocalScale(glm::vec3(swell, swell, 1.0f));
        }
        // attackElapsedTime counts as time still to wait here: at 0 the beam reads 100%, and 0.5
        // of a rate of 2 reads 75%. Without a positive rate it is shown as ready.
        const float charge = craft->attackRate > 0.0f
                                 ? (1.0f - craft->attackElapsedTime / craft->attackRate) * 100.0f
                                 : 100.0f;
        SetText(txtAmmo, std::to_string(std::clamp(static_cast<int32_t>(charge), 0, 100)) + "%");
        OfferEndRunButton(*craft);
        // A flight nobody touches is brought home; the player is told well before.
        const bool warn = craft->currentState == PlayerCraft::Flying &&
                          craft->secondsWithoutInput >= PlayerCraft::kNoInputWarnSeconds;
        // Set on each update, so the warning disappears as soon as the craft's idle time falls
        // below the limit or the flight ends.
        if (zx::SceneObject* warning = noInputWarning.get()) {
            warning->SetActive(warn);
        }
        if (warn) {
            SetText(txtNoInput, NoInputWarningText(PlayerCraft::kNoInputEndSeconds -
                                                   craft->secondsWithoutInput));
        }
    }
    // Outside the craft test, so that a blinking star goes on even without a craft.
    ProcessWantedLevel();
}

std::string UpgradePanel::NoInputWarningText(float secondsLeft) {
    // Rounded up and held at 1 or more: 2.1 s left reads as 3 seconds, and the text does not count
    // down to 0 while it is still on screen.
    const int32_t left = std::max(1, static_cast<int32_t>(std::ceil(secondsLeft)));
    return "No touch for a while: the saucer\nflies home in " + std::to_string(left) +
           (left == 1 ? " second" : " seconds") + " - touch to stay";
}

// --- wanted stars ------------------------------------------------------------------

void UpgradePanel::SetStar(int32_t i, bool full) {
    // The index is not checked here; callers keep it between 0 and kWantedStars - 1.
    if (zx::SpriteRenderer* star = srWantedLevel[static_cast<size_t>(i)].get()) {
        star->sprite = full ? sprWantedStarFull : sprWantedStarEmpty;
        star->color = full ? colorWantedStarFull : colorWantedStarEmpty;
    }
}

void UpgradePanel::SetWantedLevel(int level, bool blink) {
    // Empties the row first, so a lower level than before leaves no star lit from the old one.
    for (int32_t i = 0; i < kWantedStars; ++i) {
        SetStar(i, false);
    }
    // Below the top level heat still leads somewhere, so the gauge shows again (the
    // next run starts at -1 after a run that reached the top).
    if (MenuGauge* heat = heatGuage.get()) {
        heat->gameObject().SetActive(level < kWantedStars - 1);
        // A new level starts collecting heat towards the next, so the gauge begins empty.
        if (level >= 0 && level < kWantedStars - 1) {
            heat->SetValue(0.0f);
        }
    }
    if (level < 0) {
        return;
    }
    // Levels count from 0 and the loop includes the level itself, so level 0 lights one star. The
    // cap keeps a higher level within the row of stars.
    wantedCurrentLevel = std::min(level, kWantedStars - 1);
    for (int32_t i = 0; i <= wantedCurrentLevel; ++i) {
        SetStar(i, true);
    }
    // The newest star has just been filled, so blinking starts in the "on" phase. A new level
    // during a blink starts the count over.
    if (blink) {
        wantedLevelElpsedTime = 0.0f;
        wantedLevelAnimationState = kWantedStateBlinkOn;
        wantedLevelBlinkCounter = 0;
    } else {
        wantedLevelAnimationState = kWantedStateIdle;
    }
}

void UpgradePanel::ProcessWantedLevel() {
    if (PlayerCraft* craft = Craft(); craft != nullptr) {
        if (MenuGauge* heat = heatGuage.get()) {
            // Towards the heat at which the craft raises its wanted level next:
            // entry wanted + 1 (at the top level nothing accumulates any more).
            const auto next = static_cast<size_t>(std::max(craft->wantedLevel + 1, 0));
            const float value =
                next < PlayerCraft::kHeatLevels.size()
                    ? std::clamp(craft->heatLevel / PlayerCraft::kHeatLevels[next], 0.0f, 1.0f)
                    : 1.0f;
            heat->SetValue(value);
        }
    }
    wantedLevelElpsedTime += zx::Time::deltaTime;
    if (wantedLevelAnimationState == kWantedStateBlinkOn) {
        if (wantedLevelElpsedTime > 0.25f) {
            wantedLevelElpsedTime = 0.0f;
            wantedLevelBlinkCounter += 1;
            // The counter goes up at the end of each lit phase. The seventh ends the blink with
            // the star still lit, after six dark phases: 13 phases of 0.25 s, a little over three
            // seconds.
            if (wantedLevelBlinkCounter >= 7) {
                wantedLevelAnimationState = kWantedStateIdle;
                wantedLevelBlinkCounter = 0;
            } else {
                SetStar(wantedCurrentLevel, false);
                wantedLevelAnimationState = kWantedStateBlinkOff;
            }
        }
    } else if (wantedLevelAnimationState == kWantedStateBlinkOff) {
        if (wantedLevelElpsedTime > 0.25f) {
            wantedLevelElpsedTime = 0.0f;
            SetStar(wantedCurrentLevel, true);
            wantedLevelAnimationState = kWantedStateBlinkOn;
        }
    }
}

// --- notifications -------------------------------------------------------------------

void UpgradePanel::OnActivateTab0(const Notification& /*n*/) {
    ActivateTab(0);
    runsound::Play(GameDefs::kSoundClickTap);
}
void UpgradePanel::OnActivateTab1(const Notification& /*n*/) {
    ActivateTab(1);
    runsound::Play(GameDefs::kSoundClickTap);
}
void UpgradePanel::OnActivateTab2(const Notification& /*n*/) {
    ActivateTab(2);
    runsound::Play(GameDefs::kSoundClickTap);
}
void UpgradePanel::OnActivateTab3(const Notification& /*n*/) {
    ActivateTab(3);
    runsound::Play(GameDefs::kSoundClickTap);
}

void UpgradePanel::OnBtnUpgrade(const Notification& /*n*/) {
    // On the tab with the free offer the button takes no money; its level comes from
    // HasVideoRewardResultForFreeVideoUpgrade instead.
    if (activeTab != videoUpgrade.videoUpgradeTargetTab) {
        FinalizeUpgradeActiveTab(false);
    }
}

void UpgradePanel::OnBtnShop(const Notification& /*n*/) {
    OpenSubMenu(MenuManager::kSubIdxShop);
}

void UpgradePanel::OnBtnMap(const Notification& /*n*/) {
    OpenSubMenu(MenuManager::kSubIdxMap);
}

void UpgradePanel::OnBtnSettings(const Notification& /*n*/) {
    OpenSubMenu(MenuManager::kSubIdxOptions);
}

void UpgradePanel::OnBtnEndRun(const Notification& /*n*/) {
    ActivateEndRun();
}

const zx::MessageTable* UpgradePanel::GetMessageTable() const {
    // Built on the first call and then shared by the panels, so the returned pointer stays valid.
    // A notification needs both an entry here and its subscription in Init, or its handler is not
    // reached.
    static const zx::MessageTable table =
        MakeNotificationTable<UpgradePanel>(nullptr, {{kNtfTabs[0], &UpgradePanel::OnActivateTab0},
                                                      {kNtfTabs[1], &UpgradePanel::OnActivateTab1},
                                                      {kNtfTabs[2], &UpgradePanel::OnActivateTab2},
                                                      {kNtfTabs[3], &UpgradePanel::OnActivateTab3},
                                                      {kNtfUpgrade, &UpgradePanel::OnBtnUpgrade},
                                                      {kNtfShop, &UpgradePanel::OnBtnShop},
                                                      {kNtfMap, &UpgradePanel::OnBtnMap},
                                                      {kNtfSettings, &UpgradePanel::OnBtnSettings},
                                                      {kNtfEndRun, &UpgradePanel::OnBtnEndRun}});
    return &table;
}
