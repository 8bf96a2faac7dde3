#pragma once
// The five ground object kinds and the coin.
//
// A: a prop or vehicle to abduct, optionally floating or driving straight.
// B: a scenery set, one ready-made layout per variant; no physics.
// C: an animated walker to abduct (A with a character's animation).
// D: a flying chaser with a machine gun.
// E: a ground shooter: tank, police officer or soldier.
// A, B and C step once per frame; D and E once per physics step. Being left
// behind is always judged against the main camera's z.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "objects/GroundObject.h"

namespace zx {
class Animator;
class Transform;
}  // namespace zx

class Abductee : public GroundObject {
public:
    static constexpr int32_t kStateIdle = 0;
    static constexpr int32_t kStateWaitStart = 1;
    static constexpr int32_t kStateDead = 100;
    static constexpr float kParkZ = -5000.0f;
    static constexpr int32_t kRandomHeading = 9999;
    static constexpr int32_t kVisibilityWarmupFrames = 6;
    static constexpr float kVisibilityDepth = 200.0f;
    static constexpr float kLeftBehind = 10.0f;
    static constexpr float kVisibilityNpcMaxDist = 50.0f;

    float colliderUpdateModX = 1.0f;
    float colliderUpdateModY = 1.0f;
    float colliderUpdateModZ = 1.0f;
    bool isAerial = false;
    float aerialOffsetY = 50.0f;
    float aerialOffsetYrndRange = 5.0f;
    bool isMover = false;
    glm::vec3 moverVelocity{0.0f};
    glm::vec3 moverVelocityrndRange{0.0f};
    glm::vec3 velocityVector{0.0f};
    bool useVisibility = true;
    float visibilityNpcMaxDist = kVisibilityNpcMaxDist;
    int32_t meshVisibilityState = 0;
    int32_t meshVisibilityCounter = 0;
    zx::Transform* rootTransform = nullptr;
    bool meshIsVisible = true;

    void UpdateCollider() override;
    void PrepareForRun() override;
    void Finish() override;
    void Init() override;
    void StartEnemy(int32_t maestroNode, int32_t param1, int32_t param2) override;
    void KillFX() override;
    void PauseAnimations() override {}
    void UnPauseAnimations() override {}
    void HandleAttachmentEvent() override;
    void NotifyPlayerContact() override { isDoneWithPlayer = true; }
    void NotifyTakeDamage(float damageVal) override;
    void GiveCollectorReward() {}
    void Update() override;

protected:
    /// A mover dies when its x leaves [-limit, limit].
    virtual float MoverLimitX() const { return 200.0f; }
    virtual float VisibleHalfWidth() const { return 80.0f; }
    void ChooseMesh(int32_t param1);
    float RandomExtraHeight() const;
    void DrawVelocity();
    void ApplyRotation(int32_t param2);
    void VisibilityStep();
    void SetMeshVisible(bool visible);
    void PlaceBody(const glm::vec3& at);
    void Park();
};

class Tank : public Abductee {
public:
    static constexpr const char* kAnimSpeedParam = "Speed_f";
    float animSpeedParam = 0.3f;
    bool gotAnimator = false;
    zx::Ref<zx::Animator> animator;

    void UpdateCollider() override;
    void PrepareForRun() override;
    void StartEnemy(int32_t maestroNode, int32_t param1, int32_t param2) override;
    void HandleAttachmentEvent() override;

protected:
    float MoverLimitX() const override { return 190.0f; }
    float VisibleHalfWidth() const override { return 50.0f; }
};

class Chaser : public GroundObject {
public:
    static constexpr int32_t kStateIdle = 0;
    static constexpr int32_t kStateWaitStart = 1;
    static constexpr int32_t kStateDead = 100;
    static constexpr float kLeftBehind = 120.0f;

    void UpdateCollider() override {}
    void PrepareForRun() override;
    void Finish() override;
    void Init() override;
    void StartEnemy(int32_t maestroNode, int32_t param1, int32_t param2) override;
    void KillFX() override;
    void PauseAnimations() override {}
    void UnPauseAnimations() override {}
    void HandleAttachmentEvent() override {}
    void NotifyPlayerContact() override { isDoneWithPlayer = true; }
    void NotifyTakeDamage(float damageVal) override;
    void GiveCollectorReward() {}
    void Update() override;
};

/// What D and E share: states, the shot timer and being left behind.
class Hostile : public GroundObject {
public:
    static constexpr int32_t kStateIdle = 0;
    static constexpr int32_t kStateWaitStart = 1;
    static constexpr int32_t kStateSeekPlayer = 2;
    static constexpr int32_t kStateDying = 3;
    static constexpr int32_t kStateGoAway = 4;
    static constexpr int32_t kStateCoolDown = 6;
    static constexpr int32_t kStateDead = 100;
    static constexpr float kLeftBehind = 120.0f;
    static constexpr float kParkedBelow = -4500.0f;

    float attackRate = 1.0f;
    float attackDamage = 1.0f;
    glm::vec3 randomPosOffset{0.0f};
    glm::vec3 randomRotOffset{0.0f};
    float randomOffsetElapsedTime = 0.0f;
    float attackElapsedTime = 0.0f;
    float deathRotationSign = 1.0f;

    void UpdateCollider() override {}
    void Finish() override;
    void PrepareForRun() override;
    void Init() override;
    void PauseAnimations() override {}
    void UnPauseAnimations() override {}
    void HandleAttachmentEvent() override {}
    void NotifyPlayerContact() override { isDoneWithPlayer = true; }
    void GiveCollectorReward() {}

protected:
    bool LeftBehind() const;
    glm::vec3 BodyPosition() const;
    void Park();
};

class PoliceOfficer : public Hostile {
public:
    static constexpr float kSeekRange = 250.0f;
    static constexpr float kFireRange = 50.0f;
    zx::Ref<zx::SceneObject> fireParticles;

    void PrepareForRun() override;
    void StartEnemy(int32_t maestroNode, int32_t param1, int32_t param2) override;
    void KillFX() override;
    void NotifyTakeDamage(float damageVal) override;
    void FixedUpdate() override;

private:
    void SetFireParticles(bool on);
    void SeekStep(float dt);
};

class Soldier : public Hostile {
public:
    static constexpr float kSeekRange = 350.0f;
    static constexpr float kFireRange = 130.0f;
    static constexpr const char* kAnim = "Animation_int";
    static constexpr const char* kAnimShoot = "Shoot_b";
    static constexpr const char* kAnimWeapon = "WeaponType_int";
    static constexpr const char* kAnimBodyVertical = "Body_Vertical_f";

    zx::Ref<zx::SceneObject> particlesFirePivot;
    bool tank = false;
    bool soldier = false;
    bool police = false;
    bool gotAnimator = false;
    zx::Ref<zx::Animator> animator;
    zx::Ref<zx::SceneObject> locatorParticles;

    void PrepareForRun() override;
    void StartEnemy(int32_t maestroNode, int32_t param1, int32_t param2) override;
    void KillFX() override;
    void NotifyTakeDamage(float damageVal) override;
    void FixedUpdate() override;

private:
    void SetLocator(bool on);
    void Fire();
};

class Coin : public GroundObject {
public:
    static constexpr int32_t kStateIdle = 0;
    static constexpr int32_t kStateDie = 1;
    static constexpr int32_t kStateDead = 100;
    static constexpr float kEnemyDeathX = 0.0f;
    static constexpr float kEnemyStartX = 9.0f;
    /// Gap between the ground and the bottom of a placed coin.
    static constexpr float kHoverHeight = 1.0f;
    /// A coin this far behind the main camera goes back to the pool, as props do.
    static constexpr float kLeftBehind = 10.0f;

    bool hasAttacked = false;
    zx::Ref<zx::Component> theSprite;  ///< assigned in the template; nothing reads it

    void UpdateCollider() override {}
    void PrepareForRun() override;
    void Init() override;
    void StartEnemy(int32_t maestroNode, int32_t param1, int32_t param2) override;
    void NotifyTakeDamage(float damageVal) override;
    void KillFX() override;
    void NotifyPlayerContact() override { isDoneWithPlayer = true; }
    /// Frees a coin the craft has passed, and brings a swallowed one's physics back.
    void Update() override;
    void PauseAnimations() override {}
    void UnPauseAnimations() override {}
    void HandleAttachmentEvent() override {}

private:
    /// Half the height of the look that is switched on (0 without one).
    float LookHalfHeight() const;
};
