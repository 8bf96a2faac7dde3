#pragma once
// The game's localized texts: one table row per text key, each holding the
// text in the eleven languages in the order of the language indices below.
// A language without a text for a key holds the empty string, and the reader
// shows the empty text. Texts that are not here (the upgrade tabs, log lines)
// are plain English where they are shown.
//
// Every row is a Texts, an array of exactly eleven entries: a row written with
// fewer or more entries does not compile.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/GameState.h"

class LocStrings {
public:
    LocStrings() = delete;

    static constexpr int32_t cLANGUAGE_COUNT = 11;
    using Texts = std::array<const char*, cLANGUAGE_COUNT>;
    /// Two text scales of one language.
    using Scales = std::array<std::array<float, 2>, cLANGUAGE_COUNT>;

    // The language columns are the game state's, in the same order.
    static constexpr int32_t cLANGUAGE_IDX_EN = GameState::cLANGUAGE_IDX_EN;
    static constexpr int32_t cLANGUAGE_IDX_PT = GameState::cLANGUAGE_IDX_PT;
    static constexpr int32_t cLANGUAGE_IDX_BR = GameState::cLANGUAGE_IDX_BR;
    static constexpr int32_t cLANGUAGE_IDX_ES = GameState::cLANGUAGE_IDX_ES;
    static constexpr int32_t cLANGUAGE_IDX_FR = GameState::cLANGUAGE_IDX_FR;
    static constexpr int32_t cLANGUAGE_IDX_DE = GameState::cLANGUAGE_IDX_DE;
    static constexpr int32_t cLANGUAGE_IDX_IT = GameState::cLANGUAGE_IDX_IT;
    static constexpr int32_t cLANGUAGE_IDX_RU = GameState::cLANGUAGE_IDX_RU;
    static constexpr int32_t cLANGUAGE_IDX_JP = GameState::cLANGUAGE_IDX_JP;
    static constexpr int32_t cLANGUAGE_IDX_CN_S = GameState::cLANGUAGE_IDX_CN_S;
    static constexpr int32_t cLANGUAGE_IDX_CN_T = GameState::cLANGUAGE_IDX_CN_T;
    static_assert(cLANGUAGE_COUNT == GameState::cLANGUAGE_LAST_IDX + 1);

    /// The text of `key` in the current language (GameState's pLanguageIdx); an index
    /// outside 0 .. 10 reads the English text.
    static const char* Get(const Texts& key);
    /// The text of `key` in language `languageIdx` (English outside 0 .. 10).
    static const char* Get(const Texts& key, int32_t languageIdx);

    // --- the texts, in table order ---------------------------------------------------
    static const Texts cLST_COUNTRY;
    static const Texts cLST_SUB_SHOP_BTN_NO_ADS;
    static const Texts cLST_SUB_GAME_OVER_TITLE;
    static const Texts cLST_SUB_GAME_OVER_FREE;
    static const Texts cLST_SUB_GAME_OVER_DESC_SCORE;
    static const Texts cLST_SUB_GAME_OVER_DESC_BEST;
    static const Texts cLST_SUB_GAME_OVER_DESC_SHARE;
    static const Texts cLST_SUB_GAME_OVER_DESC_NEW_BEST;
    static const Texts cLST_SUB_GAME_OVER_TAP_TO_RESTART;
    static const Texts cLST_SUB_MAIN_TAP_TO_PLAY;
    static const Texts cLST_CURRENCY_PREFIX;
    static const Texts cLST_CURRENCY_SUFFIX;
    static const Texts cLST_FREE_UPGRADE;
    static const Texts cLST_YOU_EARNED_T;
    static const Texts cLST_THIS_RUN;
    static const Texts cLST_COLLECT;
    static const Texts cLST_YOU_EARNED_W;
    static const Texts cLST_WHILE_OFFLINE;
    static const Texts cLST_REACH;
    static const Texts cLST_TO_UNLOCK_A_NEW_ITEM;
    static const Texts cLST_STRENGTH;
    static const Texts cLST_THROW;
    static const Texts cLST_HARDER;
    static const Texts cLST_UPGRADE_FOR;
    static const Texts cLST_UPGRADE_FOR_SUFFIX;
    static const Texts cLST_SPEED;
    static const Texts cLST_STONES_GO;
    static const Texts cLST_FASTER;
    static const Texts cLST_SKIPPING;
    static const Texts cLST_STONES_SKIP;
    static const Texts cLST_MORE;
    static const Texts cLST_OFFLINE;
    static const Texts cLST_EARNING;
    static const Texts cLST_PER_HOUR;
    static const Texts cLST_LV;
    static const Texts cLST_NEW_BEST;
    static const Texts cLST_TAP;
    static const Texts cLST_UPGRADE;
    static const Texts cLST_NEW_ITEM_UNLOCKED;
    static const Texts cLST_MAX;
    static const Texts cLST_SHARE_OMG_I_JUST_SCORED;
    static const Texts cLST_SHARE_GAME;
    static const Texts cLST_SHARE_CAN_YOU_BEAT_MY_SCORE;
    static const Texts cLST_POPUP_BTN_OK;
    static const Texts cLST_POPUP_TITLE_PLEASE_WAIT;
    static const Texts cLST_POPUP_MSG_CONNECTING_TO_THE_STORE;
    static const Texts cLST_POPUP_MSG_PLEASE_WAIT;
    static const Texts cLST_POPUP_TITLE_CONGRATULATIONS;
    static const Texts cLST_POPUP_MSG_YOU_EARNED;
    static const Texts cLST_POPUP_MSG_NEW_CUBE_UNLOCKED;
    static const Texts cLST_POPUP_MSG_FAILED_TO_SHARE;
    static const Texts cLST_POPUP_MSG_SCORE_SHARED;
    static const Texts cLST_POPUP_MSG_FREE_ORBS;
    static const Texts cLST_POPUP_TITLE_OOPS;
    static const Texts cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER;
    static const Texts cLST_POPUP_TITLE_ERROR;
    static const Texts cLST_POPUP_MSG_TRANSACTION_FAILED;
    static const Texts cLST_POPUP_MSG_NO_INTERNET;
    static const Texts cLST_POPUP_TITLE_ALERT;
    static const Texts cLST_POPUP_MSG_TRANSACTIONS_HAVE_BEEN_RESTORED;
    static const Texts cLST_FEEDBACK_PERFECT;
    static const Texts cLST_FEEDBACK_GOOD;
    static const Texts cLST_FEEDBACK_OK;
    static const Texts cLST_POWER_BONUS;

    // --- text scales per language -------------------------------------------------------
    static const Scales cLST_SUB_SHOP_NO_ADS_TEXT_SCALE;
    static const Scales cLST_SUB_GAME_OVER_DESC_SHARE_SCALE;
    static const Scales cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE;
    static const Scales cLST_SUB_GAME_OVER_DESC_BEST_SCALE;

    /// Every key by name, in table order (the developer console and the tests walk it).
    struct Key {
        const char* name;
        const Texts* texts;
    };
    static const std::array<Key, 64> cALL_KEYS;
};
