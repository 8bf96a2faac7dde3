/*
 * Gives pooled run objects one shared life cycle: PrepareForRun resets a copy, Init wakes it, a
 * mesh variant is shown, and Kill or the return from an attachment parks it inactive again. The
 * state is spread over currentState, hasAttached and isAvailable, which have to change together.
 * PrepareForRun has to come first, because it records the body settings and energy that later
 * resets put back. Attaching to the craft destroys the rigid body; ResetAndReturnToFactory then
 * starts a short countdown, and PhysicsReturnStep ends it by building the body anew. Derived kinds
 * add placement, motion and their own KillFX.
 */
#include "objects/clEnemyBase.h"

#include "core/clGameDefs.h"
#include "core/clGameRefs.h"
#include "core/clNotification.h"
#include "economy/clIdleManager.h"
#include "platform/BoxCollider.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RigidBody.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "run/RunSound.h"
#include "run/clEngine.h"
#include "run/clJumper.h"
#include "spawn/clEnemyDispenser.h"
#include "spawn/clEnemyFactory.h"
#include "spawn/clMaestro.h"
#include "spawn/clNode.h"

void clEnemyBase::Start() {
    // A copy's run starts the frame before its first step (the factory's Init frame).
    runStartFrame = zx::Time::frameCount - 1;
    PrepareForRun();
    // PrepareForRun leaves isAvailable and currentState alone, so a copy that a derived Init has
    // already taken (isAvailable false) stays active here instead of being parked in mid use.
    if (isAvailable && hasAttached == cATTACH_FREE && currentState == STATE_LIMBO) {
        ParkOff();
    }
}

void clEnemyBase::PrepareForRun() {
    // The look an earlier run showed goes; the dispenser's start shows one.
    if (activeMeshIndex >= 0 && activeMeshIndex < static_cast<int32_t>(objectsToActivate.size())) {
        if (zx::SceneObject* shown =
                objectsToActivate[static_cast<size_t>(activeMeshIndex)].get()) {
            shown->SetActive(false);
        }
    }
    // -1 stands for no variant shown. ShowVariant skips its hide step for it, so the first variant
    // of a run appears without touching another.
    activeMeshIndex = -1;
    RestoreBody();
    // The main collider may have been switched off in an earlier run, by an attachment or by a
    // variant that brought its own box, so it is found again and turned on.
    if (zx::Collider* main = gameObject().GetComponent<zx::Collider>()) {
        theCollider = main;
        main->SetEnabled(true);
    }
    usingCustomCollider = false;
    customCollider = nullptr;
    hasAttached = cATTACH_FREE;
    isDoneWithPlayer = false;
    swallowInterpolationValue = 0.0f;
    reenablePhysicsFrameCount = 0;
    GUID = 0;
    // Energy is noted on the first run and restored on later ones. RestoreBody above tests the
    // same flag, so setting bodyNoted_ before that call would make it write back settings that had
    // not been recorded.
    if (!bodyNoted_) {
        energyAsMade_ = energy;
    }
    energy = energyAsMade_;
    bodyNoted_ = true;
    transform().SetLocalScale(glm::vec3(1.0f));
    ClearParticles();
    // Without an engine the three references keep their earlier values.
    if (clEngine* engine = clGameRefs::pEngine.script()) {
        maestro = engine->maestro;
        jumper = engine->jumper;
        enemyDispenser = engine->enemyDispenser;
    }
}

// The first call records how the body was set up; later calls write those settings back and stop
// leftover motion. An object made without a body is not given one, and rb then simply follows
// whatever the object has, possibly null.
void clEnemyBase::RestoreBody() {
    zx::RigidBody* body = gameObject().GetComponent<zx::RigidBody>();
    if (!bodyNoted_) {
        if (body != nullptr) {
            backupRb_Mass = body->mass();
            backupRb_Drag = body->drag();
            backupRb_AngularDrag = body->angularDrag();
            backupRb_UserGravity = body->useGravity();
            backupRb_Kinematic = body->isKinematic();
        }
        madeWithBody_ = body != nullptr;
        rb = body;
        return;
    }
    if (!madeWithBody_) {
        rb = body;
        return;
    }
    if (body == nullptr) {
        // An abduction the end of the last run cut short took the body away.
        body = gameObject().AddComponent<zx::RigidBody>();
    }
    body->SetMass(backupRb_Mass);
    body->SetDrag(backupRb_Drag);
    body->SetAngularDrag(backupRb_AngularDrag);
    body->SetUseGravity(backupRb_UserGravity);
    body->SetKinematic(backupRb_Kinematic);
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    rb = body;
}

// Empties the folder but keeps the folder itself, since mFireParticle parents the next local
// effect to it.
void clEnemyBase::ClearParticles() {
    zx::SceneObject* folder = pParticles.get();
    if (folder == nullptr) {
        return;
    }
    for (zx::Transform* child : folder->transform().children()) {
        zx::Scene::Get().Destroy(&child->gameObject());
    }
}

void clEnemyBase::ParkOff() {
    // Effects still playing on a parked copy would wake with it at its next place.
    ClearParticles();
    gameObject().SetActive(false);
}

// A factory on the recorded parent wins over the engine's own. The result is null when neither can
// be found, so callers have to check it.
clEnemyFactory* clEnemyBase::Factory() const {
    if (zx::SceneObject* parent = factoryParent.get()) {
        if (clEnemyFactory* factory = parent->GetComponent<clEnemyFactory>()) {
            return factory;
        }
    }
    if (clEngine* engine = clGameRefs::pEngine.script()) {
        return engine->enemyFactory.get();
    }
    return nullptr;
}

void clEnemyBase::Init() {
    gameObject().SetActive(true);
    if (clEnemyFactory* factory = Factory()) {
        // Without a factory the GUID keeps its last value, which is 0 right after PrepareForRun.
        GUID = factory->GetNewGUID();
    }
}

// The index must already be in range, as SetMeshIndex and RandomizeMesh ensure; it is not checked
// here. Hiding comes before showing, so asking for the variant already shown leaves it visible.
// UpdateCollider has to come last because the derived versions measure the variant that
// activeMeshIndex names.
void clEnemyBase::ShowVariant(int32_t index) {
    if (activeMeshIndex >= 0 && activeMeshIndex < static_cast<int32_t>(objectsToActivate.size())) {
        if (zx::SceneObject* shown =
                objectsToActivate[static_cast<size_t>(activeMeshIndex)].get()) {
            shown->SetActive(false);
        }
    }
    if (zx::SceneObject* next = objectsToActivate[static_cast<size_t>(index)].get()) {
        next->SetActive(true);
    }
    activeMeshIndex = index;
    UpdateCollider();
}

// A bad index is logged and replaced by a random variant, so the object still gets a look: with 3
// variants, a request for 3 or -1 ends in RandomizeMesh.
void clEnemyBase::SetMeshIndex(int32_t theIndex) {
    if (theIndex >= 0 && theIndex < static_cast<int32_t>(objectsToActivate.size())) {
        ShowVariant(theIndex);
        return;
    }
    zx::Log::Line("ERROR: Requesting invalid mesh on enemy: " + gameObject().name() +
                  " | Factory type: " + std::to_string(factoryType) +
                  " | requested id: " + std::to_string(theIndex));
    RandomizeMesh();
}

void clEnemyBase::RandomizeMesh() {
    if (objectsToActivate.empty()) {
        // A template without variants is a content fault; nothing can be shown.
        zx::Log::Line("ERROR: Enemy without mesh variants: " + gameObject().name() +
                      " | Factory type: " + std::to_string(factoryType));
        return;
    }
    ShowVariant(zx::Random::Range(0, static_cast<int>(objectsToActivate.size())));
}

// The dispenser and the maestro are told first, while the copy still has its old state and place.
// KillFX then moves it away, and the fields are set to free before ParkOff deactivates it. The
// final STATE_LIMBO replaces whatever state the caller had set, such as STATE_DEAD.
void clEnemyBase::Kill() {
    if (clEnemyDispenser* dispenser = enemyDispenser.get()) {
        dispenser->NotifyEnemyHasBeenKilled(id);
    }
    if (clMaestro* ladder = maestro.get()) {
        ladder->NotifyEnemyHasBeenKilled(id);
    }
    KillFX();
    isDoneWithPlayer = false;
    isAvailable = true;
    currentState = STATE_LIMBO;
    if (!noCollision) {
        if (zx::RigidBody* body = rb.get()) {
            // Adding the negated spin as a velocity change cancels it whatever the mass: a spin of
            // 2 gets -2 and ends at 0.
            body->AddTorque(-body->angularVelocity(), zx::ForceMode::VelocityChange);
            body->SetVelocity(glm::vec3(0.0f));
            body->Sleep();
        }
    }
    ParkOff();
}

// Returns true just when the craft now carries the object. An S pickup gives its effect but
// returns false, because it stays behind in the world with its colliders off; clEnemy_A::Update
// turns them on again once it has been passed.
bool clEnemyBase::AttachToPlayer() {
    if (noCollision || hasAttached != cATTACH_FREE) {
        return false;
    }
    if (factoryType == clEnemyFactory::cENEMY_S) {
        if (clJumper* craft = jumper.get()) {
            if (activeMeshIndex == 1) {
                craft->AddJumpingBoost();
            } else if (activeMeshIndex == 0) {
                craft->AddSpeedBoost();
            }
        }
        runsound::Play(clGameDefs::cSOUND_POWERUP);
        // Switching the colliders off makes it a single pickup.
        HandleDisableColider();
        return false;
    }
    clIdleManager* idle = clIdleManager::GetInstance();
    // A missing idle manager counts as strength 0. The range test on factoryType has to precede
    // the table lookup, since the type is used directly as its index.
    const int32_t strength = idle != nullptr ? idle->strengthLevel : 0;
    if (factoryType < 0 ||
        factoryType >= static_cast<int32_t>(std::size(clEnemyDispenser::cENEMY_META)) ||
        strength < clEnemyDispenser::cENEMY_META[factoryType].attachLevel) {
        return false;
    }
    clJumper* craft = jumper.get();
    if (craft == nullptr) {
        return false;
    }
    // The component stays disabled until ResetAndReturnToFactory enables it, after which its
    // Update can run the countdown.
    SetEnabled(false);
    if (factoryType == clEnemyFactory::cENEMY_M || factoryType == clEnemyFactory::cENEMY_N) {
        transform().SetLocalScale(glm::vec3(cATTACHED_LANDMARK_SCALE));
    }
    const glm::vec3 craftAt = craft->rb ? craft->rb->position() : craft->transform().position();
    if (zx::RigidBody* body = rb.get()) {
        body->MovePosition(craftAt);
    } else {
        transform().SetPosition(craftAt);
    }
    transform().SetParent(&craft->transform(), true);
    if (zx::RigidBody* body = rb.get()) {
        zx::Scene::Get().DestroyComponent(body);
        // Until the end of the frame the old body would still drag the object about.
        body->SetEnabled(false);
        // A null rb is what tells ReenablePhysics to add a new body from the backup values.
        rb = nullptr;
    }
    hasAttached = cATTACH_ON_CRAFT;
    currentState = STATE_ATTACHED;
    HandleDisableColider();
    return true;
}

// Past the interpolation reset this acts on an object that is on the craft, so a second call
// changes nothing more. currentState stays STATE_ATTACHED; together with cATTACH_RETURNED it forms
// the pair that the derived Update methods look for.
void clEnemyBase::ResetAndReturnToFactory() {
    swallowInterpolationValue = 0.0f;
    if (hasAttached != cATTACH_ON_CRAFT) {
        return;
    }
    if (zx::SceneObject* parent = factoryParent.get()) {
        transform().SetParent(&parent->transform(), true);
    }
    transform().SetLocalScale(glm::vec3(1.0f));
    transform().SetPositionAndRotation(clEnemyFactory::cDEFAULT_ENEMY_POSITION,
                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    hasAttached = cATTACH_RETURNED;
    reenablePhysicsFrameCount = 2;
    SetEnabled(true);
}

// Ends in the same free state as Kill, but without the kill notices and KillFX. Objects with
// noCollision leave at once; AttachToPlayer refuses them too, so they do not arrive here from an
// attachment.
void clEnemyBase::ReenablePhysics() {
    if (noCollision) {
        return;
    }
    if (!rb) {
        zx::RigidBody* body = gameObject().AddComponent<zx::RigidBody>();
        body->SetMass(backupRb_Mass);
        body->SetDrag(backupRb_Drag);
        body->SetAngularDrag(backupRb_AngularDrag);
        body->SetUseGravity(backupRb_UserGravity);
        body->SetKinematic(backupRb_Kinematic);
        rb = body;
    }
    // Undoes the switch-off from AttachToPlayer. The derived UpdateCollider methods enable the
    // child colliders of a variant's own box but not the box itself, so it has to come back here.
    HandleEnableColider();
    isDoneWithPlayer = false;
    isAvailable = true;
    currentState = STATE_LIMBO;
    hasAttached = cATTACH_FREE;
    ParkOff();
}

// Acts on either the main collider or the variant's own box, never both. With the box, its direct
// children follow along, one collider per child; deeper levels are not reached.
void clEnemyBase::SwitchColliders(bool on) {
    if (noCollision) {
        return;
    }
    if (!usingCustomCollider) {
        if (zx::Collider* main = theCollider.get()) {
            main->SetEnabled(on);
        }
        return;
    }
    zx::BoxCollider* custom = customCollider.get();
    if (custom == nullptr) {
        return;
    }
    custom->SetEnabled(on);
    zx::Transform& holder = custom->transform();
    for (size_t i = 0; i < holder.childCount(); ++i) {
        if (zx::Collider* c = holder.GetChild(i)->gameObject().GetComponent<zx::Collider>()) {
            c->SetEnabled(on);
        }
    }
}

void clEnemyBase::HandleDisableColider() {
    SwitchColliders(false);
}

void clEnemyBase::HandleEnableColider() {
    SwitchColliders(true);
}

// The name is completed to a template path, so "TankFire" loads "Particles/PAR_TankFire". A local
// effect takes aPosition in the particle folder's space and moves with the object; otherwise
// aPosition is a world position and the effect hangs under the run object.
void clEnemyBase::mFireParticle(std::string_view aParticle, const glm::vec3& aPosition,
                                bool aLocal) {
    if (aParticle.empty()) {
        return;
    }
    zx::SceneObject* effect = zx::Templates::Instantiate("Particles/PAR_" + std::string(aParticle));
    if (effect == nullptr) {
        return;
    }
    effect->SetName(std::string(aParticle));
    if (aLocal) {
        if (zx::SceneObject* folder = pParticles.get()) {
            effect->transform().SetParent(&folder->transform(), false);
            effect->transform().SetLocalPosition(aPosition);
        } else {
            zx::Log::Line(
                "Wanted local particles but no particles folder available. cretate one for "
                "object:" +
                gameObject().name());
        }
        return;
    }
    if (zx::SceneObject* run = clGameRefs::pEngine.pObject.get()) {
        effect->transform().SetParent(&run->transform(), true);
    }
    // Set after the parent, so the world position holds whatever transform the run object has.
    effect->transform().SetPosition(aPosition);
}

void clEnemyBase::NTF_GLB_PAUSE_ANIMATIONS(const clNotification& /*n*/) {
    PauseAnimations();
}

void clEnemyBase::NTF_GLB_UNPAUSE_ANIMATIONS(const clNotification& /*n*/) {
    UnPauseAnimations();
}

const zx::MessageTable* clEnemyBase::GetMessageTable() const {
    // Built on the first call and shared by the instances; being static, it outlives them, so
    // handing out its address is fine.
    static const zx::MessageTable table = MakeNotificationTable<clEnemyBase>(
        nullptr, {{Ntf::NTF_GLB_PAUSE_ANIMATIONS, &clEnemyBase::NTF_GLB_PAUSE_ANIMATIONS},
                  {Ntf::NTF_GLB_UNPAUSE_ANIMATIONS, &clEnemyBase::NTF_GLB_UNPAUSE_ANIMATIONS}});
    return &table;
}

// On false z is left as it was, so callers must test the result before using it.
bool clEnemyBase::CameraZ(float& z) {
    if (zx::SceneObject* cam = clGameRefs::pMainCamera.pObject.get()) {
        z = cam->transform().position().z;
        return true;
    }
    return false;
}

// A missing maestro, an index out of range and an empty slot give the world origin, which a caller
// cannot tell from a node that stands there.
glm::vec3 clEnemyBase::NodePosition(int32_t node) const {
    if (clMaestro* ladder = maestro.get()) {
        if (node >= 0 && node < static_cast<int32_t>(ladder->nodesArray.size())) {
            if (clNode* n = ladder->nodesArray[static_cast<size_t>(node)].get()) {
                return n->transform().position();
            }
        }
    }
    return glm::vec3(0.0f);
}

// Decides on the value before the decrement. From 2, the first call leaves 1 and does nothing
// more; the second sees 1 and calls ReenablePhysics.
void clEnemyBase::PhysicsReturnStep() {
    const int32_t before = reenablePhysicsFrameCount;
    --reenablePhysicsFrameCount;
    if (before <= 1) {
        ReenablePhysics();
    }
}
