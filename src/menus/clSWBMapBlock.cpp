/*
 * Prepares one map zone: a zone above the explore level gets a cover and the score needed to
 * reveal it, while other zones keep their block and lose the requirement text.
 */
#include "menus/clSWBMapBlock.h"

#include <string>

#include "menus/clSubMap.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "util/clAuxFunctions.h"

void clSWBMapBlock::Init() {
    // At explore level 2, zone 2 is open and zone 3 is hidden.
    const bool hidden = clSubMap::mapExploreLevel < zoneID;
    if (zx::TextMesh* requirement = txtRequirement.get()) {
        const int64_t best = clSubMap::BestScoreToReveal(zoneID);
        requirement->text =
            hidden && best > 0 ? "best run of\n" + clAuxFunctions::mFormatMoney(best) : "";
        requirement->gameObject().SetActive(hidden);
    }
    if (!hidden) {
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
    // The block is switched off even if no cover could be created, so a hidden zone is not
    // revealed.
    if (blockOn) {
        blockOn->SetActive(false);
    }
}
