/*
 * Plays touches against a menu button and against the invisible control regions, and checks which
 * presses and releases they report. The button tests feed a touch into Input, call the button's
 * own Input method and compare the callbacks, collected in order, with the expected list.
 * BeginFrame between two touches marks the passing of a frame, so that a press made earlier no
 * longer counts as new.
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "menus/ControlRegions.h"
#include "menus/MenuButton.h"

namespace {

using zx::Input;
using State = MenuButton::ControlState;

// The button is a box 2 wide and 1 high around (0, -4). The point named on is its centre, and off
// lies six units above it.
class ButtonTest : public zxtest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Desktop mode is switched off so that the button listens to touches.
        Input::SetDesktopDevice(false);
        Construct([&] {
            zx::SceneObject* o = Box("fire", {0.0f, -4.0f, -6.0f}, {2.0f, 1.0f});
            button = o->AddComponent<MenuButton>();
        });
        button->OnEventDown = [this] { events.push_back("down"); };
        button->OnEventUp = [this] { events.push_back("up"); };
        // The state goes into the text as its number, so a press reads "event1" and a release
        // "event2".
        button->OnEvent = [this](State s) { events.push_back("event" + std::to_string(int(s))); };
        // The button ignores input while no game is running, so the flag has to be up before a
        // test can press it.
        GameState::game.running = true;
        Frame();
    }

    MenuButton* button = nullptr;
    std::vector<std::string> events;
    const glm::vec2 on = ScreenOf({0.0f, -4.0f});
    const glm::vec2 off = ScreenOf({0.0f, 2.0f});
};

TEST_F(ButtonTest, TouchPressAndReleaseInsideCallsDownThenUp) {
    Input::TouchDown(0, on);
    button->Input();
    EXPECT_EQ(button->control.state, State::Down);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.1f);
    Input::BeginFrame();
    Input::TouchUp(0, on);
    button->Input();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "event1", "up", "event2"}));
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

TEST_F(ButtonTest, MovingOutCancelsAndUpIsTakenOnlyFromDown) {
    Input::TouchDown(0, on);
    button->Input();
    Input::BeginFrame();
    Input::TouchMove(0, off);
    // Sliding off resets the state without a callback. The later release lands on the button again
    // but finds it no longer down, so it reports nothing.
    button->Input();
    EXPECT_EQ(button->control.state, State::Null);
    Input::BeginFrame();
    Input::TouchUp(0, on);
    button->Input();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "event1"}));
}

TEST_F(ButtonTest, NothingWhileNoGameIsRunningOrDisabled) {
    GameState::game.running = false;
    Input::TouchDown(0, on);
    button->Input();
    GameState::game.running = true;
    button->Enabled(false);
    // No BeginFrame has run since the touch, so it still counts as new. Being disabled is
    // therefore what keeps the button silent here.
    button->Input();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(button->control.state, State::Null);
}

TEST_F(ButtonTest, ControlBoxAnswersForTheRegionThatWasTouched) {
    ControlRegions box;
    // Covers x from 0 to 768 and y from 900 to 1024, so the touch at (100, 950) falls inside.
    box.region.up = {0.0f, 900.0f, 768.0f, 124.0f};
    EXPECT_FALSE(box.IsControlDown(1));  // disabled by default
    box.Enabled(true);
    Input::TouchDown(0, {100.0f, 950.0f});
    EXPECT_FALSE(
        box.IsControlDown(static_cast<int32_t>(ControlRegions::ControlButton::RegionDown)));
    EXPECT_TRUE(box.IsControlDown(static_cast<int32_t>(ControlRegions::ControlButton::RegionUp)));
    EXPECT_FALSE(box.IsControlDown(7));
    Input::BeginFrame();
    Input::TouchMove(0, {200.0f, 300.0f});
    glm::vec2 at{0.0f};
    // The finger is now at y = 300, outside the region, yet still counts as pressing it: a touch
    // belongs to the region where it began, and the position handed back is the current one.
    EXPECT_TRUE(box.IsControlPress(1, at));
    EXPECT_EQ(at, glm::vec2(200.0f, 300.0f));
    EXPECT_FALSE(box.IsControlDown(1));  // began last frame
    Input::BeginFrame();
    Input::TouchUp(0, {200.0f, 300.0f});
    // The release, too, is credited to the region where the touch began.
    EXPECT_TRUE(box.IsControlUp(1));
    EXPECT_FALSE(box.IsControlUp(2));
}

}  // namespace
