#pragma once
// Build-wide constants: the product count, the particles folder's element kind,
// resource paths, music and sound numbers and particle names.

#include <cstdint>

class GameDefs {
public:
    GameDefs() = delete;

    // The virtual screen (768 wide, 1024 to 1792 tall) is zx::Screen's alone: one value
    // a session sets, read through zx::Screen::width() and zx::Screen::height().
    static constexpr int32_t kNumberProducts = 31;

    // The element kind of the playfield's particles folder.
    static constexpr int32_t kGameElementParticle = 101;

    // Resource templates: a template is loaded by a path followed by a name.
    static constexpr const char* kPrefabPlayfieldPath = "Playfield";
    static constexpr const char* kPrefabPlayfieldName = "Playfield";
    static constexpr const char* kPrefabManagerPath = "Managers/";
    static constexpr const char* kPrefabManagerProfileName = "ProfileManager";
    static constexpr const char* kPrefabManagerGameName = "GameManager";
    static constexpr const char* kPrefabManagerSoundName = "SoundManager";
    static constexpr const char* kPrefabManagerAdName = "AdManager";
    static constexpr const char* kPrefabManagerIapName = "IAPManager";
    static constexpr const char* kPrefabManagerNewsName = "NewsManager";
    static constexpr const char* kPrefabHudName = "HUD";

    // Music.
    static constexpr int32_t kMusicDefault = 0;
    static constexpr int32_t kMusicGame = 1;
    static constexpr const char* kMusicNameDefault = "00_Default";
    static constexpr const char* kMusicNameGame = "01_Game";

    // Sound effects: the index into the sound manager's effect list. The
    // effect clips must sort in this order.
    static constexpr int32_t kSoundClickTap = 0;
    static constexpr int32_t kSoundCollect = 1;
    static constexpr int32_t kSoundNewHighscore = 2;
    static constexpr int32_t kSoundLaserBeam = 3;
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
    static constexpr int32_t kSoundBumpA = 16;
    static constexpr int32_t kSoundBumpB = 17;
    static constexpr int32_t kSoundBumpC = 18;
    static constexpr int32_t kSoundBumpD = 19;
    static constexpr int32_t kSoundFull = 20;
    static constexpr int32_t kSoundPowerup = 21;
    static constexpr int32_t kSoundRecharge = 22;
    static constexpr int32_t kSoundIntro = 23;

    // Particles: effect N is the template kPrefabParticlePath + N.
    static constexpr const char* kPrefabParticlePath = "Particles/PAR_";
    static constexpr const char* kParticleCollectMoney = "CollectMoney";
};
