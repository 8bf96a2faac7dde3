#include "core/GameRegistry.h"

ObjectHolder<CraftCamera> GameRegistry::pMainCamera;
ObjectHolder<MenuView> GameRegistry::pMenuCamera;
ObjectHolder<MenuManager> GameRegistry::pMenuManager;
zx::Ref<BootLoader> GameRegistry::pLoader;
zx::Ref<SoundManager> GameRegistry::pSoundManager;
zx::Ref<ProfileManager> GameRegistry::pProfileManager;
zx::Ref<PurchaseManager> GameRegistry::pIAPManager;
zx::Ref<AdManager> GameRegistry::pAdManager;
zx::Ref<NewsManager> GameRegistry::pNewsManager;
zx::Ref<Playfield> GameRegistry::pPlayfield;
zx::Ref<GameFlow> GameRegistry::pGameManager;
ObjectHolder<RunEngine> GameRegistry::pEngine;
ObjectHolder<Hud> GameRegistry::pHUD;

void GameRegistry::mClear() {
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
