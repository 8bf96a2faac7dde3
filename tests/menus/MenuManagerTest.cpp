#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "content/CommonTemplates.h"
#include "core/NotificationBus.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "popups/PopupManager.h"
#include "services/NewsManager.h"
#include "services/UrlOpener.h"

namespace {

/// Writes down the manager's calls as "slot:call".
std::vector<std::string> calls;

// A sub-menu that notes its calls instead of animating. The template sets menuName to the slot's
// digit, so opening slot 1 reads "1:in", "1:listen".
class RecordingSubMenu : public Menu {
public:
    void SpringInComponents() override { calls.push_back(menuName + ":in"); }
    void SpringOutComponents() override { calls.push_back(menuName + ":out"); }
    void RegisterObservers() override { calls.push_back(menuName + ":listen"); }
    void UnRegisterObservers() override { calls.push_back(menuName + ":quiet"); }
};

// Slots 0 .. 2 are sub-menus, slot 3 has no template, slot 4's template has no script.
constexpr int kMissing = 3;
constexpr int kNoScript = 4;

// Builds a manager with five slots on a bare scene. "Gone" is listed as a slot but not registered
// as a template, which is how slot 3 comes to fail.
class MenuManagerTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The list is a global and would otherwise still hold the calls of the previous test.
        calls.clear();
        for (const char* name : {"0", "1", "2"}) {
            // The template function runs long after the loop has ended. It captures the pointer by
            // value, and the pointer leads to a string literal, so the name is still valid then.
            zx::Templates::Register(std::string("Menus/SubMenus/Sub") + name, [name] {
                zx::SceneObject* o = zx::Scene::Get().CreateObject(std::string("Sub") + name);
                o->AddComponent<RecordingSubMenu>()->menuName = name;
                return o;
            });
        }
        zx::Templates::Register("Menus/SubMenus/Bare",
                                [] { return zx::Scene::Get().CreateObject("Bare"); });
        zx::SceneObject* object = zx::Scene::Get().CreateObject("MenuManager");
        menus = object->AddComponent<MenuManager>();
        popups = object->AddComponent<PopupManager>();
        menus->popupManager = popups;
        menus->subMenus = {"Sub0", "Sub1", "Sub2", "Gone", "Bare"};
        menus->initializationMenuIndex = 0;
    }
    void TearDown() override {
        zx::Templates::Clear();
        // The override is static and may hold a reference to a local of the finished test, so it
        // must not outlive it.
        UrlOpener::openOverride = nullptr;
        SceneTest::TearDown();
    }

    /// Initializes and steps until slot 0 is on screen.
    void OpenFirst() {
        menus->Initialize();
        // One frame leaves the initializing state, the second brings the sub-menu in and the third
        // returns to idle.
        Step(3);
        ASSERT_EQ(menus->activeSubMenuIndex, 0);
        ASSERT_EQ(menus->currentState, MenuManager::Idle);
        // Drops the opening calls so that a test compares just what it causes itself.
        calls.clear();
    }
    /// Clears the screen from an open sub-menu (two frames).
    void ClearScreen() {
        menus->RequestClearMenu();
        Step(2);
        ASSERT_EQ(menus->currentState, MenuManager::Offline);
        calls.clear();
    }
    // Counts lines that match in full, so a test can tell one attempt from several.
    static int Count(const std::string& line) {
        int n = 0;
        for (const std::string& l : zx::Log::Captured()) {
            n += l == line ? 1 : 0;
        }
        return n;
    }

    MenuManager* menus = nullptr;
    PopupManager* popups = nullptr;
};

TEST_F(MenuManagerTest, InitializationOpensTheFirstSlotWithoutAnOutPhase) {
    EXPECT_EQ(menus->currentState, MenuManager::NotInitialized);
    Step(2);
    EXPECT_TRUE(calls.empty());  // nothing happens before Initialize
    menus->Initialize();
    EXPECT_EQ(menus->currentState, MenuManager::Initializing);
    Step();
    EXPECT_EQ(menus->currentState, MenuManager::Idle);
    // The first slot is opened through the same buffer as an ordinary request. This frame merely
    // files it, and the sub-menu appears in the next one.
    EXPECT_EQ(menus->requestedMenuIndexBuffer, 0);
    Step();
    EXPECT_EQ(menus->currentState, MenuManager::TransitionIn);
    EXPECT_EQ(calls, (std::vector<std::string>{"0:in", "0:listen"}));
    Step();
    EXPECT_EQ(menus->currentState, MenuManager::Idle);
    EXPECT_EQ(menus->activeSubMenuIndex, 0);
    // Nothing has been replaced yet, and -1 stands for no sub-menu.
    EXPECT_EQ(menus->previousSubMenuIndex, -1);
    EXPECT_EQ(menus->requestedMenuIndexBuffer, -1);
    EXPECT_EQ(menus->subMenu->gameObject().transform().parent(), &menus->transform());
    EXPECT_EQ(popups->lastPopupId, 0);  // the popup manager was initialized
}

TEST_F(MenuManagerTest, InitializeNamesMissingReferences) {
    menus->popupManager = nullptr;
    // The second slot is left blank on purpose. Both problems are logged, yet initialization
    // carries on and slot 0 still opens.
    menus->subMenus = {"Sub0", ""};
    menus->Initialize();
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: PopupManager not assigned!"));
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: pSubMenus has no template name for slot 1"));
    EXPECT_EQ(menus->currentState, MenuManager::Initializing);
    Step(3);
    EXPECT_EQ(menus->activeSubMenuIndex, 0);
}

TEST_F(MenuManagerTest, SwitchTakesThreeFramesAndTheOldMenuGoesHalfASecondLater) {
    OpenFirst();
    // The reference turns false once its object is destroyed, so it can watch the old sub-menu
    // after the manager has moved on to the new one.
    zx::Ref<zx::SceneObject> old(&menus->subMenu->gameObject());
    menus->RequestMenuIndex(1);
    // A request alone does not end the idle state; the manager picks it up in the next frame.
    EXPECT_TRUE(menus->IsMenuIdle());
    Step();
    EXPECT_EQ(menus->currentState, MenuManager::TransitionOut);
    EXPECT_FALSE(menus->IsMenuIdle());
    EXPECT_EQ(calls, (std::vector<std::string>{"0:out", "0:quiet"}));
    Step();
    EXPECT_EQ(menus->currentState, MenuManager::TransitionIn);
    EXPECT_FALSE(menus->IsMenuIdle());
    EXPECT_EQ(calls, (std::vector<std::string>{"0:out", "0:quiet", "1:in", "1:listen"}));
    Step();
    EXPECT_TRUE(menus->IsMenuIdle());
    EXPECT_EQ(menus->activeSubMenuIndex, 1);
    EXPECT_EQ(menus->previousSubMenuIndex, 0);
    EXPECT_EQ(menus->subMenu->menuName, "1");
    // Scheduled one frame ago: still there a little before 0.5 s, gone after.
    StepSeconds(0.4f);
    EXPECT_TRUE(old);
    // Together with the 0.4 s above this makes 0.55 s, just past the delay.
    StepSeconds(0.15f);
    EXPECT_FALSE(old);
}

TEST_F(MenuManagerTest, RequestForTheSlotOnScreenIsDroppedInOneFrame) {
    OpenFirst();
    menus->RequestMenuIndex(0);
    Step();
    EXPECT_EQ(menus->currentState, MenuManager::Idle);
    EXPECT_EQ(menus->requestedMenuIndexBuffer, -1);
    // A few more frames show that the request was dropped and not merely put off.
    Step(3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MenuManagerTest, TheLaterOfTwoRequestsInAFrameWins) {
    OpenFirst();
    menus->RequestMenuIndex(1);
    // The buffer holds a single index, so 2 overwrites 1 and slot 1 gets no call at all.
    menus->RequestMenuIndex(2);
    Step(3);
    EXPECT_EQ(menus->activeSubMenuIndex, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"0:out", "0:quiet", "2:in", "2:listen"}));
}

TEST_F(MenuManagerTest, ClearTakesTwoFramesAndRestsOffline) {
    OpenFirst();
    menus->RequestClearMenu();
    Step();
    EXPECT_EQ(menus->currentState, MenuManager::TransitionOut);
    EXPECT_FALSE(menus->IsMenuIdle());
    Step();
    EXPECT_EQ(menus->currentState, MenuManager::Offline);
    EXPECT_TRUE(menus->IsMenuIdle());
    EXPECT_EQ(menus->activeSubMenuIndex, -1);
    // The cleared slot is remembered as the previous one, which is what lets a later step back
    // reopen it.
    EXPECT_EQ(menus->previousSubMenuIndex, 0);
    EXPECT_FALSE(menus->subMenu);
    EXPECT_FALSE(menus->requestedClearMenus);
    EXPECT_EQ(calls, (std::vector<std::string>{"0:out", "0:quiet"}));
}

TEST_F(MenuManagerTest, ARequestAfterAClearCancelsIt) {
    OpenFirst();
    menus->RequestClearMenu();
    // Asking for a menu takes back the pending clear, so the manager makes an ordinary switch from
    // 0 to 1.
    menus->RequestMenuIndex(1);
    Step(3);
    EXPECT_EQ(menus->activeSubMenuIndex, 1);
    EXPECT_EQ(menus->currentState, MenuManager::Idle);
}

TEST_F(MenuManagerTest, AClearAfterARequestWinsAndKeepsTheRequestUnusedWhileOffline) {
    OpenFirst();
    menus->RequestMenuIndex(1);
    // In this order the clear is the last word. The index 1 stays in the buffer, but the manager
    // does not look at it while offline, as the six frames show.
    menus->RequestClearMenu();
    Step(6);
    EXPECT_EQ(menus->currentState, MenuManager::Offline);
    EXPECT_EQ(menus->activeSubMenuIndex, -1);
    EXPECT_EQ(menus->requestedMenuIndexBuffer, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"0:out", "0:quiet"}));
}

TEST_F(MenuManagerTest, WithNothingOnScreenAClearIsDroppedAndTheRequestOpensNextFrame) {
    OpenFirst();
    ClearScreen();
    menus->RequestMenuIndex(1);  // leaves OFFLINE
    menus->RequestClearMenu();
    EXPECT_EQ(menus->currentState, MenuManager::Idle);
    // With nothing on screen the pending clear still costs a frame: its flag is reset first, and
    // the buffered request is served in the next frame.
    Step();
    EXPECT_EQ(menus->currentState, MenuManager::Idle);
    EXPECT_FALSE(menus->requestedClearMenus);
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_EQ(menus->currentState, MenuManager::TransitionIn);
    EXPECT_EQ(calls, (std::vector<std::string>{"1:in", "1:listen"}));
}

TEST_F(MenuManagerTest, AClearWithNothingOnScreenOnlyResetsTheFlag) {
    // With -1 no sub-menu is opened at the start, so the manager goes idle with an empty screen.
    menus->initializationMenuIndex = -1;
    menus->Initialize();
    Step(2);
    menus->RequestClearMenu();
    Step();
    EXPECT_FALSE(menus->requestedClearMenus);
    EXPECT_EQ(menus->currentState, MenuManager::Idle);
    // No menu has left the screen, so the clear must not record a previous one.
    EXPECT_EQ(menus->previousSubMenuIndex, -1);
}

TEST_F(MenuManagerTest, GoPreviousDoesNothingBeforeAReplacementAndReopensAClearedMenu) {
    OpenFirst();
    // Nothing has been replaced or cleared yet, so the previous index is still -1 and no request
    // is made.
    NotificationBus::PostNotification(nullptr, Ntf::NTF_GO_PREVIOUS);
    EXPECT_EQ(menus->requestedMenuIndexBuffer, -1);
    Step(3);
    EXPECT_TRUE(calls.empty());

    ClearScreen();
    // The clear made slot 0 the previous one. The notification requests it and takes the manager
    // out of offline at once, before a frame has passed.
    NotificationBus::PostNotification(nullptr, Ntf::NTF_GO_PREVIOUS);
    EXPECT_EQ(menus->currentState, MenuManager::Idle);
    // Two frames are enough, as there is no old menu to bring out first.
    Step(2);
    EXPECT_EQ(menus->activeSubMenuIndex, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"0:in", "0:listen"}));
}

TEST_F(MenuManagerTest, GoMainMenuRequestsSlotZeroAndClearAllMenusChangesNothing) {
    OpenFirst();
    menus->RequestMenuIndex(2);
    Step(3);
    // This notification must leave the clear flag down, unlike a call to RequestClearMenu.
    NotificationBus::PostNotification(nullptr, Ntf::NTF_CLEAR_ALL_MENUS);
    EXPECT_FALSE(menus->requestedClearMenus);
    NotificationBus::PostNotification(nullptr, Ntf::NTF_GO_MAIN_MENU);
    Step(3);
    EXPECT_EQ(menus->activeSubMenuIndex, 0);
}

TEST_F(MenuManagerTest, AMissingTemplateIsRetriedEveryFrameInIdleUntilReplaced) {
    menus->initializationMenuIndex = kMissing;
    menus->Initialize();
    Step(5);  // initialization, then four attempts
    const std::string line = "Unable to instantiate requested sub menu with index: 3";
    EXPECT_EQ(Count(line), 4);
    EXPECT_EQ(menus->currentState, MenuManager::Idle);
    // The failed index stays in the buffer, which is why the attempt is repeated in each frame.
    EXPECT_EQ(menus->requestedMenuIndexBuffer, kMissing);
    // The new request overwrites the failing index and so ends the retries; the unchanged count
    // below confirms it.
    menus->RequestMenuIndex(1);
    Step(2);
    EXPECT_EQ(menus->activeSubMenuIndex, 1);
    EXPECT_EQ(Count(line), 4);
}

TEST_F(MenuManagerTest, AMissingTemplateAfterTheOutPhaseRestsOfflineWithTheOldSlotAsPrevious) {
    OpenFirst();
    menus->RequestMenuIndex(kMissing);
    // The first frame brings slot 0 out and the second fails to create slot 3. The old menu is
    // gone by then, so the manager rests offline and empties the buffer, where from idle it would
    // try again.
    Step(2);
    EXPECT_TRUE(
        zx::Log::CapturedContains("Unable to transition in requested sub menu with index: 3"));
    EXPECT_EQ(menus->currentState, MenuManager::Offline);
    EXPECT_EQ(menus->activeSubMenuIndex, -1);
    EXPECT_EQ(menus->requestedMenuIndexBuffer, -1);
    EXPECT_EQ(menus->previousSubMenuIndex, 0);
    // Slot 0 was still recorded as the previous one, so stepping back recovers from the failed
    // switch.
    NotificationBus::PostNotification(nullptr, Ntf::NTF_GO_PREVIOUS);
    Step(2);
    EXPECT_EQ(menus->activeSubMenuIndex, 0);
}

TEST_F(MenuManagerTest, ARequestMadeWhileTheNewMenuComesInIsKeptForLater) {
    OpenFirst();
    menus->RequestMenuIndex(1);
    Step(2);  // out, then in
    menus->RequestMenuIndex(2);
    // This frame finishes the switch to slot 1. It must record the slot that was really created,
    // not the 2 now waiting in the buffer, and must leave that 2 in place.
    Step();
    EXPECT_EQ(menus->activeSubMenuIndex, 1);  // the one on screen
    EXPECT_EQ(menus->requestedMenuIndexBuffer, 2);
    Step(3);
    EXPECT_EQ(menus->activeSubMenuIndex, 2);
    EXPECT_EQ(menus->subMenu->menuName, "2");
}

TEST_F(MenuManagerTest, ASubMenuWithoutScriptIsLoggedAndStillRecordedAsActive) {
    OpenFirst();
    menus->RequestMenuIndex(kNoScript);
    Step(3);
    EXPECT_TRUE(
        zx::Log::CapturedContains("ERROR: unable to retrieve submenu component class: Bare"));
    // The slot counts as active even though there is no script to talk to, so a later request goes
    // through the out phase as usual.
    EXPECT_EQ(menus->activeSubMenuIndex, kNoScript);
    menus->RequestMenuIndex(1);
    // The missing script is logged here, but the switch goes on.
    Step();
    EXPECT_TRUE(zx::Log::CapturedContains(
        "ERROR: failed to transition out the current subMenu because it's null!"));
    Step(2);
    EXPECT_EQ(menus->activeSubMenuIndex, 1);
    // Longer than the half-second delay, so the object must be gone although it had no script.
    StepSeconds(0.6f);
    EXPECT_EQ(zx::Scene::Get().Find("Bare"), nullptr);
}

TEST_F(MenuManagerTest, NewsfeedResultAOpensTheStoreAddressOthersDoNothing) {
    std::vector<std::string> opened;
    // The override collects addresses in the local list, so the test opens no browser.
    UrlOpener::openOverride = [&](const std::string& url) { opened.push_back(url); };
    auto* news = zx::Scene::Get().CreateObject("NewsManager")->AddComponent<NewsManager>();
    news->SetEnabled(false);
    news->storeURL = "https://example.com/game";
    GameRegistry::newsManager = news;
    // None of these results may open an address; 333 stands for a number outside the small ones.
    for (int result : {1, 2, 333}) {
        NotificationBus::PostNotification(nullptr, Ntf::NTF_NEWSFEED_RESULT,
                                          Hashtable{{"result", result}});
    }
    EXPECT_TRUE(opened.empty());
    // The address is opened while the notification is being delivered, so no frame has to pass
    // before the check.
    NotificationBus::PostNotification(nullptr, Ntf::NTF_NEWSFEED_RESULT, Hashtable{{"result", 0}});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/game"}));
}

TEST_F(MenuManagerTest, ShareCallbacksPostTheirNotifications) {
    zx::SceneObject& object = menus->gameObject();
    struct Listener : zx::Component {
        std::vector<std::string> heard;
        void Complete() { heard.push_back("complete"); }
        void Failed() { heard.push_back("failed"); }
        const zx::MessageTable* GetMessageTable() const override {
            // The table is static because the function returns its address, which has to stay
            // valid after the call.
            static const zx::MessageTable table = MakeNotificationTable<Listener>(
                nullptr, {{Ntf::NTF_HIGH_SCORE_SHARE_COMPLETE, &Listener::Complete},
                          {Ntf::NTF_HIGH_SCORE_SHARE_FAILED, &Listener::Failed}});
            return &table;
        }
    };
    auto* listener = zx::Scene::Get().CreateObject("Listener")->AddComponent<Listener>();
    // The listener must be registered before the messages are sent, or it would miss the
    // notifications they cause.
    NotificationBus::AddObserver(listener, Ntf::NTF_HIGH_SCORE_SHARE_COMPLETE);
    NotificationBus::AddObserver(listener, Ntf::NTF_HIGH_SCORE_SHARE_FAILED);
    EXPECT_EQ(object.SendMessage("IOS_MSG_SHARE_COMPLETED"), 1);
    EXPECT_EQ(object.SendMessage("IOS_MSG_SHARE_FAILED"), 1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"complete", "failed"}));
}

TEST_F(MenuManagerTest, ASubMenuOverlayLiesTenUnitsBehindAndFadesAway) {
    // The overlay's template has to be registered before AttachShadow can create an instance of
    // it.
    content::RegisterCommonTemplates();
    menus->SubMenuShadowPrefab = content::kPrefabSubMenuShadow;
    OpenFirst();
    Menu* menu = menus->subMenu.get();
    menu->AttachShadow();
    // A reference of the test's own is needed because the menu lets go of its one in RemoveShadow,
    // while the object must be followed further.
    zx::Ref<FadeShadow> shadow = menu->shadowInstance;
    ASSERT_TRUE(shadow);
    Step();
    EXPECT_FLOAT_EQ(shadow->transform().position().z, 10.0f);
    // The overlay hangs under the manager and not under the sub-menu it belongs to.
    EXPECT_EQ(shadow->gameObject().transform().parent(), &menus->transform());
    StepSeconds(0.5f);
    menu->RemoveShadow();
    // The menu forgets the overlay at once. The object itself still has its fade to finish and is
    // checked to be gone a second later.
    EXPECT_FALSE(menu->shadowInstance);
    StepSeconds(1.0f);
    EXPECT_FALSE(shadow);
}

}  // namespace
