/*
 * Drives the pooled ground objects through a run: placing them on a ladder node, letting them move
 * or fight, and parking them again. Each kind is a small state machine: PrepareForRun resets the
 * copy, Init takes it, StartEnemy makes it idle, and Update or FixedUpdate then acts on
 * currentState. Abductee, Tank, Chaser and Coin end at the first damage, while PoliceOfficer and
 * Soldier lose energy, turn to a dying state and are killed once the camera has passed them.
 * KillFX does the parking, so work that needs the object's position must come before Kill.
 * Overrides call their base first in PrepareForRun and Init, and last in Finish.
 */
#include "objects/GroundObjectKinds.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/GameDefs.h"
#include "core/GameRegistry.h"
#include "core/GameState.h"
#include "economy/Hud.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/PortableMath.h"
#include "platform/Random.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "run/CraftCamera.h"
#include "run/CraftModel.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "run/RunSound.h"
#include "sound/SoundBuffer.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"

namespace {

// Far on the negative side of z, so the z > 0 tests in Abductee and Coin can tell a parked copy
// from one the camera has just passed.
const glm::vec3 kParkLocal(0.0f, 0.0f, -5000.0f);
const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// A zero range returns without drawing, so an axis with no spread does not advance the random
// sequence.
float RandomUpTo(float range) {
    return range == 0.0f ? 0.0f : zx::Random::Range(0.0f, range);
}

void ParkTransform(zx::Transform& t) {
    t.SetLocalPosition(kParkLocal);
    t.SetLocalRotation(kNoRotation);
}

// Returns nullptr while no variant is chosen (activeMeshIndex is -1) or when the index lies
// outside the list, so callers must test the result.
zx::SceneObject* Variant(const GroundObject& e) {
    if (e.activeMeshIndex < 0 ||
        e.activeMeshIndex >= static_cast<int32_t>(e.objectsToActivate.size())) {
        return nullptr;
    }
    return e.objectsToActivate[static_cast<size_t>(e.activeMeshIndex)].get();
}

// Falls back to a box of zero size when there is no variant, no renderer or no valid bounds.
// Heights derived from it then become 0 and the object stands at the height of its node.
zx::Aabb VariantBounds(const GroundObject& e) {
    zx::SceneObject* shown = Variant(e);
    if (shown == nullptr) {
        return zx::Aabb::FromCenterSize(glm::vec3(0.0f), glm::vec3(0.0f));
    }
    if (zx::MeshRenderer* mr = shown->GetComponentInChildren<zx::MeshRenderer>(true)) {
        zx::Aabb b = mr->bounds();
        if (b.IsValid()) {
            return b;
        }
    }
    return zx::Aabb::FromCenterSize(glm::vec3(0.0f), glm::vec3(0.0f));
}

// Reaches the direct children only: a collider on the holder itself or on a grandchild keeps its
// state.
void SwitchChildColliders(zx::Transform& holder, bool on) {
    for (size_t i = 0; i < holder.childCount(); ++i) {
        if (zx::Collider* c = holder.GetChild(i)->gameObject().GetComponent<zx::Collider>()) {
            c->SetEnabled(on);
        }
    }
}

float ShotPitch() {
    return 0.9f + zx::Random::Range(0.0f, 0.2f);
}

}  // namespace

// --- A -------------------------------------------------------------------------

void Abductee::PrepareForRun() {
    GroundObject::PrepareForRun();
    velocityVector = glm::vec3(0.0f);
    meshVisibilityState = 0;
    meshVisibilityCounter = 0;
    rootTransform = nullptr;
    meshIsVisible = true;
    visibilityNpcMaxDist = kVisibilityNpcMaxDist;
    ParkTransform(transform());
}

void Abductee::Finish() {
    if (zx::SceneObject* parent = factoryParent.get()) {
        transform().SetParent(&parent->transform(), true);
    }
    GroundObject::Finish();
}

// The waiting state matches no branch in Update, so a copy that is taken but not yet placed
// neither moves nor gets killed for being left behind. StartEnemy ends the wait.
void Abductee::Init() {
    GroundObject::Init();
    isAvailable = false;
    currentState = kStateWaitStart;
}

void Abductee::ChooseMesh(int32_t param1) {
    if (param1 == -1) {
        RandomizeMesh();
    } else {
        SetMeshIndex(param1);
    }
}

float Abductee::RandomExtraHeight() const {
    return aerialOffsetYrndRange != 0.0f ? RandomUpTo(aerialOffsetYrndRange) : 0.0f;
}

// The random part is added to the base and stretches only in the direction of the range's sign: a
// base x of 5 with a range of 2 gives 5 to 7, not 3 to 7.
void Abductee::DrawVelocity() {
    velocityVector = moverVelocity + glm::vec3(RandomUpTo(moverVelocityrndRange.x),
                                               RandomUpTo(moverVelocityrndRange.y),
                                               RandomUpTo(moverVelocityrndRange.z));
}

// With a rigid body the move goes through the body, so that physics and transform don't disagree.
// The transform is written directly only for objects that have none, such as those with
// noCollision.
void Abductee::PlaceBody(const glm::vec3& at) {
    if (zx::RigidBody* body = rb.get()) {
        body->MovePosition(at);
    } else {
        transform().SetPosition(at);
    }
}

// param2 is a heading in degrees about y, so 90 gives (0, 90, 0). The value kRandomHeading instead
// draws each axis from rotationRange. Objects of type kEnemyS ignore both and keep the rotation
// they have.
void Abductee::ApplyRotation(int32_t param2) {
    if (factoryType == ObjectFactory::kEnemyS) {
        return;
    }
    glm::vec3 euler(0.0f, static_cast<float>(param2), 0.0f);
    if (param2 == kRandomHeading) {
        euler = glm::vec3(RandomUpTo(rotationRange.x), RandomUpTo(rotationRange.y),
                          RandomUpTo(rotationRange.z));
    }
    const glm::quat q = zx::Transform::EulerToQuat(euler);
    if (zx::RigidBody* body = rb.get()) {
        body->MoveRotation(q);
    } else {
        transform().SetRotation(q);
    }
}

// The variant has to be chosen before activeMeshHeight is read, as the height describes the shown
// variant. Half of it lifts the object's centre so that it stands on the node: a height of 6 gives
// 3, and an aerial object with an offset of 10 gives 13 plus its random extra.
void Abductee::StartEnemy(int32_t maestroNode, int32_t param1, int32_t param2) {
    ChooseMesh(param1);
    float h = activeMeshHeight * 0.5f;
    if (isAerial) {
        h += aerialOffsetY + RandomExtraHeight();
    }
    if (isMover) {
        DrawVelocity();
    }
    PlaceBody(NodePosition(maestroNode) + glm::vec3(0.0f, h, 0.0f));
    currentState = kStateIdle;
    ApplyRotation(param2);
}

// Records the wish even when no variant is chosen, so meshIsVisible alone does not prove that
// something is on screen.
void Abductee::SetMeshVisible(bool visible) {
    if (zx::SceneObject* shown = Variant(*this)) {
        shown->SetActive(visible);
    }
    meshIsVisible = visible;
}

void Abductee::VisibilityStep() {
    // During the warm-up the mesh stays as it is. The frame difference is capped at 1 << 30 before
    // the cast, so it cannot overflow the 32-bit counter.
    if (meshVisibilityState == 0) {
        // Counted from the run's start: a copy parked off does not step, yet its
        // warm-up ends with everyone else's.
        meshVisibilityCounter =
            static_cast<int32_t>(std::min<int64_t>(zx::Time::frameCount - runStartFrame, 1 << 30));
        if (meshVisibilityCounter > kVisibilityWarmupFrames) {
            rootTransform = &transform();
            if (CraftCamera* cam = GameRegistry::mainCamera.script()) {
                if (zx::Camera* c = cam->camera.get()) {
                    visibilityNpcMaxDist = 0.75f * c->farClipPlane;
                }
            }
            meshVisibilityState = 1;
        }
        return;
    }
    zx::SceneObject* cam = GameRegistry::mainCamera.object.get();
    // Without a camera the last visibility is kept, rather than hiding everything.
    if (cam == nullptr) {
        return;
    }
    const glm::vec3 c = cam->transform().position();
    const glm::vec3 p = transform().position();
    // Only depth and sideways distance count; height is ignored. With a depth limit of 100, an
    // object at z 350 is hidden while the camera is at z 200 and shown from z 250 on, if x also
    // fits.
    SetMeshVisible(std::fabs(p.z - c.z) <= kVisibilityDepth &&
                   std::fabs(p.x - c.x) <= VisibleHalfWidth());
}

void Abductee::Update() {
    if (useVisibility) {
        VisibilityStep();
    }
    // A swallowed object only counts down to the return of its physics. The early return keeps the
    // movement and left-behind tests away from a copy that is already parked.
    if (currentState == kStateAttached && hasAttached == kAttachReturned) {
        PhysicsReturnStep();
        return;
    }
    if (currentState != kStateIdle) {
        return;
    }
    float camZ = 0.0f;
    const bool haveCam = CameraZ(camZ);
    glm::vec3 p = transform().position();
    // This stands above the hasAttached test on purpose of order: a kEnemyS object that has been
    // left behind gets its colliders back even when it is not free, and before the Kill below can
    // park it.
    if (factoryType == ObjectFactory::kEnemyS && haveCam && p.z < camZ - kLeftBehind &&
        p.z > 0.0f) {
        HandleEnableColider();
    }
    if (hasAttached != kAttachFree) {
        return;
    }
    if (isMover && p.z > 0.0f) {
        transform().Translate(velocityVector * zx::Time::deltaTime, true);
        p = transform().position();
        if (p.x < -MoverLimitX() || p.x > MoverLimitX()) {
            Kill();
            // Leaving here matters: p still holds the position from before the parking, so the
            // test below could kill the same object a second time.
            return;
        }
    }
    if (haveCam && p.z < camZ - kLeftBehind && p.z > 0.0f) {
        Kill();
    }
}

void Abductee::NotifyTakeDamage(float /*damageVal*/) {
    currentState = kStateDead;
    Kill();
}

void Abductee::HandleAttachmentEvent() {
    if (isMover) {
        velocityVector = glm::vec3(0.0f);
    }
}

void Abductee::Park() {
    ParkTransform(transform());
}

// Hiding the mesh here keeps meshIsVisible in step with the parked state. Objects without
// useVisibility are left to the base class to switch off.
void Abductee::KillFX() {
    Park();
    if (useVisibility) {
        SetMeshVisible(false);
    }
}

// A variant with a box of its own takes over from the main collider, which is then disabled so the
// two don't both collide. Otherwise the main box is resized to the variant's bounds times the
// per-axis factors.
void Abductee::UpdateCollider() {
    const glm::vec3 s = VariantBounds(*this).size();
    activeMeshHeight = s.y * colliderUpdateModY;
    zx::SceneObject* shown = Variant(*this);
    zx::BoxCollider* own = shown ? shown->GetComponent<zx::BoxCollider>() : nullptr;
    if (own != nullptr) {
        customCollider = own;
        usingCustomCollider = true;
        if (zx::Collider* main = theCollider.get()) {
            main->SetEnabled(false);
        }
        SwitchChildColliders(own->transform(), true);
        return;
    }
    usingCustomCollider = false;
    if (auto* box = dynamic_cast<zx::BoxCollider*>(theCollider.get())) {
        // The box lives in the object's own scale; bounds are in world units.
        const glm::vec3 scale = transform().lossyScale();
        // A zero scale is replaced by 1 to avoid dividing by zero. For example, a world width of 4
        // with a factor of 0.5 on an object scaled by 2 gives a local width of 4 * 0.5 / 2 = 1.
        const glm::vec3 safe(scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f,
                             scale.z != 0.0f ? scale.z : 1.0f);
        box->SetSize(glm::vec3(s.x * colliderUpdateModX, s.y * colliderUpdateModY,
                               s.z * colliderUpdateModZ) /
                     safe);
        box->SetEnabled(true);
    }
}

// --- C -------------------------------------------------------------------------

void Tank::PrepareForRun() {
    Abductee::PrepareForRun();
    gotAnimator = false;
    animator = nullptr;
}

// Unlike the base version, this adds no half height, so the object's origin sits on the node
// itself, up to 3 units to either side. The variant is made visible explicitly because KillFX may
// have hidden it.
void Tank::StartEnemy(int32_t maestroNode, int32_t param1, int32_t param2) {
    ChooseMesh(param1);
    SetMeshVisible(true);
    float h = 0.0f;
    if (isAerial) {
        h = aerialOffsetY + RandomExtraHeight();
    }
    if (isMover) {
        DrawVelocity();
        // Replaces the caller's value before ApplyRotation and the animator branch below read it,
        // so a mover's requested heading has no effect.
        param2 = 1;
    }
    PlaceBody(NodePosition(maestroNode) + glm::vec3(zx::Random::Range(-3.0f, 3.0f), h, 0.0f));
    currentState = kStateIdle;
    ApplyRotation(param2);
    gotAnimator = false;
    animator = nullptr;
    if (zx::SceneObject* shown = Variant(*this)) {
        if (zx::Animator* a = shown->GetComponentInChildren<zx::Animator>(true)) {
            animator = a;
            gotAnimator = true;
            // An object with a random heading stands still: its animation speed parameter and its
            // velocity are both cleared.
            if (param2 == kRandomHeading) {
                a->SetFloat(kAnimSpeedParam, 0.0f);
                velocityVector = glm::vec3(0.0f);
            } else {
                a->SetFloat(kAnimSpeedParam, animSpeedParam);
            }
            // Undoes the speed of 5 that HandleAttachmentEvent sets during an abduction, since the
            // same animator serves the copy's next start.
            a->speed = 1.0f;
        }
    }
}

void Tank::HandleAttachmentEvent() {
    Abductee::HandleAttachmentEvent();
    if (zx::Animator* a = animator.get()) {
        a->speed = 5.0f;
    }
}

// When the variant has its own box, the height comes from that box and colliderUpdateModY is not
// applied. Without one, the base class fits the main box to the mesh.
void Tank::UpdateCollider() {
    zx::SceneObject* shown = Variant(*this);
    zx::BoxCollider* own = shown ? shown->GetComponent<zx::BoxCollider>() : nullptr;
    if (own == nullptr) {
        Abductee::UpdateCollider();
        return;
    }
    activeMeshHeight = own->bounds().size().y;
    customCollider = own;
    usingCustomCollider = true;
    if (zx::Collider* main = theCollider.get()) {
        main->SetEnabled(false);
    }
    SwitchChildColliders(own->transform(), true);
}

// --- B -------------------------------------------------------------------------

void Chaser::PrepareForRun() {
    GroundObject::PrepareForRun();
    ParkTransform(transform());
}

void Chaser::Finish() {
    if (zx::SceneObject* parent = factoryParent.get()) {
        transform().SetParent(&parent->transform(), true);
    }
    GroundObject::Finish();
}

void Chaser::Init() {
    GroundObject::Init();
    isAvailable = false;
    currentState = kStateWaitStart;
}

void Chaser::StartEnemy(int32_t maestroNode, int32_t param1, int32_t /*param2*/) {
    // An index of -1 does not ask for a random variant here; it is logged and refused like every
    // other index outside the list.
    if (param1 < 0 || param1 >= static_cast<int32_t>(objectsToActivate.size())) {
        zx::Log::Line("ERROR: Requesting invalid meshSet on enemy: " + gameObject().name() +
                      " | Factory type: " + std::to_string(factoryType) +
                      " | requested id: " + std::to_string(param1));
        return;
    }
    if (zx::SceneObject* previous = Variant(*this)) {
        previous->SetActive(false);
    }
    activeMeshIndex = param1;
    if (zx::SceneObject* set = Variant(*this)) {
        set->SetActive(true);
    }
    // lastSceneType is static, so it holds the variant of the latest kEnemyT object started,
    // whichever copy that was.
    if (factoryType == ObjectFactory::kEnemyT) {
        ObjectDispenser::lastSceneType = param1;
    }
    transform().SetPosition(NodePosition(maestroNode));
    currentState = kStateIdle;
}

void Chaser::Update() {
    if (currentState != kStateIdle) {
        return;
    }
    float camZ = 0.0f;
    if (CameraZ(camZ) && transform().position().z < camZ - kLeftBehind) {
        Kill();
    }
}

void Chaser::NotifyTakeDamage(float /*damageVal*/) {
    currentState = kStateDead;
    Kill();
}

void Chaser::KillFX() {
    ParkTransform(transform());
}

// --- D and E -------------------------------------------------------------------

void Hostile::Finish() {
    if (zx::SceneObject* parent = factoryParent.get()) {
        transform().SetParent(&parent->transform(), true);
    }
    GroundObject::Finish();
}

// Timers at zero take effect on the first step that counts them down: the first seek step draws a
// new offset, and the first step within firing range shoots without delay.
void Hostile::PrepareForRun() {
    GroundObject::PrepareForRun();
    randomPosOffset = glm::vec3(0.0f);
    randomRotOffset = glm::vec3(0.0f);
    randomOffsetElapsedTime = 0.0f;
    attackElapsedTime = 0.0f;
    deathRotationSign = 1.0f;
}

void Hostile::Init() {
    GroundObject::Init();
    isAvailable = false;
    currentState = kStateWaitStart;
}

// The lower bound on z excludes parked copies, and without a camera nothing counts as left behind.
bool Hostile::LeftBehind() const {
    float camZ = 0.0f;
    if (!CameraZ(camZ)) {
        return false;
    }
    const float z = transform().position().z;
    return z < camZ - kLeftBehind && z > kParkedBelow;
}

glm::vec3 Hostile::BodyPosition() const {
    if (zx::RigidBody* body = rb.get()) {
        return body->position();
    }
    return transform().position();
}

void Hostile::Park() {
    ParkTransform(transform());
}

void PoliceOfficer::SetFireParticles(bool on) {
    if (zx::SceneObject* fx = fireParticles.get()) {
        fx->SetActive(on);
    }
}

void PoliceOfficer::PrepareForRun() {
    Hostile::PrepareForRun();
    Park();
    SetFireParticles(false);
}

// Energy is refilled at each start because the same copy can be killed and placed again within a
// run.
void PoliceOfficer::StartEnemy(int32_t maestroNode, int32_t param1, int32_t /*param2*/) {
    if (param1 == -1) {
        RandomizeMesh();
    } else {
        SetMeshIndex(param1);
    }
    const glm::vec3 at = NodePosition(maestroNode) + glm::vec3(0.0f, activeMeshHeight * 0.5f, 0.0f);
    if (zx::RigidBody* body = rb.get()) {
        body->MovePosition(at);
        body->MoveRotation(kNoRotation);
    } else {
        transform().SetPositionAndRotation(at, kNoRotation);
    }
    currentState = kStateIdle;
    energy = maxEnergy;
    SetFireParticles(false);
}

// The caller must have checked that jumper is set, since craft is used without a test. The body
// chases a point near the ship, turns towards the ship and fires while the craft is close and
// flying.
void PoliceOfficer::SeekStep(float dt) {
    PlayerCraft* craft = jumper.get();
    randomOffsetElapsedTime -= dt;
    if (randomOffsetElapsedTime <= 0.0f) {
        // The offset is redrawn every 2 to 3 seconds, which makes the pursuer switch sides and
        // drift instead of sticking to one spot.
        randomOffsetElapsedTime = 2.0f + zx::Random::Range(0.0f, 1.0f);
        randomPosOffset = glm::vec3(zx::Random::Range(0, 2) == 0 ? -4.0f : 4.0f, RandomUpTo(3.0f),
                                    RandomUpTo(6.0f));
    }
    zx::Transform* ship = nullptr;
    if (CraftModel* model = craft->fakePlayer.get()) {
        if (zx::SceneObject* s = model->shipTransform.get()) {
            ship = &s->transform();
        }
    }
    const glm::vec3 shipAt = ship ? ship->position() : craft->transform().position();
    const glm::vec3 craftVel = craft->rb ? craft->rb->velocity() : glm::vec3(0.0f);
    // The craft's velocity shifts the target ahead: at a forward speed of 40 the point lies 40 *
    // 0.5 = 20 units further along z.
    const glm::vec3 target =
        shipAt + randomPosOffset + glm::vec3(craftVel.x * 0.2f, 0.0f, craftVel.z * 0.5f);
    glm::vec3 p = BodyPosition();
    // Closes 5% of the gap on each call: a gap of 10 shrinks by 0.5, then by 0.475. The share is
    // not scaled by dt, so a different physics step rate changes how fast the pursuit is.
    p += (target - p) * 0.05f;
    p.y = glm::clamp(p.y, 10.0f, 100.0f);
    const glm::vec3 look = shipAt - p;
    glm::quat q = transform().rotation();
    // When the ship is almost exactly at the body's position there is no direction to look in, so
    // the old rotation is kept.
    if (glm::dot(look, look) > 1e-8f) {
        q = zx::Math::Slerp(q, zx::Transform::LookRotation(look), 0.1f);
    }
    if (zx::RigidBody* body = rb.get()) {
        body->MovePosition(p);
        body->MoveRotation(q);
    } else {
        transform().SetPositionAndRotation(p, q);
    }

    const bool inFire = glm::distance(p, craft->transform().position()) < kFireRange &&
                        craft->currentState == PlayerCraft::Flying;
    if (inFire) {
        // The timer runs only while in range and flying. With an attackRate of 0.5, the next hit
        // comes on the first step after more than 0.5 seconds of such time.
        attackElapsedTime -= dt;
        if (attackElapsedTime < 0.0f) {
            attackElapsedTime = attackRate;
            craft->NotifyTakeEnergyDamage(attackDamage);
            runsound::Sfx(SoundBuffer::kSfxMachinegun, 0.7f + zx::Random::Range(0.0f, 0.2f));
        }
    }
    SetFireParticles(inFire);
    if (craft->currentState == PlayerCraft::GoSpace) {
        currentState = kStateGoAway;
    }
    // Kill comes last because a state written after it would land on a copy that is already
    // parked.
    if (LeftBehind()) {
        Kill();
    }
}

void PoliceOfficer::FixedUpdate() {
    const float dt = zx::Time::deltaTime;
    PlayerCraft* craft = jumper.get();
    switch (currentState) {
        case kStateIdle:
            if (LeftBehind()) {
                Kill();
                return;
            }
            if (craft != nullptr && craft->currentState == PlayerCraft::Flying &&
                glm::distance(BodyPosition(), craft->transform().position()) < kSeekRange) {
                currentState = kStateSeekPlayer;
            }
            break;
        case kStateSeekPlayer:
            if (craft != nullptr) {
                SeekStep(dt);
            }
            break;
        // A downed unit spins at 180 degrees per second and stays in the world until the camera
        // has passed it; only then is it reported through Kill.
        case kStateDying: {
            const glm::quat spin =
                zx::Transform::EulerToQuat(glm::vec3(0.0f, 180.0f * dt * deathRotationSign, 0.0f));
            transform().SetRotation(transform().rotation() * spin);
            if (LeftBehind()) {
                Kill();
            }
            break;
        }
        case kStateGoAway: {
            const glm::quat q = zx::Math::Slerp(transform().rotation(), kNoRotation, 0.1f);
            transform().SetRotation(q);
            transform().Translate(glm::vec3(0.0f, 0.0f, -10.0f * dt), true);
            break;
        }
        default:
            break;
    }
}

// Hits in the waiting, dying or leaving states are ignored, so the explosion plays once per death.
// With 3 energy, two hits of 2 leave 1 and then -1, which is set to 0 and starts the dying state.
void PoliceOfficer::NotifyTakeDamage(float damageVal) {
    if ((currentState != kStateIdle && currentState != kStateSeekPlayer) || energy <= 0.0f) {
        return;
    }
    energy -= damageVal;
    if (energy <= 0.0f) {
        energy = 0.0f;
        deathRotationSign = zx::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
        currentState = kStateDying;
        runsound::PlayPitched(GameDefs::kSoundExplosion, ShotPitch());
        SetFireParticles(false);
    }
}

void PoliceOfficer::KillFX() {
    Park();
    SetFireParticles(false);
}

void Soldier::SetLocator(bool on) {
    if (zx::SceneObject* fx = locatorParticles.get()) {
        fx->SetActive(on);
    }
}

void Soldier::PrepareForRun() {
    Hostile::PrepareForRun();
    Park();
}

void Soldier::StartEnemy(int32_t maestroNode, int32_t param1, int32_t /*param2*/) {
    if (param1 == -1) {
        RandomizeMesh();
    } else {
        SetMeshIndex(param1);
    }
    const glm::vec3 at = NodePosition(maestroNode) +
                         glm::vec3(zx::Random::Range(-3.0f, 3.0f), activeMeshHeight * 0.5f, 0.0f);
    if (zx::RigidBody* body = rb.get()) {
        body->MovePosition(at);
        body->MoveRotation(kNoRotation);
    } else {
        transform().SetPositionAndRotation(at, kNoRotation);
    }
    currentState = kStateIdle;
    energy = maxEnergy;
    gotAnimator = false;
    animator = nullptr;
    if (zx::SceneObject* shown = Variant(*this)) {
        if (zx::Animator* a = shown->GetComponentInChildren<zx::Animator>(true)) {
            animator = a;
            gotAnimator = true;
            // Only figures flagged police or soldier get these parameters; kAnimShoot is cleared
            // so that a reused copy does not start out shooting.
            if (police || soldier) {
                a->SetInteger(kAnim, 1);
                a->SetBool(kAnimShoot, false);
                a->SetInteger(kAnimWeapon, police ? 1 : 7);
                a->SetFloat(kAnimBodyVertical, 0.5f);
            }
        }
    }
    PlayerCraft* craft = jumper.get();
    SetLocator(craft != nullptr && craft->wantedLevel >= 0);
}

// Called only from the seek state, after the check that the craft exists. The damage lands at
// once, with no projectile in flight. A tank then goes into cooldown, while the others go on
// seeking and shoot again when the timer runs out.
void Soldier::Fire() {
    PlayerCraft* craft = jumper.get();
    attackElapsedTime = attackRate;
    craft->NotifyTakeEnergyDamage(attackDamage);
    if (tank) {
        const glm::vec3 muzzle = particlesFirePivot ? particlesFirePivot->transform().position()
                                                    : transform().position();
        FireParticle("TankFire", muzzle, false);
        currentState = kStateCoolDown;
        runsound::Sfx(SoundBuffer::kSfxTankfire, ShotPitch());
        return;
    }
    FireParticle("PistolFire", glm::vec3(0.0f), true);
    if (zx::Animator* a = animator.get()) {
        a->SetBool(kAnimShoot, true);
    }
    runsound::Sfx(police ? SoundBuffer::kSfxPistol : SoundBuffer::kSfxMachinegun, ShotPitch());
}

void Soldier::FixedUpdate() {
    const float dt = zx::Time::deltaTime;
    PlayerCraft* craft = jumper.get();
    switch (currentState) {
        case kStateIdle:
            if (LeftBehind()) {
                Kill();
                return;
            }
            // A craft that isn't wanted (wantedLevel below 0) is left alone even at close range.
            if (craft != nullptr && craft->currentState == PlayerCraft::Flying &&
                craft->wantedLevel >= 0 &&
                glm::distance(BodyPosition(), craft->transform().position()) < kSeekRange) {
                SetLocator(true);
                currentState = kStateSeekPlayer;
            }
            break;
        case kStateSeekPlayer: {
            if (craft == nullptr) {
                break;
            }
            const glm::vec3 p = BodyPosition();
            const glm::vec3 c = craft->transform().position();
            // Points from the craft to the unit, so the unit's forward axis faces away from the
            // craft. Dropping y keeps it upright when the craft is high above.
            const glm::vec3 away(p.x - c.x, 0.0f, p.z - c.z);
            if (glm::dot(away, away) > 1e-8f) {
                const glm::quat q = zx::Transform::LookRotation(away);
                if (zx::RigidBody* body = rb.get()) {
                    body->MoveRotation(q);
                } else {
                    transform().SetRotation(q);
                }
            }
            if (glm::distance(p, c) < kFireRange && craft->currentState == PlayerCraft::Flying) {
                attackElapsedTime -= dt;
                if (attackElapsedTime < 0.0f) {
                    Fire();
                }
            }
            if (craft->currentState == PlayerCraft::GoSpace) {
                currentState = kStateGoAway;
            }
            if (LeftBehind()) {
                Kill();
            }
            break;
        }
        case kStateDying:
            if (LeftBehind()) {
                Kill();
            }
            break;
        case kStateCoolDown:
            attackElapsedTime -= dt;
            if (attackElapsedTime < 0.0f) {
                // Goes back to idle and not straight to seeking, so range and wanted level are
                // tested again. The timer is already below zero by then, so the first seek step
                // within firing range shoots at once.
                currentState = kStateIdle;
            }
            if (LeftBehind()) {
                Kill();
            }
            break;
        default:
            break;
    }
}

void Soldier::NotifyTakeDamage(float damageVal) {
    // Cooldown is included so that a tank can still be hurt between its shots.
    if ((currentState != kStateIdle && currentState != kStateSeekPlayer &&
         currentState != kStateCoolDown) ||
        energy <= 0.0f) {
        return;
    }
    energy -= damageVal;
    if (energy > 0.0f) {
        return;
    }
    deathRotationSign = zx::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    energy = 0.0f;
    currentState = kStateDying;
    SetLocator(false);
    if (tank) {
        const glm::vec3 p = BodyPosition();
        if (zx::RigidBody* body = rb.get()) {
            // A kinematic body does not react to forces, so it has to be released before the
            // explosion force is added. KillFX makes it kinematic again.
            body->SetKinematic(false);
            body->SetUseGravity(true);
            // From under one of its own sides, so it rolls over whichever way it faces.
            body->AddExplosionForce(
                5000.0f,
                p - glm::vec3(0.0f, 5.0f, 0.0f) + transform().right() * (5.0f * deathRotationSign),
                30.0f);
        }
        FireParticle("FireExplosionXL", p, false);
        runsound::PlayPitched(GameDefs::kSoundExplosion, ShotPitch());
        return;
    }
    // A unit that isn't a tank just disappears, but the object stays in its dying state until it
    // is left behind.
    if (zx::SceneObject* shown = Variant(*this)) {
        shown->SetActive(false);
    }
}

void Soldier::KillFX() {
    // Takes back what a tank's death did to its body, so the next start doesn't inherit gravity,
    // drift or spin.
    if (tank) {
        if (zx::RigidBody* body = rb.get()) {
            body->SetKinematic(true);
            body->SetUseGravity(false);
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    } else if (zx::Animator* a = animator.get()) {
        a->SetBool(kAnimShoot, false);
    }
    Park();
}

// --- coin ----------------------------------------------------------------------

void Coin::PrepareForRun() {
    GroundObject::PrepareForRun();
    hasAttacked = false;
}

// Goes straight to idle without a waiting state, so Update already runs its tests before the coin
// is placed; the z > 0 test protects it until then.
void Coin::Init() {
    GroundObject::Init();
    isAvailable = false;
    currentState = kStateIdle;
    hasAttacked = false;
}

// Uses the first look that is active and has a mesh, or 0 if there is none. The mesh bounds are
// unscaled, hence the factor: a height of 2 at scale 1.5 gives 2 * 0.5 * 1.5 = 1.5.
float Coin::LookHalfHeight() const {
    for (const auto& look : objectsToActivate) {
        zx::SceneObject* o = look.get();
        if (o == nullptr || !o->activeSelf()) {
            continue;
        }
        if (auto* r = o->GetComponent<zx::MeshRenderer>(); r != nullptr && r->mesh) {
            return r->mesh->bounds().size().y * 0.5f * o->transform().localScale().y;
        }
    }
    return 0.0f;
}

void Coin::StartEnemy(int32_t maestroNode, int32_t /*param1*/, int32_t /*param2*/) {
    // Coins stand on their pattern's node like every other object, floating a
    // little so they read as pickups from the craft's height.
    const glm::vec3 at =
        NodePosition(maestroNode) + glm::vec3(0.0f, LookHalfHeight() + kHoverHeight, 0.0f);
    if (zx::RigidBody* body = rb.get()) {
        body->MovePosition(at);
    } else {
        transform().SetPosition(at);
    }
    currentState = kStateIdle;
}

void Coin::Update() {
    if (currentState == kStateAttached && hasAttached == kAttachReturned) {
        PhysicsReturnStep();
        return;
    }
    if (currentState != kStateIdle || hasAttached != kAttachFree) {
        return;
    }
    // Parked coins lie far below z = 0 and are never left behind.
    float camZ = 0.0f;
    const float z = transform().position().z;
    if (CameraZ(camZ) && z < camZ - kLeftBehind && z > 0.0f) {
        Kill();
    }
}

void Coin::NotifyTakeDamage(float /*damageVal*/) {
    // The token is added before the HUD refresh so that the counter shows the new total, and the
    // burst is fired before Kill moves the coin away. Without a HUD the token still counts.
    GameState::properties.tokens += 1;
    // The player sees and hears the pickup: a golden burst where the coin was,
    // the collect chime and the coin counter stepping up.
    FireParticle("CollectMoney", transform().position(), false);
    runsound::Play(GameDefs::kSoundCollect);
    if (Hud* hud = GameRegistry::hud.script()) {
        hud->UpdateValues();
    }
    Kill();
}

void Coin::KillFX() {
    transform().SetLocalPosition(kParkLocal);
}
