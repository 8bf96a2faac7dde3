// The shared game state, the registry holder and the build constants.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/clGameData.h"
#include "core/clGenericHolder.h"

namespace {

using GameData = zxtest::SceneTest;

// Matching is exact and case-sensitive: "GB" counts as European while "gb" and the empty string do
// not. An unknown country still ends up with the English language index.
TEST_F(GameData, EuropeanCountriesAreRecognised) {
    struct Case {
        const char* country;
        bool europe;
    };
    const Case cases[] = {{"GB", true},  {"GI", true}, {"JE", true}, {"VA", true},
                          {"US", false}, {"", false},  {"gb", false}};
    for (const Case& c : cases) {
        // mInitiate derives pEurope from whatever country is stored at that moment, so the code
        // has to be set before the call.
        clGameData::pLocalization.pCountry = c.country;
        clGameData::mInitiate();
        EXPECT_EQ(clGameData::pLocalization.pEurope, c.europe) << c.country;
        EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, clGameData::cLANGUAGE_IDX_EN);
    }
    EXPECT_TRUE(zx::Log::CapturedContains("Country: GB Europe: True Language: "));
    EXPECT_EQ(clGameData::cCOUNTRY_CODES_EU.size(), 66u);
    // "GI" sits at index 35 and again at 65, so the 66 entries hold fewer than 66 distinct codes.
    // A lookup has to tolerate the repeat, and the size is not a count of countries.
    EXPECT_STREQ(clGameData::cCOUNTRY_CODES_EU[35], "GI");
    EXPECT_STREQ(clGameData::cCOUNTRY_CODES_EU[65], "GI");
}

TEST_F(GameData, ResetSetsTheGameSpeedAndKeepsTheLocalization) {
    // This has to be read before mReset, which changes the speed from 0 to 6.
    EXPECT_EQ(clGameData::pGame.pSpeed, 0.0f) << "static initialisation";
    clGameData::pProperties.pPoints = 50;
    clGameData::pGame.pRunning = true;
    clGameData::pPlayer.pPosition = {1, 2, 3};
    clGameData::pLocalization.pCountry = "FR";
    clGameData::pLocalization.pLanguageIdx = 4;
    clGameData::mReset();
    EXPECT_EQ(clGameData::pGame.pSpeed, 6.0f);
    EXPECT_EQ(clGameData::pGame.pMode, clGameData::enGameMode::Null);
    EXPECT_FALSE(clGameData::pGame.pRunning);
    EXPECT_EQ(clGameData::pProperties.pPoints, 0);
    EXPECT_EQ(clGameData::pPlayer.pPosition, glm::vec3(0.0f));
    // The country and language set above survive, so a reset does not need another mInitiate to
    // restore them.
    EXPECT_EQ(clGameData::pLocalization.pCountry, "FR");
    EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, 4);
}

TEST_F(GameData, HolderFillsWhatTheObjectHas) {
    struct Script : zx::Component {};
    zx::SceneObject* o = zx::Scene::Get().CreateObject("o");
    Script* script = o->AddComponent<Script>();
    clGenericHolder<Script> holder;
    EXPECT_TRUE(holder.IsEmpty());
    holder.mAssign(o);
    EXPECT_EQ(holder.pObject.get(), o);
    EXPECT_EQ(holder.pTransform, &o->transform());
    // A component the object lacks leaves its field empty, and mAssign still fills the others.
    EXPECT_FALSE(holder.pMeshRender);
    EXPECT_FALSE(holder.pAnimation);
    EXPECT_EQ(holder.script(), script);
    zx::Scene::Get().Destroy(o);
    // The holder is checked one frame after Destroy, and by then script() gives null instead of a
    // dangling pointer.
    Step();
    EXPECT_EQ(holder.script(), nullptr) << "the holder does not keep the object alive";
}

}  // namespace
