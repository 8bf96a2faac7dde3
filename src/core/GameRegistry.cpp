/*
 * Gives the registry's static slots their storage, each starting out empty, and empties them all
 * in one call.
 */
#include "core/GameRegistry.h"

ObjectHolder<CraftCamera> GameRegistry::mainCamera;
ObjectHolder<MenuView> GameRegistry::menuCamera;
ObjectHolder<MenuManager> GameRegistry::menuManager;
zx::Ref<BootLoader> GameRegistry::loader;
zx::Ref<SoundManager> GameRegistry::soundManager;
zx::Ref<ProfileManager> GameRegistry::profileManager;
zx::Ref<PurchaseManager> GameRegistry::iapManager;
zx::Ref<AdManager> GameRegistry::adManager;
zx::Ref<NewsManager> GameRegistry::newsManager;
zx::Ref<Playfield> GameRegistry::playfield;
zx::Ref<GameFlow> GameRegistry::gameManager;
ObjectHolder<RunEngine> GameRegistry::engine;
ObjectHolder<Hud> GameRegistry::hud;

// An ObjectHolder slot is replaced by a default-built holder, so its object, raw transform pointer
// and component references go together. A slot added to the class needs a line here, or it keeps
// its old reference.
void GameRegistry::Clear() {
    mainCamera = {};
    menuCamera = {};
    menuManager = {};
    loader = nullptr;
    soundManager = nullptr;
    profileManager = nullptr;
    iapManager = nullptr;
    adManager = nullptr;
    newsManager = nullptr;
    playfield = nullptr;
    gameManager = nullptr;
    engine = {};
    hud = {};
}
