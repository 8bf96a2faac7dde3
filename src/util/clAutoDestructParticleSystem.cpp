#include "util/clAutoDestructParticleSystem.h"

#include "platform/Scene.h"

void clAutoDestructParticleSystem::Awake() {
    // Our particle renderer draws every effect in the transparent pass sorted by
    // depth; it has no sorting layers, so `overrideLayer` has nothing to change.
    for (clParticleData& entry : particles) {
        entry.Init();
    }
}

void clAutoDestructParticleSystem::LateUpdate() {
    bool anyAlive = false;
    for (clParticleData& entry : particles) {
        anyAlive = entry.Process() || anyAlive;
    }
    if (!anyAlive && autoDestruct) {
        zx::Scene::Get().Destroy(&gameObject());
    }
}

void clAutoDestructParticleSystem::KillLoop() {
    for (clParticleData& entry : particles) {
        entry.KillLoop();
    }
}

void clAutoDestructParticleSystem::KillLoop(float timeToLive) {
    for (clParticleData& entry : particles) {
        entry.KillLoop(timeToLive);
    }
}
