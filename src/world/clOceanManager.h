#pragma once
// The ocean surface. So far only what the patterns reach: the tile type a
// pattern requests and the flag the ladder clears at every stride. The tiles
// and their looks come with the world's scenery.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

class clOceanManager : public zx::Component {
public:
    static constexpr int32_t cOCEAN_TILES_COUNT = 1;
    static constexpr float cOCEAN_TILE_LENGTH = 10.0f;
    static zx::Ref<clOceanManager> instance;
    static bool newEnemyRequestFlag;

    int32_t tipVirtualIndex = 1;
    int32_t backTileIndex = 0;
    int32_t frontTileIndex = 0;
    /// The tile type a pattern asked for last; nothing consumes it yet.
    int32_t requestedTileType = 0;

    static clOceanManager* GetInstance() { return instance.get(); }
    void RequestTileType(int32_t t) { requestedTileType = t; }
    void Awake() override { instance = this; }
};
