#include "core/Playfield.h"

#include <vector>

#include "core/GameDefs.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

void Playfield::Awake() {
    pTransform = &transform();
}

zx::Transform* Playfield::GetParentFolder(int32_t aType) const {
    switch (aType) {
        case GameDefs::kGameElementPlayer:
            return pFolder.players;
        case GameDefs::kGameElementPlatform:
            return pFolder.platforms;
        case GameDefs::kGameElementItem:
            return pFolder.pItems;
        case GameDefs::kGameElementBarrier:
            return pFolder.barriers;
        case GameDefs::kGameElementHazard:
            return pFolder.hazards;
        case GameDefs::kGameElementEnemy:
            return pFolder.enemies;
        case GameDefs::kGameElementProp:
            return pFolder.pProps;
        case GameDefs::kGameElementProjectile:
            return pFolder.projectiles;
        case GameDefs::kGameElementParticle:
            return pFolder.pParticles;
        default:
            return nullptr;
    }
}

void Playfield::Enabled(bool aEnabled) {
    gameObject().SetActive(aEnabled);
}

void Playfield::mReset() {
    for (zx::Transform* parent : {pFolder.projectiles, pFolder.pParticles}) {
        if (parent == nullptr) {
            continue;
        }
        // Collect first: destroying detaches children while we walk them.
        std::vector<zx::SceneObject*> children;
        for (size_t i = 0; i < parent->childCount(); ++i) {
            children.push_back(&parent->GetChild(i)->gameObject());
        }
        for (zx::SceneObject* child : children) {
            zx::Scene::Get().Destroy(child);
        }
    }
}
