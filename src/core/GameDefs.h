#pragma once
// Build-wide constants: the virtual screen, frame rate, element kinds, tags,
// layers, resource paths, music and sound numbers and particle names.

#include <cstdint>

class GameDefs {
public:
    GameDefs() = delete;

    static constexpr int32_t cAPP_ID = 41;
    static constexpr int32_t cVERSION = 0;
    static constexpr const char* cAPP_NAME = "Zantorix";
    static constexpr int32_t cSCREEN_VIRTUAL_WIDTH = 768;
    static constexpr int32_t cSCREEN_VIRTUAL_HEIGHT = 1024;
    /// Reference aspect ratio that menu positions are scaled against.
    static constexpr float cASPECT_RATIO = 0.7496617f;
    static constexpr int32_t cTARGET_FRAME_RATE = 60;
    static constexpr float cGAME_SPEED_DEFAULT = 6.0f;
    static constexpr int32_t cNUMBER_PRODUCTS = 31;
    // Addresses opened by menu buttons: settings of the build.
    static constexpr const char* cTARNVALE_TWITTER_PAGE = "https://tarnvale.example/zantorix";
    static constexpr const char* cRATE_APP_URL_IOS = "https://apps.example/ios/zantorix";
    static constexpr const char* cRATE_APP_URL_ADR = "market://details?id=com.tarnvale.zantorix";
    /// The ownership notice line of the options screen.
    static constexpr const char* cOWNERSHIP_NOTICE =
        "Zantorix (c) 2026 Tarnvale. All rights reserved.";

    // Element kinds.
    static constexpr int32_t cGAME_ELEMENT_NULL = -1;
    static constexpr int32_t cGAME_ELEMENT_PLAYER = 0;
    static constexpr int32_t cGAME_ELEMENT_PLATFORM = 1;
    static constexpr int32_t cGAME_ELEMENT_ITEM = 2;
    static constexpr int32_t cGAME_ELEMENT_BARRIER = 3;
    static constexpr int32_t cGAME_ELEMENT_HAZARD = 4;
    static constexpr int32_t cGAME_ELEMENT_ENEMY = 5;
    static constexpr int32_t cGAME_ELEMENT_PROP = 6;
    static constexpr int32_t cGAME_ELEMENT_PROJECTILE = 100;
    static constexpr int32_t cGAME_ELEMENT_PARTICLE = 101;

    // Tags and layer names.
    static constexpr const char* cTAG_PLAYER = "Player";
    static constexpr const char* cTAG_PLATFORM = "Platform";
    static constexpr const char* cTAG_ITEM = "Item";
    static constexpr const char* cTAG_BARRIER = "Barrier";
    static constexpr const char* cTAG_HAZARD = "Hazard";
    static constexpr const char* cTAG_ENEMY = "Enemy";
    static constexpr const char* cTAG_PROP = "Prop";
    static constexpr const char* cTAG_PROJECTILE = "Projectile";
    static constexpr const char* cTAG_CAMERA = "MainCamera";
    static constexpr const char* cLAYERMASK_GROUND = "Ground";
    static constexpr const char* cLAYERMASK_SOLID = "Solid";
    static constexpr const char* cLAYERMASK_PLAYER = "Player";

    // Resource templates: a template is loaded by a path followed by a name.
    static constexpr const char* cPREFAB_PLAYFIELD_PATH = "Playfield";
    static constexpr const char* cPREFAB_PLAYFIELD_NAME = "Playfield";
    static constexpr const char* cPREFAB_MENU_MAIN = "Menus/MenuMain";
    static constexpr const char* cPREFAB_MENU_PAUSED = "Menus/MenuPaused";
    static constexpr const char* cPREFAB_MANAGER_PATH = "Managers/";
    static constexpr const char* cPREFAB_GAME_PATH = "Game/";
    static constexpr const char* cPREFAB_GAME_PLAYERS_PATH = "Game/Players/";
    static constexpr const char* cPREFAB_SHOP_PLAYERS_PATH = "Game/Shop/";
    static constexpr const char* cPREFAB_MANAGER_PROFILE_NAME = "ProfileManager";
    static constexpr const char* cPREFAB_MANAGER_ASSET_NAME = "AssetManager";
    static constexpr const char* cPREFAB_MANAGER_PATTERN_NAME = "PatternManager";
    static constexpr const char* cPREFAB_MANAGER_SCENE_NAME = "SceneManager";
    static constexpr const char* cPREFAB_MANAGER_GAME_NAME = "GameManager";
    static constexpr const char* cPREFAB_MANAGER_SOUND_NAME = "SoundManager";
    static constexpr const char* cPREFAB_MANAGER_AD_NAME = "AdManager";
    static constexpr const char* cPREFAB_MANAGER_IAP_NAME = "IAPManager";
    static constexpr const char* cPREFAB_MANAGER_NEWS_NAME = "NewsManager";
    static constexpr const char* cPREFAB_HUD_NAME = "HUD";
    static constexpr const char* cPREFAB_ENGINE_NAME = "Engine";
    static constexpr const char* cPREFAB_PLAYER_NAME = "Player";
    static constexpr const char* cPREFAB_DISPENSER_NAME = "Dispenser";
    static constexpr const char* cPREFAB_TUTORIAL_NAME = "Tutorial";

    // Music.
    static constexpr int32_t cMUSIC_DEFAULT = 0;
    static constexpr int32_t cMUSIC_GAME = 1;
    static constexpr const char* cMUSIC_NAME_DEFAULT = "00_Default";
    static constexpr const char* cMUSIC_NAME_GAME = "01_Game";

    // Sound effects: the index into the sound manager's effect list. The
    // effect clips must sort in this order.
    static constexpr int32_t cSOUND_CLICK_TAP = 0;
    static constexpr int32_t cSOUND_COLLECT = 1;
    static constexpr int32_t cSOUND_NEW_HIGHSCORE = 2;
    static constexpr int32_t cSOUND_LASER_BEAM = 3;
    static constexpr int32_t CSOUND_ABDUCT = 4;
    static constexpr int32_t cSOUND_UNLOCK_CHAR = 5;
    static constexpr int32_t cSOUND_TARGET_REACHED = 6;
    static constexpr int32_t cSOUND_SHIELD_LOW = 7;
    static constexpr int32_t cSOUND_TAKE_OFF = 8;
    static constexpr int32_t cSOUND_WANTED_WARNING = 9;
    static constexpr int32_t cSOUND_RICOCHET = 10;
    static constexpr int32_t cSOUND_PISTOL = 11;
    static constexpr int32_t cSOUND_UPGRADE = 12;
    static constexpr int32_t cSOUND_MACHINE_GUN = 13;
    static constexpr int32_t cSOUND_TANK_FIRE = 14;
    static constexpr int32_t cSOUND_EXPLOSION = 15;
    static constexpr int32_t cSOUND_BUMP_A = 16;
    static constexpr int32_t cSOUND_BUMP_B = 17;
    static constexpr int32_t cSOUND_BUMP_C = 18;
    static constexpr int32_t cSOUND_BUMP_D = 19;
    static constexpr int32_t cSOUND_FULL = 20;
    static constexpr int32_t cSOUND_POWERUP = 21;
    static constexpr int32_t cSOUND_RECHARGE = 22;
    static constexpr int32_t cSOUND_INTRO = 23;

    // Particles: effect N is the template cPREFAB_PARTICLE_PATH + N.
    static constexpr const char* cPREFAB_PARTICLE_PATH = "Particles/PAR_";
    static constexpr int32_t cPARTICLE_NULL = 0;
    static constexpr const char* cPARTICLE_SPLASH = "Splash";
    static constexpr const char* cPARTICLE_SPLASH_FINAL = "SplashFinal";
    static constexpr const char* cPARTICLE_COLLECT_MONEY = "CollectMoney";
    static constexpr const char* cPARTICLE_SKIP_TAP = "SkipTap";
    static constexpr const char* cPARTICLE_SKIP_BURST = "SkipBurst";
    static constexpr const char* cPARTICLE_PERFECT_SPEED_BURST = "PerfectSpeedBurst";
    static constexpr const char* cPARTICLE_FIRE_EXPLOSION = "FireExplosion";
    static constexpr const char* cPARTICLE_FIRE_EXPLOSION_XL = "FireExplosionXL";
    static constexpr const char* cPARTICLE_SHIELD_HIT = "ShieldHit";
    static constexpr const char* cPARTICLE_TANK_FIRE = "TankFire";
    static constexpr const char* cPARTICLE_PISTOL_FIRE = "PistolFire";
    static constexpr const char* cPARTICLE_LIGHT_SPEED_EXIT = "LightSpeedExit";
    static constexpr const char* cPARTICLE_SHIELD_LOW = "ShieldLow";
};
