/*
 * Picks one of two tutorial stages at the start and removes the tutorial once that stage is done.
 * The upgrade stage locks the launch meter and the tab buttons until Update sees a bought level;
 * the hand stage lasts until HideStageHand is called from outside. Both end in ClearFlagIfTaught,
 * which may switch off the profile's tutorial flag, and in HideAndDestroy. The static methods act
 * on instance, so they do nothing when no tutorial is alive.
 */
#include "economy/clTutorial.h"

#include "core/clGameRefs.h"
#include "economy/clIdleManager.h"
#include "economy/clInterface.h"
#include "menus/clMenuManager.h"
#include "menus/clMenuTouchComponent.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextMesh.h"
#include "popups/clPopupManager.h"
#include "profile/clProfileManager.h"
#include "run/clEngine.h"
#include "run/clPrecision.h"
#include "util/clLocStrings.h"

zx::Ref<clTutorial> clTutorial::instance;

namespace {

constexpr float kDestroyDelay = 0.1f;

// Null while no engine is registered or it has no meter, so callers test the result each time
// instead of keeping it.
clPrecision* Meter() {
    clEngine* engine = clGameRefs::pEngine.script();
    return engine != nullptr ? engine->precision.get() : nullptr;
}

clInterface* RunInterface() {
    clEngine* engine = clGameRefs::pEngine.script();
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
    const clMenuManager* menus = clMenuManager::GetInstance();
    if (menus == nullptr) {
        // Without a menu manager nothing can cover the launch screen, so it counts as visible.
        return true;
    }
    if (menus->activeSubMenuIndex != clMenuManager::SUB_IDX_NONE) {
        return false;
    }
    const clPopupManager* popups = menus->pPopupManager.get();
    return popups == nullptr || popups->popupList.empty();
}

}  // namespace

void clTutorial::Awake() {
    instance = this;
}

void clTutorial::OnDestroy() {
    // HideAndDestroy empties the slot before the object goes, so another tutorial may hold it by
    // now; only its own entry is cleared.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void clTutorial::Start() {
    if (zx::TextMesh* text = txtUpgrade.get()) {
        text->text = clLocStrings::Get(clLocStrings::cLST_UPGRADE);
    }
    Show(stageUpgrade, false);
    clIdleManager* idle = clIdleManager::GetInstance();
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    // One level in any of the four upgrades is enough to make the player no longer new.
    const bool newPlayer = idle != nullptr && idle->strengthLevel == 0 && idle->speedLevel == 0 &&
                           idle->skippingLevel == 0 && idle->offlineLevel == 0;
    // A missing profile or too few tokens leads to the hand stage, so the player is not locked
    // into a purchase without the means for it.
    if (newPlayer && profile != nullptr &&
        profile->mGetShopTokens() >= idle->GetStrengthUpgradeCost()) {
        Show(stageUpgrade, true);
        if (clPrecision* meter = Meter()) {
            // Switched on again in Update when the stage ends, as is the tab button input below.
            meter->TutorialSetInputEnabled(false);
        }
        if (clInterface* ui = RunInterface()) {
            ui->ActivateTab(clInterface::cTAB_SKIPPING);
            ui->TutorialSetTabButtonInputEnabled(false);
        }
        stageUpgradeActive = true;
        return;
    }
    Show(stageHand, true);
    stageHandActive = true;
}

void clTutorial::Update() {
    // The object lives on for 0.1 s after HideAndDestroy. The emptied instance stops Update in
    // that time, so the removal is not requested again.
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
        clIdleManager* idle = clIdleManager::GetInstance();
        // The stage holds here, with the input still locked, until skippingLevel reaches 1.
        if (idle == nullptr || idle->skippingLevel <= 0) {
            return;
        }
        if (clPrecision* meter = Meter()) {
            meter->TutorialSetInputEnabled(true);
        }
        if (clInterface* ui = RunInterface()) {
            ui->TutorialSetTabButtonInputEnabled(true);
            // The interface hid the settings buttons for the stage; they come
            // back with their input, or the shop and options stay out of reach
            // for the rest of the run.
            for (const auto& button : ui->tcSettingsButtons) {
                if (clMenuTouchComponent* b = button.get()) {
                    b->gameObject().SetActive(true);
                }
            }
        }
        Show(stageUpgrade, false);
        stageUpgradeActive = false;
        ClearFlagIfTaught();
    }
    // Reached in the same frame in which the upgrade stage ends, or in the first Update after
    // HideStageHand. While the hand is still active the tutorial stays.
    if (!stageHandActive) {
        HideAndDestroy();
    }
}

void clTutorial::HideStageHand() {
    clTutorial* tutorial = instance.get();
    if (tutorial == nullptr) {
        return;
    }
    // Read before the flag is cleared, so that a second call, or one during the upgrade stage,
    // does not check and save again.
    const bool wasShowing = tutorial->stageHandActive;
    Show(tutorial->stageHand, false);
    tutorial->stageHandActive = false;
    if (wasShowing) {
        ClearFlagIfTaught();
    }
}

// Clears the profile's flag only if it is still set and at least one level is bought. A player who
// merely launched, with all four levels at 0, keeps the flag.
void clTutorial::ClearFlagIfTaught() {
    clIdleManager* idle = clIdleManager::GetInstance();
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    if (idle == nullptr || profile == nullptr || !profile->mGetTutorial()) {
        return;
    }
    const bool bought = idle->strengthLevel > 0 || idle->speedLevel > 0 ||
                        idle->skippingLevel > 0 || idle->offlineLevel > 0;
    if (!bought) {
        return;
    }
    profile->mSetTutorial(false);
    // Through the economy, so the levels that made the flag go are saved with it.
    idle->SaveData();
}

void clTutorial::HideAndDestroy() {
    clTutorial* tutorial = instance.get();
    if (tutorial == nullptr) {
        return;
    }
    zx::Scene::Get().Destroy(&tutorial->gameObject(), kDestroyDelay);
    // Forgotten now rather than when the delayed destruction happens; later static calls then find
    // no tutorial.
    instance = nullptr;
}
