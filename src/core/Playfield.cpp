/*
 * Manages the parent transform of loose particle effects: hands it out by element kind, empties
 * it, and switches the whole object on or off.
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
    return type == GameDefs::kGameElementParticle ? folder.particles : nullptr;
}

void Playfield::Enabled(bool enabled) {
    gameObject().SetActive(enabled);
}

void Playfield::Reset() {
    zx::Transform* parent = folder.particles;
    // The folder pointer starts out null; until one is assigned there is nothing to empty.
    if (parent == nullptr) {
        return;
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
