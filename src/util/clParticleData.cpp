/*
 * Decides when one particle system counts as finished. Init comes first, as it clears the flags
 * and estimates the end; Process then reports on each call whether the system is alive, and stops
 * it when its time is up. The first KillLoop of either form sets the ending and later ones are
 * ignored until another Init.
 */
#include "util/clParticleData.h"

#include "platform/Log.h"
#include "platform/Time.h"

namespace {

float Now() {
    return static_cast<float>(zx::Time::time);
}

}  // namespace

float clParticleData::EstimatedEnd() const {
    const zx::ParticleSystem* ps = particleSystem.get();
    // Allows for a particle emitted at the last moment: at time 10 with duration 2, lifetime 3 and
    // delay 1 the end is 16. The pointer is not tested here, so callers must check it first.
    return Now() + ps->duration + ps->startLifetime + ps->startDelay;
}

void clParticleData::Init() {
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

bool clParticleData::Process() {
    if (isDead) {
        return false;
    }
    zx::ParticleSystem* ps = particleSystem.get();
    if (ps == nullptr) {
        isDead = true;
        return false;
    }
    bool alive = true;
    // A forced time to live outranks the estimate. With neither flag set, the entry stays alive as
    // long as its system exists.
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

void clParticleData::KillLoop() {
    zx::ParticleSystem* ps = particleSystem.get();
    if (taggedForDestruction || ps == nullptr) {
        return;
    }
    taggedForDestruction = true;
    ps->loop = false;
    ps->emissionRate = 0.0f;
    // Estimated afresh because a looping system may have outlived the estimate from Init, and
    // Process would then stop it at once.
    estimatedAutoDestructLifeTime = EstimatedEnd();
    autoDestruct = true;
}

void clParticleData::KillLoop(float timeToLive) {
    if (taggedForDestruction) {
        return;
    }
    taggedForDestruction = true;
    // Looping and emission are left alone in this form, so the system keeps its settings until
    // Process stops it at the deadline.
    lifeTime = timeToLive;
    deathTagTimeStamp = Now();
    autoDestruct = true;
    forceTimeToLive = true;
}
