/*
 * Drives the concrete kinds of run objects from their node to the parking spot. Init takes a copy,
 * StartEnemy picks its look, places it and sets STATE_IDLE, and the update methods then move or
 * aim it until it falls behind the camera or is destroyed, when Kill parks it. Types A, C and B
 * are scenery and movers, D and E are small state machines that seek the craft and fire at it, and
 * coins add a token when hit. Placement goes through the rigid body where one exists. Parked
 * copies lie far down the z axis, and several left-behind tests depend on that.
 */
#include "objects/clEnemyKinds.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/clGameData.h"
#include "core/clGameDefs.h"
#include "core/clGameRefs.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "run/RunSound.h"
#include "run/clEngine.h"
#include "run/clFakePlayer.h"
#include "run/clJumper.h"
#include "run/clMainCamera.h"
#include "sound/clSoundBuffer.h"
#include "spawn/clEnemyDispenser.h"
#include "spawn/clEnemyFactory.h"

namespace {

// Local to the parent. The tests for z above 0 or above cPARKED_BELOW count on a parked copy lying
// this far down, so moving the spot means checking them too.
const glm::vec3 kParkLocal(0.0f, 0.0f, -5000.0f);
// glm takes w first, so this is the identity rotation.
const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// A range of 0 returns before drawing, so an unused offset takes nothing from the random sequence.
float RandomUpTo(float range) {
    return range == 0.0f ? 0.0f : zx::Random::Range(0.0f, range);
}

void ParkTransform(zx::Transform& t) {
    t.SetLocalPosition(kParkLocal);
    t.SetLocalRotation(kNoRotation);
}

zx::SceneObject* Variant(const clEnemyBase& e) {
    if (e.activeMeshIndex < 0 ||
        e.activeMeshIndex >= static_cast<int32_t>(e.objectsToActivate.size())) {
        return nullptr;
    }
    return e.objectsToActivate[static_cast<size_t>(e.activeMeshIndex)].get();
}

// No variant, no renderer and invalid bounds give a box of size zero. A height taken from it is
// then 0, and the object is placed with its origin at node level.
zx::Aabb VariantBounds(const clEnemyBase& e) {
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

// Reaches direct children, one collider each; the collider on the holder itself is left as it is.
void SwitchChildColliders(zx::Transform& holder, bool on) {
    for (size_t i = 0; i < holder.childCount(); ++i) {
        if (zx::Collider* c = holder.GetChild(i)->gameObject().GetComponent<zx::Collider>()) {
            c->SetEnabled(on);
        }
    }
}

// Somewhere from 0.9 to 1.1, so repeated shots do not sound identical.
float ShotPitch() {
    return 0.9f + zx::Random::Range(0.0f, 0.2f);
}

}  // namespace

// --- A -------------------------------------------------------------------------

void clEnemy_A::PrepareForRun() {
    clEnemyBase::PrepareForRun();
    velocityVector = glm::vec3(0.0f);
    // State 0 sends VisibilityStep through its warm-up again, and mrRoot and the distance are set
    // anew when that ends.
    meshVisibilityState = 0;
    meshVisibilityCounter = 0;
    mrRoot = nullptr;
    meshIsVisible = true;
    visibilityNpcMaxDist = cVISIBILITY_NPC_MAX_DIST;
    ParkTransform(transform());
}

// An object still riding on the craft goes back under its factory before the base class finishes.
void clEnemy_A::Finish() {
    if (zx::SceneObject* parent = factoryParent.get()) {
        transform().SetParent(&parent->transform(), true);
    }
    clEnemyBase::Finish();
}

// Marks the copy as taken. STATE_WAIT_START keeps the movement and left-behind code in Update from
// acting until StartEnemy sets STATE_IDLE.
void clEnemy_A::Init() {
    clEnemyBase::Init();
    isAvailable = false;
    currentState = STATE_WAIT_START;
}

// -1 asks for a random look and is not logged, while other values out of range are reported by
// SetMeshIndex before it falls back to a random one.
void clEnemy_A::ChooseMesh(int32_t param1) {
    if (param1 == -1) {
        RandomizeMesh();
    } else {
        SetMeshIndex(param1);
    }
}

float clEnemy_A::RandomExtraHeight() const {
    return aerialOffsetYrndRange != 0.0f ? RandomUpTo(aerialOffsetYrndRange) : 0.0f;
}

// Each axis is drawn on its own and added on top of the base value: a base of -10 with a range of
// 4 gives something from -10 to -6.
void clEnemy_A::DrawVelocity() {
    velocityVector = moverVelocity + glm::vec3(RandomUpTo(moverVelocityrndRange.x),
                                               RandomUpTo(moverVelocityrndRange.y),
                                               RandomUpTo(moverVelocityrndRange.z));
}

void clEnemy_A::PlaceBody(const glm::vec3& at) {
    if (zx::RigidBody* body = rb.get()) {
        body->MovePosition(at);
    } else {
        transform().SetPosition(at);
    }
}

// param2 is the angle about y, so 90 gives (0, 90, 0), unless it equals cRANDOM_HEADING; then each
// axis is drawn from rotationRange. S objects keep the rotation they have.
void clEnemy_A::ApplyRotation(int32_t param2) {
    if (factoryType == clEnemyFactory::cENEMY_S) {
        return;
    }
    glm::vec3 euler(0.0f, static_cast<float>(param2), 0.0f);
    if (param2 == cRANDOM_HEADING) {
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

// The mesh must be chosen first, because UpdateCollider sets activeMeshHeight on the way. Half of
// that height lifts the object onto its node: a height of 4 gives 2, and an aerial object with an
// offset of 10 and no random part gives 12.
void clEnemy_A::StartEnemy(int32_t maestroNode, int32_t param1, int32_t param2) {
    ChooseMesh(param1);
    float h = activeMeshHeight * 0.5f;
    if (isAerial) {
        h += aerialOffsetY + RandomExtraHeight();
    }
    if (isMover) {
        DrawVelocity();
    }
    PlaceBody(NodePosition(maestroNode) + glm::vec3(0.0f, h, 0.0f));
    currentState = STATE_IDLE;
    ApplyRotation(param2);
}

// Switches the variant and not the whole object, so Update keeps running and can show it again
// later.
void clEnemy_A::SetMeshVisible(bool visible) {
    if (zx::SceneObject* shown = Variant(*this)) {
        shown->SetActive(visible);
    }
    meshIsVisible = visible;
}

void clEnemy_A::VisibilityStep() {
    if (meshVisibilityState == 0) {
        // Counted from the run's start: a copy parked off does not step, yet its
        // warm-up ends with everyone else's.
        meshVisibilityCounter =
            static_cast<int32_t>(std::min<int64_t>(zx::Time::frameCount - runStartFrame, 1 << 30));
        if (meshVisibilityCounter > cVISIBILITY_WARMUP_FRAMES) {
            mrRoot = &transform();
            if (clMainCamera* cam = clGameRefs::pMainCamera.script()) {
                if (zx::Camera* c = cam->pCamera.get()) {
                    // Three quarters of the far clip distance, so 1000 becomes 750. Without a
                    // camera the default from PrepareForRun stays.
                    visibilityNpcMaxDist = 0.75f * c->farClipPlane;
                }
            }
            meshVisibilityState = 1;
        }
        return;
    }
    zx::SceneObject* cam = clGameRefs::pMainCamera.pObject.get();
    if (cam == nullptr) {
        return;
    }
    const glm::vec3 c = cam->transform().position();
    const glm::vec3 p = transform().position();
    // Depth and sideways distance are tested separately and height is ignored, so an object high
    // above the camera can still be shown. The limits themselves count as visible.
    SetMeshVisible(std::fabs(p.z - c.z) <= cVISIBILITY_DEPTH &&
                   std::fabs(p.x - c.x) <= VisibleHalfWidth());
}

// Visibility comes before the state tests, so it also covers copies that are waiting or on their
// way back from the craft. A returned copy then does nothing but count down. For the rest, the
// order is collider reset, movement, and the two ways of being killed.
void clEnemy_A::Update() {
    if (useVisibility) {
        VisibilityStep();
    }
    if (currentState == STATE_ATTACHED && hasAttached == cATTACH_RETURNED) {
        PhysicsReturnStep();
        return;
    }
    if (currentState != STATE_IDLE) {
        return;
    }
    float camZ = 0.0f;
    const bool haveCam = CameraZ(camZ);
    glm::vec3 p = transform().position();
    // A collected S pickup had its colliders switched off in AttachToPlayer. They have to come
    // back before the left-behind test below kills it, or its next use could start without them.
    if (factoryType == clEnemyFactory::cENEMY_S && haveCam && p.z < camZ - cLEFT_BEHIND &&
        p.z > 0.0f) {
        HandleEnableColider();
    }
    if (hasAttached != cATTACH_FREE) {
        return;
    }
    // z above 0 leaves out parked copies, which must not drift from their spot.
    if (isMover && p.z > 0.0f) {
        transform().Translate(velocityVector * zx::Time::deltaTime, true);
        p = transform().position();
        if (p.x < -MoverLimitX() || p.x > MoverLimitX()) {
            Kill();
            // Kill has already moved the object but p still holds the old position, so going on
            // could kill it a second time and send the notices twice.
            return;
        }
    }
    if (haveCam && p.z < camZ - cLEFT_BEHIND && p.z > 0.0f) {
        Kill();
    }
}

void clEnemy_A::NotifyTakeDamage(float /*damageVal*/) {
    // The amount of damage does not matter here. STATE_DEAD lasts while Kill sends its notices and
    // runs KillFX, then gives way to STATE_LIMBO.
    currentState = STATE_DEAD;
    Kill();
}

void clEnemy_A::HandleAttachmentEvent() {
    if (isMover) {
        velocityVector = glm::vec3(0.0f);
    }
}

void clEnemy_A::Park() {
    ParkTransform(transform());
}

// Kill calls this before it deactivates the object. Hiding the variant keeps meshIsVisible in
// step, and the next ShowVariant or VisibilityStep can bring it back.
void clEnemy_A::KillFX() {
    Park();
    if (useVisibility) {
        SetMeshVisible(false);
    }
}

// Works on the variant just shown. If that has its own box, the main collider gives way to it and
// is switched off; otherwise a main box is resized to the mesh and switched on. The height is set
// in both cases because StartEnemy needs it: bounds 5 high with colliderUpdateModY at 0.8 give 4.
void clEnemy_A::UpdateCollider() {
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
    // A main collider of another shape fails the cast and keeps its size.
    if (auto* box = dynamic_cast<zx::BoxCollider*>(theCollider.get())) {
        // The box lives in the object's own scale; bounds are in world units.
        const glm::vec3 scale = transform().lossyScale();
        // A scale of 0 is replaced by 1 to avoid dividing by zero. With bounds 6 wide, a modifier
        // of 1 and a scale of 2, the box gets a local width of 3.
        const glm::vec3 safe(scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f,
                             scale.z != 0.0f ? scale.z : 1.0f);
        box->SetSize(glm::vec3(s.x * colliderUpdateModX, s.y * colliderUpdateModY,
                               s.z * colliderUpdateModZ) /
                     safe);
        box->SetEnabled(true);
    }
}

// --- C -------------------------------------------------------------------------

void clEnemy_C::PrepareForRun() {
    clEnemy_A::PrepareForRun();
    gotAnimator = false;
    animator = nullptr;
}

// Differs from the parent version in that no half height is added, so the object stands on its
// origin, and in a sideways scatter of up to 3 units either way. The variant is also made visible
// explicitly.
void clEnemy_C::StartEnemy(int32_t maestroNode, int32_t param1, int32_t param2) {
    ChooseMesh(param1);
    SetMeshVisible(true);
    float h = 0.0f;
    if (isAerial) {
        h = aerialOffsetY + RandomExtraHeight();
    }
    if (isMover) {
        DrawVelocity();
        // A mover gets this heading whatever was asked for, and the new value also decides which
        // animator branch is taken below.
        param2 = 1;
    }
    PlaceBody(NodePosition(maestroNode) + glm::vec3(zx::Random::Range(-3.0f, 3.0f), h, 0.0f));
    currentState = STATE_IDLE;
    ApplyRotation(param2);
    gotAnimator = false;
    animator = nullptr;
    if (zx::SceneObject* shown = Variant(*this)) {
        if (zx::Animator* a = shown->GetComponentInChildren<zx::Animator>(true)) {
            animator = a;
            gotAnimator = true;
            // With a random heading the figure stands still: both the animation speed and any
            // velocity are zero. Otherwise it is animated at animSpeedParam.
            if (param2 == cRANDOM_HEADING) {
                a->SetFloat(ANIM_SPEED_PARAM, 0.0f);
                velocityVector = glm::vec3(0.0f);
            } else {
                a->SetFloat(ANIM_SPEED_PARAM, animSpeedParam);
            }
            // HandleAttachmentEvent leaves playback at 5, so a reused copy has to be set back to
            // normal speed.
            a->speed = 1.0f;
        }
    }
}

void clEnemy_C::HandleAttachmentEvent() {
    clEnemy_A::HandleAttachmentEvent();
    if (zx::Animator* a = animator.get()) {
        a->speed = 5.0f;
    }
}

// A variant's own box supplies the height here, as it is and without colliderUpdateModY, instead
// of the mesh bounds the parent uses. Without such a box the parent version does the work.
void clEnemy_C::UpdateCollider() {
    zx::SceneObject* shown = Variant(*this);
    zx::BoxCollider* own = shown ? shown->GetComponent<zx::BoxCollider>() : nullptr;
    if (own == nullptr) {
        clEnemy_A::UpdateCollider();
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

void clEnemy_B::PrepareForRun() {
    clEnemyBase::PrepareForRun();
    ParkTransform(transform());
}

void clEnemy_B::Finish() {
    if (zx::SceneObject* parent = factoryParent.get()) {
        transform().SetParent(&parent->transform(), true);
    }
    clEnemyBase::Finish();
}

void clEnemy_B::Init() {
    clEnemyBase::Init();
    isAvailable = false;
    currentState = STATE_WAIT_START;
}

// There is no random fallback: a bad index is logged and nothing else changes, so the copy does
// not reach STATE_IDLE. The variants are swapped directly and not through ShowVariant, so no
// collider update takes place.
void clEnemy_B::StartEnemy(int32_t maestroNode, int32_t param1, int32_t /*param2*/) {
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
    if (factoryType == clEnemyFactory::cENEMY_T) {
        // Static on the dispenser, so it holds the set of whichever T object was started last.
        clEnemyDispenser::lastSceneType = param1;
    }
    transform().SetPosition(NodePosition(maestroNode));
    currentState = STATE_IDLE;
}

void clEnemy_B::Update() {
    // Kill sets STATE_LIMBO, so this test alone keeps a parked copy from being killed again; the
    // position test below has no lower bound.
    if (currentState != STATE_IDLE) {
        return;
    }
    float camZ = 0.0f;
    if (CameraZ(camZ) && transform().position().z < camZ - cLEFT_BEHIND) {
        Kill();
    }
}

void clEnemy_B::NotifyTakeDamage(float /*damageVal*/) {
    currentState = STATE_DEAD;
    Kill();
}

void clEnemy_B::KillFX() {
    ParkTransform(transform());
}

// --- D and E -------------------------------------------------------------------

void clHostileBase::Finish() {
    if (zx::SceneObject* parent = factoryParent.get()) {
        transform().SetParent(&parent->transform(), true);
    }
    clEnemyBase::Finish();
}

void clHostileBase::PrepareForRun() {
    clEnemyBase::PrepareForRun();
    randomPosOffset = glm::vec3(0.0f);
    randomRotOffset = glm::vec3(0.0f);
    randomOffsetElapsedTime = 0.0f;
    // At 0 the first step in range already takes the timer below zero, so the first shot comes at
    // once and attackRate spaces the later ones.
    attackElapsedTime = 0.0f;
    deathRotationSign = 1.0f;
}

void clHostileBase::Init() {
    clEnemyBase::Init();
    isAvailable = false;
    currentState = STATE_WAIT_START;
}

// Without a camera the answer is no, so nothing is killed by mistake. The lower bound leaves out
// copies at the parking spot, which would otherwise look left behind.
bool clHostileBase::LeftBehind() const {
    float camZ = 0.0f;
    if (!CameraZ(camZ)) {
        return false;
    }
    const float z = transform().position().z;
    return z < camZ - cLEFT_BEHIND && z > cPARKED_BELOW;
}

// The body's own position is preferred, since SeekStep and StartEnemy move the object through the
// body when it has one.
glm::vec3 clHostileBase::BodyPosition() const {
    if (zx::RigidBody* body = rb.get()) {
        return body->position();
    }
    return transform().position();
}

void clHostileBase::Park() {
    ParkTransform(transform());
}

void clEnemy_D::SetFireParticles(bool on) {
    if (zx::SceneObject* fx = fireParticles.get()) {
        fx->SetActive(on);
    }
}

void clEnemy_D::PrepareForRun() {
    clHostileBase::PrepareForRun();
    Park();
    SetFireParticles(false);
}

void clEnemy_D::StartEnemy(int32_t maestroNode, int32_t param1, int32_t /*param2*/) {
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
    currentState = STATE_IDLE;
    // Replaces the value PrepareForRun restored. A copy shot down earlier in the run comes back
    // with energy 0, and NotifyTakeDamage would ignore hits on it.
    energy = maxEnergy;
    SetFireParticles(false);
}

// Needs a craft; FixedUpdate checks for one before calling. One step picks the hover point, eases
// towards it, turns to the ship, fires when in range and then decides whether to leave.
void clEnemy_D::SeekStep(float dt) {
    clJumper* craft = jumper.get();
    randomOffsetElapsedTime -= dt;
    // Every 2 to 3 seconds a new hover point is drawn, 4 units to the left or right of the ship,
    // up to 3 above it and up to 6 further along z.
    if (randomOffsetElapsedTime <= 0.0f) {
        randomOffsetElapsedTime = 2.0f + zx::Random::Range(0.0f, 1.0f);
        randomPosOffset = glm::vec3(zx::Random::Range(0, 2) == 0 ? -4.0f : 4.0f, RandomUpTo(3.0f),
                                    RandomUpTo(6.0f));
    }
    // Aims at the visible ship model when there is one, and at the craft's own transform
    // otherwise.
    zx::Transform* ship = nullptr;
    if (clFakePlayer* model = craft->fakePlayer.get()) {
        if (zx::SceneObject* s = model->shipTransform.get()) {
            ship = &s->transform();
        }
    }
    const glm::vec3 shipAt = ship ? ship->position() : craft->transform().position();
    const glm::vec3 craftVel = craft->rb ? craft->rb->velocity() : glm::vec3(0.0f);
    // Leads the target by part of its velocity: at 10 sideways and 40 forward the point moves by 2
    // and 20. Vertical speed is left out.
    const glm::vec3 target =
        shipAt + randomPosOffset + glm::vec3(craftVel.x * 0.2f, 0.0f, craftVel.z * 0.5f);
    glm::vec3 p = BodyPosition();
    // Closes a twentieth of the gap per step, so a gap of 20 shrinks by 1. The factor is not
    // scaled by dt, so the pace depends on the step rate. The height is then held between 10 and
    // 100.
    p += (target - p) * 0.05f;
    p.y = glm::clamp(p.y, 10.0f, 100.0f);
    const glm::vec3 look = shipAt - p;
    glm::quat q = transform().rotation();
    // A direction of almost no length cannot be turned into a rotation, so the old one is kept.
    if (glm::dot(look, look) > 1e-8f) {
        q = glm::slerp(q, zx::Transform::LookRotation(look), 0.1f);
    }
    if (zx::RigidBody* body = rb.get()) {
        body->MovePosition(p);
        body->MoveRotation(q);
    } else {
        transform().SetPositionAndRotation(p, q);
    }

    const bool inFire = glm::distance(p, craft->transform().position()) < cFIRE_RANGE &&
                        craft->currentState == clJumper::FLYING;
    if (inFire) {
        // The timer runs while the craft is in range and flying. Out of range it stands still, and
        // the remaining wait carries over.
        attackElapsedTime -= dt;
        if (attackElapsedTime < 0.0f) {
            attackElapsedTime = attackRate;
            craft->NotifyTakeEnergyDamage(attackDamage);
            runsound::Sfx(clSoundBuffer::cSFX_MACHINEGUN, 0.7f + zx::Random::Range(0.0f, 0.2f));
        }
    }
    SetFireParticles(inFire);
    if (craft->currentState == clJumper::GO_SPACE) {
        currentState = STATE_GO_AWAY;
    }
    // Last on purpose: Kill sets STATE_LIMBO, which must not be overwritten by STATE_GO_AWAY.
    if (LeftBehind()) {
        Kill();
    }
}

// Idle turns to seeking once a flying craft comes within cSEEK_RANGE; energy running out leads to
// dying, and a craft heading for space leads to going away. Other states, such as waiting for
// StartEnemy, do nothing.
void clEnemy_D::FixedUpdate() {
    const float dt = zx::Time::deltaTime;
    clJumper* craft = jumper.get();
    switch (currentState) {
        case STATE_IDLE:
            if (LeftBehind()) {
                Kill();
                // Going on could replace the STATE_LIMBO just set by Kill with STATE_SEEK_PLAYER.
                return;
            }
            if (craft != nullptr && craft->currentState == clJumper::FLYING &&
                glm::distance(BodyPosition(), craft->transform().position()) < cSEEK_RANGE) {
                currentState = STATE_SEEK_PLAYER;
            }
            break;
        case STATE_SEEK_PLAYER:
            if (craft != nullptr) {
                SeekStep(dt);
            }
            break;
        case STATE_DYING: {
            // Half a turn per second about y: with a step of 0.02 that is 3.6 degrees, to the side
            // drawn at death.
            const glm::quat spin =
                zx::Transform::EulerToQuat(glm::vec3(0.0f, 180.0f * dt * deathRotationSign, 0.0f));
            transform().SetRotation(transform().rotation() * spin);
            if (LeftBehind()) {
                Kill();
            }
            break;
        }
        case STATE_GO_AWAY: {
            // Eases back to the identity rotation by a tenth of the rest per step while drifting
            // along negative z at 10 units per second.
            const glm::quat q = glm::slerp(transform().rotation(), kNoRotation, 0.1f);
            transform().SetRotation(q);
            transform().Translate(glm::vec3(0.0f, 0.0f, -10.0f * dt), true);
            break;
        }
        default:
            break;
    }
}

// Hits count while idle or seeking. Going below zero is cut off, so 3 energy less 5 leaves 0. Kill
// is not called here: the object spins in STATE_DYING until it is left behind, and a second hit
// cannot set off the explosion again.
void clEnemy_D::NotifyTakeDamage(float damageVal) {
    if ((currentState != STATE_IDLE && currentState != STATE_SEEK_PLAYER) || energy <= 0.0f) {
        return;
    }
    energy -= damageVal;
    if (energy <= 0.0f) {
        energy = 0.0f;
        deathRotationSign = zx::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
        currentState = STATE_DYING;
        runsound::PlayPitched(clGameDefs::cSOUND_EXPLOSION, ShotPitch());
        SetFireParticles(false);
    }
}

// SeekStep may have switched the fire effect on in the very step that kills the object, so it is
// switched off here as well.
void clEnemy_D::KillFX() {
    Park();
    SetFireParticles(false);
}

void clEnemy_E::SetLocator(bool on) {
    if (zx::SceneObject* fx = locatorParticles.get()) {
        fx->SetActive(on);
    }
}

void clEnemy_E::PrepareForRun() {
    clHostileBase::PrepareForRun();
    Park();
}

void clEnemy_E::StartEnemy(int32_t maestroNode, int32_t param1, int32_t /*param2*/) {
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
    currentState = STATE_IDLE;
    energy = maxEnergy;
    gotAnimator = false;
    animator = nullptr;
    if (zx::SceneObject* shown = Variant(*this)) {
        if (zx::Animator* a = shown->GetComponentInChildren<zx::Animator>(true)) {
            animator = a;
            gotAnimator = true;
            // Only the police and soldier looks get these parameters; a tank's animator, if it has
            // one, is left as it is.
            if (police || soldier) {
                a->SetInteger(cANIM, 1);
                a->SetBool(cANIM_SHOOT, false);
                a->SetInteger(cANIM_WEAPON, police ? 1 : 7);
                a->SetFloat(cANIM_BODY_VERTICAL, 0.5f);
            }
        }
    }
    clJumper* craft = jumper.get();
    // A negative wantedLevel means the craft is not hunted. Seeking in FixedUpdate depends on the
    // same test.
    SetLocator(craft != nullptr && craft->wantedLevel >= 0);
}

// The caller must have checked that a craft exists. The timer is set before the split because both
// paths use it: the others stay in STATE_SEEK_PLAYER and wait for their next shot, while a tank
// sits out STATE_COOL_DOWN on it.
void clEnemy_E::Fire() {
    clJumper* craft = jumper.get();
    attackElapsedTime = attackRate;
    craft->NotifyTakeEnergyDamage(attackDamage);
    if (tank) {
        // Without a pivot the flash appears at the tank's own origin.
        const glm::vec3 muzzle = particlesFirePivot ? particlesFirePivot->transform().position()
                                                    : transform().position();
        mFireParticle("TankFire", muzzle, false);
        currentState = STATE_COOL_DOWN;
        runsound::Sfx(clSoundBuffer::cSFX_TANKFIRE, ShotPitch());
        return;
    }
    // Zero in the particle folder's space, so the flash sits at the folder and follows the object.
    mFireParticle("PistolFire", glm::vec3(0.0f), true);
    if (zx::Animator* a = animator.get()) {
        a->SetBool(cANIM_SHOOT, true);
    }
    runsound::Sfx(police ? clSoundBuffer::cSFX_PISTOL : clSoundBuffer::cSFX_MACHINEGUN,
                  ShotPitch());
}

void clEnemy_E::FixedUpdate() {
    const float dt = zx::Time::deltaTime;
    clJumper* craft = jumper.get();
    switch (currentState) {
        case STATE_IDLE:
            if (LeftBehind()) {
                Kill();
                return;
            }
            if (craft != nullptr && craft->currentState == clJumper::FLYING &&
                craft->wantedLevel >= 0 &&
                glm::distance(BodyPosition(), craft->transform().position()) < cSEEK_RANGE) {
                SetLocator(true);
                currentState = STATE_SEEK_PLAYER;
            }
            break;
        case STATE_SEEK_PLAYER: {
            if (craft == nullptr) {
                break;
            }
            const glm::vec3 p = BodyPosition();
            const glm::vec3 c = craft->transform().position();
            // Points from the craft to this object, so the forward axis turns away from the craft,
            // unlike D, which looks at it. Dropping y keeps the object upright: at (10, 0, 50)
            // with the craft at (4, 20, 30) this is (6, 0, 20).
            const glm::vec3 away(p.x - c.x, 0.0f, p.z - c.z);
            if (glm::dot(away, away) > 1e-8f) {
                const glm::quat q = zx::Transform::LookRotation(away);
                if (zx::RigidBody* body = rb.get()) {
                    body->MoveRotation(q);
                } else {
                    transform().SetRotation(q);
                }
            }
            if (glm::distance(p, c) < cFIRE_RANGE && craft->currentState == clJumper::FLYING) {
                attackElapsedTime -= dt;
                if (attackElapsedTime < 0.0f) {
                    Fire();
                }
            }
            if (craft->currentState == clJumper::GO_SPACE) {
                currentState = STATE_GO_AWAY;
            }
            if (LeftBehind()) {
                Kill();
            }
            break;
        }
        case STATE_DYING:
            if (LeftBehind()) {
                Kill();
            }
            break;
        case STATE_COOL_DOWN:
            attackElapsedTime -= dt;
            if (attackElapsedTime < 0.0f) {
                // The timer is below zero at this point and is not reset, so once the tank seeks
                // again its next step in range fires at once.
                currentState = STATE_IDLE;
            }
            if (LeftBehind()) {
                Kill();
            }
            break;
        default:
            break;
    }
}

void clEnemy_E::NotifyTakeDamage(float damageVal) {
    // STATE_COOL_DOWN is accepted too, since a tank spends the time between its shots in it.
    if ((currentState != STATE_IDLE && currentState != STATE_SEEK_PLAYER &&
         currentState != STATE_COOL_DOWN) ||
        energy <= 0.0f) {
        return;
    }
    energy -= damageVal;
    if (energy > 0.0f) {
        return;
    }
    deathRotationSign = zx::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    energy = 0.0f;
    currentState = STATE_DYING;
    SetLocator(false);
    if (tank) {
        const glm::vec3 p = BodyPosition();
        if (zx::RigidBody* body = rb.get()) {
            // A kinematic body would not react to the explosion force, so it is released first.
            // KillFX makes it kinematic again.
            body->SetKinematic(false);
            body->SetUseGravity(true);
            // From under one of its own sides, so it rolls over whichever way it faces.
            body->AddExplosionForce(
                5000.0f,
                p - glm::vec3(0.0f, 5.0f, 0.0f) + transform().right() * (5.0f * deathRotationSign),
                30.0f);
        }
        mFireParticle("FireExplosionXL", p, false);
        runsound::PlayPitched(clGameDefs::cSOUND_EXPLOSION, ShotPitch());
        return;
    }
    // People vanish at once, but the object stays in STATE_DYING until it is left behind.
    // activeMeshIndex is kept, and the next ShowVariant shows a variant again.
    if (zx::SceneObject* shown = Variant(*this)) {
        shown->SetActive(false);
    }
}

void clEnemy_E::KillFX() {
    if (tank) {
        // Takes back the physics a tank's death switched on. Otherwise a reused tank would start
        // with gravity and leftover motion.
        if (zx::RigidBody* body = rb.get()) {
            body->SetKinematic(true);
            body->SetUseGravity(false);
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    } else if (zx::Animator* a = animator.get()) {
        a->SetBool(cANIM_SHOOT, false);
    }
    Park();
}

// --- coin ----------------------------------------------------------------------

void clCoin::PrepareForRun() {
    clEnemyBase::PrepareForRun();
    hasAttacked = false;
}

void clCoin::Init() {
    clEnemyBase::Init();
    isAvailable = false;
    // Coins skip STATE_WAIT_START. Until StartEnemy places it, the test for z above 0 in Update
    // keeps a parked coin from being killed.
    currentState = STATE_IDLE;
    hasAttacked = false;
}

// Uses the first active look that has a mesh. Mesh bounds do not include scale, so it is applied
// here: a mesh 2 high at scale 1.5 gives 1.5. With no such look the result is 0 and the hover
// height alone lifts the coin.
float clCoin::LookHalfHeight() const {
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

void clCoin::StartEnemy(int32_t maestroNode, int32_t /*param1*/, int32_t /*param2*/) {
    // Coins stand on their pattern's node like every other object, floating a
    // little so they read as pickups from the craft's height.
    const glm::vec3 at =
        NodePosition(maestroNode) + glm::vec3(0.0f, LookHalfHeight() + cHOVER_HEIGHT, 0.0f);
    if (zx::RigidBody* body = rb.get()) {
        body->MovePosition(at);
    } else {
        transform().SetPosition(at);
    }
    currentState = STATE_IDLE;
}

void clCoin::Update() {
    if (currentState == STATE_ATTACHED && hasAttached == cATTACH_RETURNED) {
        // Counts down after a ride on the craft; the second call rebuilds the body and parks the
        // coin.
        PhysicsReturnStep();
        return;
    }
    if (currentState != STATE_IDLE || hasAttached != cATTACH_FREE) {
        return;
    }
    // Parked coins lie far below z = 0 and are never left behind.
    float camZ = 0.0f;
    const float z = transform().position().z;
    if (CameraZ(camZ) && z < camZ - cLEFT_BEHIND && z > 0.0f) {
        Kill();
    }
}

void clCoin::NotifyTakeDamage(float /*damageVal*/) {
    // A hit is how a coin is collected, whatever the damage. A coin that is left behind goes
    // straight to Kill from Update and adds nothing.
    clGameData::pProperties.pTokens += 1;
    Kill();
}

void clCoin::KillFX() {
    // Moves the position alone; unlike the other kinds, a coin keeps its rotation when parked.
    transform().SetLocalPosition(kParkLocal);
}
