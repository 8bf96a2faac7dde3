#pragma once
// One ground tile: its alternative looks are child objects, exactly one shown.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class OceanTile : public zx::Component {
public:
    std::vector<zx::Ref<zx::SceneObject>> meshObjects;
    int32_t currentMeshIndex = 0;

    /// Shows look `i` alone; an index past the looks is logged and look 0 shown.
    void SetMeshIndex(int32_t i);
    /// The next look, wrapping to the first after the last.
    void IncrementMeshIndex();
};
