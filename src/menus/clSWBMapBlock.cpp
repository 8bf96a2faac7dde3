#include "menus/clSWBMapBlock.h"

#include <string>

#include "menus/clSubMap.h"
#include "platform/Log.h"
#include "platform/Templates.h"

void clSWBMapBlock::Init() {
    if (clSubMap::mapExploreLevel >= zoneID) {
        return;
    }
    clSubMap* map = clSubMap::GetInstance();
    zx::SceneObject* cover = nullptr;
    if (map != nullptr && zx::Templates::Has(map->objMapOff)) {
        cover = zx::Templates::Instantiate(map->objMapOff, &transform());
    }
    if (cover == nullptr) {
        zx::Log::Line("Unable to instantiate MapOff game object.");
    } else {
        cover->transform().SetPosition(blockOn ? blockOn->transform().position()
                                               : transform().position());
        cover->SetName("Off" + std::to_string(zoneID));
    }
    if (blockOn) {
        blockOn->SetActive(false);
    }
}
