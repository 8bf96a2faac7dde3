#pragma once
// The map: the game-wide explore level that the best score reaches, and the
// flag that tells the next opening of the map that a run revealed a new zone.

#include <array>
#include <cstdint>

#include "menus/clSubMenu.h"

class clSubMap : public clSubMenu {
public:
    /// Best-score threshold of each explore level.
    static constexpr std::array<int32_t, 27> cZONE_DIST = {
        -1,     0,      500100, 500300, 500500, 500800, 501100, 501200, 501400,
        501700, 502100, 502300, 502500, 502900, 503100, 503300, 503700, 504100,
        504500, 504900, 505300, 505700, 506100, 506500, 506900, 507300, 507700};
    /// A score counts towards a zone only this far past its threshold.
    static constexpr int32_t cZONE_MARGIN = 200;
    /// Never an explore level of its own: it is revealed together with the next zone.
    static constexpr int32_t cSKIPPED_LEVEL = 14;

    static int32_t mapExploreLevel;
    static bool newZoneRevealedFlag;

    /// The explore level the profile's best score gives; 1 without a profile.
    static int32_t GetCurrentMapExploreLevel();
    /// The level for a best score.
    static int32_t ExploreLevelForBest(int32_t best);
    static void UpdateMapExploreLevel(bool supressNewZoneFlag);
    static void StaticInit() { UpdateMapExploreLevel(true); }
};
