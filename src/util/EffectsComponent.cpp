/*
 * Spawns particle effects from templates, files them under a particle folder and later ends them
 * by name. The name ties the two halves together: FireParticle labels the effect with the bare
 * particle name, and KillParticle compares against exactly that label. KillParticle searches this
 * object's own folder only, whichever folder an effect was sent to. WarmUp is separate and depends
 * on a flag per object and one shared by all.
 */
#include "util/EffectsComponent.h"

#include <vector>

#include "core/GameDefs.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "util/ParticleAutoDestruct.h"

bool EffectsComponent::warmUpDone = false;

void EffectsComponent::Awake() {
    ownTransform = &transform();
}

void EffectsComponent::WarmUp() {
    // The object's own flag makes a second call do nothing, so an object switched on again after
    // its warm-up stays on.
    if (warmUpDone || warmUp) {
        return;
    }
    warmUp = true;
    gameObject().SetActive(false);
}

zx::SceneObject* EffectsComponent::FireParticle(const std::string& particle,
                                                const glm::vec3& position, bool local) {
    if (particle.empty()) {
        return nullptr;
    }
    // The name "Spark" loads the template "Particles/PAR_Spark"; callers must expect null when no
    // effect comes back.
    zx::SceneObject* effect = zx::Templates::Instantiate("Particles/PAR_" + particle);
    if (effect == nullptr) {
        return nullptr;
    }
    effect->SetName(particle);
    if (local) {
        if (zx::SceneObject* folder = particles.get()) {
            effect->transform().SetParent(&folder->transform(), false);
            effect->transform().SetLocalPosition(position);
        }
        return effect;
    }
    // The playfield's particle folder is its child "Particles".
    if (zx::SceneObject* playfield = zx::Scene::Get().Find(GameDefs::kPrefabPlayfieldName)) {
        if (zx::Transform* folder = playfield->transform().FindChild(kPlayfieldParticles)) {
            effect->transform().SetParent(folder, true);
        }
    }
    // Set after the parenting, so the folder's own placement does not shift the effect away from
    // the requested world position.
    effect->transform().SetPosition(position);
    return effect;
}

void EffectsComponent::KillParticle(const std::string& particle, bool immediately) {
    zx::SceneObject* folder = particles.get();
    if (folder == nullptr) {
        return;
    }
    // Destruction is deferred to the end of the frame, so walking the children is safe.
    const std::vector<zx::Transform*> children = folder->transform().children();
    for (zx::Transform* child : children) {
        zx::SceneObject& effect = child->gameObject();
        if (effect.name() != particle) {
            continue;
        }
        // An effect without this component has no loop to wind down, so it is destroyed at once
        // even when immediately is false.
        auto* auto_ = effect.GetComponent<ParticleAutoDestruct>();
        if (immediately || auto_ == nullptr) {
            zx::Scene::Get().Destroy(&effect);
        } else {
            auto_->KillLoop();
        }
    }
}
