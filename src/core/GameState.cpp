#include "core/GameState.h"

#include "core/GameDefs.h"
#include "platform/Log.h"

const std::array<const char*, 66> GameState::kCountryCodesEu = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
    "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB",
    "GF", "GP", "MQ", "ME", "YT", "RE", "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW",
    "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG", "KY", "FK", "MS", "PN", "SH",
    "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG", "GI"};

GameState::Properties GameState::properties;
GameState::Game GameState::pGame;
GameState::Player GameState::pPlayer;
GameState::Localization GameState::localization;

void GameState::mReset() {
    properties.pPoints = 0;
    properties.pTokens = 0;
    pGame.pMode = GameMode::Null;
    pGame.pRunning = false;
    pGame.pActive = false;
    pGame.rated = false;
    pGame.pPaused = false;
    pGame.pSpeed = GameDefs::kGameSpeedDefault;
    pPlayer.pID = 0;
    pPlayer.pPosition = glm::vec3(0.0f);
}

void GameState::Initiate() {
    // Every text is shown in the English column; the language is only recorded.
    localization.pLanguageIdx = kLanguageIdxEn;
    localization.pEurope = false;
    for (const char* code : kCountryCodesEu) {
        if (localization.pCountry == code) {
            localization.pEurope = true;
            break;
        }
    }
    zx::Log::Line("Country: " + localization.pCountry +
                  " Europe: " + (localization.pEurope ? "True" : "False") +
                  " Language: " + localization.pLanguage);
}

void GameState::ResetToStatic() {
    properties = Properties{};
    pGame = Game{};
    pPlayer = Player{};
    localization = Localization{};
}
