#pragma once
// The map sub-menu; a quiet stand-in until the menus' joins.

#include <cstdint>

class clSubMap {
public:
    static void UpdateMapExploreLevel(int32_t aLevel) { (void)aLevel; }
};
