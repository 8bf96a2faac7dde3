/*
 * Sorts the objects of a run into folders by element kind and clears the two that hold short-lived
 * ones. GetParentFolder maps a kind to its folder, and Reset destroys what hangs under projectiles
 * and particles, while the folders themselves stay for the next run.
 */
#include "core/Playfield.h"

#include <vector>

#include "core/GameDefs.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

void Playfield::Awake() {
    ownTransform = &transform();
}

zx::Transform* Playfield::GetParentFolder(int32_t type) const {
    switch (type) {
        case GameDefs::kGameElementPlayer:
            return folder.players;
        case GameDefs::kGameElementPlatform:
            return folder.platforms;
        case GameDefs::kGameElementItem:
            return folder.items;
        case GameDefs::kGameElementBarrier:
            return folder.barriers;
        case GameDefs::kGameElementHazard:
            return folder.hazards;
        case GameDefs::kGameElementEnemy:
            return folder.enemies;
        case GameDefs::kGameElementProp:
            return folder.props;
        case GameDefs::kGameElementProjectile:
            return folder.projectiles;
        case GameDefs::kGameElementParticle:
            return folder.particles;
        // A listed kind whose folder pointer was left unset yields nullptr too, so callers have to
        // test the result either way.
        default:
            return nullptr;
    }
}

void Playfield::Enabled(bool enabled) {
    gameObject().SetActive(enabled);
}

void Playfield::Reset() {
    for (zx::Transform* parent : {folder.projectiles, folder.particles}) {
        // A playfield without this folder has nothing to empty, and the other folder still gets
        // its turn.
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
