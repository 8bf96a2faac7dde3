#pragma once
// The scene object that holds the folder of the run's loose particle effects, so
// they hang under a known parent (the loader warms them up there) and the reset
// can empty it.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

class Playfield : public zx::Component {
public:
    struct Placement {
        zx::Transform* particles = nullptr;
    };

    zx::Transform* ownTransform = nullptr;
    Placement folder;

    /// The folder of an element kind; nullptr for a kind without one.
    zx::Transform* GetParentFolder(int32_t type) const;
    void Enabled(bool enabled);
    /// Empties the particles folder.
    void Reset();

    void Awake() override;
};
