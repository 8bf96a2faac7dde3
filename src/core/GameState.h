#pragma once
// The process-wide game state: the run's counters, the game mode and run
// flags, and the device localization. All members are
// class-level; there is one copy per process.

#include <array>
#include <cstdint>
#include <string>

class GameState {
public:
    GameState() = delete;

    enum class GameMode : int32_t { Null = 0, Tutorial = 1, Normal = 2 };

    struct Properties {
        int32_t points = 0;  ///< value of the last finished run's hoard
        int32_t tokens = 0;  ///< coins collected
    };
    struct Game {
        GameMode mode = GameMode::Null;
        bool running = false;  ///< a game is in progress; in-run buttons ignore input otherwise
        bool paused = false;   ///< the run engine skips its frame step while set
    };
    struct Localization {
        std::string country;      ///< two-letter country code of the device, or empty
        bool europe = false;      ///< the country is in kCountryCodesEu
        std::string language;     ///< two-letter language code of the device
        int32_t languageIdx = 0;  ///< column of every localized text table
    };

    static constexpr const char* kLanguageCodeEnglish = "en";
    static constexpr const char* kLanguageCodePortugues = "pt";
    static constexpr const char* kLanguageCodeSpanish = "es";
    static constexpr const char* kLanguageCodeFrench = "fr";
    static constexpr const char* kLanguageCodeGerman = "de";
    static constexpr const char* kLanguageCodeItalian = "it";
    static constexpr const char* kLanguageCodeRussian = "ru";
    static constexpr const char* kLanguageCodeJapanese = "jp";
    static constexpr const char* kLanguageCodeChinese = "zh";

    static constexpr int32_t kLanguageIdxEn = 0;
    static constexpr int32_t kLanguageIdxPt = 1;
    static constexpr int32_t kLanguageIdxBr = 2;
    static constexpr int32_t kLanguageIdxEs = 3;
    static constexpr int32_t kLanguageIdxFr = 4;
    static constexpr int32_t kLanguageIdxDe = 5;
    static constexpr int32_t kLanguageIdxIt = 6;
    static constexpr int32_t kLanguageIdxRu = 7;
    static constexpr int32_t kLanguageIdxJp = 8;
    static constexpr int32_t kLanguageIdxCnS = 9;
    static constexpr int32_t kLanguageIdxCnT = 10;

    /// Country codes that count as Europe ("GI" stands twice, as in the table it comes from).
    static const std::array<const char*, 66> kCountryCodesEu;

    static Properties properties;
    static Game game;
    static Localization localization;
    static constexpr int32_t kLanguageLastIdx = 10;

    /// Clears the run counters and the game record; keeps the localization.
    static void Reset();
    /// Classifies the country the loader read from the device; once, at boot.
    static void Initiate();
    /// Back to the values of static initialisation (tests).
    static void ResetToStatic();
};
