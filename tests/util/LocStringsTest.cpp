/*
 * Checks the translation table against a hand-kept list of keys, English texts and the languages
 * that have no text. The list is compared with LocStrings::kAllKeys by position, so a key added,
 * removed or moved there needs the same change here. A few rows are compared in full in all eleven
 * languages, and further tests cover the lookup by current or given language and the range of the
 * text scales. The current language is global state in GameState, which the lookup test changes
 * and puts back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "core/GameState.h"
#include "util/LocStrings.h"

namespace {

// A code's position is its language index in the table, so the order matters. The country row,
// whose texts are these same codes, is compared in full below and pins that order.
const char* const kCodes[] = {"en", "pt", "br", "es", "fr", "de", "it", "ru", "jp", "cn_s", "cn_t"};

// Expected content of one key. Its position in kKeys must equal the key's position in
// LocStrings::kAllKeys.
struct KeyRow {
    const char* name;
    // Must equal slot 0 of the key. It may be empty, as for the currency prefix, and then "en" has
    // to be listed in emptyIn too, because the empty-slot check includes English.
    const char* english;
    const char* emptyIn;  ///< language codes whose slot is empty, space-separated
};

// Every key in table order, its English text and the languages without a text.
const KeyRow kKeys[] = {
    {"cLST_COUNTRY", "en", ""},
    {"cLST_SUB_SHOP_BTN_NO_ADS", "no\nads", ""},
    {"cLST_SUB_GAME_OVER_TITLE", "GAME OVER", "de it ru jp cn_s cn_t"},
    {"cLST_SUB_GAME_OVER_FREE", "free", "de it ru jp cn_s cn_t"},
    {"cLST_SUB_GAME_OVER_DESC_SCORE", "score", "de it ru jp cn_s cn_t"},
    {"cLST_SUB_GAME_OVER_DESC_BEST", "best", "de it ru jp cn_s cn_t"},
    {"cLST_SUB_GAME_OVER_DESC_SHARE", "SHARE", "de it ru jp cn_s cn_t"},
    {"cLST_SUB_GAME_OVER_DESC_NEW_BEST", "NEW BEST", "de it ru jp cn_s cn_t"},
    {"cLST_SUB_GAME_OVER_TAP_TO_RESTART", "TAP TO RESTART", "de it ru jp cn_s cn_t"},
    {"cLST_SUB_MAIN_TAP_TO_PLAY", "TAP TO PLAY", "de it ru jp cn_s cn_t"},
    {"cLST_CURRENCY_PREFIX", "", "en pt br es fr de it ru cn_s cn_t"},
    {"cLST_CURRENCY_SUFFIX", "$", "jp"},
    {"cLST_FREE_UPGRADE", "free upgrade", ""},
    {"cLST_YOU_EARNED_T", "you earned", "de"},
    {"cLST_THIS_RUN", "this run", "fr it ru cn_s cn_t"},
    {"cLST_COLLECT", "collect", ""},
    {"cLST_YOU_EARNED_W", "you earned", "de"},
    {"cLST_WHILE_OFFLINE", "while offline", "it ru cn_s cn_t"},
    {"cLST_REACH", "Reach", "jp"},
    {"cLST_TO_UNLOCK_A_NEW_ITEM", "m to unlock a new item", ""},
    {"cLST_STRENGTH", "STRENGTH", ""},
    {"cLST_THROW", "Throw", "jp"},
    {"cLST_HARDER", "% harder", ""},
    {"cLST_UPGRADE_FOR", "Upgrade for", "jp"},
    {"cLST_UPGRADE_FOR_SUFFIX", "", "en pt br es fr de it ru cn_s"},
    {"cLST_SPEED", "SPEED", ""},
    {"cLST_STONES_GO", "Stones go", ""},
    {"cLST_FASTER", "% faster", ""},
    {"cLST_SKIPPING", "SKIPPING", ""},
    {"cLST_STONES_SKIP", "Stones skip", ""},
    {"cLST_MORE", "% more", ""},
    {"cLST_OFFLINE", "OFFLINE", ""},
    {"cLST_EARNING", "Earning", ""},
    {"cLST_PER_HOUR", "per hour", "cn_s cn_t"},
    {"cLST_LV", "Lv", ""},
    {"cLST_NEW_BEST", "NEW BEST!", ""},
    {"cLST_TAP", "TAP", ""},
    {"cLST_UPGRADE", "UPGRADE", ""},
    {"cLST_NEW_ITEM_UNLOCKED", "NEW ITEM\nUNLOCKED", ""},
    {"cLST_MAX", "MAX", ""},
    {"cLST_SHARE_OMG_I_JUST_SCORED", "OMG! I scored", "de it ru jp cn_s cn_t"},
    {"cLST_SHARE_GAME", "in #Corvantis1971 !", "de it ru jp cn_s cn_t"},
    {"cLST_SHARE_CAN_YOU_BEAT_MY_SCORE", "Can you beat my score?", "de it ru jp cn_s cn_t"},
    {"cLST_POPUP_BTN_OK", "OK", ""},
    {"cLST_POPUP_TITLE_PLEASE_WAIT", "please wait", ""},
    {"cLST_POPUP_MSG_CONNECTING_TO_THE_STORE", "connecting to\nthe store...", ""},
    {"cLST_POPUP_MSG_PLEASE_WAIT", "please wait...", ""},
    {"cLST_POPUP_TITLE_CONGRATULATIONS", "Congratulations!", "de it ru jp cn_s cn_t"},
    {"cLST_POPUP_MSG_YOU_EARNED", "you got", "de it ru jp cn_s cn_t"},
    {"cLST_POPUP_MSG_NEW_CUBE_UNLOCKED", "New Cube Unlocked!", "de it ru jp cn_s cn_t"},
    {"cLST_POPUP_MSG_FAILED_TO_SHARE", "Failed to Share!", "de it ru jp cn_s cn_t"},
    {"cLST_POPUP_MSG_SCORE_SHARED", "Score shared!", "de it ru jp cn_s cn_t"},
    {"cLST_POPUP_MSG_FREE_ORBS", "Free orbs", "de it ru jp cn_s cn_t"},
    {"cLST_POPUP_TITLE_OOPS", "oops!", ""},
    {"cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER", "please try\nagain later...", ""},
    {"cLST_POPUP_TITLE_ERROR", "error", ""},
    {"cLST_POPUP_MSG_TRANSACTION_FAILED", "transaction\nfailed!", ""},
    {"cLST_POPUP_MSG_NO_INTERNET", "no internet?", ""},
    {"cLST_POPUP_TITLE_ALERT", "alert", "de it ru jp cn_s cn_t"},
    {"cLST_POPUP_MSG_TRANSACTIONS_HAVE_BEEN_RESTORED", "transactions\nrestored!", ""},
    {"cLST_FEEDBACK_PERFECT", "PERFECT", ""},
    {"cLST_FEEDBACK_GOOD", "GOOD", ""},
    {"cLST_FEEDBACK_OK", "OK", ""},
    {"cLST_POWER_BONUS", "Power Bonus!", ""},
};

// Splits the list at whitespace and compares whole codes. An empty list yields no code, so the
// result is false and the key needs a text in every language. A misspelled code would match
// nothing, and the slot it was meant for would then be expected to hold text.
bool EmptyIn(const KeyRow& row, const char* code) {
    std::istringstream codes(row.emptyIn);
    std::string c;
    while (codes >> c) {
        if (c == code) {
            return true;
        }
    }
    return false;
}

TEST(LocStrings, EveryKeyHasItsEnglishTextAndExactlyTheListedEmptySlots) {
    // The loops below and kCodes rely on eleven slots, so a new language stops the build here
    // until they are extended.
    static_assert(std::tuple_size_v<LocStrings::Texts> == 11);
    // Has to be fatal: the loop takes its length from kKeys and uses the same index on kAllKeys,
    // so a shorter kAllKeys would be read past its end.
    ASSERT_EQ(std::size(kKeys), LocStrings::kAllKeys.size());
    for (size_t k = 0; k < std::size(kKeys); ++k) {
        const KeyRow& row = kKeys[k];
        const auto& key = LocStrings::kAllKeys[k];
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(key.name, row.name);
        EXPECT_STREQ((*key.texts)[0], row.english);
        for (int32_t lang = 0; lang < 11; ++lang) {
            const char* text = (*key.texts)[static_cast<size_t>(lang)];
            // Fatal as well, since strlen on a null pointer is undefined. A missing text is stored
            // as an empty string, not as null.
            ASSERT_NE(text, nullptr) << kCodes[lang];
            // Works in both directions: an empty slot that isn't listed fails, and so does a
            // listed slot that has text. For cLST_THROW, only index 8, "jp", may be empty.
            EXPECT_EQ(std::strlen(text) == 0, EmptyIn(row, kCodes[lang])) << kCodes[lang];
        }
    }
}

TEST(LocStrings, FullRowsInEveryLanguage) {
    using T = LocStrings::Texts;
    // The texts are compared byte for byte, including accents and line breaks. The two currency
    // rows complement each other: the sign is a prefix at index 8, Japanese, and a suffix in the
    // other ten, so no language shows it twice or not at all.
    const struct {
        const T& key;
        T expected;
    } rows[] = {
        {LocStrings::kLstCollect,
         {"collect", "receber", "receber", "recoger", "prendre", "einsammeln", "raccogli",
          "забрать", "受け取る", "收集", "收集"}},
        {LocStrings::kLstNewBest,
         {"NEW BEST!", "Novo Melhor!", "Novo Melhor!", "¡Nuevo récord!", "Nouveau record !",
          "Neuer Rekord!", "Nuovo record!", "Новый рекорд!", "新記録！", "新高分！", "新紀錄！"}},
        {LocStrings::kLstShareGame,
         {"in #Corvantis1971 !", "pontos no #Corvantis1971 !", "pontos no #Corvantis1971 !",
          "puntos no #Corvantis1971 !", "points à #Corvantis1971 !", "", "", "", "", "", ""}},
        {LocStrings::kLstCurrencyPrefix, {"", "", "", "", "", "", "", "", "$", "", ""}},
        {LocStrings::kLstCurrencySuffix, {"$", "$", "$", "$", "$", "$", "$", "$", "", "$", "$"}},
        {LocStrings::kLstCountry,
         {"en", "pt", "br", "es", "fr", "de", "it", "ru", "jp", "cn_s", "cn_t"}},
    };
    for (const auto& row : rows) {
        for (size_t lang = 0; lang < 11; ++lang) {
            EXPECT_STREQ(row.key[lang], row.expected[lang])
                << row.expected[0] << " " << kCodes[lang];
        }
    }
}

TEST(LocStrings, ReadsTheCurrentLanguageAndFallsBackToEnglishOutsideTheTable) {
    // Saved because the index is shared with other tests in the same program. The checks up to the
    // restore are EXPECTs, which don't leave the function, so a failed one can't skip it.
    const int32_t saved = GameState::localization.languageIdx;
    GameState::localization.languageIdx = LocStrings::kLanguageIdxDe;
    // German has no text for these two keys, and the empty string must come back as it is. The
    // fallback to English depends on the index, not on an empty slot.
    EXPECT_STREQ(LocStrings::Get(LocStrings::kLstYouEarnedT), "");
    EXPECT_STREQ(LocStrings::Get(LocStrings::kLstYouEarnedW), "");
    EXPECT_STREQ(LocStrings::Get(LocStrings::kLstCollect), "einsammeln");
    // One past the last valid index, 10, so the lookup must use English instead of reading beyond
    // the row.
    GameState::localization.languageIdx = 11;
    EXPECT_STREQ(LocStrings::Get(LocStrings::kLstCollect), "collect");
    GameState::localization.languageIdx = saved;
    // An explicit index takes the place of the current language. A negative one falls back to
    // English in the same way as one that is too large.
    EXPECT_STREQ(LocStrings::Get(LocStrings::kLstCollect, -1), "collect");
    EXPECT_STREQ(LocStrings::Get(LocStrings::kLstCollect, LocStrings::kLanguageIdxJp), "受け取る");
}

TEST(LocStrings, TextScalesStayInTheirRange) {
    // The braced list works only while the four tables have the same type, because their addresses
    // must deduce to one pointer type.
    for (const auto* scales :
         {&LocStrings::kLstSubShopNoAdsTextScale, &LocStrings::kLstSubGameOverDescShareScale,
          &LocStrings::kLstSubGameOverDescNewBestScale,
          &LocStrings::kLstSubGameOverDescBestScale}) {
        for (const auto& pair : *scales) {
            for (float s : pair) {
                // Both limits are inclusive, so a scale of exactly 0.043 or 0.1 passes. Every
                // number of a pair is held to the same range.
                EXPECT_GE(s, 0.043f);
                EXPECT_LE(s, 0.1f);
            }
        }
    }
}

}  // namespace
