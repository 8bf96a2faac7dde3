#pragma once
// The registry through which any component reaches the live managers and
// scene objects. A slot is empty until its owner has been created (the boot
// order is the loader's); a reader must not assume a slot is filled.

#include "core/GameFlow.h"
#include "core/ObjectHolder.h"
#include "platform/Ref.h"

class CraftCamera;
class MenuView;
class MenuManager;
class BootLoader;
class SoundManager;
class ProfileManager;
class PurchaseManager;
class AdManager;
class NewsManager;
class Playfield;
class RunEngine;
class Hud;

class GameRegistry {
public:
    GameRegistry() = delete;

    static ObjectHolder<CraftCamera> mainCamera;
    static ObjectHolder<MenuView> menuCamera;
    static ObjectHolder<MenuManager> menuManager;
    static zx::Ref<BootLoader> loader;
    static zx::Ref<SoundManager> soundManager;
    static zx::Ref<ProfileManager> profileManager;
    static zx::Ref<PurchaseManager> iapManager;
    static zx::Ref<AdManager> adManager;
    static zx::Ref<NewsManager> newsManager;
    static zx::Ref<Playfield> playfield;
    static zx::Ref<GameFlow> gameManager;
    static ObjectHolder<RunEngine> engine;
    static ObjectHolder<Hud> hud;

    /// Empties every slot (tests, between scenes).
    static void Clear();
};
