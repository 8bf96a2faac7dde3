/*
 * Instantiates the ground tiles under the manager's own transform, pairs each with its OceanTile
 * script, and puts the first one into its starting pose.
 */
#include "world/OceanManager.h"

#include <string>

#include "platform/Templates.h"
#include "world/OceanTile.h"

glm::vec3 OceanManager::kDefaultBirthPos{0.0f, 0.0f, -20.0f};
zx::Ref<OceanManager> OceanManager::instance;

void OceanManager::Awake() {
    instance = this;
    for (int32_t i = 0; i < kOceanTilesCount; ++i) {
        zx::SceneObject* tile = zx::Templates::Instantiate(oceanTileTemplate, &transform());
        // A tile that fails to instantiate is skipped in both lists, so they stay index-aligned
        // but may end up empty, which the reset checks for.
        if (tile == nullptr) {
            continue;
        }
        tile->SetName("oceanTile " + std::to_string(i));
        oceanTiles.emplace_back(tile);
        oceanTileScripts.emplace_back(tile->GetComponent<OceanTile>());
    }
    ResetTilesToDefaultPosition();
}

void OceanManager::ResetTilesToDefaultPosition() {
    if (!oceanTiles.empty() && oceanTiles[0]) {
        oceanTiles[0]->transform().SetLocalPosition(kDefaultBirthPos);
    }
    if (!oceanTileScripts.empty() && oceanTileScripts[0]) {
        oceanTileScripts[0]->SetMeshIndex(3);
    }
}
