// The shared game state, the registry holder and the build constants.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/GameState.h"
#include "core/ObjectHolder.h"

namespace {

using GameData = zxtest::SceneTest;

// Checks how the static GameState is filled and cleared, and how ObjectHolder follows a scene
// object. Initiate derives the Europe flag from an exact, case-sensitive match of the country code
// and picks English in each case tried here. Reset clears the run's values but not the
// localization.
TEST_F(GameData, EuropeanCountriesAreRecognised) {
    struct Case {
        const char* country;
        bool europe;
    };
    const Case cases[] = {{"GB", true},  {"GI", true}, {"JE", true}, {"VA", true},
                          {"US", false}, {"", false},  {"gb", false}};
    for (const Case& c : cases) {
        GameState::localization.country = c.country;
        GameState::Initiate();
        EXPECT_EQ(GameState::localization.europe, c.europe) << c.country;
        EXPECT_EQ(GameState::localization.languageIdx, GameState::kLanguageIdxEn);
    }
    // The captured log keeps the lines of all the cases, so the one from the first is still found
    // after the last.
    EXPECT_TRUE(zx::Log::CapturedContains("Country: GB Europe: True Language: "));
    EXPECT_EQ(GameState::kCountryCodesEu.size(), 66u);
    // GI stands in the table twice, at 35 and in the last place, 65. The size of 66 counts both.
    EXPECT_STREQ(GameState::kCountryCodesEu[35], "GI");
    EXPECT_STREQ(GameState::kCountryCodesEu[65], "GI");
}

TEST_F(GameData, ResetClearsTheRunAndKeepsTheLocalization) {
    // Each field gets a value other than its reset one, so a field that Reset forgets is noticed.
    GameState::properties.points = 50;
    GameState::properties.tokens = 7;
    GameState::game.mode = GameState::GameMode::Normal;
    GameState::game.running = true;
    GameState::game.paused = true;
    GameState::localization.country = "FR";
    GameState::localization.languageIdx = 4;
    GameState::Reset();
    EXPECT_EQ(GameState::game.mode, GameState::GameMode::Null);
    EXPECT_FALSE(GameState::game.running);
    EXPECT_FALSE(GameState::game.paused);
    EXPECT_EQ(GameState::properties.points, 0);
    EXPECT_EQ(GameState::properties.tokens, 0);
    EXPECT_EQ(GameState::localization.country, "FR");
    EXPECT_EQ(GameState::localization.languageIdx, 4);
}

TEST_F(GameData, HolderFillsWhatTheObjectHas) {
    struct Script : zx::Component {};
    zx::SceneObject* o = zx::Scene::Get().CreateObject("o");
    Script* script = o->AddComponent<Script>();
    ObjectHolder<Script> holder;
    EXPECT_TRUE(holder.IsEmpty());
    holder.Assign(o);
    EXPECT_EQ(holder.object.get(), o);
    EXPECT_EQ(holder.transform, &o->transform());
    // A component the object lacks leaves its reference empty; Assign does not fail over it.
    EXPECT_FALSE(holder.meshRender);
    EXPECT_FALSE(holder.animation);
    EXPECT_EQ(holder.script(), script);
    // The Step lets the destroy take effect before the holder is asked again.
    zx::Scene::Get().Destroy(o);
    Step();
    EXPECT_EQ(holder.script(), nullptr) << "the holder does not keep the object alive";
}

}  // namespace
