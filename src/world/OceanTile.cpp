#include "world/OceanTile.h"

#include <string>

#include "platform/Log.h"

void OceanTile::SetMeshIndex(int32_t i) {
    const auto count = static_cast<int32_t>(meshObjects.size());
    // A negative index is as wrong as one past the end: both fall back to look 0.
    if (i >= count || i < 0) {
        zx::Log::Line("Ocean tile -> Invalid mesh idx requested: " + std::to_string(i));
        i = 0;
    }
    currentMeshIndex = i;
    for (int32_t k = 0; k < count; ++k) {
        if (zx::SceneObject* look = meshObjects[static_cast<size_t>(k)].get()) {
            look->SetActive(k == i);
        }
    }
}

void OceanTile::IncrementMeshIndex() {
    const auto count = static_cast<int32_t>(meshObjects.size());
    SetMeshIndex(count > 0 ? (currentMeshIndex + 1) % count : 0);
}
