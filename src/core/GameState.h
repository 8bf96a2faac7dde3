#pragma once
// The process-wide game state: the run's counters, the game mode and run
// flags, the player record and the device localization. All members are
// class-level; there is one copy per process.

#include <array>
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

class GameState {
public:
    GameState() = delete;

    enum class GameMode : int32_t { Null = 0, Tutorial = 1, Normal = 2 };

    struct Properties {
        int32_t pPoints = 0;  ///< value of the last finished run's hoard
        int32_t pTokens = 0;  ///< coins collected
    };
    struct Game {
        GameMode pMode = GameMode::Null;
        bool pRunning = false;  ///< a game is in progress; in-run buttons ignore input otherwise
        bool pActive = false;
        bool pRated = false;
        bool pPaused = false;  ///< the run engine skips its frame step while set
        float pSpeed = 0.0f;
    };
    struct Player {
        int32_t pID = 0;
        glm::vec3 pPosition{0.0f};
    };
    struct Localization {
        std::string pCountry;      ///< two-letter country code of the device, or empty
        bool pEurope = false;      ///< the country is in cCOUNTRY_CODES_EU
        std::string pLanguage;     ///< two-letter language code of the device
        int32_t pLanguageIdx = 0;  ///< column of every localized text table
    };

    static constexpr const char* cLANGUAGE_CODE_ENGLISH = "en";
    static constexpr const char* cLANGUAGE_CODE_PORTUGUES = "pt";
    static constexpr const char* cLANGUAGE_CODE_SPANISH = "es";
    static constexpr const char* cLANGUAGE_CODE_FRENCH = "fr";
    static constexpr const char* cLANGUAGE_CODE_GERMAN = "de";
    static constexpr const char* cLANGUAGE_CODE_ITALIAN = "it";
    static constexpr const char* cLANGUAGE_CODE_RUSSIAN = "ru";
    static constexpr const char* cLANGUAGE_CODE_JAPANESE = "jp";
    static constexpr const char* cLANGUAGE_CODE_CHINESE = "zh";

    static constexpr int32_t cLANGUAGE_IDX_EN = 0;
    static constexpr int32_t cLANGUAGE_IDX_PT = 1;
    static constexpr int32_t cLANGUAGE_IDX_BR = 2;
    static constexpr int32_t cLANGUAGE_IDX_ES = 3;
    static constexpr int32_t cLANGUAGE_IDX_FR = 4;
    static constexpr int32_t cLANGUAGE_IDX_DE = 5;
    static constexpr int32_t cLANGUAGE_IDX_IT = 6;
    static constexpr int32_t cLANGUAGE_IDX_RU = 7;
    static constexpr int32_t cLANGUAGE_IDX_JP = 8;
    static constexpr int32_t cLANGUAGE_IDX_CN_S = 9;
    static constexpr int32_t cLANGUAGE_IDX_CN_T = 10;

    /// Country codes that count as Europe ("GI" stands twice, as in the table it comes from).
    static const std::array<const char*, 66> cCOUNTRY_CODES_EU;

    static Properties pProperties;
    static Game pGame;
    static Player pPlayer;
    static Localization pLocalization;
    static constexpr int32_t cLANGUAGE_LAST_IDX = 10;

    /// Clears the run counters, the game record and the player; keeps the localization.
    static void mReset();
    /// Classifies the country the loader read from the device; once, at boot.
    static void mInitiate();
    /// Back to the values of static initialisation (tests).
    static void mResetToStatic();
};
