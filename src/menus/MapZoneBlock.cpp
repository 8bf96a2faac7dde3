/*
 * Sets up one carousel block as open or covered by comparing its zone with the map's static
 * explore level. An open zone needs no more than its requirement text switched off, while a hidden
 * one gets a cover made from the map's template.
 */
#include "menus/MapZoneBlock.h"

#include <string>

#include "core/SceneHelpers.h"
#include "menus/MapMenu.h"
#include "platform/Log.h"
#include "platform/Templates.h"

void MapZoneBlock::Init() {
    const bool hidden = MapMenu::mapExploreLevel < zoneID;
    if (zx::TextMesh* requirement = txtRequirement.get()) {
        const int64_t best = MapMenu::BestScoreToReveal(zoneID);
        // The check on best filters out the 0 and -1 that BestScoreToReveal gives for zones
        // without a threshold to show.
        requirement->text =
            hidden && best > 0 ? "best run of\n" + SceneHelpers::FormatMoney(best) : "";
        requirement->gameObject().SetActive(hidden);
    }
    if (!hidden) {
        return;
    }
    MapMenu* map = MapMenu::GetInstance();
    zx::SceneObject* cover = nullptr;
    if (map != nullptr && zx::Templates::Has(map->objMapOff)) {
        // The cover hangs under this block and not under blockOn, so it stays visible when blockOn
        // is deactivated below.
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
