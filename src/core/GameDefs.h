/*
 * Gives the game's numbers and strings one compile-time home, so there is no state here and no
 * order of calls to keep. Related groups are tied only by convention: element kinds have tags of
 * matching names, music numbers have clip names, and a template's path constant is joined to a
 * name constant to form the string to load. The compiler checks none of these pairings, so a
 * change on one side has to be carried to the other by hand.
 */
#pragma once
// Build-wide constants: the virtual screen, frame rate, element kinds, tags,
// layers, resource paths, music and sound numbers and particle names.

#include <cstdint>

class GameDefs {
public:
    // The deleted constructor leaves the class as a mere scope: no object of it can be made, and
    // its members are read as GameDefs::kName.
    GameDefs() = delete;

    static constexpr int32_t kAppId = 41;
    static constexpr int32_t kVersion = 0;
    static constexpr const char* kAppName = "Zantorix";
    // The virtual screen (768 wide, 1024 to 1792 tall) is zx::Screen's alone: one value
    // a session sets, read through zx::Screen::width() and zx::Screen::height().
    /// Reference aspect ratio that menu positions are scaled against.
    static constexpr float kAspectRatio = 0.7496617f;
    // At 60 frames a second one frame lasts 1/60 s, about 16.7 ms.
    static constexpr int32_t kTargetFrameRate = 60;
    static constexpr float kGameSpeedDefault = 6.0f;
    // Has to agree with kSaucerSkinCount in content/models/SaucerModel.h, which is a separate 31
    // that nothing ties to this one. Products count from 0, so the last is 30.
    static constexpr int32_t kNumberProducts = 31;
    // Addresses opened by menu buttons: settings of the build.
    static constexpr const char* kTarnvaleTwitterPage = "https://tarnvale.example/zantorix";
    static constexpr const char* kRateAppUrlIos = "https://apps.example/ios/zantorix";
    // The market: scheme is handled by the store app on Android; unlike the https addresses above,
    // an ordinary desktop browser cannot open it.
    static constexpr const char* kRateAppUrlAdr = "market://details?id=com.tarnvale.zantorix";
    /// The ownership notice line of the options screen.
    static constexpr const char* kOwnershipNotice =
        "Zantorix (c) 2026 Tarnvale. All rights reserved.";

    // Element kinds.
    static constexpr int32_t kGameElementNull = -1;
    // Kinds 0 to 6 are contiguous, and the null kind sits at -1 so that 0 stays a real kind. A
    // value has to be tested against kGameElementNull before it serves as an index.
    static constexpr int32_t kGameElementPlayer = 0;
    static constexpr int32_t kGameElementPlatform = 1;
    static constexpr int32_t kGameElementItem = 2;
    static constexpr int32_t kGameElementBarrier = 3;
    static constexpr int32_t kGameElementHazard = 4;
    static constexpr int32_t kGameElementEnemy = 5;
    static constexpr int32_t kGameElementProp = 6;
    // The numbering jumps from 6 to 100 here, so a table indexed directly by kind and sized for 0
    // to 6 does not cover projectiles or particles.
    static constexpr int32_t kGameElementProjectile = 100;
    static constexpr int32_t kGameElementParticle = 101;

    // Tags and layer names.
    static constexpr const char* kTagPlayer = "Player";
    static constexpr const char* kTagPlatform = "Platform";
    static constexpr const char* kTagItem = "Item";
    static constexpr const char* kTagBarrier = "Barrier";
    static constexpr const char* kTagHazard = "Hazard";
    static constexpr const char* kTagEnemy = "Enemy";
    static constexpr const char* kTagProp = "Prop";
    // Projectiles have a tag like kinds 0 to 6, while the particle kind has none in this list.
    static constexpr const char* kTagProjectile = "Projectile";
    static constexpr const char* kTagCamera = "MainCamera";
    static constexpr const char* kLayermaskGround = "Ground";
    static constexpr const char* kLayermaskSolid = "Solid";
    // Same text as kTagPlayer, but one names a layer and the other a tag; keep them apart, so that
    // either can change alone.
    static constexpr const char* kLayermaskPlayer = "Player";

    // Resource templates: a template is loaded by a path followed by a name.
    static constexpr const char* kPrefabPlayfieldPath = "Playfield";
    static constexpr const char* kPrefabPlayfieldName = "Playfield";
    // The menu constants already hold folder and name together, so nothing is appended to them.
    static constexpr const char* kPrefabMenuMain = "Menus/MenuMain";
    static constexpr const char* kPrefabMenuPaused = "Menus/MenuPaused";
    // The closing slash belongs to the path, because the name is appended as it stands:
    // "Managers/" and "SoundManager" give "Managers/SoundManager".
    static constexpr const char* kPrefabManagerPath = "Managers/";
    static constexpr const char* kPrefabGamePath = "Game/";
    // Spelled out in full rather than built from kPrefabGamePath, so moving the "Game/" folder
    // means editing this line and the next one too.
    static constexpr const char* kPrefabGamePlayersPath = "Game/Players/";
    static constexpr const char* kPrefabShopPlayersPath = "Game/Shop/";
    static constexpr const char* kPrefabManagerProfileName = "ProfileManager";
    static constexpr const char* kPrefabManagerAssetName = "AssetManager";
    static constexpr const char* kPrefabManagerPatternName = "PatternManager";
    static constexpr const char* kPrefabManagerSceneName = "SceneManager";
    static constexpr const char* kPrefabManagerGameName = "GameManager";
    static constexpr const char* kPrefabManagerSoundName = "SoundManager";
    static constexpr const char* kPrefabManagerAdName = "AdManager";
    static constexpr const char* kPrefabManagerIapName = "IAPManager";
    static constexpr const char* kPrefabManagerNewsName = "NewsManager";
    static constexpr const char* kPrefabHudName = "HUD";
    static constexpr const char* kPrefabEngineName = "Engine";
    static constexpr const char* kPrefabPlayerName = "Player";
    static constexpr const char* kPrefabDispenserName = "Dispenser";
    static constexpr const char* kPrefabTutorialName = "Tutorial";

    // Music.
    static constexpr int32_t kMusicDefault = 0;
    static constexpr int32_t kMusicGame = 1;
    // The two-digit prefix repeats the music number, 00 for kMusicDefault and 01 for kMusicGame;
    // the leading zero keeps text order equal to number order, even past 9.
    static constexpr const char* kMusicNameDefault = "00_Default";
    static constexpr const char* kMusicNameGame = "01_Game";

    // Sound effects: the index into the sound manager's effect list. The
    // effect clips must sort in this order.
    static constexpr int32_t kSoundClickTap = 0;
    static constexpr int32_t kSoundCollect = 1;
    static constexpr int32_t kSoundNewHighscore = 2;
    static constexpr int32_t kSoundLaserBeam = 3;
    // A clip added in the middle of the sort order shifts all later numbers: one that sorts just
    // after the laser beam would take 4, and this constant and those below it would each have to
    // go up by one.
    static constexpr int32_t kCsoundAbduct = 4;
    static constexpr int32_t kSoundUnlockChar = 5;
    static constexpr int32_t kSoundTargetReached = 6;
    static constexpr int32_t kSoundShieldLow = 7;
    static constexpr int32_t kSoundTakeOff = 8;
    static constexpr int32_t kSoundWantedWarning = 9;
    static constexpr int32_t kSoundRicochet = 10;
    static constexpr int32_t kSoundPistol = 11;
    static constexpr int32_t kSoundUpgrade = 12;
    static constexpr int32_t kSoundMachineGun = 13;
    static constexpr int32_t kSoundTankFire = 14;
    static constexpr int32_t kSoundExplosion = 15;
    // The four bumps are consecutive, so kSoundBumpA plus 0 to 3 stays within the group (16 + 3 =
    // 19, kSoundBumpD).
    static constexpr int32_t kSoundBumpA = 16;
    static constexpr int32_t kSoundBumpB = 17;
    static constexpr int32_t kSoundBumpC = 18;
    static constexpr int32_t kSoundBumpD = 19;
    static constexpr int32_t kSoundFull = 20;
    static constexpr int32_t kSoundPowerup = 21;
    static constexpr int32_t kSoundRecharge = 22;
    // The highest effect number; counting from 0, the list needs at least 24 clips for all these
    // constants to be in range.
    static constexpr int32_t kSoundIntro = 23;

    // Particles: effect N is the template kPrefabParticlePath + N.
    static constexpr const char* kPrefabParticlePath = "Particles/PAR_";
    // A number, unlike the text constants below, so it cannot be joined to the path as a name.
    static constexpr int32_t kParticleNull = 0;
    // With the path above this gives "Particles/PAR_Splash". Both are plain character pointers, so
    // one has to become a std::string before + can join them.
    static constexpr const char* kParticleSplash = "Splash";
    static constexpr const char* kParticleSplashFinal = "SplashFinal";
    static constexpr const char* kParticleCollectMoney = "CollectMoney";
    static constexpr const char* kParticleSkipTap = "SkipTap";
    static constexpr const char* kParticleSkipBurst = "SkipBurst";
    static constexpr const char* kParticlePerfectSpeedBurst = "PerfectSpeedBurst";
    static constexpr const char* kParticleFireExplosion = "FireExplosion";
    static constexpr const char* kParticleFireExplosionXl = "FireExplosionXL";
    static constexpr const char* kParticleShieldHit = "ShieldHit";
    static constexpr const char* kParticleTankFire = "TankFire";
    static constexpr const char* kParticlePistolFire = "PistolFire";
    static constexpr const char* kParticleLightSpeedExit = "LightSpeedExit";
    static constexpr const char* kParticleShieldLow = "ShieldLow";
};
