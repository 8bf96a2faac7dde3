#pragma once
// One zone of the map's carousel; a zone beyond the explore level is covered,
// and the cover says what best run reveals it.

#include <cstdint>

#include "menus/SwipeBlock.h"
#include "menus/SwipeCarousel.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/TextMesh.h"

class MapZoneBlock : public SwipeBlock {
public:
    int32_t swipeBlockIndex = 0;
    zx::Ref<SwipeCarousel> parentSwipeControl;
    zx::Ref<zx::SceneObject> blockOn;
    int32_t zoneID = 0;
    /// Over the cover of a hidden zone: the best run that reveals it.
    zx::Ref<zx::TextMesh> txtRequirement;

    void Init();
};
