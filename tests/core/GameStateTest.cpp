// The shared game state, the registry holder and the build constants.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/GameState.h"
#include "core/ObjectHolder.h"

namespace {

using GameData = zxtest::SceneTest;

TEST_F(GameData, EuropeanCountriesAreRecognised) {
    struct Case {
        const char* country;
        bool europe;
    };
    const Case cases[] = {{"GB", true},  {"GI", true}, {"JE", true}, {"VA", true},
                          {"US", false}, {"", false},  {"gb", false}};
    for (const Case& c : cases) {
        GameState::localization.pCountry = c.country;
        GameState::Initiate();
        EXPECT_EQ(GameState::localization.pEurope, c.europe) << c.country;
        EXPECT_EQ(GameState::localization.pLanguageIdx, GameState::kLanguageIdxEn);
    }
    EXPECT_TRUE(zx::Log::CapturedContains("Country: GB Europe: True Language: "));
    EXPECT_EQ(GameState::kCountryCodesEu.size(), 66u);
    EXPECT_STREQ(GameState::kCountryCodesEu[35], "GI");
    EXPECT_STREQ(GameState::kCountryCodesEu[65], "GI");
}

TEST_F(GameData, ResetSetsTheGameSpeedAndKeepsTheLocalization) {
    EXPECT_EQ(GameState::pGame.pSpeed, 0.0f) << "static initialisation";
    GameState::properties.pPoints = 50;
    GameState::pGame.pRunning = true;
    GameState::pPlayer.pPosition = {1, 2, 3};
    GameState::localization.pCountry = "FR";
    GameState::localization.pLanguageIdx = 4;
    GameState::mReset();
    EXPECT_EQ(GameState::pGame.pSpeed, 6.0f);
    EXPECT_EQ(GameState::pGame.pMode, GameState::GameMode::Null);
    EXPECT_FALSE(GameState::pGame.pRunning);
    EXPECT_EQ(GameState::properties.pPoints, 0);
    EXPECT_EQ(GameState::pPlayer.pPosition, glm::vec3(0.0f));
    EXPECT_EQ(GameState::localization.pCountry, "FR");
    EXPECT_EQ(GameState::localization.pLanguageIdx, 4);
}

TEST_F(GameData, HolderFillsWhatTheObjectHas) {
    struct Script : zx::Component {};
    zx::SceneObject* o = zx::Scene::Get().CreateObject("o");
    Script* script = o->AddComponent<Script>();
    ObjectHolder<Script> holder;
    EXPECT_TRUE(holder.IsEmpty());
    holder.Assign(o);
    EXPECT_EQ(holder.pObject.get(), o);
    EXPECT_EQ(holder.pTransform, &o->transform());
    EXPECT_FALSE(holder.meshRender);
    EXPECT_FALSE(holder.pAnimation);
    EXPECT_EQ(holder.script(), script);
    zx::Scene::Get().Destroy(o);
    Step();
    EXPECT_EQ(holder.script(), nullptr) << "the holder does not keep the object alive";
}

}  // namespace
