#pragma once
// Brings the process up from a cold start: one load step per frame creates the
// process-wide managers from their templates in a fixed order, loads the sound
// bank and the pattern data and warms up the particles; meanwhile the screen fades
// to black (the fade starts with the first step, so a player waits for the fade,
// not for the steps and then the fade); once both are done the game flow manager
// builds the main menu and the loader removes itself. The managers stay. Pattern
// data that is missing or damaged stops the boot (GameSession::FailBoot): the game
// would only fly over empty ground.

#include <cstdint>
#include <string>

#include "platform/Component.h"

class BootLoader : public zx::Component {
public:
    static constexpr int32_t kLoadStepCount = 10;
    static constexpr int32_t kFontSizeDefault = 60;
    /// Seconds the login screen waits before it goes on to the title.
    static constexpr float kLoginTime = 5.0f;
    /// The particles fired once at boot, so their first use in a run costs nothing.
    static constexpr const char* kWarmUpParticles[] = {
        "Splash", "SplashFinal", "CollectMoney", "SkipTap", "SkipBurst", "PerfectSpeedBurst"};

    enum class PrgCtrl : int32_t { Null = 0, Login = 1, Title = 2, Logo = 3 };
    enum class TitleCtrl : int32_t { Null = 0, FadeIn = 1, Load = 2, FadeOut = 3 };
    struct LoadStep {
        int32_t inner = 0;  ///< frames spent in the current step
        int32_t outer = 0;  ///< the step number
    };

    PrgCtrl prgCtrl = PrgCtrl::Null;
    TitleCtrl titleCtrl = TitleCtrl::Null;
    LoadStep loadStep;
    float logoTime = 0.0f;
    float loginTime = 0.0f;
    int32_t ar = 0;

    /// True while the load steps run (the splash fades out meanwhile).
    bool Loading() const;
    void Load();
    void Title();
    void Login();
    void FireParticles();
    void FireParticle(const std::string& particle);

    void CreateSoundManager();
    void CreateProfileManager();
    void CreateAdManager();
    /// The purchase manager, in the same step as the advertising manager.
    void CreateIAPManager();
    void CreateGameManager();
    void CreatePlayfield();
    void CreateNewsManager();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
