#pragma once
// Flies its object in a straight line to a (possibly moving) target object
// over a set time, then posts an arrival notification and hides itself.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "core/Notifications.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "util/Interpolator.h"

class FlyToTarget : public zx::Component {
public:
    static constexpr const char* kHashKey = "goToHashKey";
    enum State : int32_t {
        Idle = 0,    ///< waiting for GoToTarget
        Travel = 1,  ///< on the way
        Done = 2,    ///< arrived (and hidden with hideWhenDone)
    };
    /// Where an arrived object is parked out of sight.
    static constexpr glm::vec3 kHiddenPosition{5000.0f, 0.0f, 0.0f};

    zx::Ref<zx::SceneObject> target;
    float timeToTarget = 1.0f;      ///< seconds
    NotificationName notification;  ///< posted on arrival when not empty
    std::string hashData;           ///< payload under kHashKey when not empty
    bool actOnStart = false;
    bool useEngineScrollFactor = false;
    float startDelay = 0.0f;
    State currentState = Idle;
    bool hideWhenDone = true;
    Interpolator interpolator;
    glm::vec3 startPos{0.0f};

    void GoToTarget(const glm::vec3& aStartPos, zx::SceneObject* aTarget, float aTimeToTarget,
                    float aStartDelay, NotificationName arrivalNotification,
                    const std::string& aHashData);
    void SetAtPos(const glm::vec3& p);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    glm::vec3 lastTargetPosition_{0.0f};
};
