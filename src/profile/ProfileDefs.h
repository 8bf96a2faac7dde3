#pragma once
// The types and constants of the player's profile. The profile lives in
// memory as one Data and on disk as "profiles.dat": 124 bytes of
// little-endian fields (see ProfileManager.h for the layout).

#include <array>
#include <cstdint>

#include "core/GameDefs.h"

class ProfileDefs {
public:
    ProfileDefs() = delete;

    static constexpr int32_t kDataVersion = 1;
    static constexpr const char* kDataFilename = "profiles.dat";
    /// A random unlock never picks this product.
    static constexpr int32_t kFacebookUnlockableProductId = 1;

    struct Prefs {
        int32_t language = 0;  ///< language index chosen by the player (LocStrings)
        bool vibration = true;
    };
    struct Score {
        int32_t previous = 0;  ///< the best score before the last new best
        int32_t current = 0;   ///< the last run's score
        int32_t best = 0;
        bool newBest = false;  ///< the last run set a new best; not in the file
    };
    struct Shop {
        int64_t tokens = 0;  ///< the player's money
        int32_t index = 0;   ///< the selected product
        /// Entry i true: product i is owned. Product 0 is owned from the start.
        std::array<bool, GameDefs::kNumberProducts> product{true};
    };
    struct Store {
        bool noAds = false;
    };
    struct Rate {
        bool enabled = true;  ///< the rate prompt may still be offered
        bool active = true;   ///< may be offered in this process; not in the file
        bool review = false;  ///< the player chose to rate
        int32_t count = 0;    ///< times the prompt was considered
    };
    struct IdleData {
        int32_t strengthLevel = 0;
        int32_t speedLevel = 0;
        int32_t skippingLevel = 0;
        int32_t offlineLevel = 0;
        int32_t targetLevel = 0;
        /// Last save of the idle economy: 100-ns ticks since 0001-01-01 of the local clock.
        int64_t lastSession = 0;
    };
    struct Stats {
        int64_t hoardedCount = 0;  ///< objects abducted over all runs
        int64_t profitMade = 0;    ///< run money collected over all runs
        int64_t gamesPlayed = 0;   ///< runs finished
    };

    class Data {
    public:
        /// A new profile; its lastSession is the local now.
        Data();

        int32_t version = kDataVersion;
        bool tutorial = true;  ///< play the tutorial on the next game
        Prefs prefs;
        Score score;
        Shop shop;
        Rate rate;
        Store store;
        IdleData idleData;
        Stats stats;
    };
};
