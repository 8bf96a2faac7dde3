/*
 * Holds one process-wide record of counters, run state and device localization, and works out from
 * the country whether the device counts as European. The country and language must be stored
 * before Initiate runs, since it only reads them. Reset leaves the localization alone, so the
 * classification outlives a run; ResetToStatic discards it too.
 */
#include "core/GameState.h"

#include "platform/Log.h"

const std::array<const char*, 66> GameState::kCountryCodesEu = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
    "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB",
    "GF", "GP", "MQ", "ME", "YT", "RE", "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW",
    "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG", "KY", "FK", "MS", "PN", "SH",
    "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG", "GI"};

GameState::Properties GameState::properties;
GameState::Game GameState::game;
GameState::Localization GameState::localization;

void GameState::Reset() {
    properties.points = 0;
    properties.tokens = 0;
    game.mode = GameMode::Null;
    game.running = false;
    game.paused = false;
}

void GameState::Initiate() {
    // Every text is shown in the English column; the language is only recorded.
    localization.languageIdx = kLanguageIdxEn;
    localization.europe = false;
    for (const char* code : kCountryCodesEu) {
        // The match is on exact text, so an empty or lower-case country leaves europe false.
        if (localization.country == code) {
            localization.europe = true;
            break;
        }
    }
    zx::Log::Line("Country: " + localization.country + " Europe: " +
                  (localization.europe ? "True" : "False") + " Language: " + localization.language);
}

void GameState::ResetToStatic() {
    properties = Properties{};
    game = Game{};
    localization = Localization{};
}
