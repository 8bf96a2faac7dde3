/*
 * Gives sub-menus their shared services: telling whether they are on the way out, handling the
 * dimming overlay and bringing back the run's idle interface. The menu manager supplies the state
 * and the overlay template. AttachShadow keeps a reference to the overlay it made, and
 * RemoveShadow needs that reference to start the fade.
 */
#include "menus/Menu.h"

#include <glm/vec3.hpp>

#include "core/GameRegistry.h"
#include "core/SceneHelpers.h"
#include "economy/UpgradePanel.h"
#include "menus/MenuManager.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "run/LaunchMeter.h"
#include "run/RunEngine.h"

bool Menu::IsLeaving() const {
    const MenuManager* manager = MenuManager::GetInstance();
    if (manager == nullptr) {
        return false;
    }
    // The current sub-menu has to be tested first: it also sits under the manager, so the parent
    // test below would report it as leaving while it is still in use.
    if (manager->subMenu.get() == this) {
        return manager->currentState == MenuManager::TransitionOut;
    }
    // The manager makes its sub-menus under its own object; one of those that is no
    // longer the manager's current sub-menu has been sent out and waits to be destroyed.
    return transform().parent() == &manager->transform();
}

void Menu::AttachShadow() {
    MenuManager* manager = MenuManager::GetInstance();
    if (manager == nullptr || manager->SubMenuShadowPrefab.empty()) {
        zx::Log::Line("ERROR: no overlay template for sub-menu " + gameObject().name());
        return;
    }
    zx::SceneObject* shadow = zx::Templates::Instantiate(manager->SubMenuShadowPrefab);
    if (shadow == nullptr) {
        return;
    }
    // The overlay is drawn by whichever camera draws the menu.
    SceneHelpers::SetLayerRecursively(*shadow, zx::Layers::LayerToName(gameObject().layer));
    // The offset is added to the template's own position, so a template at depth 2 ends up at 12.
    shadow->transform().SetLocalPosition(shadow->transform().localPosition() +
                                         glm::vec3(0.0f, 0.0f, 10.0f));
    shadowInstance = shadow->GetComponent<FadeShadow>();
    if (!shadowInstance) {
        zx::Log::Line("ERROR: the overlay template has no clFadeShadow: " + shadow->name());
    }
}

void Menu::RemoveShadow() {
    if (FadeShadow* shadow = shadowInstance.get()) {
        shadow->RequestfadeOut();
    }
    // Dropping the reference makes a second call do nothing; the overlay finishes its fade on its
    // own.
    shadowInstance = nullptr;
}

void Menu::ShowRunIdleInterface() {
    RunEngine* engine = GameRegistry::engine.script();
    if (engine == nullptr) {
        return;
    }
    // The meter and the panel are checked separately, so one still comes back when the other is
    // absent.
    if (LaunchMeter* meter = engine->precision.get()) {
        meter->IdleStateShow();
    }
    if (UpgradePanel* ui = engine->theInterface.get()) {
        ui->ShowIdleInterface();
    }
}
