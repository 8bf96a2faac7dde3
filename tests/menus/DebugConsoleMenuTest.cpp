// The developer console: reached from the options' hidden debug popup, drawn
// with the immediate-mode GUI, left with BACK, Escape or "Close on Command".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootRig.h"
#include "core/NotificationBus.h"
#include "menus/DebugConsoleMenu.h"
#include "platform/Log.h"
#include "popups/DebugFeaturesPopup.h"

namespace {

// Drives the developer console in the booted game and reads the outcome from the controls drawn in
// the last frame, the captured log and the active menu slot. OpenConsole settles the menu and then
// its panel, so that the clicks, aimed at rectangles from the last frame, land on their controls.
// The metadata selection is static and outlives a console, so the test that changes it sets it to
// 0 before and after.
class SubDebugConsoleTest : public zxtest::BootRig {
protected:
    static DebugConsoleMenu* Console() {
        // The cast gives nullptr when another menu is in place, so callers check the result before
        // using it.
        return dynamic_cast<DebugConsoleMenu*>(Menus()->subMenu.get());
    }
    /// Opens the console and waits until its panel rests.
    DebugConsoleMenu* OpenConsole() {
        EXPECT_TRUE(OpenSlot(MenuManager::kSubIdxDebugConsole));
        DebugConsoleMenu* console = Console();
        EXPECT_NE(console, nullptr);
        if (console != nullptr) {
            // The panel's pivot has an idle state of its own, waited for after the menu manager's.
            // The null check is needed because a failed EXPECT lets the function run on; the
            // caller's ASSERT then ends the test.
            EXPECT_TRUE(
                StepUntil([console] { return console->mainPivot->IsIdle(); }, kMenuFrameLimit));
        }
        return console;
    }
};

TEST_F(SubDebugConsoleTest, TheDebugPopupOpensTheConsoleOverItsOverlay) {
    ASSERT_TRUE(OpenSlot(MenuManager::kSubIdxOptions));
    // The popup is reached by ten sound-button notifications, with a frame after each one.
    for (int press = 0; press < 10; ++press) {
        NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_SOUND);
        Step();
    }
    // The size is asserted before element 0 is read; it also shows that the ten presses left one
    // popup, not several.
    ASSERT_EQ(Popups()->popupList.size(), 1u);
    auto* popup = dynamic_cast<DebugFeaturesPopup*>(Popups()->popupList[0].get());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->buttonConsole);
    // The button's own touch-up, as a finger lifting on it posts it.
    NotificationBus::PostNotification(nullptr, popup->buttonConsole->touchUpNotification);
    ASSERT_TRUE(StepUntil(
        [] {
            return Menus()->activeSubMenuIndex == MenuManager::kSubIdxDebugConsole &&
                   Menus()->IsMenuIdle();
        },
        kMenuFrameLimit));
    EXPECT_TRUE(Popups()->popupList.empty());
    DebugConsoleMenu* console = Console();
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->shadowInstance);
    // One more frame, so the control list read below comes from a frame drawn with the console at
    // rest.
    Step();

    const std::vector<std::string> expected{"Close on Command",
                                            "Default",
                                            "MetaData",
                                            "Camera FX: True",
                                            "Background Particles: True",
                                            "Fog: True",
                                            "Function 1",
                                            "Function 2",
                                            "Function 3",
                                            "DELETE PROFILES"};
    std::vector<std::string> shown;
    for (const zx::Gui::ControlInfo& c : zx::Gui::LastFrameControls()) {
        shown.push_back(c.text);
    }
    // Comparing whole vectors checks order and number as well as text, so a control added, moved
    // or renamed on this page has to be changed in the list too.
    EXPECT_EQ(shown, expected);
}

TEST_F(SubDebugConsoleTest, TheDefaultPagesButtonsLogTheirLabelsAndChangeNothing) {
    DebugConsoleMenu* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    struct Case {
        const char* button;
        const char* line;
    };
    const Case cases[] = {{"Camera FX: True", "Camera FX"},
                          {"Background Particles: True", "Background Particles"},
                          {"Fog: True", "Fog"},
                          {"Function 1", "Function 1"},
                          {"Function 2", "Function 2"},
                          {"Function 3", "Function 3"},
                          {"DELETE PROFILES", "DELETE PROFILES"}};
    for (const Case& c : cases) {
        // Only the number of lines is kept, since the log is read again after the click.
        // ClickControl runs three frames, so exactly one new line shows that a button logs once
        // per click and not once per frame.
        const size_t before = zx::Log::Captured().size();
        ASSERT_TRUE(ClickControl(c.button)) << c.button;
        const std::vector<std::string>& lines = zx::Log::Captured();
        ASSERT_EQ(lines.size(), before + 1) << c.button;
        EXPECT_EQ(lines.back(), c.line);
    }
    // The three switches were clicked once each above and are still true: their buttons only log.
    EXPECT_TRUE(DebugConsoleMenu::cameraFxState);
    EXPECT_TRUE(DebugConsoleMenu::backgroundParticlesState);
    EXPECT_TRUE(DebugConsoleMenu::fogState);
    EXPECT_EQ(Menus()->activeSubMenuIndex, MenuManager::kSubIdxDebugConsole);
}

TEST_F(SubDebugConsoleTest, TheMetaDataPageSelectsAnOptionAndExecutesIt) {
    DebugConsoleMenu* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    DebugConsoleMenu::metaDataIndexSelector = 0;
    ASSERT_TRUE(ClickControl("MetaData"));
    EXPECT_EQ(console->toolbarInt, DebugConsoleMenu::kPageMetadata);
    ASSERT_NE(Control("Option 8"), nullptr);
    ASSERT_NE(Control("Execute Option"), nullptr);
    // Three columns: option 5 is in the second row, in the middle.
    EXPECT_FLOAT_EQ(Control("Option 5")->rect.x, Control("Option 2")->rect.x);
    // GUI y grows downwards, so a larger y is a lower row. Counted from zero, option 5 is index 4:
    // row 4 / 3 = 1, column 4 % 3 = 1, the column of option 2 (index 1).
    EXPECT_GT(Control("Option 5")->rect.y, Control("Option 2")->rect.y);

    ASSERT_TRUE(ClickControl("Option 5"));
    // The selector counts from zero while the labels count from one, so "Option 5" is stored as 4
    // and logged as 5 again.
    EXPECT_EQ(DebugConsoleMenu::metaDataIndexSelector, 4);
    zx::Log::BeginCapture();
    ASSERT_TRUE(ClickControl("Execute Option"));
    EXPECT_TRUE(zx::Log::CapturedContains("Meta data option : Option 5"));

    ASSERT_TRUE(ClickControl("Default"));
    EXPECT_EQ(console->toolbarInt, DebugConsoleMenu::kPageDefault);
    // The execute button belongs to the metadata page alone, so its absence shows that the page
    // drawn has changed, not just toolbarInt.
    EXPECT_EQ(Control("Execute Option"), nullptr);
    DebugConsoleMenu::metaDataIndexSelector = 0;
}

TEST_F(SubDebugConsoleTest, BackEscapeAndCloseOnCommandAllLeaveForTheMainMenu) {
    enum class Way { BackButton, Escape, CloseOnCommand };
    // Each pass ends at the main menu, which gives the next way out the same starting point.
    for (Way way : {Way::BackButton, Way::Escape, Way::CloseOnCommand}) {
        DebugConsoleMenu* console = OpenConsole();
        ASSERT_NE(console, nullptr);
        switch (way) {
            case Way::BackButton:
                NotificationBus::PostNotification(nullptr, DebugConsoleMenu::kNtfBack);
                break;
            case Way::Escape:
                PressKey(zx::Key::Escape);
                break;
            case Way::CloseOnCommand:
                ASSERT_TRUE(ClickControl("Close on Command"));
                break;
        }
        // Read before any further wait. The BACK notification ran no frame at all, so its handler
        // must have set the flag while it was being posted.
        EXPECT_TRUE(console->willExit) << static_cast<int>(way);
        // Opened in the main-menu phase, the console gives the main menu back.
        EXPECT_TRUE(StepUntil(
            [] {
                return Menus()->activeSubMenuIndex == MenuManager::kSubIdxMainMenu &&
                       Menus()->IsMenuIdle();
            },
            kMenuFrameLimit))
            << static_cast<int>(way);
        // Forty more frames, about two thirds of a second, give a late request from the leaving
        // console time to show up as a changed slot.
        Step(40);
        EXPECT_EQ(Menus()->activeSubMenuIndex, MenuManager::kSubIdxMainMenu)
            << "the leaving console asks nothing more " << static_cast<int>(way);
    }
}

TEST_F(SubDebugConsoleTest, AConsoleSentAwayStillShowsButNoLongerActs) {
    DebugConsoleMenu* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    // The Ref tells whether the console still exists after the clear, which a raw pointer could
    // not.
    zx::Ref<DebugConsoleMenu> leaving = console;
    Menus()->RequestClearMenu();
    Step(2);
    ASSERT_TRUE(leaving) << "the object stays for its out-animation";
    ASSERT_NE(Control("Function 1"), nullptr);
    zx::Log::BeginCapture();
    // Both clicks must find their control, so the missing log line and the unset toggle below mean
    // that the clicks were ignored, not that they missed.
    ASSERT_TRUE(ClickControl("Function 1"));
    ASSERT_TRUE(ClickControl("Close on Command"));
    EXPECT_FALSE(zx::Log::CapturedContains("Function 1"));
    EXPECT_FALSE(leaving->toggleCloseOnCommand);
    // The ignored close command must not bring a menu back either: the manager stays offline as
    // the clear left it.
    EXPECT_EQ(Menus()->currentState, MenuManager::Offline);
}

}  // namespace
