/*
 * Hands the inherited flight a house id as the text of its notification and shows the trail for
 * the trip; Start hides the trail and sets Idle, which makes IsAvailable true.
 */
#include "util/ReloadCourier.h"
#include "core/Notifications.h"

#include <string>

void ReloadCourier::Start() {
    if (zx::SceneObject* trail = parTrail.get()) {
        trail->SetActive(false);
    }
    currentState = Idle;
}

void ReloadCourier::GotoHouseIndex(const glm::vec3& startPos, zx::SceneObject* target,
                                   int32_t targetHouseID) {
    GoToTarget(startPos, target, 0.5f, 0.0f, Ntf::NTF_RELOAD_HOUSE, std::to_string(targetHouseID));
    if (zx::SceneObject* trail = parTrail.get()) {
        trail->SetActive(true);
    }
}
