/*
 * Defines the shared slots and the single call that empties them. A clGenericHolder slot is
 * emptied by assigning a blank holder, a zx::Ref slot by assigning null.
 */
#include "core/clGameRefs.h"

clGenericHolder<clMainCamera> clGameRefs::pMainCamera;
clGenericHolder<clMenuCamera> clGameRefs::pMenuCamera;
clGenericHolder<clMenuManager> clGameRefs::pMenuManager;
zx::Ref<clLoader> clGameRefs::pLoader;
zx::Ref<clSoundManager> clGameRefs::pSoundManager;
zx::Ref<clProfileManager> clGameRefs::pProfileManager;
zx::Ref<clIAPManager> clGameRefs::pIAPManager;
zx::Ref<clAdManager> clGameRefs::pAdManager;
zx::Ref<clNewsManager> clGameRefs::pNewsManager;
zx::Ref<clPlayfield> clGameRefs::pPlayfield;
zx::Ref<clGameManager> clGameRefs::pGameManager;
clGenericHolder<clEngine> clGameRefs::pEngine;
clGenericHolder<clHUD> clGameRefs::pHUD;

// A slot added to the class needs its own line here, or it keeps its old value through a clear.
void clGameRefs::mClear() {
    pMainCamera = {};
    pMenuCamera = {};
    pMenuManager = {};
    pLoader = nullptr;
    pSoundManager = nullptr;
    pProfileManager = nullptr;
    pIAPManager = nullptr;
    pAdManager = nullptr;
    pNewsManager = nullptr;
    pPlayfield = nullptr;
    pGameManager = nullptr;
    pEngine = {};
    pHUD = {};
}
