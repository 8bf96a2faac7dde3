/*
 * Gives the sub-menus their shared services: telling whether one is leaving, attaching and fading
 * an overlay, and bringing back the run's idle interface. AttachShadow keeps the overlay's fade
 * component in pShadowInstance, and RemoveShadow later uses that reference to start the fade.
 */
#include "menus/clSubMenu.h"

#include <glm/vec3.hpp>

#include "core/clGameRefs.h"
#include "economy/clInterface.h"
#include "menus/clMenuManager.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "run/clEngine.h"
#include "run/clPrecision.h"
#include "util/clAuxFunctions.h"

bool clSubMenu::IsLeaving() const {
    const clMenuManager* manager = clMenuManager::GetInstance();
    if (manager == nullptr) {
        return false;
    }
    // The current sub-menu is leaving only during the manager's outward transition.
    if (manager->pSubMenu.get() == this) {
        return manager->pCurrentState == clMenuManager::TRANSITION_OUT;
    }
    // The manager makes its sub-menus under its own object; one of those that is no
    // longer the manager's current sub-menu has been sent out and waits to be destroyed.
    return transform().parent() == &manager->transform();
}

void clSubMenu::AttachShadow() {
    clMenuManager* manager = clMenuManager::GetInstance();
    // Without a template the menu still opens, just without an overlay.
    if (manager == nullptr || manager->SubMenuShadowPrefab.empty()) {
        zx::Log::Line("ERROR: no overlay template for sub-menu " + gameObject().name());
        return;
    }
    zx::SceneObject* shadow = zx::Templates::Instantiate(manager->SubMenuShadowPrefab);
    if (shadow == nullptr) {
        return;
    }
    // The overlay is drawn by whichever camera draws the menu.
    clAuxFunctions::mSetLayerRecursively(*shadow, zx::Layers::LayerToName(gameObject().layer));
    // Adds 10 units of local z to the template's own offset instead of replacing it, so its x and
    // y are kept.
    shadow->transform().SetLocalPosition(shadow->transform().localPosition() +
                                         glm::vec3(0.0f, 0.0f, 10.0f));
    pShadowInstance = shadow->GetComponent<clFadeShadow>();
    if (!pShadowInstance) {
        zx::Log::Line("ERROR: the overlay template has no clFadeShadow: " + shadow->name());
    }
}

void clSubMenu::RemoveShadow() {
    if (clFadeShadow* shadow = pShadowInstance.get()) {
        shadow->RequestfadeOut();
    }
    // The reference is dropped as soon as the fade is requested, so a second call does nothing.
    pShadowInstance = nullptr;
}

void clSubMenu::ShowRunIdleInterface() {
    clEngine* engine = clGameRefs::pEngine.script();
    if (engine == nullptr) {
        return;
    }
    // The meter and the interface are checked separately; either can be absent without holding
    // back the other.
    if (clPrecision* meter = engine->precision.get()) {
        meter->IdleStateShow();
    }
    if (clInterface* ui = engine->theInterface.get()) {
        ui->ShowIdleInterface();
    }
}
