#pragma once
// One zone of the map's carousel; a zone beyond the explore level is covered.

#include <cstdint>

#include "menus/clSwipeControl.h"
#include "menus/clSwipeControlBlock.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class clSWBMapBlock : public clSwipeControlBlock {
public:
    int32_t swipeBlockIndex = 0;
    zx::Ref<clSwipeControl> parentSwipeControl;
    zx::Ref<zx::SceneObject> blockOn;
    int32_t zoneID = 0;

    void Init();
};
