#pragma once
// The scene object that holds one folder per kind of game element, so the
// objects of a run hang under a known parent and the reset can empty the
// folders that fill up during a run (projectiles, particles).

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

class Playfield : public zx::Component {
public:
    struct Placement {
        zx::Transform* players = nullptr;
        zx::Transform* platforms = nullptr;
        zx::Transform* items = nullptr;
        zx::Transform* barriers = nullptr;
        zx::Transform* hazards = nullptr;
        zx::Transform* enemies = nullptr;
        zx::Transform* props = nullptr;
        zx::Transform* projectiles = nullptr;
        zx::Transform* particles = nullptr;
    };

    zx::Transform* ownTransform = nullptr;
    Placement folder;

    /// The folder of an element kind; nullptr for a kind without one.
    zx::Transform* GetParentFolder(int32_t type) const;
    void Enabled(bool enabled);
    /// Empties the projectiles and particles folders.
    void Reset();

    void Awake() override;
};
