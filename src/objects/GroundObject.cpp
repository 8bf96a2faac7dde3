/*
 * Carries the shared life cycle of pooled ground objects: readying for a run, showing one mesh
 * variant, dying, and being abducted by the craft. Abduction removes the rigid body and parents
 * the object to the craft; the return puts it back under its factory and counts down before
 * rebuilding the body and parking it as free. hasAttached, currentState and isAvailable together
 * record where a copy stands, and the backup fields hold the body settings needed for each
 * rebuild. Derived kinds supply the collider fitting and death effects called from here.
 */
#include "objects/GroundObject.h"

#include "core/GameDefs.h"
#include "core/GameRegistry.h"
#include "core/Notification.h"
#include "economy/Economy.h"
#include "platform/BoxCollider.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RigidBody.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "run/RunSound.h"
#include "spawn/Ladder.h"
#include "spawn/LadderNode.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"

void GroundObject::Start() {
    // A copy's run starts the frame before its first step (the factory's Init frame).
    runStartFrame = zx::Time::frameCount - 1;
    PrepareForRun();
    // PrepareForRun has just set hasAttached to free, so the other two fields decide: a copy
    // already moved out of limbo or marked as taken stays switched on.
    if (isAvailable && hasAttached == kAttachFree && currentState == kStateLimbo) {
        ParkOff();
    }
}

void GroundObject::PrepareForRun() {
    // The look an earlier run showed goes; the dispenser's start shows one.
    if (activeMeshIndex >= 0 && activeMeshIndex < static_cast<int32_t>(objectsToActivate.size())) {
        if (zx::SceneObject* shown =
                objectsToActivate[static_cast<size_t>(activeMeshIndex)].get()) {
            shown->SetActive(false);
        }
    }
    activeMeshIndex = -1;
    // Must run before bodyNoted_ is set below, since that flag tells RestoreBody whether to record
    // the template's body or put it back.
    RestoreBody();
    if (zx::Collider* main = gameObject().GetComponent<zx::Collider>()) {
        theCollider = main;
        main->SetEnabled(true);
    }
    // The main collider is the default again until a variant is shown and UpdateCollider fits the
    // kind's choice.
    usingCustomCollider = false;
    customCollider = nullptr;
    hasAttached = kAttachFree;
    isDoneWithPlayer = false;
    swallowInterpolationValue = 0.0f;
    reenablePhysicsFrameCount = 0;
    kGuid = 0;
    // The first call records the template's energy and later calls restore it: a copy made with 3
    // that ended a run at 1 starts the next one at 3.
    if (!bodyNoted_) {
        energyAsMade_ = energy;
    }
    energy = energyAsMade_;
    bodyNoted_ = true;
    transform().SetLocalScale(glm::vec3(1.0f));
    ClearParticles();
    if (RunEngine* engine = GameRegistry::engine.script()) {
        maestro = engine->maestro;
        jumper = engine->jumper;
        enemyDispenser = engine->enemyDispenser;
    }
}

// The first call only reads the body's settings into the backup fields. Later calls write them
// back, adding a body if the copy was made with one and has since lost it.
void GroundObject::RestoreBody() {
    zx::RigidBody* body = gameObject().GetComponent<zx::RigidBody>();
    if (!bodyNoted_) {
        if (body != nullptr) {
            backupMass = body->mass();
            backupDrag = body->drag();
            backupAngularDrag = body->angularDrag();
            backupUseGravity = body->useGravity();
            backupKinematic = body->isKinematic();
        }
        madeWithBody_ = body != nullptr;
        rb = body;
        return;
    }
    // A copy made without a body never gets one here; rb simply follows whatever is present.
    if (!madeWithBody_) {
        rb = body;
        return;
    }
    if (body == nullptr) {
        // An abduction the end of the last run cut short took the body away.
        body = gameObject().AddComponent<zx::RigidBody>();
    }
    body->SetMass(backupMass);
    body->SetDrag(backupDrag);
    body->SetAngularDrag(backupAngularDrag);
    body->SetUseGravity(backupUseGravity);
    body->SetKinematic(backupKinematic);
    // The same body may have been moving when the last run ended, so leftover motion is cleared
    // along with the settings.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    rb = body;
}

void GroundObject::ClearParticles() {
    zx::SceneObject* folder = particles.get();
    if (folder == nullptr) {
        return;
    }
    for (zx::Transform* child : folder->transform().children()) {
        zx::Scene::Get().Destroy(&child->gameObject());
    }
}

void GroundObject::ParkOff() {
    // Effects still playing on a parked copy would wake with it at its next place.
    ClearParticles();
    gameObject().SetActive(false);
}

// Prefers the factory on the object's parent and falls back to the engine's enemy factory; null
// when neither is found.
ObjectFactory* GroundObject::Factory() const {
    if (zx::SceneObject* parent = factoryParent.get()) {
        if (ObjectFactory* factory = parent->GetComponent<ObjectFactory>()) {
            return factory;
        }
    }
    if (RunEngine* engine = GameRegistry::engine.script()) {
        return engine->enemyFactory.get();
    }
    return nullptr;
}

void GroundObject::Init() {
    gameObject().SetActive(true);
    // Without a factory the old kGuid stays, which is 0 straight after PrepareForRun.
    if (ObjectFactory* factory = Factory()) {
        kGuid = factory->GetNewGUID();
    }
}

// Index is not checked here, so callers must pass one inside objectsToActivate. The old variant is
// hidden first, which keeps a single look visible even when the same index is shown again.
void GroundObject::ShowVariant(int32_t index) {
    if (activeMeshIndex >= 0 && activeMeshIndex < static_cast<int32_t>(objectsToActivate.size())) {
        if (zx::SceneObject* shown =
                objectsToActivate[static_cast<size_t>(activeMeshIndex)].get()) {
            shown->SetActive(false);
        }
    }
    if (zx::SceneObject* next = objectsToActivate[static_cast<size_t>(index)].get()) {
        next->SetActive(true);
    }
    // Set before UpdateCollider, so that the kind's fitting code sees the new variant and not the
    // previous one.
    activeMeshIndex = index;
    UpdateCollider();
}

void GroundObject::SetMeshIndex(int32_t theIndex) {
    if (theIndex >= 0 && theIndex < static_cast<int32_t>(objectsToActivate.size())) {
        ShowVariant(theIndex);
        return;
    }
    zx::Log::Line("ERROR: Requesting invalid mesh on enemy: " + gameObject().name() +
                  " | Factory type: " + std::to_string(factoryType) +
                  " | requested id: " + std::to_string(theIndex));
    RandomizeMesh();
}

void GroundObject::RandomizeMesh() {
    if (objectsToActivate.empty()) {
        // A template without variants is a content fault; nothing can be shown.
        zx::Log::Line("ERROR: Enemy without mesh variants: " + gameObject().name() +
                      " | Factory type: " + std::to_string(factoryType));
        return;
    }
    ShowVariant(zx::Random::Range(0, static_cast<int>(objectsToActivate.size())));
}

// The dispenser and ladder hear of the death first, by pool id, while the object still has its
// live state. The fields are then reset to free and the object is switched off last.
void GroundObject::Kill() {
    if (ObjectDispenser* dispenser = enemyDispenser.get()) {
        dispenser->NotifyEnemyHasBeenKilled(id);
    }
    if (Ladder* ladder = maestro.get()) {
        ladder->NotifyEnemyHasBeenKilled(id);
    }
    // ParkOff below clears the object's own particle folder, so only effects placed elsewhere,
    // such as those under the engine's object, outlast the kill.
    KillFX();
    isDoneWithPlayer = false;
    isAvailable = true;
    currentState = kStateLimbo;
    if (!noCollision) {
        if (zx::RigidBody* body = rb.get()) {
            // Adding the opposite of the current spin as a velocity change cancels it whatever the
            // mass: a spin of (0, 2, 0) receives (0, -2, 0).
            body->AddTorque(-body->angularVelocity(), zx::ForceMode::VelocityChange);
            body->SetVelocity(glm::vec3(0.0f));
            body->Sleep();
        }
    }
    ParkOff();
}

// Returns true only when the object ends up fastened to the craft. A pickup is consumed yet
// returns false, as does an object too heavy for the current strength level.
bool GroundObject::AttachToPlayer() {
    if (noCollision || hasAttached != kAttachFree) {
        return false;
    }
    if (factoryType == ObjectFactory::kEnemyS) {
        if (PlayerCraft* craft = jumper.get()) {
            // Variant 1 gives the jump boost and variant 0 the speed boost; any other variant only
            // plays the sound.
            if (activeMeshIndex == 1) {
                craft->AddJumpingBoost();
            } else if (activeMeshIndex == 0) {
                craft->AddSpeedBoost();
            }
        }
        runsound::Play(GameDefs::kSoundPowerup);
        // Switching the colliders off makes it a single pickup.
        HandleDisableColider();
        return false;
    }
    Economy* idle = Economy::GetInstance();
    // With no Economy the strength counts as 0, so only kinds whose attachLevel is 0 or less can
    // be taken.
    const int32_t strength = idle != nullptr ? idle->strengthLevel : 0;
    // The range test has to come first, because factoryType indexes kEnemyMeta in the last
    // condition.
    if (factoryType < 0 ||
        factoryType >= static_cast<int32_t>(std::size(ObjectDispenser::kEnemyMeta)) ||
        strength < ObjectDispenser::kEnemyMeta[factoryType].attachLevel) {
        return false;
    }
    // Checked before anything is changed, so a missing craft leaves the object untouched.
    PlayerCraft* craft = jumper.get();
    if (craft == nullptr) {
        return false;
    }
    // This component stays disabled while the object hangs on the craft; ResetAndReturnToFactory
    // enables it again.
    SetEnabled(false);
    if (factoryType == ObjectFactory::kEnemyM || factoryType == ObjectFactory::kEnemyN) {
        transform().SetLocalScale(glm::vec3(kAttachedLandmarkScale));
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
        // The empty reference is what later tells ReenablePhysics to build a new body.
        rb = nullptr;
    }
    hasAttached = kAttachOnCraft;
    currentState = kStateAttached;
    HandleDisableColider();
    return true;
}

void GroundObject::ResetAndReturnToFactory() {
    swallowInterpolationValue = 0.0f;
    // Only an object fastened to the craft goes through the return, so a repeated call cannot
    // restart the countdown.
    if (hasAttached != kAttachOnCraft) {
        return;
    }
    if (zx::SceneObject* parent = factoryParent.get()) {
        transform().SetParent(&parent->transform(), true);
    }
    // Undoes the shrinking to kAttachedLandmarkScale, and whatever else changed the scale during
    // the swallow.
    transform().SetLocalScale(glm::vec3(1.0f));
    transform().SetPositionAndRotation(ObjectFactory::kDefaultEnemyPosition,
                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Not yet kAttachFree, so AttachToPlayer refuses the object until ReenablePhysics has run.
    hasAttached = kAttachReturned;
    reenablePhysicsFrameCount = 2;
    SetEnabled(true);
}

// Ends an abduction: rebuilds the body from the backup fields, turns the colliders on and frees
// the object. Objects with noCollision leave at once, which fits AttachToPlayer never taking them.
void GroundObject::ReenablePhysics() {
    if (noCollision) {
        return;
    }
    if (!rb) {
        zx::RigidBody* body = gameObject().AddComponent<zx::RigidBody>();
        body->SetMass(backupMass);
        body->SetDrag(backupDrag);
        body->SetAngularDrag(backupAngularDrag);
        body->SetUseGravity(backupUseGravity);
        body->SetKinematic(backupKinematic);
        rb = body;
    }
    // Relies on usingCustomCollider being unchanged since the abduction, so that the collider
    // switched on is the one that was switched off.
    HandleEnableColider();
    isDoneWithPlayer = false;
    isAvailable = true;
    currentState = kStateLimbo;
    hasAttached = kAttachFree;
    // Last, since parking switches the whole object off after its body and colliders are ready for
    // the next use.
    ParkOff();
}

void GroundObject::SwitchColliders(bool on) {
    if (noCollision) {
        return;
    }
    // Exactly one set is switched: the main collider, or the custom one with its children. The
    // other is left as it was.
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
    // Covers direct children only; colliders deeper in the hierarchy keep their state.
    for (size_t i = 0; i < holder.childCount(); ++i) {
        if (zx::Collider* c = holder.GetChild(i)->gameObject().GetComponent<zx::Collider>()) {
            c->SetEnabled(on);
        }
    }
}

void GroundObject::HandleDisableColider() {
    SwitchColliders(false);
}

void GroundObject::HandleEnableColider() {
    SwitchColliders(true);
}

// The name is completed to a template path, so "Dust" loads "Particles/PAR_Dust". An empty name or
// a missing template does nothing. Position is relative to the particle folder for local effects
// and in world space otherwise.
void GroundObject::FireParticle(std::string_view particle, const glm::vec3& position, bool local) {
    if (particle.empty()) {
        return;
    }
    zx::SceneObject* effect = zx::Templates::Instantiate("Particles/PAR_" + std::string(particle));
    if (effect == nullptr) {
        return;
    }
    effect->SetName(std::string(particle));
    if (local) {
        if (zx::SceneObject* folder = particles.get()) {
            effect->transform().SetParent(&folder->transform(), false);
            effect->transform().SetLocalPosition(position);
        } else {
            zx::Log::Line(
                "Wanted local particles but no particles folder available. cretate one for "
                "object:" +
                gameObject().name());
        }
        return;
    }
    // Parented to the engine's object and not to this one, so the effect keeps playing when this
    // object is parked.
    if (zx::SceneObject* run = GameRegistry::engine.object.get()) {
        effect->transform().SetParent(&run->transform(), true);
    }
    // Set after the parenting, so the final world position is the requested one.
    effect->transform().SetPosition(position);
}

void GroundObject::OnGlbPauseAnimations(const Notification& /*n*/) {
    PauseAnimations();
}

void GroundObject::OnGlbUnpauseAnimations(const Notification& /*n*/) {
    UnPauseAnimations();
}

const zx::MessageTable* GroundObject::GetMessageTable() const {
    static const zx::MessageTable table = MakeNotificationTable<GroundObject>(
        nullptr, {{Ntf::NTF_GLB_PAUSE_ANIMATIONS, &GroundObject::OnGlbPauseAnimations},
                  {Ntf::NTF_GLB_UNPAUSE_ANIMATIONS, &GroundObject::OnGlbUnpauseAnimations}});
    return &table;
}

// On false, z is left as the caller had it, so the result must be checked before z is used.
bool GroundObject::CameraZ(float& z) {
    if (zx::SceneObject* cam = GameRegistry::mainCamera.object.get()) {
        z = cam->transform().position().z;
        return true;
    }
    return false;
}

// A missing ladder, an index out of range and an empty node entry all give the origin, which a
// caller cannot tell from a node really placed there.
glm::vec3 GroundObject::NodePosition(int32_t node) const {
    if (Ladder* ladder = maestro.get()) {
        if (node >= 0 && node < static_cast<int32_t>(ladder->nodesArray.size())) {
            if (LadderNode* n = ladder->nodesArray[static_cast<size_t>(node)].get()) {
                return n->transform().position();
            }
        }
    }
    return glm::vec3(0.0f);
}

// Tests the value from before the decrement. Starting from 2, the first call leaves 1 and does
// nothing more; the second sees 1 and calls ReenablePhysics. A call at 0 would also trigger it, so
// kinds should step only while a countdown is running.
void GroundObject::PhysicsReturnStep() {
    const int32_t before = reenablePhysicsFrameCount;
    --reenablePhysicsFrameCount;
    if (before <= 1) {
        ReenablePhysics();
    }
}
