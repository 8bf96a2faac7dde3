#pragma once
// Shows the game's full-screen menus, at most one at a time.
//
// Callers never create sub-menus: they ask for a slot (RequestMenuIndex) or
// for an empty screen (RequestClearMenu), and the manager carries the request
// out frame by frame, one state a frame:
//
//   switch A -> B:  frame n    A animates out and stops listening   (TRANSITION_OUT)
//                   frame n+1  B is created, animates in, listens   (TRANSITION_IN)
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
    enum STATE : int32_t {
        NOT_INITIALIZED = 0,  ///< before Initialize; the step does nothing
        INITIALIZE = 1,       ///< Initialize was called; the next frame initializes
        IDLE = 2,             ///< waiting for a request
        TRANSITION_OUT = 3,   ///< the old sub-menu has been told to animate out
        TRANSITION_IN = 4,    ///< the new sub-menu has been created and animates in
        OFFLINE = 5,          ///< the screen has been cleared; left only by a slot request
        WAITING = 6,          ///< never entered
    };

    static constexpr const char* kPrefabSubMenusPath = "Menus/SubMenus/";
    /// Seconds from the start of a sub-menu's out-animation to the removal of its object.
    static constexpr float TIME_TO_DELETE_OLD_SUB_MENU_DELAY = 0.5f;
    static constexpr int32_t SUB_IDX_NONE = -1;
    static constexpr int32_t SUB_IDX_MAIN_MENU = 0;
    static constexpr int32_t SUB_IDX_OPTIONS = 1;
    static constexpr int32_t SUB_IDX_GAME_OVER = 2;
    static constexpr int32_t SUB_IDX_TUTORIAL = 3;
    static constexpr int32_t SUB_IDX_PAUSE = 4;
    static constexpr int32_t SUB_IDX_SHOP = 5;
    static constexpr int32_t SUB_IDX_MISSIONS = 6;
    static constexpr int32_t SUB_IDX_MAP = 7;
    /// The developer console, opened from the options' hidden debug popup.
    static constexpr int32_t SUB_IDX_DEBUG_CONSOLE = 8;

    // --- fields ----------------------------------------------------------------------------
    static zx::Ref<MenuManager> instance;
    STATE pCurrentState = NOT_INITIALIZED;
    int32_t initializationMenuIndex = SUB_IDX_MAIN_MENU;  ///< slot opened by the initialization
    /// Template name of each slot under "Menus/SubMenus/"; empty where a slot has none.
    std::vector<std::string> pSubMenus;
    int32_t activeSubMenuIndex = SUB_IDX_NONE;    ///< slot on screen
    int32_t previousSubMenuIndex = SUB_IDX_NONE;  ///< slot on screen before the active one
    zx::Ref<Menu> subMenu;                        ///< script of the sub-menu on screen
    std::string SubMenuShadowPrefab;              ///< template path of the sub-menus' overlay
    /// The popup manager the menus share; empty until it is assigned.
    zx::Ref<PopupManager> popupManager;
    /// The camera that draws the menus.
    zx::Ref<zx::Camera> menuCameraObject;
    int32_t requestedMenuIndexBuffer = SUB_IDX_NONE;  ///< pending slot request
    bool requestedClearMenus = false;                 ///< pending request to empty the screen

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
    bool IsMenuIdle() const { return pCurrentState == IDLE || pCurrentState == OFFLINE; }

    // --- notifications and platform entry points ----------------------------------------------
    void NTF_GO_PREVIOUS();
    void NTF_GO_MAIN_MENU();
    void NTF_NEWSFEED_RESULT(const Notification& n);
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

    zx::Ref<zx::SceneObject> subMenuObject_;   ///< object of the sub-menu on screen
    int32_t openingMenuIndex_ = SUB_IDX_NONE;  ///< slot created in the last TRANSITION_IN
};
