#include "core/Playfield.h"

#include <vector>

#include "core/GameDefs.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

void Playfield::Awake() {
    pTransform = &transform();
}

zx::Transform* Playfield::mGetParentFolder(int32_t aType) const {
    switch (aType) {
        case GameDefs::cGAME_ELEMENT_PLAYER:
            return pFolder.pPlayers;
        case GameDefs::cGAME_ELEMENT_PLATFORM:
            return pFolder.pPlatforms;
        case GameDefs::cGAME_ELEMENT_ITEM:
            return pFolder.pItems;
        case GameDefs::cGAME_ELEMENT_BARRIER:
            return pFolder.pBarriers;
        case GameDefs::cGAME_ELEMENT_HAZARD:
            return pFolder.pHazards;
        case GameDefs::cGAME_ELEMENT_ENEMY:
            return pFolder.pEnemies;
        case GameDefs::cGAME_ELEMENT_PROP:
            return pFolder.pProps;
        case GameDefs::cGAME_ELEMENT_PROJECTILE:
            return pFolder.pProjectiles;
        case GameDefs::cGAME_ELEMENT_PARTICLE:
            return pFolder.pParticles;
        default:
            return nullptr;
    }
}

void Playfield::mEnabled(bool aEnabled) {
    gameObject().SetActive(aEnabled);
}

void Playfield::mReset() {
    for (zx::Transform* folder : {pFolder.pProjectiles, pFolder.pParticles}) {
        if (folder == nullptr) {
            continue;
        }
        // Collect first: destroying detaches children while we walk them.
        std::vector<zx::SceneObject*> children;
        for (size_t i = 0; i < folder->childCount(); ++i) {
            children.push_back(&folder->GetChild(i)->gameObject());
        }
        for (zx::SceneObject* child : children) {
            zx::Scene::Get().Destroy(child);
        }
    }
}
