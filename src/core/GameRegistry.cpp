#include "core/GameRegistry.h"

ObjectHolder<CraftCamera> GameRegistry::pMainCamera;
ObjectHolder<MenuView> GameRegistry::pMenuCamera;
ObjectHolder<MenuManager> GameRegistry::menuManager;
zx::Ref<BootLoader> GameRegistry::pLoader;
zx::Ref<SoundManager> GameRegistry::soundManager;
zx::Ref<ProfileManager> GameRegistry::profileManager;
zx::Ref<PurchaseManager> GameRegistry::iapManager;
zx::Ref<AdManager> GameRegistry::adManager;
zx::Ref<NewsManager> GameRegistry::newsManager;
zx::Ref<Playfield> GameRegistry::pPlayfield;
zx::Ref<GameFlow> GameRegistry::gameManager;
ObjectHolder<RunEngine> GameRegistry::pEngine;
ObjectHolder<Hud> GameRegistry::pHUD;

void GameRegistry::mClear() {
    pMainCamera = {};
    pMenuCamera = {};
    menuManager = {};
    pLoader = nullptr;
    soundManager = nullptr;
    profileManager = nullptr;
    iapManager = nullptr;
    adManager = nullptr;
    newsManager = nullptr;
    pPlayfield = nullptr;
    gameManager = nullptr;
    pEngine = {};
    pHUD = {};
}
