/*
 * Tracks whether one particle effect is over by comparing the scene clock with a deadline. Init
 * sets the first estimate, Process polls it, and either KillLoop replaces it with a new deadline.
 */
#include "util/ParticleNames.h"

#include "platform/Log.h"
#include "platform/Time.h"

namespace {

float Now() {
    return static_cast<float>(zx::Time::time);
}

}  // namespace

// Callers check the reference first, as it is dereferenced here. At time 10, duration 2, lifetime
// 1 and delay 0.5 give 13.5.
float ParticleNames::EstimatedEnd() const {
    const zx::ParticleSystem* ps = particleSystem.get();
    return Now() + ps->duration + ps->startLifetime + ps->startDelay;
}

void ParticleNames::Init() {
    taggedForDestruction = false;
    forceTimeToLive = false;
    isDead = false;
    if (!particleSystem) {
        isDead = true;
        zx::Log::Line("Warning: No Particle System Attached! System Disabled.");
        return;
    }
    estimatedAutoDestructLifeTime = EstimatedEnd();
}

bool ParticleNames::Process() {
    if (isDead) {
        return false;
    }
    zx::ParticleSystem* ps = particleSystem.get();
    if (ps == nullptr) {
        isDead = true;
        return false;
    }
    // With neither flag set, the effect stays alive until a kill request. A forced deadline takes
    // precedence over the estimate.
    bool alive = true;
    if (forceTimeToLive) {
        alive = Now() < deathTagTimeStamp + lifeTime;
    } else if (autoDestruct) {
        alive = !(estimatedAutoDestructLifeTime < Now());
    }
    if (!alive) {
        ps->emissionRate = 0.0f;
        ps->Stop();
        isDead = true;
    }
    return alive;
}

void ParticleNames::KillLoop() {
    zx::ParticleSystem* ps = particleSystem.get();
    if (taggedForDestruction || ps == nullptr) {
        return;
    }
    taggedForDestruction = true;
    ps->loop = false;
    ps->emissionRate = 0.0f;
    estimatedAutoDestructLifeTime = EstimatedEnd();
    autoDestruct = true;
}

// Looping and emission carry on until Process finds the deadline reached; zero ends the effect at
// the next Process call.
void ParticleNames::KillLoop(float timeToLive) {
    if (taggedForDestruction) {
        return;
    }
    taggedForDestruction = true;
    lifeTime = timeToLive;
    deathTagTimeStamp = Now();
    autoDestruct = true;
    forceTimeToLive = true;
}
