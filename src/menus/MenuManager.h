#pragma once
// Shows the game's full-screen menus, at most one at a time.
//
// Callers never create sub-menus: they ask for a slot (RequestMenuIndex) or
// for an empty screen (RequestClearMenu), and the manager carries the request
// out frame by frame, one state a frame:
//
//   switch A -> B:  frame n    A animates out and stops listening   (TransitionOut)
//                   frame n+1  B is created, animates in, listens   (TransitionIn)
//                              A's object goes 0.5 s later
//                   frame n+2  B is the active sub-menu             (IDLE)
//   clear:          out-animation, then OFFLINE; a slot request leaves OFFLINE.
//
// The latest slot request wins; a request for the slot on screen is dropped.
// A request made in the frame a clear was asked for cancels the clear. The
// "previous" slot is a single number, not a stack.
//
// The manager also holds what the menu layer shares: the popup manager (which
// it initializes), the menu camera and the overlay template for sub-menus.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Notification.h"
#include "menus/Menu.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "popups/PopupManager.h"

class MenuManager : public zx::Component {
public:
    enum State : int32_t {
        NotInitialized = 0,  ///< before Initialize; the step does nothing
        Initializing = 1,    ///< Initialize was called; the next frame initializes
        Idle = 2,            ///< waiting for a request
        TransitionOut = 3,   ///< the old sub-menu has been told to animate out
        TransitionIn = 4,    ///< the new sub-menu has been created and animates in
        Offline = 5,         ///< the screen has been cleared; left only by a slot request
        Waiting = 6,         ///< never entered
    };

    static constexpr const char* kPrefabSubMenusPath = "Menus/SubMenus/";
    /// Seconds from the start of a sub-menu's out-animation to the removal of its object.
    static constexpr float kTimeToDeleteOldSubMenuDelay = 0.5f;
    static constexpr int32_t kSubIdxNone = -1;
    static constexpr int32_t kSubIdxMainMenu = 0;
    static constexpr int32_t kSubIdxOptions = 1;
    static constexpr int32_t kSubIdxGameOver = 2;
    static constexpr int32_t kSubIdxTutorial = 3;
    static constexpr int32_t kSubIdxPause = 4;
    static constexpr int32_t kSubIdxShop = 5;
    static constexpr int32_t kSubIdxMissions = 6;
    static constexpr int32_t kSubIdxMap = 7;
    /// The developer console, opened from the options' hidden debug popup.
    static constexpr int32_t kSubIdxDebugConsole = 8;

    // --- fields ----------------------------------------------------------------------------
    static zx::Ref<MenuManager> instance;
    State currentState = NotInitialized;
    int32_t initializationMenuIndex = kSubIdxMainMenu;  ///< slot opened by the initialization
    /// Template name of each slot under "Menus/SubMenus/"; empty where a slot has none.
    std::vector<std::string> subMenus;
    int32_t activeSubMenuIndex = kSubIdxNone;    ///< slot on screen
    int32_t previousSubMenuIndex = kSubIdxNone;  ///< slot on screen before the active one
    zx::Ref<Menu> subMenu;                       ///< script of the sub-menu on screen
    std::string SubMenuShadowPrefab;             ///< template path of the sub-menus' overlay
    /// The popup manager the menus share; empty until it is assigned.
    zx::Ref<PopupManager> popupManager;
    /// The camera that draws the menus.
    zx::Ref<zx::Camera> menuCameraObject;
    int32_t requestedMenuIndexBuffer = kSubIdxNone;  ///< pending slot request
    bool requestedClearMenus = false;                ///< pending request to empty the screen

    static MenuManager* GetInstance() { return instance.get(); }
    /// The camera every menu component tests touches with: the live manager's
    /// `menuCameraObject`, else the camera of the registered menu camera; nullptr when
    /// neither exists yet.
    static zx::Camera* MenuCamera();

    // --- requests ----------------------------------------------------------------------------
    /// Called once by the game flow; logs missing references and starts the machine.
    void Initialize();
    /// Asks for a slot; carried out when the machine is next idle. Leaves OFFLINE and
    /// cancels a pending clear.
    virtual void RequestMenuIndex(int32_t menuIdx);
    /// Asks for an empty screen; the pending slot request is left alone.
    virtual void RequestClearMenu() { requestedClearMenus = true; }
    /// True while no switch or clear is under way.
    bool IsMenuIdle() const { return currentState == Idle || currentState == Offline; }

    // --- notifications and platform entry points ----------------------------------------------
    void OnGoPrevious();
    void OnGoMainMenu();
    void OnNewsfeedResult(const Notification& n);
    void IOS_MSG_SHARE_COMPLETED();
    void IOS_MSG_SHARE_FAILED();
    const zx::MessageTable* GetMessageTable() const override;

    void Awake() override;
    void Update() override;

private:
    void StepInitialize();
    void StepIdle();
    void StepTransitionOut();
    void StepTransitionIn();
    /// Creates slot `menuIdx` under the manager; nullptr when its template cannot be built.
    zx::SceneObject* CreateSubMenu(int32_t menuIdx);
    /// Takes the new sub-menu's script and starts its in-animation; `missingScriptLine`
    /// is logged with the object's name when it has none.
    void BringIn(zx::SceneObject* object, int32_t menuIdx, const std::string& missingScriptLine);
    /// The leaving sub-menu animates out and stops listening.
    void SendOut(const std::string& missingScriptLine);
    void ScheduleOldSubMenuRemoval();

    zx::Ref<zx::SceneObject> subMenuObject_;  ///< object of the sub-menu on screen
    int32_t openingMenuIndex_ = kSubIdxNone;  ///< slot created in the last TransitionIn
};
