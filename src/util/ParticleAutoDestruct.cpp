#include "util/ParticleAutoDestruct.h"

#include "platform/Scene.h"

void ParticleAutoDestruct::Awake() {
    // Our particle renderer draws every effect in the transparent pass sorted by
    // depth; there are no sorting layers to override.
    for (ParticleNames& entry : particles) {
        entry.Init();
    }
}

void ParticleAutoDestruct::LateUpdate() {
    bool anyAlive = false;
    for (ParticleNames& entry : particles) {
        anyAlive = entry.Process() || anyAlive;
    }
    if (!anyAlive && autoDestruct) {
        zx::Scene::Get().Destroy(&gameObject());
    }
}

void ParticleAutoDestruct::KillLoop() {
    for (ParticleNames& entry : particles) {
        entry.KillLoop();
    }
}

void ParticleAutoDestruct::KillLoop(float timeToLive) {
    for (ParticleNames& entry : particles) {
        entry.KillLoop(timeToLive);
    }
}
