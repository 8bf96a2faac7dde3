#pragma once
// Build-wide constants: the product count, the particles folder's element kind,
// resource paths, music and sound numbers and particle names.

#include <array>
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
    /// The music clips of the folder "Musics", in the order of the kMusic numbers.
    static constexpr std::array<const char*, 2> kMusicNames = {kMusicNameDefault, kMusicNameGame};

    // Sound effects: the index into the sound manager's effect list, whose
    // clips are found by the names of kSoundNames (never by their place in
    // the folder, so a missing clip silences only its own sound).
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
    /// The clip of each effect in the folder "Sounds", by the numbers above.
    static constexpr std::array<const char*, 24> kSoundNames = {
        "00_ClickTap",   "01_Collect",       "02_NewHighscore", "03_LaserBeam",  "04_Abduct",
        "05_UnlockChar", "06_TargetReached", "07_ShieldLow",    "08_TakeOff",    "09_WantedWarning",
        "10_Ricochet",   "11_Pistol",        "12_Upgrade",      "13_MachineGun", "14_TankFire",
        "15_Explosion",  "16_BumpA",         "17_BumpB",        "18_BumpC",      "19_BumpD",
        "20_Full",       "21_PowerUp",       "22_Recharge",     "23_Intro"};

    // Particles: effect N is the template kPrefabParticlePath + N.
    static constexpr const char* kPrefabParticlePath = "Particles/PAR_";
    static constexpr const char* kParticleCollectMoney = "CollectMoney";
};
