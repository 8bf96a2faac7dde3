#pragma once
// The player's flying saucer: an invisible sphere with a rigid body that flies
// forward over the ground; the visible model (CraftModel) follows it.
//
// Frame step (Process, from the run engine): launch-time bookkeeping, the stall
// detector, the swallow of abducted objects, heat cooling and the exit to
// space. Physics step (FixedUpdate): abductions, the beam weapon, then forward
// speed, steering and the lane and height limits. The two steps keep their own
// "previous" values because 0, 1 or several physics steps run per frame.
//
// The player holds a finger down to sink and abduct, drags it to steer, and
// lets go to climb.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Notification.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class ObjectFactory;
class GroundObject;
class Economy;
class LaunchMeter;
class CraftModel;
namespace zx {
class RigidBody;
class SphereCollider;
class Transform;
class MeshRenderer;
class SceneObject;
class Collider;
}  // namespace zx

class PlayerCraft : public zx::Component {
public:
    enum PlayerState : int32_t {
        Idle = 0,
        Initializing = 1,
        Flying = 2,
        Sinking = 3,
        GoSpace = 4,
        Dead = 333,
    };
    /// The craft is in flight; offline earnings wait while it is.
    static bool isFlying;
    /// Entry w + 1 is the heat that raises wanted level w to w + 1.
    static constexpr std::array<float, 5> kHeatLevels = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};

    static constexpr float kMaxHeight = 100.0f;
    static constexpr float kLaneLimit = 200.0f;
    static constexpr float kLaneClamp = 280.0f;
    static constexpr float kSpaceHeight = 300.0f;
    static constexpr float kStallSeconds = 10.0f;
    /// A flight that has taken no input for this long is brought home: a run
    /// nobody plays must not go on for ever. From kNoInputWarnSeconds on the run's
    /// interface counts the seconds left down on screen; any touch resets both.
    static constexpr float kNoInputEndSeconds = 30.0f;
    static constexpr float kNoInputWarnSeconds = 20.0f;

    /// Why the run ended, for the end-of-run popup's one line.
    enum EndReason : int32_t {
        EndNone = 0,         ///< still flying, or closed some other way
        EndHoldFull = 1,     ///< the hold filled and the craft left for space
        EndShieldEmpty = 2,  ///< the shield ran empty and the craft left for space
        EndStalled = 3,      ///< the stall detector fired
        EndByPlayer = 4,     ///< the end-run button
        EndNoInput = 5,      ///< nobody touched the screen for kNoInputEndSeconds
    };

    int32_t currentState = Idle;
    zx::Ref<ObjectFactory> enemyFactory;
    bool willDie = false;
    bool isInvincible = false;
    bool debugAutoStep = false;
    zx::Ref<Economy> idleManager;
    zx::Ref<LaunchMeter> precision;
    zx::Ref<zx::RigidBody> rb;
    zx::Ref<zx::SphereCollider> theCollider;
    float size = 8.0f;
    float speed = 30.0f;  ///< launch speed setting, clamped to 10 .. 50 at launch
    float forceTime = 0.0f;
    float hoardingMaxObjects = 6.0f;
    float previousZ = 0.0f;
    float sameDeltaZElapsedTime = 0.0f;
    zx::Ref<zx::SceneObject> shadowTransform;
    float defaultShadowScale = 10.0f;
    zx::Transform* ownTransform = nullptr;
    zx::Ref<zx::MeshRenderer> hullRenderer;
    zx::Ref<CraftModel> fakePlayer;
    float maxShieldEnergy = 1.0f;
    float shieldEnergy = 1.0f;
    float attackElapsedTime = 0.0f;
    float attackRate = 1.0f;
    float attackDamage = 1.0f;
    int32_t wantedLevel = -1;  ///< -1 = not wanted yet
    float heatLevel = 0.0f;
    int32_t collisionLayerMask = 0;  ///< layer index of "Collision"
    int32_t hostileLayerMask = 0;    ///< layer index of "Hostile"
    int32_t pickupLayerMask = 0;     ///< layer index of "Pickup" (the coins)
    float hoardingValue = 0.0f;
    float hoardingMarketValueMultiplier = 1.0f;
    int32_t hoardedObjectsThisRun = 0;
    bool processEndRunRequest = false;
    bool processSwallow = false;
    std::vector<zx::Ref<GroundObject>> attachedEnemyList;
    float defaultPlayerYpos = 4.0f;
    float exitToSpaceVelocity = 10.0f;
    bool hasWarnedShieldLow = false;
    bool hasPlayedRechargeSound = true;
    glm::vec2 touchDownPos{0.0f};
    glm::vec2 touchDelta{0.0f};
    bool hadInputLastFrame = false;
    bool hasInput = false;
    float previousRbZ = 0.0f;
    /// Why this run is ending (EndReason); set by whatever sent the craft home.
    int32_t endReason = EndNone;
    /// Seconds of flight since the steering touch was last held (frame time).
    float secondsWithoutInput = 0.0f;
    /// Seconds of flight since launch or the last abduction (frame time).
    float secondsSinceAbduction = 0.0f;
    /// Seconds from the launch to the end of the flight (frame time).
    float flightSeconds = 0.0f;
    /// Hostile shots the shield took in this run.
    int32_t shieldHits = 0;

    // --- run parts -----------------------------------------------------------
    virtual void Init();
    virtual void Process();
    virtual void Finish();

    /// Launch: reads the levels of the idle economy.
    void Fly();
    void GoToSpace();
    void UpdateCharacter(bool deletePrevious);
    void UpdateSizeToIdleManager();
    void AddJumpingBoost();
    void AddSpeedBoost();

    // --- abduction, beam weapon, shield ---------------------------------------
    void DetectAttachments();
    /// The beam: the first hostile in range, or, with none, the first coin.
    void DetectHostiles();
    /// Coins the craft touches are picked up as if the beam had hit them.
    void DetectPickups();
    /// Drains the shield; true when this hit has just emptied it.
    bool NotifyTakeEnergyDamage(float damageVal);
    void RequestSwallowObjects();
    void RequestEndRun();
    /// Closes a flight at once (FLYING without a pending request only), naming why.
    bool EndRunNow(int32_t reason);
    void NotifyEnemyContact(int32_t enemyID);
    void NotifyGroundContact();

    void OnGlbPauseAnimations(const Notification& n);
    void OnGlbUnpauseAnimations(const Notification& n);
    const zx::MessageTable* GetMessageTable() const override;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(zx::Collider& other) override;
    void OnDestroy() override;

    /// The ground object on the collider's object or its nearest ancestor.
    static GroundObject* FindEnemy(zx::Collider& c);
    /// One word per way a run ends, for the run series: "full", "shield",
    /// "stall", "button", "noinput", or "none".
    static const char* EndReasonWord(int32_t reason);

private:
    void ReadInput(float dt);
    void SwallowStep(float dt);
    void CloseRun();
    void ShadowStep();
    /// The first live ground object on `layer` within `radius`, or nullptr.
    GroundObject* FirstTarget(int32_t layer, float radius);
    void ShowTextFeedback(const char* path, const glm::vec3& at, const std::string& text);
    void FireParticle(const char* name, const glm::vec3& at);
    /// Fires "Particles/PAR_" + name at the visible ship, as its child.
    void FireParticleAtShip(const char* name);
    bool observing_ = false;
};
