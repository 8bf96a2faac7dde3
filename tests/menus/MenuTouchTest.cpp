/*
 * Plays fingers and mouse clicks on menu buttons and checks which down and up notifications reach
 * the recorder. Each Frame call feeds the pointer and then runs the scene, so the sequence of
 * frames is the gesture. One fixture has a single button, to which tests add panels or a carousel;
 * the other opens a sub-menu through a real MenuManager to see its button fall silent once the
 * menu is leaving. Touches also work on the desktop setting that MenuTest makes, while a touch
 * device ignores the mouse.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenuTestSupport.h"
#include "TestNotifications.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/MenuTouch.h"
#include "menus/SwipeCarousel.h"
#include "platform/Templates.h"

namespace {

using zx::Input;

// The button has its centre at (0, 2) and a size of 2 by 1, so it covers x -1 to 1 and y 1.5 to
// 2.5 at z -6.
class TouchComponentTest : public zxtest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Construct([&] {
            zx::SceneObject* o = Box("button", {0.0f, 2.0f, -6.0f}, {2.0f, 1.0f});
            button = o->AddComponent<MenuTouch>();
            button->touchEventsEnabled = true;
            button->touchDownNotification = TestNtf::NTF_TEST_DOWN;
            button->touchUpNotification = TestNtf::NTF_TEST_UP;
        });
    }

    // ScreenOf turns this into pixel (404, 722), inside the button but away from its centre. The
    // point for off becomes (384, 212), well below it.
    const glm::vec2 on = ScreenOf({0.2f, 2.1f});
    const glm::vec2 off = ScreenOf({0.0f, -3.0f});
    MenuTouch* button = nullptr;
};

TEST_F(TouchComponentTest, FingerPostsDownOnLandingAndUpOnLiftingOnTheButton) {
    Frame([&] { Input::TouchDown(0, on); });
    EXPECT_EQ(recorder->received, std::vector<std::string>{TestNtf::NTF_TEST_DOWN});
    EXPECT_TRUE(button->isRollOverStateOn);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.1f);

    Frame();  // held still
    // The frames after the lift leave room for the up, and the exact list shows that holding posts
    // no second down and that the up comes once.
    Frame([&] { Input::TouchUp(0, on); });
    Frame();
    Frame();
    EXPECT_EQ(recorder->received,
              (std::vector<std::string>{TestNtf::NTF_TEST_DOWN, TestNtf::NTF_TEST_UP}));
    EXPECT_FALSE(button->isRollOverStateOn);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

// A tap or a click shorter than a frame (a trackpad's tap-to-click, a quick
// finger) is a whole press: down in its frame, up in the next.
TEST_F(TouchComponentTest, APressAndReleaseWithinOneFrameIsAWholeClick) {
    const struct {
        const char* name;
        std::function<void()> quickPress;
    } cases[] = {
        {"finger",
         [&] {
             Input::TouchDown(0, on);
             Input::TouchUp(0, on);
         }},
        {"mouse",
         [&] {
             Input::SetMouse(on, true);
             Input::SetMouse(on, false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->received.clear();
        Input::SetDesktopDevice(std::string(c.name) == "mouse");
        // Press and release are both fed before the scene runs, so the pointer is already up when
        // the button looks at it, and the down must still be posted.
        Frame(c.quickPress);
        EXPECT_EQ(recorder->received, std::vector<std::string>{TestNtf::NTF_TEST_DOWN});
        // The finger row runs this too. The mouse call has no effect there, and the frame just
        // gives the up time to be posted.
        Frame([&] { Input::SetMouse(on, false); });
        Frame();
        EXPECT_EQ(recorder->received,
                  (std::vector<std::string>{TestNtf::NTF_TEST_DOWN, TestNtf::NTF_TEST_UP}));
        EXPECT_FALSE(button->isRollOverStateOn);
    }
}

TEST_F(TouchComponentTest, SlidingOffCancelsThePressWithoutTouchUp) {
    Frame([&] { Input::TouchDown(0, on); });
    // The frame that finds the finger off the button ends the press and restores the scale, so the
    // later lift has no press to finish.
    Frame([&] { Input::TouchMove(0, off); });
    EXPECT_FALSE(button->isRollOverStateOn);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
    Frame([&] { Input::TouchUp(0, off); });
    Frame();
    EXPECT_EQ(recorder->received, std::vector<std::string>{TestNtf::NTF_TEST_DOWN});
}

TEST_F(TouchComponentTest, MouseClickPostsUpInTheFirstFrameTheButtonIsNoLongerHeld) {
    // The two strings travel with the notification and come out as dataStr and dataStr2.
    button->touchNotificationHash = "7";
    button->touchNotificationHash2 = "extra";
    Frame([&] { Input::SetMouse(on, true); });
    Frame([&] { Input::SetMouse(on, true); });
    EXPECT_EQ(recorder->received, std::vector<std::string>{TestNtf::NTF_TEST_DOWN});
    Frame([&] { Input::SetMouse(on, false); });
    // This check is fatal because index 1 below exists only if both notifications came.
    ASSERT_EQ(recorder->received,
              (std::vector<std::string>{TestNtf::NTF_TEST_DOWN, TestNtf::NTF_TEST_UP}));
    const Notification& up = recorder->notifications[1];
    EXPECT_EQ(up.GetString("dataStr"), "7");
    EXPECT_EQ(up.GetString("dataStr2"), "extra");
    Frame([&] { Input::SetMouse(on, false); });
    EXPECT_EQ(recorder->received.size(), 2u);
}

TEST_F(TouchComponentTest, MouseReleasedOffTheButtonAfterLeavingItStillCountsTheLastHeldPoint) {
    // The up is judged at the last point where the held pointer hit the button.
    Frame([&] { Input::SetMouse(on, true); });
    // Movement and release share one frame, so the button never sees a held pointer away from it.
    // One held frame out there would cancel the press, as
    // MouseDraggedOffWhileHeldCancelsUntilItComesBack shows.
    Frame([&] { Input::SetMouse(off, false); });
    EXPECT_EQ(recorder->received,
              (std::vector<std::string>{TestNtf::NTF_TEST_DOWN, TestNtf::NTF_TEST_UP}));
}

TEST_F(TouchComponentTest, MouseIsIgnoredOnATouchDevice) {
    Input::SetDesktopDevice(false);
    Frame([&] { Input::SetMouse(on, true); });
    Frame([&] { Input::SetMouse(on, false); });
    EXPECT_TRUE(recorder->received.empty());
}

TEST_F(TouchComponentTest, ColliderInFrontTakesTheTouch) {
    // The camera stands at z -10, so the panel at -7 is nearer than the button at -6. It spans y
    // -3 to 3 and covers the touch at y 2.1; a bare collider is enough to block it.
    Box("popupPanel", {0.0f, 0.0f, -7.0f}, {6.0f, 6.0f});
    Frame([&] { Input::TouchDown(0, on); });
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_FALSE(button->isRollOverStateOn);
}

TEST_F(TouchComponentTest, APopupThatOpensDuringAPressDoesNotTakeIt) {
    // The press began on the button; a panel then opens in front of it. The release
    // still belongs to the button, for the finger and for the mouse, and the panel
    // takes every press that begins after it has opened.
    struct Case {
        const char* name;
        // A finger is held by a move to the same point, the mouse by repeating its pressed state.
        std::function<void()> down, hold, up;
    };
    const std::vector<Case> cases = {
        {"finger", [&] { Input::TouchDown(0, on); }, [&] { Input::TouchMove(0, on); },
         [&] { Input::TouchUp(0, on); }},
        {"mouse", [&] { Input::SetMouse(on, true); }, [&] { Input::SetMouse(on, true); },
         [&] { Input::SetMouse(on, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->received.clear();
        Frame(c.down);
        zx::SceneObject* popup = Box("popupPanel", {0.0f, 0.0f, -7.0f}, {6.0f, 6.0f});
        Frame(c.hold);
        EXPECT_TRUE(button->isRollOverStateOn) << "the press is still the button's";
        Frame(c.up);
        Frame();
        EXPECT_EQ(recorder->received,
                  (std::vector<std::string>{TestNtf::NTF_TEST_DOWN, TestNtf::NTF_TEST_UP}));

        recorder->received.clear();
        Frame(c.down);
        Frame(c.up);
        Frame();
        EXPECT_TRUE(recorder->received.empty()) << "a new press lands on the popup";
        // The panel has to be gone before the next row, whose press would otherwise land on it.
        zx::Scene::Get().Destroy(popup);
        Frame();
    }
}

TEST_F(TouchComponentTest, DisabledInputIgnoresTouchesUntilRestored) {
    // Turning input off disables the collider as well, so the button no longer catches the pointer
    // at all.
    button->SetInputEnabled(false);
    EXPECT_FALSE(button->gameObject().GetComponent<zx::BoxCollider2D>()->enabled());
    Frame([&] { Input::TouchDown(0, on); });
    Frame([&] { Input::TouchUp(0, on); });
    EXPECT_TRUE(recorder->received.empty());

    button->RestorePreviousInputState();
    EXPECT_TRUE(button->isInputEnabled);
    Frame([&] { Input::TouchDown(0, on); });
    EXPECT_EQ(recorder->received, std::vector<std::string>{TestNtf::NTF_TEST_DOWN});
}

TEST_F(TouchComponentTest, EventsOffStillPressesButPostsNothing) {
    button->touchEventsEnabled = false;
    Frame([&] { Input::TouchDown(0, on); });
    Frame([&] { Input::TouchUp(0, on); });
    EXPECT_TRUE(recorder->received.empty());
    // Checked in the frame of the lift itself, when the press still shows; the roll-over of a
    // lifted finger goes off in a later frame.
    EXPECT_TRUE(button->isRollOverStateOn);
}

TEST_F(TouchComponentTest, SwipeGripLocksButtonsUntilReleased) {
    // A carousel behind the button: a finger that lands on the carousel and drags over
    // the button must not press it.
    Construct([&] {
        // The row covers y 0 to 3 at z -5, behind the button at -6, so the button is in front
        // wherever the two overlap.
        zx::SceneObject* row = Box("row", {0.0f, 1.5f, -5.0f}, {7.68f, 3.0f});
        row->AddComponent<SwipeCarousel>();
    });
    // This point is on the row but outside the button, which ends at x 1 and begins at y 1.5.
    const glm::vec2 onRowOnly = ScreenOf({2.5f, 1.0f});
    Frame([&] { Input::TouchDown(0, onRowOnly); });
    // The carousel takes the lock in the landing frame, before any movement. Without the lock the
    // moves below would show nothing about it.
    ASSERT_TRUE(SwipeCarousel::SwipeControlHasInputLock());
    Frame([&] { Input::TouchMove(0, on); });
    Frame([&] { Input::TouchMove(0, on); });
    Frame([&] { Input::TouchUp(0, on); });
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_FALSE(button->isRollOverStateOn);

    Frame();
    EXPECT_FALSE(SwipeCarousel::SwipeControlHasInputLock());
    Frame([&] { Input::TouchDown(0, on); });
    EXPECT_EQ(recorder->received, std::vector<std::string>{TestNtf::NTF_TEST_DOWN});
}

TEST_F(TouchComponentTest, HeldPointerDoesNotPressAButtonThatArrivesUnderIt) {
    // The button starts elsewhere and slides in under a pointer that went down off it.
    struct Case {
        const char* name;
        // hold keeps the pointer down at a point and lift lets it go there. For the finger, hold
        // is only a move, so the landing below has to make the TouchDown first.
        std::function<void(glm::vec2)> hold;
        std::function<void(glm::vec2)> lift;
    };
    const std::vector<Case> cases = {
        {"mouse", [](glm::vec2 p) { Input::SetMouse(p, true); },
         [](glm::vec2 p) { Input::SetMouse(p, false); }},
        {"finger", [](glm::vec2 p) { Input::TouchMove(0, p); },
         [](glm::vec2 p) { Input::TouchUp(0, p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->received.clear();
        button->transform().SetPosition({0.0f, -3.0f, -6.0f});  // under the pointer later
        Frame();
        button->transform().SetPosition({0.0f, 2.0f, -6.0f});
        // The press begins at x 3, two units beyond the button's right edge at x 1. The held
        // pointer is then moved onto the button, which must not count as a press.
        const glm::vec2 land = ScreenOf({3.0f, 2.1f});
        Frame([&] {
            if (std::string(c.name) == "finger") {
                Input::TouchDown(0, land);
            } else {
                Input::SetMouse(land, true);
            }
        });
        Frame([&] { c.hold(on); });
        Frame([&] { c.hold(on); });
        EXPECT_FALSE(button->isRollOverStateOn);
        Frame([&] { c.lift(on); });
        Frame();
        EXPECT_TRUE(recorder->received.empty());

        // A fresh press on the same spot still works.
        Frame([&] { Input::SetMouse(on, true); });
        // The mouse serves for both rows here, since the fixture runs as a desktop device.
        Frame([&] { Input::SetMouse(on, false); });
        EXPECT_EQ(recorder->received,
                  (std::vector<std::string>{TestNtf::NTF_TEST_DOWN, TestNtf::NTF_TEST_UP}));
    }
}

TEST_F(TouchComponentTest, MouseDraggedOffWhileHeldCancelsUntilItComesBack) {
    // Off while held: the press ends without an up, and releasing out there stays silent.
    Frame([&] { Input::SetMouse(on, true); });
    Frame([&] { Input::SetMouse(off, true); });
    EXPECT_FALSE(button->isRollOverStateOn);
    Frame([&] { Input::SetMouse(off, false); });
    Frame([&] { Input::SetMouse(off, false); });
    EXPECT_EQ(recorder->received, std::vector<std::string>{TestNtf::NTF_TEST_DOWN});

    // Off and back while held: the press picks up again and a release on it clicks.
    recorder->received.clear();
    Frame([&] { Input::SetMouse(on, true); });
    // The return posts a second down, so a listener can get two downs for one up. It counts
    // because the press began on the button; a pointer that went down elsewhere gains nothing by
    // moving here.
    Frame([&] { Input::SetMouse(off, true); });
    Frame([&] { Input::SetMouse(on, true); });
    EXPECT_TRUE(button->isRollOverStateOn);
    Frame([&] { Input::SetMouse(on, false); });
    EXPECT_EQ(recorder->received,
              (std::vector<std::string>{TestNtf::NTF_TEST_DOWN, TestNtf::NTF_TEST_DOWN,
                                        TestNtf::NTF_TEST_UP}));
}

/// A sub-menu with one button, opened and cleared by a real menu manager.
class LeavingSubMenuTest : public zxtest::MenuTest {
protected:
    // Adds no behaviour, so what the tests see comes from Menu and the manager.
    class PlainSubMenu : public Menu {};

    void SetUp() override {
        MenuTest::SetUp();
        // The manager is given the bare name WithButton and reaches this template under the
        // Menus/SubMenus/ path.
        zx::Templates::Register("Menus/SubMenus/WithButton", [] {
            zx::SceneObject* menu = zx::Scene::Get().CreateObject("WithButton");
            menu->AddComponent<PlainSubMenu>();
            zx::SceneObject* o = Box("button", {0.0f, 2.0f, -6.0f}, {2.0f, 1.0f});
            o->transform().SetParent(&menu->transform(), false);
            auto* b = o->AddComponent<MenuTouch>();
            b->touchEventsEnabled = true;
            b->touchDownNotification = TestNtf::NTF_TEST_DOWN;
            b->touchUpNotification = TestNtf::NTF_TEST_UP;
            return menu;
        });
        zx::SceneObject* object = zx::Scene::Get().CreateObject("MenuManager");
        Construct([&] {
            menus = object->AddComponent<MenuManager>();
            // The single entry, index 0, is the menu to start with, so both fields are set before
            // Initialize. The three frames after it let the sub-menu open.
            menus->subMenus = {"WithButton"};
            menus->initializationMenuIndex = 0;
        });
        menus->Initialize();
        for (int i = 0; i < 3; ++i) {
            Frame();
        }
    }
    void TearDown() override {
        // Drops the registration so that no later test can open this sub-menu.
        zx::Templates::Clear();
        MenuTest::TearDown();
    }
    // Returns null while the manager has no sub-menu, so callers check the result before using it.
    MenuTouch* Button() const {
        zx::SceneObject* menu = menus->subMenu ? &menus->subMenu->gameObject() : nullptr;
        return menu != nullptr ? menu->GetComponentInChildren<MenuTouch>() : nullptr;
    }

    const glm::vec2 on = ScreenOf({0.2f, 2.1f});
    MenuManager* menus = nullptr;
};

TEST_F(LeavingSubMenuTest, ClearedSubMenuStopsAnsweringWhileItAnimatesOut) {
    MenuTouch* button = Button();
    ASSERT_NE(button, nullptr);
    // The raw pointer must not be used once the sub-menu is destroyed. The reference turns false
    // at that moment, which lets the test see when the out-animation has ended.
    zx::Ref<MenuTouch> ref = button;
    Frame([&] { Input::SetMouse(on, true); });
    Frame([&] { Input::SetMouse(on, false); });
    ASSERT_EQ(recorder->received,
              (std::vector<std::string>{TestNtf::NTF_TEST_DOWN, TestNtf::NTF_TEST_UP}));

    // Held while the clear is requested: the press is dropped without a touch-up.
    Frame([&] { Input::SetMouse(on, true); });
    ASSERT_TRUE(button->isRollOverStateOn);
    recorder->received.clear();
    // The pointer stays down on the same spot across the request, so only the clear can have ended
    // the press.
    menus->RequestClearMenu();
    Frame([&] { Input::SetMouse(on, true); });
    EXPECT_FALSE(button->isRollOverStateOn);
    Frame([&] { Input::SetMouse(on, false); });
    ASSERT_TRUE(ref);  // still on screen for its out-animation
    ASSERT_EQ(menus->currentState, MenuManager::Offline);
    for (int i = 0; i < 3; ++i) {
        Frame([&] { Input::SetMouse(on, true); });
        Frame([&] { Input::SetMouse(on, false); });
        Frame([&] { Input::TouchDown(0, on); });
        Frame([&] { Input::TouchUp(0, on); });
    }
    // The button still exists after these twelve frames, so the silence comes from the leaving
    // menu and not from a button that is gone.
    ASSERT_TRUE(ref);
    EXPECT_TRUE(recorder->received.empty()) << ::testing::PrintToString(recorder->received);
    // Forty frames of 1/60 s give the out-animation about 0.67 s more to finish and the menu to be
    // destroyed.
    for (int i = 0; i < 40 && ref; ++i) {
        Frame();
    }
    EXPECT_FALSE(ref);
}

TEST_F(LeavingSubMenuTest, OnlyTheSubMenuOnScreenAnswers) {
    Menu* first = menus->subMenu.get();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsLeaving());
    menus->RequestClearMenu();
    // One frame is enough for the request to be carried out, and the menu still exists then
    // because its out-animation has only begun.
    Frame();
    EXPECT_TRUE(first->IsLeaving());

    // A sub-menu built outside the manager never counts as leaving.
    zx::SceneObject* loose = zx::Scene::Get().CreateObject("loose");
    // This is the same class the manager opened, so leaving depends on the manager having cleared
    // a menu and not on the menu's type.
    EXPECT_FALSE(loose->AddComponent<PlainSubMenu>()->IsLeaving());
}

}  // namespace
