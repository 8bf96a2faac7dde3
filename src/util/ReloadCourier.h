#pragma once
// A fly-to-target mover with a trail, sent to a house to reload it.

#include <cstdint>

#include "core/Notifications.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "util/FlyToTarget.h"

class ReloadCourier : public FlyToTarget {
public:
    zx::Ref<zx::SceneObject> parTrail;  ///< shown while travelling to a house

    /// Flies to `aTarget` in 0.5 s and posts Ntf::NTF_RELOAD_HOUSE with the house id.
    void GotoHouseIndex(const glm::vec3& startPos, zx::SceneObject* target, int32_t targetHouseID);
    bool IsAvailable() const { return currentState == Idle || currentState == Done; }

    void Start() override;
};
