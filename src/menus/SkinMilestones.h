#pragma once
// How the shop's saucers are earned in play. Every product but the first has a
// milestone: objects hoarded, runs played, profit made, a best run or a map
// zone reached. The shop shows a locked product's milestone and how far the
// player has come; once it is reached the product becomes owned, the unlock
// popup shows its skin and the shop's card plays its reveal the next time the
// shop opens. A store, where one exists, still sells products as before.
//
// The table of milestones is scene data (src/content/SkinMilestones.cpp).

#include <array>
#include <cstdint>
#include <string>

class ProfileManager;

class SkinMilestones {
public:
    static constexpr int32_t kProductCount = 31;

    enum Kind : int32_t {
        KindNone = 0,     ///< owned from the start (product 0)
        KindHoarded = 1,  ///< objects hoarded over all runs
        KindRuns = 2,     ///< runs played
        KindProfit = 3,   ///< money made over all runs
        KindBest = 4,     ///< the best run's hoard value
        KindZone = 5,     ///< the map's explore level
    };

    struct Milestone {
        int32_t kind = KindNone;
        int64_t target = 0;
    };

    /// The milestone of each product, by product number.
    static const std::array<Milestone, kProductCount> kTable;

    /// The milestone of `productID`; KindNone for a number outside the table.
    static Milestone For(int32_t productID);
    /// How far the profile has come towards a milestone of `kind`.
    static int64_t Progress(int32_t kind, const ProfileManager& profile);
    static bool Reached(int32_t productID, const ProfileManager& profile);
    /// What to do, as the locked card says it ("hoard 25 objects", "reach ZONE 4").
    static std::string Describe(int32_t productID);
    /// How far along, as the locked card says it ("12/25"); empty for a zone.
    static std::string DescribeProgress(int32_t productID, const ProfileManager& profile);
    /// The first product that is not owned and whose milestone is reached; -1 for none.
    static int32_t NextToUnlock(const ProfileManager& profile);

    /// Unlocks the next reached product, if any: owned and saved, its shop card set
    /// to reveal itself, and the unlock popup requested with its skin. Returns the
    /// product number, or -1 when nothing was reached (or a popup is already open).
    static int32_t UnlockNextReached();
};
