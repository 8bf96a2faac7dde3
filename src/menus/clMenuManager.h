#pragma once
// Shows the full-screen menus, one at a time.

#include <cstdint>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "popups/clPopupManager.h"

class clMenuManager : public zx::Component {
public:
    static constexpr int32_t SUB_IDX_NONE = -1;
    static constexpr int32_t SUB_IDX_MAIN_MENU = 0;
    static constexpr int32_t SUB_IDX_OPTIONS = 1;
    static constexpr int32_t SUB_IDX_GAME_OVER = 2;
    static constexpr int32_t SUB_IDX_TUTORIAL = 3;
    static constexpr int32_t SUB_IDX_PAUSE = 4;
    static constexpr int32_t SUB_IDX_SHOP = 5;
    static constexpr int32_t SUB_IDX_MISSIONS = 6;
    static constexpr int32_t SUB_IDX_MAP = 7;

    static zx::Ref<clMenuManager> instance;
    static clMenuManager* GetInstance() { return instance.get(); }

    void Awake() override { instance = this; }

    virtual void RequestMenuIndex(int32_t menuIdx) { requestedMenuIndexBuffer = menuIdx; }
    virtual void RequestClearMenu() { requestedClearMenus = true; }

    /// The camera every menu component tests touches with: the live manager's
    /// `pMenuCameraObject`, else the camera of the registered menu camera; nullptr when
    /// neither exists yet.
    static zx::Camera* MenuCamera();

    /// The popup manager the menus share; empty until it is assigned.
    zx::Ref<clPopupManager> pPopupManager;
    /// The camera that draws the menus.
    zx::Ref<zx::Camera> pMenuCameraObject;
    int32_t requestedMenuIndexBuffer = -1;
    bool requestedClearMenus = false;
};
