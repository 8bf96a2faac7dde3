#include "menus/clSubMap.h"

#include <string>

#include "core/clGameRefs.h"
#include "platform/Log.h"
#include "profile/clProfileManager.h"

int32_t clSubMap::mapExploreLevel = 1;
bool clSubMap::newZoneRevealedFlag = false;

int32_t clSubMap::ExploreLevelForBest(int32_t best) {
    const int64_t reach = static_cast<int64_t>(best) - cZONE_MARGIN;
    int32_t level = 1;
    for (int32_t i = 1; i < static_cast<int32_t>(cZONE_DIST.size()); ++i) {
        if (i == cSKIPPED_LEVEL) {
            continue;
        }
        if (reach >= cZONE_DIST[static_cast<size_t>(i)]) {
            level = i;
        }
    }
    return level;
}

int32_t clSubMap::GetCurrentMapExploreLevel() {
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    if (profile == nullptr) {
        return 1;
    }
    return ExploreLevelForBest(profile->pData.pScore.pBest);
}

void clSubMap::UpdateMapExploreLevel(bool supressNewZoneFlag) {
    const int32_t level = GetCurrentMapExploreLevel();
    if (level > mapExploreLevel && !supressNewZoneFlag) {
        newZoneRevealedFlag = true;
        zx::Log::Line("MAP: New Zone revealed falg set. Prev lvl: " +
                      std::to_string(mapExploreLevel) + " new lvl: " + std::to_string(level));
    }
    mapExploreLevel = level;
}
