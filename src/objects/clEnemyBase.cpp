#include "objects/clEnemyBase.h"

#include "core/clGameRefs.h"
#include "core/clNotification.h"
#include "economy/clIdleManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "run/clEngine.h"
#include "run/clJumper.h"
#include "spawn/clEnemyDispenser.h"
#include "spawn/clEnemyFactory.h"
#include "spawn/clMaestro.h"

void clEnemyBase::Start() {
    // The rigid-body backup and the main collider join here with the physics layer.
    usingCustomCollider = false;
    hasAttached = cATTACH_FREE;
    if (clEngine* engine = clGameRefs::pEngine.script()) {
        maestro = engine->maestro;
        jumper = engine->jumper;
        enemyDispenser = engine->enemyDispenser;
    }
    activeMeshIndex = -1;
}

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
    if (clEnemyFactory* factory = Factory()) {
        GUID = factory->GetNewGUID();
    }
}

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
    // Stopping the rigid body (velocity, spin, sleep) joins here with the physics layer.
}

bool clEnemyBase::AttachToPlayer() {
    if (noCollision || hasAttached != cATTACH_FREE) {
        return false;
    }
    if (factoryType == clEnemyFactory::cENEMY_S) {
        // The speed or jumping boost and the power-up sound join here with the
        // craft's boosts; switching the colliders off makes it a single pickup.
        HandleDisableColider();
        return false;
    }
    clIdleManager* idle = clIdleManager::GetInstance();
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
    SetEnabled(false);
    if (factoryType == clEnemyFactory::cENEMY_M || factoryType == clEnemyFactory::cENEMY_N) {
        transform().SetLocalScale(glm::vec3(cATTACHED_LANDMARK_SCALE));
    }
    transform().SetPosition(craft->transform().position());
    transform().SetParent(&craft->transform(), true);
    hasAttached = cATTACH_ON_CRAFT;
    currentState = STATE_ATTACHED;
    HandleDisableColider();
    return true;
}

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

void clEnemyBase::ReenablePhysics() {
    if (noCollision) {
        return;
    }
    // The new rigid body with the saved settings joins here with the physics layer.
    HandleEnableColider();
    isDoneWithPlayer = false;
    isAvailable = true;
    currentState = STATE_LIMBO;
    hasAttached = cATTACH_FREE;
}

void clEnemyBase::HandleDisableColider() {
    // Colliders come with the physics layer; an object without them has nothing to switch.
}

void clEnemyBase::HandleEnableColider() {}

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
    effect->transform().SetPosition(aPosition);
}

void clEnemyBase::NTF_GLB_PAUSE_ANIMATIONS(const clNotification& /*n*/) {
    PauseAnimations();
}

void clEnemyBase::NTF_GLB_UNPAUSE_ANIMATIONS(const clNotification& /*n*/) {
    UnPauseAnimations();
}

const zx::MessageTable* clEnemyBase::GetMessageTable() const {
    static const zx::MessageTable table = zx::MakeMessageTable<clEnemyBase, clNotification>(
        nullptr, {{"NTF_GLB_PAUSE_ANIMATIONS", &clEnemyBase::NTF_GLB_PAUSE_ANIMATIONS},
                  {"NTF_GLB_UNPAUSE_ANIMATIONS", &clEnemyBase::NTF_GLB_UNPAUSE_ANIMATIONS}});
    return &table;
}
