/*
 * Samples the game's live state into plain numbers and boils them down to a tiny per-frame check.
 * Read() gathers the sample, Digest() hashes it, and Check() folds that hash. A game object that
 * is absent leaves its fields at their defaults, so sampling also works outside a run.
 */
#include "replay/RunState.h"

#include "core/GameFlow.h"
#include "core/GameRegistry.h"
#include "platform/Random.h"
#include "platform/RigidBody.h"
#include "profile/ProfileManager.h"
#include "run/CraftCamera.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

RunState RunState::Read() {
    RunState s;
    s.seed = zx::Random::Seed();
    s.draws = zx::Random::DrawsSinceSeed();
    if (const GameFlow* flow = GameRegistry::gameManager.get()) {
        s.phase = static_cast<int32_t>(flow->prgCtrl);
    }
    if (const RunEngine* engine = GameRegistry::engine.script()) {
        if (const PlayerCraft* craft = engine->jumper.get()) {
            s.craftState = craft->currentState;
            const glm::vec3 at = craft->transform().position();
            s.craftX = at.x;
            s.craftY = at.y;
            s.craftZ = at.z;
            if (const zx::RigidBody* body = craft->rb.get()) {
                const glm::vec3 v = body->velocity();
                s.speedX = v.x;
                s.speedY = v.y;
                s.speedZ = v.z;
            }
            s.shield = craft->shieldEnergy;
            s.heat = craft->heatLevel;
            s.hoard = craft->hoardingValue;
            s.hoarded = craft->hoardedObjectsThisRun;
        }
    }
    if (const ProfileManager* profile = GameRegistry::profileManager.get()) {
        s.money = profile->GetShopTokens();
    }
    if (GameRegistry::mainCamera.transform != nullptr) {
        const glm::vec3 at = GameRegistry::mainCamera.transform->position();
        s.cameraX = at.x;
        s.cameraY = at.y;
        s.cameraZ = at.z;
    }
    return s;
}

uint32_t RunState::Digest() const {
    StateHash f;
    f.Add(seed);
    f.Add(draws);
    f.Add(phase);
    f.Add(craftState);
    // Floats are hashed by their bits, so the smallest difference counts, even 0.0 against -0.0.
    // The order of these calls is part of the result: reordering or adding a field changes the
    // checks.
    for (float v : {craftX, craftY, craftZ, speedX, speedY, speedZ, shield, heat, hoard}) {
        f.Add(v);
    }
    f.Add(hoarded);
    f.Add(money);
    for (float v : {cameraX, cameraY, cameraZ}) {
        f.Add(v);
    }
    return f.h;
}

uint8_t RunState::Check() const {
    // The folds XOR all eight hex digits of the digest into one: 0x12345678 gives 8.
    uint32_t d = Digest();
    d ^= d >> 16;
    d ^= d >> 8;
    return static_cast<uint8_t>((d ^ (d >> 4)) & 0x0F);
}
