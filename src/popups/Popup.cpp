/*
 * Gives a popup its depth, dimming overlay, button wiring, optional closing timer and cleanup.
 * PopupManager sets the depth and id before any wiring or overlay, because WireButton copies
 * popupID into the button and AttachShadow computes from zOrder. The timer does not destroy the
 * popup itself: it asks the manager, which calls Cleanup and then destroys the object. Part
 * references may be empty, and the helpers then do nothing.
 */
#include "popups/Popup.h"

#include <glm/vec3.hpp>

#include "core/Notifications.h"
#include "core/SceneHelpers.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "popups/PopupManager.h"

void Popup::SetZorder(float value) {
    zOrder = value;
    if (MenuPosition* p = pivot.get()) {
        p->showingPosition.z = value;
        p->hiddenPosition.z = value;
    }
    // Placed at once so the popup's colliders stand in front from its first frame,
    // before the pivot has placed itself.
    glm::vec3 position = transform().localPosition();
    position.z = value;
    transform().SetLocalPosition(position);
}

void Popup::AttachShadow() {
    PopupManager* manager = managerRef.get();
    if (manager == nullptr || manager->shadowPrefab.empty()) {
        zx::Log::Line("ERROR: no overlay template for popup " + gameObject().name());
        return;
    }
    zx::SceneObject* shadow = zx::Templates::Instantiate(manager->shadowPrefab);
    if (shadow == nullptr) {
        return;
    }
    // The overlay is drawn by whichever camera draws the popup.
    SceneHelpers::SetLayerRecursively(*shadow, zx::Layers::LayerToName(gameObject().layer));
    // Needs the final zOrder: with zOrder -6 the overlay's local z becomes its template z plus -5.
    // A later SetZorder does not move it.
    shadow->transform().SetLocalPosition(shadow->transform().localPosition() +
                                         glm::vec3(0.0f, 0.0f, zOrder + 1.0f));
    shadowInstance = shadow->GetComponent<FadeShadow>();
    if (!shadowInstance) {
        zx::Log::Line("ERROR: the overlay template has no clFadeShadow: " + shadow->name());
    }
}

void Popup::Cleanup() {
    WillCleanup();
    // Cleared after WillCleanup, so the hook can still reach the manager, while a later Update
    // cannot ask for another dismissal.
    managerRef = nullptr;
    if (FadeShadow* shadow = shadowInstance.get()) {
        shadow->RequestfadeOut();
    }
}

void Popup::Update() {
    if (!autoDismiss) {
        return;
    }
    autoDismissElapsedTime += zx::Time::MenuDeltaTime();
    if (autoDismissElapsedTime >= autoDismissTime) {
        // Switched off before the request, so the popup asks only once, even when the manager is
        // gone.
        autoDismiss = false;
        if (PopupManager* manager = managerRef.get()) {
            manager->RequestDismissPopUp(popupID);
        }
    }
}

void Popup::SetText(const zx::Ref<zx::TextMesh>& target, const std::string& text) {
    if (zx::TextMesh* mesh = target.get()) {
        mesh->text = text;
    }
}

void Popup::WireButton(const zx::Ref<MenuTouch>& button, NotificationName notificationName) {
    if (MenuTouch* b = button.get()) {
        b->touchUpNotification = notificationName;
        b->touchNotificationHash = std::to_string(popupID);
    }
}

bool Popup::CheckParts(std::initializer_list<bool> present) const {
    for (bool part : present) {
        if (!part) {
            zx::Log::Line("ERROR: Null components found on popup: " + gameObject().name());
            return false;
        }
    }
    return true;
}

void Popup::ReduceFontSizeByHalf(const zx::Ref<zx::TextMesh>& target) {
    zx::TextMesh* mesh = target.get();
    if (mesh == nullptr || mesh->fontSize <= 1) {
        return;
    }
    // Font sizes are whole pixels; the character size carries the half pixel.
    const float size = static_cast<float>(mesh->fontSize);
    // At font size 20 the factor is 19.5 / 20 = 0.975. fontSize stays as it is, so a second call
    // shrinks the text again.
    mesh->characterSize *= (size - 0.5f) / size;
}
