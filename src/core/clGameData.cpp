/*
 * Holds the state that the rest of the game shares as static structs: points and tokens, the
 * current run, the player and the locale. mInitiate fills in the locale, mReset clears run state
 * and leaves the locale alone, and mResetToStatic puts everything back to its declared defaults.
 */
#include "core/clGameData.h"

#include "core/clGameDefs.h"
#include "platform/Log.h"
#include "services/clAndroidTools.h"

// The array size is part of the type: with fewer entries than 66 the rest would be null pointers,
// which the string comparison in mInitiate cannot take.
const std::array<const char*, 66> clGameData::cCOUNTRY_CODES_EU = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
    "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB",
    "GF", "GP", "MQ", "ME", "YT", "RE", "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW",
    "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG", "KY", "FK", "MS", "PN", "SH",
    "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG", "GI"};

clGameData::stProperties clGameData::pProperties;
clGameData::stGame clGameData::pGame;
clGameData::stPlayer clGameData::pPlayer;
clGameData::stLocalization clGameData::pLocalization;

void clGameData::mReset() {
    pProperties.pPoints = 0;
    pProperties.pTokens = 0;
    pGame.pMode = enGameMode::Null;
    pGame.pRunning = false;
    pGame.pActive = false;
    pGame.pRated = false;
    pGame.pPaused = false;
    pGame.pSpeed = clGameDefs::cGAME_SPEED_DEFAULT;
    pPlayer.pID = 0;
    pPlayer.pPosition = glm::vec3(0.0f);
}

void clGameData::mInitiate() {
    if (clAndroidTools::IsAndroid()) {
        pLocalization.pCountry = clAndroidTools::mGetAndroidLocaleCountryCode();
        pLocalization.pLanguage = clAndroidTools::mGetAndroidLocaleLanguageCode();
    }
    // Every text is shown in the English column; the language is only recorded.
    pLocalization.pLanguageIdx = cLANGUAGE_IDX_EN;
    // Cleared first so that a repeated call with another country does not keep the old answer. The
    // match is exact and case-sensitive.
    pLocalization.pEurope = false;
    for (const char* code : cCOUNTRY_CODES_EU) {
        if (pLocalization.pCountry == code) {
            pLocalization.pEurope = true;
            break;
        }
    }
    zx::Log::Line("Country: " + pLocalization.pCountry +
                  " Europe: " + (pLocalization.pEurope ? "True" : "False") +
                  " Language: " + pLocalization.pLanguage);
}

// This wipes the locale too, so mInitiate has to run again before country or language is read.
void clGameData::mResetToStatic() {
    pProperties = stProperties{};
    pGame = stGame{};
    pPlayer = stPlayer{};
    pLocalization = stLocalization{};
}
