#pragma once
// The play camera: follows the craft with a lagging position and a pitch that
// depends on the craft's height, turns to watch the ship as it leaves for
// space, and drags a ground collider and the star field along with it.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace zx {
class RigidBody;
class SceneObject;
class Transform;
}  // namespace zx

class CraftCamera : public zx::Component {
public:
    enum class PrgCtrl : int32_t { Null = 0, Idle = 1, Move = 2 };

    struct ViewSize {
        float width = 0.0f;
        float height = 0.0f;
        void SetCurrent(float orthographicSize, float aspectRatio) {
            width = 2.0f * orthographicSize * aspectRatio;
            height = 2.0f * orthographicSize;
        }
    };
    struct Aperture {
        float front = 0.0f;
        float back = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    /// Heights from which the camera looks at the craft from above.
    static constexpr float kFullPitchHeight = 50.0f;
    /// Up to this height the sky stays the ground's (the menu's saucer hovers here).
    static constexpr float kGroundSkyHeight = 12.0f;
    /// The sky at the height where the craft leaves for space.
    static constexpr glm::vec4 kSpaceSkyColor{0.027f, 0.039f, 0.110f, 1.0f};
    /// Share of the way to space from which the stars begin to show, and where
    /// they are fully lit.
    static constexpr float kStarsFrom = 0.25f;
    static constexpr float kStarsFull = 0.85f;

    PrgCtrl prgCtrl = PrgCtrl::Null;
    bool switchedOn = false;
    zx::Transform* ownTransform = nullptr;
    ViewSize viewSize;
    Aperture aperture;
    zx::Ref<zx::Camera> camera;
    glm::vec3 kDefaultPosition{0.0f, 0.0f, 0.0f};
    glm::vec3 playerBaseOffset{0.0f, 20.0f, -30.0f};
    glm::vec3 playerOffset{0.0f};
    zx::Ref<zx::RigidBody> ground;
    zx::Ref<zx::SceneObject> stars;
    float lerpValue = 1.0f;
    bool lerpWithDeltaTime = false;
    float angleOnGround = 30.0f;
    float angleOnAir = 90.0f;
    /// The sky near the ground: the camera's background colour when it woke.
    glm::vec4 groundSkyColor{0.56f, 0.80f, 0.96f, 1.0f};

    void ResetForNewRound();
    void Reset() { ResetForNewRound(); }
    void UpdatePlayerOffsetToIdleManager();
    void SetCtrlToMove() { prgCtrl = PrgCtrl::Move; }
    void SetCtrlToIdle() { prgCtrl = PrgCtrl::Idle; }
    /// Pitch in degrees for a craft at `height`.
    float PitchForHeight(float height) const;
    /// How far a craft at `height` is on its way to space, 0 on the ground .. 1.
    static float SpaceShare(float height);
    /// The sky for a craft at `height`: the ground sky darkening to deep space.
    glm::vec4 SkyForHeight(float height) const;
    /// Star field opacity for a craft at `height`.
    static float StarsAlphaForHeight(float height);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StarsFollow();
    /// Darkens the sky and lights the stars for a craft at `height`.
    void ApplySky(float height);
};
