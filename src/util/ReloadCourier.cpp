#include "util/ReloadCourier.h"
#include "core/Notifications.h"

#include <string>

void ReloadCourier::Start() {
    if (zx::SceneObject* trail = parTrail.get()) {
        trail->SetActive(false);
    }
    currentState = IDLE;
}

void ReloadCourier::GotoHouseIndex(const glm::vec3& aStartPos, zx::SceneObject* aTarget,
                                   int32_t targetHouseID) {
    GoToTarget(aStartPos, aTarget, 0.5f, 0.0f, Ntf::NTF_RELOAD_HOUSE,
               std::to_string(targetHouseID));
    if (zx::SceneObject* trail = parTrail.get()) {
        trail->SetActive(true);
    }
}
