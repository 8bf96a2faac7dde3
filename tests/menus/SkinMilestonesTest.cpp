// What earns each saucer: the table, the words on a locked card, and which
// saucer a profile has earned next.

#include <string>

#include "TestSupport.h"
#include "core/GameRegistry.h"
#include "menus/MapMenu.h"
#include "menus/SkinMilestones.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "profile/ProfileManager.h"

namespace {

using M = SkinMilestones;

class SkinMilestonesTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        profile = zx::Scene::Get().CreateObject("ProfileManager")->AddComponent<ProfileManager>();
        GameRegistry::profileManager = profile;
    }
    ProfileManager* profile = nullptr;
};

TEST(SkinMilestoneTable, EverySaucerButTheFirstIsEarnedAndEachKindAsksMoreAsItGoes) {
    EXPECT_EQ(M::For(0).kind, M::KindNone);
    EXPECT_EQ(M::For(-1).kind, M::KindNone);
    EXPECT_EQ(M::For(M::kProductCount).kind, M::KindNone);
    int64_t last[M::KindZone + 1] = {};
    for (int32_t id = 1; id < M::kProductCount; ++id) {
        SCOPED_TRACE(id);
        const M::Milestone m = M::For(id);
        ASSERT_GE(m.kind, M::KindHoarded);
        ASSERT_LE(m.kind, M::KindZone);
        EXPECT_GT(m.target, last[m.kind]) << "a later saucer of one kind asks for more";
        last[m.kind] = m.target;
        EXPECT_FALSE(M::Describe(id).empty());
    }
    // Zones stop where the map does; the first saucer comes within a few runs.
    EXPECT_LE(last[M::KindZone], 26);
    EXPECT_EQ(M::For(1).kind, M::KindHoarded);
    EXPECT_LE(M::For(1).target, 30);
}

TEST_F(SkinMilestonesTest, ALockedCardSaysWhatEarnsItAndHowFarAlong) {
    profile->data.stats.hoardedCount = 12;
    profile->data.stats.gamesPlayed = 3;
    profile->data.stats.profitMade = 40000;
    profile->data.score.best = 20000;
    const struct {
        int32_t id;
        const char* what;
        const char* progress;
    } cases[] = {
        {1, "hoard 20 objects", "12 / 20"},
        {2, "play 8 runs", "3 / 8"},
        {3, "earn 100,000K", "40,000K / 100,000K"},
        {4, "one run of 15,000K", "15,000K / 15,000K"},  // reached: held at the target
        {23, "reach ZONE 2", ""},
        {0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(M::Describe(c.id), c.what);
        EXPECT_EQ(M::DescribeProgress(c.id, *profile), c.progress);
    }
}

TEST_F(SkinMilestonesTest, TheNextToUnlockIsTheFirstReachedThatIsNotOwned) {
    EXPECT_EQ(M::NextToUnlock(*profile), -1) << "a new profile has earned nothing";
    profile->data.score.best = 15000;  // saucer 4
    EXPECT_EQ(M::NextToUnlock(*profile), 4);
    profile->data.stats.hoardedCount = 20;  // saucer 1 as well
    EXPECT_EQ(M::NextToUnlock(*profile), 1);
    profile->SetShopPurchaseState(1, true);
    EXPECT_EQ(M::NextToUnlock(*profile), 4);
    profile->SetShopPurchaseState(4, true);
    EXPECT_EQ(M::NextToUnlock(*profile), -1);
    // A zone counts by the map's explore level, which the best score opens.
    profile->data.score.best = 500300 + 200;
    ASSERT_GE(MapMenu::GetCurrentMapExploreLevel(), 2);
    EXPECT_TRUE(M::Reached(23, *profile));
}

}  // namespace
