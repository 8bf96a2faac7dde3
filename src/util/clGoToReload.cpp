/*
 * Starts a move to a target through GoToTarget, handing it a house reload notification with the
 * house id as text. The trail is switched off in Start and on by GotoHouseIndex.
 */
#include "util/clGoToReload.h"
#include "core/Notifications.h"

#include <string>

void clGoToReload::Start() {
    if (zx::SceneObject* trail = parTrail.get()) {
        trail->SetActive(false);
    }
    currentState = IDLE;
}

void clGoToReload::GotoHouseIndex(const glm::vec3& aStartPos, zx::SceneObject* aTarget,
                                  int32_t targetHouseID) {
    GoToTarget(aStartPos, aTarget, 0.5f, 0.0f, Ntf::NTF_RELOAD_HOUSE,
               std::to_string(targetHouseID));
    if (zx::SceneObject* trail = parTrail.get()) {
        trail->SetActive(true);
    }
}
