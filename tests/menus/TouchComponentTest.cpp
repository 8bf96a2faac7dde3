/*
 * Drives a button that has the touch component with scripted finger and mouse input, frame by
 * frame, and checks which notifications come out. A test sets the input inside the callback given
 * to Frame, then reads the recorder's list, the button's rollover flag and its scale. The list
 * keeps growing during a test, so later expectations repeat the earlier entries. The last test
 * adds a swipe control, whose shared input lock keeps the button from reacting while the lock is
 * held.
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "menus/clMenuTouchComponent.h"
#include "menus/clSwipeControl.h"

namespace {

using zx::Input;

class TouchComponentTest : public zxtest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Construct([&] {
            // The button spans x from -1 to 1 and y from 1.5 to 2.5, so the point (0.2, 2.1)
            // behind `on` lies inside it and `off`, at y -3, lies well below.
            zx::SceneObject* o = Box("button", {0.0f, 2.0f, -6.0f}, {2.0f, 1.0f});
            button = o->AddComponent<clMenuTouchComponent>();
            button->touchEventsEnabled = true;
            button->touchDownNotification = "NTF_TEST_DOWN";
            button->touchUpNotification = "NTF_TEST_UP";
        });
    }

    // Both points are computed while the fixture is constructed, before SetUp runs, so ScreenOf
    // can't depend on anything that SetUp creates.
    const glm::vec2 on = ScreenOf({0.2f, 2.1f});
    const glm::vec2 off = ScreenOf({0.0f, -3.0f});
    clMenuTouchComponent* button = nullptr;
};

TEST_F(TouchComponentTest, FingerPostsDownOnLandingAndUpOnLiftingOnTheButton) {
    Frame([&] { Input::TouchDown(0, on); });
    EXPECT_EQ(recorder->received, std::vector<std::string>{"NTF_TEST_DOWN"});
    EXPECT_TRUE(button->isRollOverStateOn);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.1f);

    Frame();  // held still
    Frame([&] { Input::TouchUp(0, on); });
    // The up is looked for after two idle frames, so this test doesn't fix the frame in which it
    // is posted.
    Frame();
    Frame();
    EXPECT_EQ(recorder->received, (std::vector<std::string>{"NTF_TEST_DOWN", "NTF_TEST_UP"}));
    EXPECT_FALSE(button->isRollOverStateOn);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

TEST_F(TouchComponentTest, TouchThatBeginsAndEndsInOneFramePostsOnlyTouchDown) {
    Frame([&] {
        Input::TouchDown(0, on);
        Input::TouchUp(0, on);
    });
    // Two more frames give a late touch up the chance to appear; the list must still hold the down
    // alone.
    Frame();
    Frame();
    EXPECT_EQ(recorder->received, std::vector<std::string>{"NTF_TEST_DOWN"});
}

TEST_F(TouchComponentTest, SlidingOffCancelsThePressWithoutTouchUp) {
    Frame([&] { Input::TouchDown(0, on); });
    // The finger is still down here: leaving the button is enough to clear the rollover flag and
    // the scale, and the later lift outside must then add nothing.
    Frame([&] { Input::TouchMove(0, off); });
    EXPECT_FALSE(button->isRollOverStateOn);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
    Frame([&] { Input::TouchUp(0, off); });
    Frame();
    EXPECT_EQ(recorder->received, std::vector<std::string>{"NTF_TEST_DOWN"});
}

TEST_F(TouchComponentTest, MouseClickPostsUpInTheFirstFrameTheButtonIsNoLongerHeld) {
    button->touchNotificationHash = "7";
    button->touchNotificationHash2 = "extra";
    Frame([&] { Input::SetMouse(on, true); });
    // A second held frame must not post another down.
    Frame([&] { Input::SetMouse(on, true); });
    EXPECT_EQ(recorder->received, std::vector<std::string>{"NTF_TEST_DOWN"});
    Frame([&] { Input::SetMouse(on, false); });
    // Must be an ASSERT, because the next line reads the entry at index 1. The two hash fields
    // travel with the up as dataStr and dataStr2.
    ASSERT_EQ(recorder->received, (std::vector<std::string>{"NTF_TEST_DOWN", "NTF_TEST_UP"}));
    const clNotification& up = recorder->notifications[1];
    EXPECT_EQ(up.GetString("dataStr"), "7");
    EXPECT_EQ(up.GetString("dataStr2"), "extra");
    Frame([&] { Input::SetMouse(on, false); });
    EXPECT_EQ(recorder->received.size(), 2u);
}

TEST_F(TouchComponentTest, MouseReleasedOffTheButtonAfterLeavingItStillCountsTheLastHeldPoint) {
    // The up is judged at the last point where the held pointer hit the button.
    Frame([&] { Input::SetMouse(on, true); });
    // The pointer jumps away and is released in the same frame, so no frame sees it held outside
    // the button. That is the difference from a finger that slides off first, which cancels the
    // press.
    Frame([&] { Input::SetMouse(off, false); });
    EXPECT_EQ(recorder->received, (std::vector<std::string>{"NTF_TEST_DOWN", "NTF_TEST_UP"}));
}

TEST_F(TouchComponentTest, MouseIsIgnoredOnATouchDevice) {
    Input::SetDesktopDevice(false);
    Frame([&] { Input::SetMouse(on, true); });
    Frame([&] { Input::SetMouse(on, false); });
    EXPECT_TRUE(recorder->received.empty());
}

TEST_F(TouchComponentTest, ColliderInFrontTakesTheTouch) {
    // The lower z puts the panel in front of the button (-7 against -6), and its 6 by 6 area
    // reaches y 3, so it covers the touched point.
    Box("popupPanel", {0.0f, 0.0f, -7.0f}, {6.0f, 6.0f});
    Frame([&] { Input::TouchDown(0, on); });
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_FALSE(button->isRollOverStateOn);
}

TEST_F(TouchComponentTest, DisabledInputIgnoresTouchesUntilRestored) {
    button->SetInputEnabled(false);
    EXPECT_FALSE(button->gameObject().GetComponent<zx::BoxCollider2D>()->enabled());
    Frame([&] { Input::TouchDown(0, on); });
    Frame([&] { Input::TouchUp(0, on); });
    EXPECT_TRUE(recorder->received.empty());

    // Brings back the state from before SetInputEnabled(false), which was enabled, so the same
    // touch now gets through.
    button->RestorePreviousInputState();
    EXPECT_TRUE(button->isInputEnabled);
    Frame([&] { Input::TouchDown(0, on); });
    EXPECT_EQ(recorder->received, std::vector<std::string>{"NTF_TEST_DOWN"});
}

TEST_F(TouchComponentTest, EventsOffStillPressesButPostsNothing) {
    button->touchEventsEnabled = false;
    Frame([&] { Input::TouchDown(0, on); });
    Frame([&] { Input::TouchUp(0, on); });
    EXPECT_TRUE(recorder->received.empty());
    // Read in the frame of the lift, with no further frame run: it shows that the press took place
    // without a notification, not that the flag stays on.
    EXPECT_TRUE(button->isRollOverStateOn);
}

TEST_F(TouchComponentTest, SwipeGripLocksButtonsUntilReleased) {
    // A carousel behind the button: a finger that lands on the carousel and drags over
    // the button must not press it.
    Construct([&] {
        // The row spans x from -3.84 to 3.84 and y from 0 to 3, and z -5 puts it behind the
        // button. The point (2.5, 1.0) used below is therefore on the row but outside the button.
        zx::SceneObject* row = Box("row", {0.0f, 1.5f, -5.0f}, {7.68f, 3.0f});
        row->AddComponent<clSwipeControl>();
    });
    const glm::vec2 onRowOnly = ScreenOf({2.5f, 1.0f});
    Frame([&] { Input::TouchDown(0, onRowOnly); });
    ASSERT_TRUE(clSwipeControl::SwipeControlHasInputLock());
    Frame([&] { Input::TouchMove(0, on); });
    Frame([&] { Input::TouchMove(0, on); });
    Frame([&] { Input::TouchUp(0, on); });
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_FALSE(button->isRollOverStateOn);

    // The lock is checked after one more frame, so its release isn't required in the frame of the
    // lift itself. The fresh touch that follows proves the button works again.
    Frame();
    EXPECT_FALSE(clSwipeControl::SwipeControlHasInputLock());
    Frame([&] { Input::TouchDown(0, on); });
    EXPECT_EQ(recorder->received, std::vector<std::string>{"NTF_TEST_DOWN"});
}

}  // namespace
