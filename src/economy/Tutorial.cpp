/*
 * Guides a player on the launch screen through one of two stages, chosen once in Start. The
 * upgrade stage blocks launching and tab changes until Update sees a skipping level bought, then
 * gives the input back. The hand stage lasts until HideStageHand is called from outside. When
 * neither stage is active, Update removes the tutorial. The static instance decides which tutorial
 * is current, and the static methods do nothing without it.
 */
#include "economy/Tutorial.h"

#include "core/GameRegistry.h"
#include "economy/Economy.h"
#include "economy/UpgradePanel.h"
#include "menus/MenuManager.h"
#include "menus/MenuTouch.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextMesh.h"
#include "popups/PopupManager.h"
#include "profile/ProfileManager.h"
#include "run/LaunchMeter.h"
#include "run/RunEngine.h"
#include "util/LocStrings.h"

zx::Ref<Tutorial> Tutorial::instance;

namespace {

constexpr float kDestroyDelay = 0.1f;

LaunchMeter* Meter() {
    RunEngine* engine = GameRegistry::engine.script();
    return engine != nullptr ? engine->precision.get() : nullptr;
}

UpgradePanel* RunInterface() {
    RunEngine* engine = GameRegistry::engine.script();
    return engine != nullptr ? engine->theInterface.get() : nullptr;
}

void Show(const zx::Ref<zx::SceneObject>& object, bool shown) {
    if (zx::SceneObject* o = object.get()) {
        o->SetActive(shown);
    }
}

/// The launch screen is what the player sees: no sub-menu (shop, map, options)
/// and no popup lies over it. The tutorial's pointers belong to that screen only.
bool LaunchScreenInView() {
    const MenuManager* menus = MenuManager::GetInstance();
    // With no menu manager there is nothing known to cover the screen, so the stage counts as
    // visible.
    if (menus == nullptr) {
        return true;
    }
    if (menus->activeSubMenuIndex != MenuManager::kSubIdxNone) {
        return false;
    }
    const PopupManager* popups = menus->popupManager.get();
    return popups == nullptr || popups->popupList.empty();
}

}  // namespace

void Tutorial::Awake() {
    instance = this;
}

void Tutorial::OnDestroy() {
    // Only the registered tutorial clears the pointer, so destroying an older one late leaves a
    // newer instance in place.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void Tutorial::Start() {
    if (zx::TextMesh* text = txtUpgrade.get()) {
        text->text = LocStrings::Get(LocStrings::kLstUpgrade);
    }
    Show(stageUpgrade, false);
    Economy* idle = Economy::GetInstance();
    ProfileManager* profile = GameRegistry::profileManager.get();
    const bool newPlayer = idle != nullptr && idle->strengthLevel == 0 && idle->speedLevel == 0 &&
                           idle->skippingLevel == 0 && idle->offlineLevel == 0;
    // newPlayer already implies that idle is not null, which is what allows the cost call in this
    // condition.
    if (newPlayer && profile != nullptr &&
        profile->GetShopTokens() >= idle->GetStrengthUpgradeCost()) {
        Show(stageUpgrade, true);
        if (LaunchMeter* meter = Meter()) {
            meter->TutorialSetInputEnabled(false);
        }
        if (UpgradePanel* ui = RunInterface()) {
            // The tab is chosen before tab input goes off, because the player cannot switch to it
            // afterwards. The upgrade button itself is not touched by that call and stays usable.
            ui->ActivateTab(UpgradePanel::kTabSkipping);
            ui->TutorialSetTabButtonInputEnabled(false);
        }
        stageUpgradeActive = true;
        return;
    }
    Show(stageHand, true);
    stageHandActive = true;
}

void Tutorial::Update() {
    // HideAndDestroy clears instance at once but the object lives on for 0.1 s. This check keeps
    // those last frames from showing a stage or asking for destruction again.
    if (instance.get() != this) {
        return;
    }
    // A stage waits behind a sub-menu or a popup instead of drawing over it.
    const bool inView = LaunchScreenInView();
    if (stageHandActive) {
        Show(stageHand, inView);
    }
    if (stageUpgradeActive) {
        Show(stageUpgrade, inView);
    }
    if (stageUpgradeActive) {
        Economy* idle = Economy::GetInstance();
        // Only the skipping track ends this stage; a missing economy also keeps it waiting with
        // launch input still off.
        if (idle == nullptr || idle->skippingLevel <= 0) {
            return;
        }
        if (LaunchMeter* meter = Meter()) {
            meter->TutorialSetInputEnabled(true);
        }
        if (UpgradePanel* ui = RunInterface()) {
            ui->TutorialSetTabButtonInputEnabled(true);
            // The interface hid the settings buttons for the stage; they come
            // back with their input, or the shop and options stay out of reach
            // for the rest of the run.
            for (const auto& button : ui->tcSettingsButtons) {
                if (MenuTouch* b = button.get()) {
                    b->gameObject().SetActive(true);
                }
            }
        }
        Show(stageUpgrade, false);
        stageUpgradeActive = false;
        ClearFlagIfTaught();
    }
    // Start activates just one stage, so once the upgrade stage ends above, this is reached in the
    // same frame and removes the tutorial.
    if (!stageHandActive) {
        HideAndDestroy();
    }
}

void Tutorial::HideStageHand() {
    Tutorial* tutorial = instance.get();
    if (tutorial == nullptr) {
        return;
    }
    // Read before the flag is cleared, so a repeated call does not check and save the profile
    // again.
    const bool wasShowing = tutorial->stageHandActive;
    Show(tutorial->stageHand, false);
    tutorial->stageHandActive = false;
    if (wasShowing) {
        ClearFlagIfTaught();
    }
}

void Tutorial::ClearFlagIfTaught() {
    Economy* idle = Economy::GetInstance();
    ProfileManager* profile = GameRegistry::profileManager.get();
    if (idle == nullptr || profile == nullptr || !profile->GetTutorial()) {
        return;
    }
    const bool bought = idle->strengthLevel > 0 || idle->speedLevel > 0 ||
                        idle->skippingLevel > 0 || idle->offlineLevel > 0;
    if (!bought) {
        return;
    }
    profile->SetTutorial(false);
    // Through the economy, so the levels that made the flag go are saved with it.
    idle->SaveData();
}

void Tutorial::HideAndDestroy() {
    Tutorial* tutorial = instance.get();
    if (tutorial == nullptr) {
        return;
    }
    // The object is reached through the local pointer, so the delayed destroy is queued before
    // instance is emptied.
    zx::Scene::Get().Destroy(&tutorial->gameObject(), kDestroyDelay);
    instance = nullptr;
}
