/*
 * Builds the ocean tiles under this object on Awake, keeps each with its script in two parallel
 * lists, then sets the first tile and the tile indices to their starting state.
 */
#include "world/clOceanManager.h"

#include <string>

#include "platform/Templates.h"
#include "world/clOceanTile.h"

glm::vec3 clOceanManager::cDEFAULT_BIRTH_POS{0.0f, 0.0f, -20.0f};
zx::Ref<clOceanManager> clOceanManager::instance;
bool clOceanManager::newEnemyRequestFlag = false;

void clOceanManager::Awake() {
    instance = this;
    for (int32_t i = 0; i < cOCEAN_TILES_COUNT; ++i) {
        zx::SceneObject* tile = zx::Templates::Instantiate(oceanTileTemplate, &transform());
        // A failed copy is left out of both lists, so equal indices still mean the same tile.
        if (tile == nullptr) {
            continue;
        }
        tile->SetName("oceanTile " + std::to_string(i));
        oceanTiles.emplace_back(tile);
        oceanTileScripts.emplace_back(tile->GetComponent<clOceanTile>());
    }
    ResetTilesToDefaultPosition();
}

void clOceanManager::ResetTilesToDefaultPosition() {
    // The list is empty when no copy could be made, so the first entry is tested before use.
    if (!oceanTiles.empty() && oceanTiles[0]) {
        oceanTiles[0]->transform().SetLocalPosition(cDEFAULT_BIRTH_POS);
    }
    if (!oceanTileScripts.empty() && oceanTileScripts[0]) {
        oceanTileScripts[0]->SetMeshIndex(3);
    }
    frontTileIndex = 0;
    tipVirtualIndex = 1;
    backTileIndex = 0;
}
