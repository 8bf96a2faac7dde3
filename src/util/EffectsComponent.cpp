#include "util/EffectsComponent.h"

#include <vector>

#include "core/GameDefs.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "util/ParticleAutoDestruct.h"

bool EffectsComponent::warmUpDone = false;

void EffectsComponent::Awake() {
    pTransform = &transform();
}

void EffectsComponent::WarmUp() {
    if (warmUpDone || warmUp) {
        return;
    }
    warmUp = true;
    gameObject().SetActive(false);
}

zx::SceneObject* EffectsComponent::mFireParticle(const std::string& aParticle,
                                                 const glm::vec3& aPosition, bool aLocal) {
    if (aParticle.empty()) {
        return nullptr;
    }
    zx::SceneObject* effect = zx::Templates::Instantiate("Particles/PAR_" + aParticle);
    if (effect == nullptr) {
        return nullptr;
    }
    effect->SetName(aParticle);
    if (aLocal) {
        if (zx::SceneObject* folder = pParticles.get()) {
            effect->transform().SetParent(&folder->transform(), false);
            effect->transform().SetLocalPosition(aPosition);
        }
        return effect;
    }
    // The playfield's particle folder is its child "Particles".
    if (zx::SceneObject* playfield = zx::Scene::Get().Find(GameDefs::kPrefabPlayfieldName)) {
        if (zx::Transform* folder = playfield->transform().FindChild(kPlayfieldParticles)) {
            effect->transform().SetParent(folder, true);
        }
    }
    effect->transform().SetPosition(aPosition);
    return effect;
}

void EffectsComponent::KillParticle(const std::string& aParticle, bool aImmediately) {
    zx::SceneObject* folder = pParticles.get();
    if (folder == nullptr) {
        return;
    }
    // Destruction is deferred to the end of the frame, so walking the children is safe.
    const std::vector<zx::Transform*> children = folder->transform().children();
    for (zx::Transform* child : children) {
        zx::SceneObject& effect = child->gameObject();
        if (effect.name() != aParticle) {
            continue;
        }
        auto* auto_ = effect.GetComponent<ParticleAutoDestruct>();
        if (aImmediately || auto_ == nullptr) {
            zx::Scene::Get().Destroy(&effect);
        } else {
            auto_->KillLoop();
        }
    }
}
