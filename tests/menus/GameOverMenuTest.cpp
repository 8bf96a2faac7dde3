// The game-over screen's count-up and its buttons, on the real template.

#include <string>
#include <vector>

#include "TestSupport.h"
#include "content/Content.h"
#include "core/GameRegistry.h"
#include "menus/GameOverMenu.h"
#include "menus/MenuManager.h"
#include "menus/MenuTouch.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "profile/ProfileManager.h"

namespace {

using GO = GameOverMenu;

// Builds the game-over screen from its registered template in a bare scene, without booting the
// game. The figures come from a profile that SetUp publishes in GameRegistry, so a test fills in
// the profile first, then calls Open and steps frames. Watch turns the frames into the list of
// texts a field went through, which makes the count-up comparable with a plain list.
class SubGameOverTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        zx::Templates::Clear();
        content::RegisterTemplates();
        profile = zx::Scene::Get().CreateObject("ProfileManager")->AddComponent<ProfileManager>();
        GameRegistry::profileManager = profile;
    }
    void TearDown() override {
        zx::Templates::Clear();
        SceneTest::TearDown();
    }

    GO* Open() {
        zx::SceneObject* object = zx::Templates::Instantiate(
            std::string(MenuManager::kPrefabSubMenusPath) + "SubGameOver");
        GO* menu = object->GetComponent<GO>();
        // Puts the panel straight into place, so the tests need not wait for it to slide in.
        menu->mainPivot->SnapToShowingPosition();
        return menu;
    }

    /// The texts field `field` shows, one entry per change, over `frames` frames.
    std::vector<std::string> Watch(GO* menu, int field, int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the text is read, so the first entry is what the field shows
            // after one frame.
            Step();
            const std::string& text = menu->dataValues[static_cast<size_t>(field)]->text;
            if (shown.empty() || shown.back() != text) {
                shown.push_back(text);
            }
        }
        return shown;
    }

    ProfileManager* profile = nullptr;
};

TEST_F(SubGameOverTest, TheRunScoreCountsInFifthsOrOnesAndAZeroScoreIsSkipped) {
    struct Case {
        int32_t score;
        std::vector<std::string> shown;
    };
    // The step is a fifth of the score in whole numbers, but at least 1: 12 / 5 gives 2, while 3 /
    // 5 gives 0 and is raised to 1.
    const Case cases[] = {
        {12, {"0", "2", "4", "6", "8", "10", "12"}}, {3, {"0", "1", "2", "3"}}, {0, {"0"}}};
    for (const Case& c : cases) {
        // Wipes the score record, so the best of one row does not carry over to the next.
        profile->data.score = {};
        profile->SetScore(c.score);
        GO* menu = Open();
        EXPECT_EQ(Watch(menu, GO::kDvLevelScore, 30), c.shown) << c.score;
        EXPECT_EQ(menu->currentState, GO::kStateIdle) << c.score;
        zx::Scene::Get().Destroy(&menu->gameObject());
        Step();
    }
}

TEST_F(SubGameOverTest, TheBestCountsFromThePreviousBestOnlyWhenTheRunBeatIt) {
    profile->SetScore(100);
    // The lower second score leaves the best at 100, which then stands there from the first frame.
    profile->SetScore(40);
    GO* menu = Open();
    Step();
    EXPECT_EQ(menu->dataValues[GO::kDvTotalScore]->text, "100");
    zx::Scene::Get().Destroy(&menu->gameObject());
    Step();

    profile->SetScore(150);
    menu = Open();
    const std::vector<std::string> best = Watch(menu, GO::kDvTotalScore, 40);
    ASSERT_GE(best.size(), 3u);
    EXPECT_EQ(best.front(), "100");
    // The step is a fifth of the new best, not of the gap: 150 / 5 = 30, so 100 goes to 130. The
    // next step would pass 150 and stops there.
    EXPECT_EQ(best[1], "130");
    EXPECT_EQ(best.back(), "150");
}

TEST_F(SubGameOverTest, TryAgainShowsEveryFinalValueAtOnce) {
    profile->SetScore(50000);
    profile->SetShopTokens(1234567);
    GO* menu = Open();
    Step(3);
    // Makes sure the count is still running; otherwise the button would have nothing to cut short.
    ASSERT_EQ(menu->currentState, GO::kStateBangField);
    menu->OnTryAgainBtn();
    EXPECT_EQ(menu->currentState, GO::kStateIdle);
    EXPECT_EQ(menu->dataValues[GO::kDvLevelScore]->text, "50,000");
    EXPECT_EQ(menu->dataValues[GO::kDvTotalScore]->text, "50,000");
    EXPECT_EQ(menu->dataValues[GO::kDvTotalStars]->text, "1,234,567");
}

TEST_F(SubGameOverTest, TheButtonsWaitForTheFingerToLift) {
    profile->SetScore(7);
    // The finger goes down before the screen exists, as when it is still held from the run.
    zx::Input::TouchDown(0, {384.0f, 500.0f});
    GO* menu = Open();
    Step(20);
    // An empty list would let the loops below pass without checking a button.
    ASSERT_FALSE(menu->buttonsToActivateArray.empty());
    EXPECT_FALSE(menu->hasEnabledButton);
    for (const auto& button : menu->buttonsToActivateArray) {
        EXPECT_FALSE(button->isInputEnabled);
    }
    zx::Input::TouchUp(0, {384.0f, 500.0f});
    Step(2);
    EXPECT_TRUE(menu->hasEnabledButton);
    for (const auto& button : menu->buttonsToActivateArray) {
        EXPECT_TRUE(button->isInputEnabled);
    }
}

}  // namespace
