#pragma once
// The craft's visible model. The physics craft is an invisible sphere; this
// model is placed under it every frame and carries the animator, the
// abduction beam, the exit light and the beam weapon's laser.
//
// The laser is a two-point line in the laser origin's own space: point 0 is
// the origin, point 1 the target. The target stays where it was shot while the
// saucer flies on, so its end is placed again in LateUpdate, after the
// animator (created before this component) has posed the ship.

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class PlayerCraft;
namespace zx {
class Animator;
class LineRenderer;
class SceneObject;
}  // namespace zx

class CraftModel : public zx::Component {
public:
    static constexpr float kLaserSeconds = 0.15f;
    static constexpr const char* kAnim = "Animation_int";
    static constexpr const char* kSpeed = "Speed_f";
    static constexpr const char* kBodyHorizontal = "Body_Horizontal_f";

    zx::Ref<PlayerCraft> jumper;
    zx::Ref<zx::Animator> animator;
    zx::Ref<zx::SceneObject> shipTransform;
    zx::Ref<zx::SceneObject> laserTransform;
    zx::Ref<zx::SceneObject> abductionBeam;
    zx::Ref<zx::SceneObject> exitLight;
    zx::Ref<zx::LineRenderer> laser;
    bool laserActive = false;
    float laserElapsedTime = 0.0f;
    bool runStarted = false;
    float idleElapsedTime = 0.0f;
    bool idleAnimSet = false;
    bool makeSureIsRunningAnim = false;

    void Run();
    void SetTilt(float v);
    void ShootLaser(const glm::vec3& target);
    void ShowAbductionBeam() { SetActive(abductionBeam, true); }
    void HideAbductionBeam() { SetActive(abductionBeam, false); }
    void ShowExitLight() { SetActive(exitLight, true); }
    void HideExitLight() { SetActive(exitLight, false); }
    void HideInSpace() { SetActive(shipTransform, false); }
    void UpdateSize() {}

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    static void SetActive(const zx::Ref<zx::SceneObject>& o, bool on);
    /// Point 1 of the laser: the world target in the laser origin's space.
    void AimLaser();
    float runElapsedTime_ = 0.0f;
    glm::vec3 laserTarget_{0.0f};  ///< world position the laser was shot at
};
