/*
 * Checks the rules the popup manager keeps for popups of differing kinds: how ids and depths are
 * given out, which object receives a touch, and when a result is posted. A request returns an id,
 * by which the tests look the popup up, press it or dismiss it. A press travels as a notification
 * carrying that id; the manager posts the result while the popup is still listed and then removes
 * it. The object itself goes in a later frame, so tests step once more before they check that it
 * is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "PopupTestRig.h"
#include "TestNotifications.h"
#include "core/NotificationBus.h"
#include "menus/MenuTouch.h"
#include "platform/BoxCollider2D.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "popups/BonusPopup.h"
#include "popups/DebugFeaturesPopup.h"
#include "popups/MessagePopup.h"
#include "popups/NewsfeedPopup.h"
#include "popups/OfflineEarningsPopup.h"
#include "popups/OkPopup.h"
#include "popups/Popup.h"
#include "popups/RunEndPopup.h"
#include "popups/UnlockPopup.h"
#include "popups/YesNoCancelPopup.h"
#include "popups/YesNoPopup.h"

namespace {

using zxtest::PopupTest;
using P = PopupManager;

// The defaults suit most tests here: a result the observer listens for, and an overlay behind the
// popup.
int32_t OpenOk(PopupManager* popups, NotificationName result = TestNtf::NTF_TEST_RESULT,
               bool shadow = true) {
    return popups->RequestPopupOK(P::kPopupIdOkA, "TITLE", "message", "OK", result, shadow);
}

// The camera stands at z = -10 and looks towards larger z, so a smaller value is nearer to the
// viewer and lies in front.
float WorldZ(const zx::Component& c) {
    return c.transform().position().z;
}

TEST_F(PopupTest, IdsCountUpAndEachNewPopupLiesAUnitNearer) {
    const int32_t first = OpenOk(popups);
    EXPECT_EQ(first, 1);
    Popup* one = popups->GetPopupInstanceByID(1);
    ASSERT_NE(one, nullptr);
    // The first popup lies at -6 and each further open one a unit nearer, at -7 and then -8.
    EXPECT_FLOAT_EQ(one->zOrder, -6.0f);
    const int32_t second = OpenOk(popups);
    EXPECT_EQ(second, 2);
    Popup* two = popups->GetPopupInstanceByID(2);
    EXPECT_FLOAT_EQ(two->zOrder, -7.0f);
    Step();  // the pivots place themselves and keep the depth
    EXPECT_FLOAT_EQ(WorldZ(*one), -6.0f);
    EXPECT_FLOAT_EQ(WorldZ(*two), -7.0f);
    ASSERT_TRUE(one->shadowInstance);
    // An overlay lies one unit behind its own popup: -6 + 1 = -5 for the first and -7 + 1 = -6 for
    // the second.
    EXPECT_FLOAT_EQ(WorldZ(*one->shadowInstance), -5.0f);
    EXPECT_FLOAT_EQ(WorldZ(*two->shadowInstance), -6.0f);
    EXPECT_EQ(one->popupType, P::kPopupIdOkA);

    // A type without a template still uses up an id.
    EXPECT_EQ(popups->RequestPopupOK(P::kPopupIdOkPitch, "", "", "", {}, false), -1);
    EXPECT_TRUE(
        zx::Log::CapturedContains("ERROR: Unable to instantiate requested popup of type index: 4"));
    EXPECT_EQ(popups->RequestPopupOK(99, "", "", "", {}, false), -1);
    // The two failed requests took the ids 3 and 4, so this one gets 5. Its depth of -8 is that of
    // a third open popup, which shows that depth follows what is open and not the id.
    EXPECT_EQ(OpenOk(popups), 5);
    EXPECT_FLOAT_EQ(popups->GetPopupInstanceByID(5)->zOrder, -8.0f);

    // With the top one closed the next takes its depth again.
    EXPECT_TRUE(popups->RequestDismissPopUp(5));
    EXPECT_EQ(OpenOk(popups), 6);
    EXPECT_FLOAT_EQ(popups->GetPopupInstanceByID(6)->zOrder, -8.0f);
    ASSERT_EQ(popups->popupList.size(), 3u);
    // The newest popup stands at the end of the list.
    EXPECT_EQ(popups->popupList[2]->popupID, 6);
}

TEST_F(PopupTest, ThePopupAndItsOverlayTakeTheTouchesFromTheMenuBehind) {
    // A menu button at menu depth 0 under the popup's button and beside its panel.
    zx::SceneObject* menuButton = zx::Scene::Get().CreateObject("MenuButton");
    // Reaches 3.5 units to each side and 5 units up and down from the middle, so both points
    // tapped below fall on it. A touch that the popup or its overlay lets through would land here.
    menuButton->AddComponent<zx::BoxCollider2D>()->size = {7.0f, 10.0f};
    auto* menuTouch = menuButton->AddComponent<MenuTouch>();
    menuTouch->touchEventsEnabled = true;
    // Posts the name the observer listens for, so a touch that gets through appears in the results
    // and fails the test.
    menuTouch->touchUpNotification = TestNtf::NTF_TEST_RESULT;

    const int32_t id = OpenOk(popups);
    observer->watchedId = id;
    Step();
    auto* popup = dynamic_cast<OkPopup*>(popups->GetPopupInstanceByID(id));
    ASSERT_NE(popup, nullptr);
    const glm::vec2 onButton = Centre(*popup->buttonA);
    EXPECT_EQ(zx::Physics2D::OverlapPoint(onButton),
              popup->buttonA->gameObject().GetComponent<zx::Collider2D>());
    // Below the panel but within the camera's view, which ends at -5.12. The overlay is the front
    // object here.
    const glm::vec2 besidePanel{0.0f, -4.5f};
    EXPECT_EQ(zx::Physics2D::OverlapPoint(besidePanel),
              popup->shadowInstance->gameObject().GetComponent<zx::Collider2D>());

    Tap(besidePanel);
    EXPECT_TRUE(observer->results.empty());  // the overlay swallowed it
    Tap(onButton);
    EXPECT_EQ(observer->results, (std::vector<int32_t>{P::kResultBtnA}));
    EXPECT_EQ(popups->GetPopupInstanceByID(id), nullptr);
}

// Compares the depths of all colliders and then taps, since one part lying in front of the overlay
// would be enough for the lower popup to take touches meant for the upper one.
TEST_F(PopupTest, APopupOnTopCoversEveryPartOfTheOneBelow) {
    const int32_t below = OpenOk(popups);
    const int32_t above =
        popups->RequestPopupYesNo(P::kPopupIdYesNoA, "T", "M", "Y", "N", kResult, true);
    observer->watchedId = above;
    Step();
    auto* first = dynamic_cast<OkPopup*>(popups->GetPopupInstanceByID(below));
    auto* second = popups->GetPopupInstanceByID(above);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->shadowInstance->gameObject().layer, second->gameObject().layer);
    // Every part of the lower popup lies behind the upper popup's overlay.
    const float overlay = WorldZ(*second->shadowInstance);
    // Collected from the whole hierarchy, because buttons sit on child objects with depths of
    // their own. The list must not be empty, or the loop below would pass without checking
    // anything.
    std::vector<zx::Collider2D*> parts;
    first->gameObject().GetComponentsInChildren(parts);
    ASSERT_FALSE(parts.empty());
    for (const zx::Collider2D* part : parts) {
        EXPECT_GT(part->depth(), overlay) << part->gameObject().name();
    }
    const glm::vec2 lowerButton = Centre(*first->buttonA);
    EXPECT_NE(zx::Physics2D::OverlapPoint(lowerButton),
              first->buttonA->gameObject().GetComponent<zx::Collider2D>());
    // The point is the lower popup's button. The lower popup must stay open whatever the upper one
    // makes of the tap.
    Tap(lowerButton);
    EXPECT_NE(popups->GetPopupInstanceByID(below), nullptr);
}

struct ButtonCase {
    const char* button;
    int32_t result;
};

TEST_F(PopupTest, EveryButtonPostsItsCodeBeforeThePopupCloses) {
    // The codes are written as numbers and not taken from the manager's constants, so a change to
    // those constants fails here.
    for (ButtonCase c : {ButtonCase{"A", 0}, ButtonCase{"B", 1}, ButtonCase{"C", 2}}) {
        SCOPED_TRACE(c.button);
        // The observer lives through all three passes, so its lists are emptied to leave one entry
        // for each press.
        observer->results.clear();
        observer->popupStillListed.clear();
        const int32_t id = popups->RequestPopupYesNoCancel(P::kPopupIdYesNoCancelA, "T", "M", "YES",
                                                           "NO", "CANCEL", kResult);
        observer->watchedId = id;
        auto* popup = dynamic_cast<YesNoCancelPopup*>(popups->GetPopupInstanceByID(id));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->buttonBText->text, "NO");
        EXPECT_EQ(popup->buttonB->touchUpNotification, P::NTF_BTN_B);
        EXPECT_EQ(popup->buttonB->touchNotificationHash, std::to_string(id));
        // A weak handle that turns false once the object is destroyed, so it can be asked after
        // the popup has gone, when a plain pointer could not.
        zx::Ref<zx::SceneObject> object(&popup->gameObject());
        Step();
        MenuTouch* button = std::string(c.button) == "A"   ? popup->buttonA.get()
                            : std::string(c.button) == "B" ? popup->buttonB.get()
                                                           : popup->buttonC.get();
        button->debugTouchUp = true;
        Step();
        EXPECT_EQ(observer->results, (std::vector<int32_t>{c.result}));
        // The observer looked the popup up while handling the result and still found it. A
        // receiver may therefore read the popup by its id at that moment; the check after it shows
        // that the id is gone once the frame is over.
        EXPECT_EQ(observer->popupStillListed, (std::vector<bool>{true}));
        EXPECT_EQ(popups->GetPopupInstanceByID(id), nullptr);
        // The list lets go of the popup at the press, but the object is destroyed later, so one
        // more frame is needed before the handle is empty.
        Step();
        EXPECT_FALSE(object);
        EXPECT_TRUE(popups->popupList.empty());
    }
}

TEST_F(PopupTest, ButtonBOfAYesNoPostsOneAndAnEmptyNameStillCloses) {
    const int32_t withName =
        popups->RequestPopupYesNo(P::kPopupIdYesNoA, "T", "M", "Y", "N", kResult, false);
    const int32_t silent =
        popups->RequestPopupYesNo(P::kPopupIdYesNoA, "T", "M", "Y", "N", {}, false);
    // Presses B on both popups through the bus, with the id as text just as the buttons send it.
    // The popup without a result name closes too but posts nothing, so one result remains from two
    // presses.
    for (int32_t id : {withName, silent}) {
        NotificationBus::PostNotification(nullptr, P::NTF_BTN_B,
                                          Hashtable{{"dataStr", std::to_string(id)}});
    }
    EXPECT_EQ(observer->results, (std::vector<int32_t>{P::kResultBtnB}));
    EXPECT_TRUE(popups->popupList.empty());
}

TEST_F(PopupTest, APressForAPopupThatIsNotOpenOnlyWarns) {
    // Gets id 1, so neither press below is meant for it and it must still be open at the end.
    OpenOk(popups);
    NotificationBus::PostNotification(nullptr, P::NTF_BTN_D,
                                      Hashtable{{"dataStr", std::string("42")}});
    // Carries no data at all, and the missing id is read as 0, as the expected warning shows. Ids
    // start at 1, so 0 matches no popup.
    NotificationBus::PostNotification(nullptr, P::NTF_BTN_CANCEL);
    EXPECT_TRUE(zx::Log::CapturedContains(
        "WARNING: Notification for btn D press on popup that was not found. id = 42"));
    EXPECT_TRUE(zx::Log::CapturedContains(
        "WARNING: Notification for btn SELF CANCEL press on popup that was not found. id = 0"));
    EXPECT_EQ(popups->popupList.size(), 1u);
}

// Both popups are given a result name, yet closing by time must not post it: a result stands for a
// press.
TEST_F(PopupTest, AutoDismissClosesWithoutAResult) {
    const int32_t now =
        popups->RequestPopupNoButtons(P::kPopupIdNoButtons, "WAIT", "...", kResult, true, 0.0f);
    const int32_t later =
        popups->RequestPopupNoButtons(P::kPopupIdJustSpinner, "WAIT", "...", kResult, true, 0.5f);
    ASSERT_GT(now, 0);
    // A delay of 0 still takes a frame; the popup can be looked up by id until then.
    Step();
    EXPECT_EQ(popups->GetPopupInstanceByID(now), nullptr);
    EXPECT_NE(popups->GetPopupInstanceByID(later), nullptr);
    // One frame and 0.4 s stay under the 0.5 s delay; the 0.15 s that follow bring the total above
    // 0.55 s.
    StepSeconds(0.4f);
    EXPECT_NE(popups->GetPopupInstanceByID(later), nullptr);
    StepSeconds(0.15f);
    EXPECT_EQ(popups->GetPopupInstanceByID(later), nullptr);
    EXPECT_TRUE(observer->results.empty());
}

TEST_F(PopupTest, DismissingTwiceWarnsTheSecondTime) {
    const int32_t id = OpenOk(popups);
    // Removing an unknown id reports false without a warning, whereas dismissing one warns as
    // well. The log is checked in between to keep the two apart.
    EXPECT_FALSE(popups->RemovePopupByID(id + 1));
    EXPECT_FALSE(zx::Log::CapturedContains("WARNING"));
    EXPECT_TRUE(popups->RequestDismissPopUp(id));
    EXPECT_FALSE(popups->RequestDismissPopUp(id));
    EXPECT_TRUE(
        zx::Log::CapturedContains("WARNING: Attempt to dismiss inexistent popup with id: 1"));
    EXPECT_TRUE(observer->results.empty());
}

TEST_F(PopupTest, TheOverlayFadesOutAndGoesAfterTheClose) {
    const int32_t id = OpenOk(popups);
    // The handle is taken while the popup exists, since after the close there is no popup left to
    // ask for its overlay.
    zx::Ref<FadeShadow> shadow = popups->GetPopupInstanceByID(id)->shadowInstance;
    ASSERT_TRUE(shadow);
    // Until its first frame the overlay has no parent; after it, it hangs under the menu manager.
    // It is not a child of the popup, which is what lets it outlive the popup and fade.
    EXPECT_EQ(shadow->gameObject().transform().parent(), nullptr);
    Step();
    EXPECT_EQ(shadow->gameObject().transform().parent(), &menus->transform());
    // Lets the overlay fade in first, so there is something to fade out when the popup closes.
    StepSeconds(0.5f);
    popups->RequestDismissPopUp(id);
    Step(2);
    EXPECT_TRUE(shadow);  // still fading
    StepSeconds(1.0f);
    EXPECT_FALSE(shadow);
}

TEST_F(PopupTest, ATemplateWithoutAPopupScriptFailsAndLeavesNothingBehind) {
    zx::Templates::Register("Menus/Popups/Bare",
                            [] { return zx::Scene::Get().CreateObject("Bare"); });
    // The definition holds the bare name, while the template is registered under the folder path,
    // so the manager puts the two together.
    popups->popupDefinitions[P::kPopupIdHint] = "Bare";
    EXPECT_EQ(popups->RequestPopupOK(P::kPopupIdHint, "", "", "", {}, true), -1);
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: the popup template has no popup script: Bare"));
    // Destruction takes effect by the end of a frame, so the object is looked for after a Step.
    Step();
    EXPECT_EQ(zx::Scene::Get().Find("Bare"), nullptr);
    // The failed request used up id 1.
    EXPECT_EQ(OpenOk(popups), 2);
}

/// Every template the game shows builds with its kind and every part its kind needs.
TEST_F(PopupTest, EveryPopupTemplateCarriesItsKindWithAllParts) {
    struct Case {
        int32_t type;
        // A plain function pointer is enough because the lambdas below capture nothing.
        bool (*isKind)(Popup*);
    };
    const Case cases[] = {
        {P::kPopupIdOkA, [](Popup* p) { return dynamic_cast<OkPopup*>(p) != nullptr; }},
        {P::kPopupIdYesNoA, [](Popup* p) { return dynamic_cast<YesNoPopup*>(p) != nullptr; }},
        {P::kPopupIdYesNoCancelA,
         [](Popup* p) { return dynamic_cast<YesNoCancelPopup*>(p) != nullptr; }},
        {P::kPopupIdNoButtons, [](Popup* p) { return dynamic_cast<MessagePopup*>(p) != nullptr; }},
        {P::kPopupIdJustSpinner,
         [](Popup* p) { return dynamic_cast<MessagePopup*>(p) != nullptr; }},
        {P::kPopupIdUnlockChar, [](Popup* p) { return dynamic_cast<UnlockPopup*>(p) != nullptr; }},
        {P::kPopupIdNewsfeed, [](Popup* p) { return dynamic_cast<NewsfeedPopup*>(p) != nullptr; }},
        {P::kPopupIdDebugFeatures,
         [](Popup* p) { return dynamic_cast<DebugFeaturesPopup*>(p) != nullptr; }},
        {P::kPopupIdEndRun, [](Popup* p) { return dynamic_cast<RunEndPopup*>(p) != nullptr; }},
        {P::kPopupIdOfflineEarnings,
         [](Popup* p) { return dynamic_cast<OfflineEarningsPopup*>(p) != nullptr; }},
        {P::kPopupIdBonus, [](Popup* p) { return dynamic_cast<BonusPopup*>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Clears the counters for each type, so an error is charged to the template that caused
        // it.
        zx::Log::ResetCounts();
        // The same request is used for all kinds, including those without two buttons, so each
        // must cope with texts it has no label for.
        const int32_t id = popups->RequestPopupYesNo(c.type, "T", "M", "A", "B", kResult, true);
        ASSERT_GT(id, 0);
        Popup* popup = popups->GetPopupInstanceByID(id);
        EXPECT_TRUE(c.isKind(popup));
        EXPECT_TRUE(popup->pivot);
        // The start-up is where a kind first uses its parts, so a part missing from the template
        // would show as a logged error after this frame.
        Step();
        EXPECT_EQ(zx::Log::ErrorCount(), 0);
        popups->RequestDismissPopUp(id);
        Step();
    }
}

}  // namespace
