#pragma once
// The two profiles the saver writes in turn. They differ in every stored field
// but the version, so a file mixed from both can never pass for either, and
// both are inside the ranges a load keeps unchanged.

#include "profile/ProfileDefs.h"

namespace zxsaver {

inline ProfileDefs::Data MakeProfile(bool second) {
    ProfileDefs::Data d;
    const int32_t k = second ? 1 : 0;
    d.tutorial = !second;
    d.prefs.language = second ? 7 : 3;
    d.prefs.vibration = second;
    d.score.previous = second ? 0x51525354 : 0x11121314;
    d.score.current = second ? 0x55565758 : 0x15161718;
    d.score.best = second ? 0x595A5B5C : 0x191A1B1C;
    d.shop.tokens = second ? 0x7172737475767778 : 0x0102030405060708;
    for (size_t i = 1; i < d.shop.product.size(); ++i) {
        d.shop.product[i] = (i % 2) == static_cast<size_t>(k);
    }
    d.shop.index = second ? 3 : 2;
    d.store.noAds = second;
    d.rate.enabled = !second;
    d.rate.review = second;
    d.rate.count = second ? 19 : 4;
    d.idleData.strengthLevel = second ? 150 : 11;
    d.idleData.speedLevel = second ? 160 : 12;
    d.idleData.skippingLevel = second ? 170 : 13;
    d.idleData.offlineLevel = second ? 180 : 14;
    d.idleData.targetLevel = second ? 600 : 15;
    d.idleData.lastSession = second ? 639000000000000000 : 638000000000000000;
    d.stats.hoardedCount = second ? 0x6162636465666768 : 0x2122232425262728;
    d.stats.profitMade = second ? 0x6A6B6C6D6E6F7071 : 0x2A2B2C2D2E2F3031;
    d.stats.gamesPlayed = second ? 0x4142434445464748 : 0x0A0B0C0D0E0F1011;
    return d;
}

}  // namespace zxsaver
