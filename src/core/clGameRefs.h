#pragma once
// The registry through which any component reaches the live managers and
// scene objects. A slot is empty until its owner has been created (the boot
// order is the loader's); a reader must not assume a slot is filled.

#include "core/clGenericHolder.h"
#include "platform/Ref.h"

class clMainCamera;
class clMenuCamera;
class clMenuManager;
class clLoader;
class clSoundManager;
class clProfileManager;
class clIAPManager;
class clAdManager;
class clNewsManager;
class clPlayfield;
class clGameManager;
class clEngine;
class clHUD;

class clGameRefs {
public:
    clGameRefs() = delete;

    static clGenericHolder<clMainCamera> pMainCamera;
    static clGenericHolder<clMenuCamera> pMenuCamera;
    static clGenericHolder<clMenuManager> pMenuManager;
    static zx::Ref<clLoader> pLoader;
    static zx::Ref<clSoundManager> pSoundManager;
    static zx::Ref<clProfileManager> pProfileManager;
    static zx::Ref<clIAPManager> pIAPManager;
    static zx::Ref<clAdManager> pAdManager;
    static zx::Ref<clNewsManager> pNewsManager;
    static zx::Ref<clPlayfield> pPlayfield;
    static zx::Ref<clGameManager> pGameManager;
    static clGenericHolder<clEngine> pEngine;
    static clGenericHolder<clHUD> pHUD;

    /// Empties every slot (tests, between scenes).
    static void mClear();
};
