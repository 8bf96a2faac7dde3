#pragma once
// The ground surface under the world: one tile with selectable looks, placed
// at its birth position by every reset. Patterns may request a tile type; the
// request is kept, and nothing consumes it.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class OceanTile;

class OceanManager : public zx::Component {
public:
    static constexpr int32_t kOceanTilesCount = 1;
    static constexpr float kOceanTileLength = 10.0f;
    static glm::vec3 kDefaultBirthPos;
    static zx::Ref<OceanManager> instance;

    /// The template path of one tile.
    std::string oceanTileTemplate = "World/OceanTile";
    std::vector<zx::Ref<zx::SceneObject>> oceanTiles;
    /// The tile type a pattern asked for last (`~N` in a pattern, or RequestTileType).
    /// Nothing consumes it yet; it is kept so the patterns' tile instruction stays valid.
    int32_t requestedTileType = 0;
    std::vector<zx::Ref<OceanTile>> oceanTileScripts;

    static OceanManager* GetInstance() { return instance.get(); }
    void RequestTileType(int32_t t) { requestedTileType = t; }
    /// Tile 0 back at the birth position with look 3; the flow calls it at every start and reset.
    void ResetTilesToDefaultPosition();

    void Awake() override;
};
