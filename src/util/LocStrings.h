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

    static constexpr int32_t kLanguageCount = 11;
    using Texts = std::array<const char*, kLanguageCount>;
    /// Two text scales of one language.
    using Scales = std::array<std::array<float, 2>, kLanguageCount>;

    // The language columns are the game state's, in the same order.
    static constexpr int32_t kLanguageIdxEn = GameState::kLanguageIdxEn;
    static constexpr int32_t kLanguageIdxPt = GameState::kLanguageIdxPt;
    static constexpr int32_t kLanguageIdxBr = GameState::kLanguageIdxBr;
    static constexpr int32_t kLanguageIdxEs = GameState::kLanguageIdxEs;
    static constexpr int32_t kLanguageIdxFr = GameState::kLanguageIdxFr;
    static constexpr int32_t kLanguageIdxDe = GameState::kLanguageIdxDe;
    static constexpr int32_t kLanguageIdxIt = GameState::kLanguageIdxIt;
    static constexpr int32_t kLanguageIdxRu = GameState::kLanguageIdxRu;
    static constexpr int32_t kLanguageIdxJp = GameState::kLanguageIdxJp;
    static constexpr int32_t kLanguageIdxCnS = GameState::kLanguageIdxCnS;
    static constexpr int32_t kLanguageIdxCnT = GameState::kLanguageIdxCnT;
    static_assert(kLanguageCount == GameState::kLanguageLastIdx + 1);

    /// The text of `key` in the current language (GameState's languageIdx); an index
    /// outside 0 .. 10 reads the English text.
    static const char* Get(const Texts& key);
    /// The text of `key` in language `languageIdx` (English outside 0 .. 10).
    static const char* Get(const Texts& key, int32_t languageIdx);

    // --- the texts, in table order ---------------------------------------------------
    static const Texts kLstCountry;
    static const Texts kLstSubShopBtnNoAds;
    static const Texts kLstSubGameOverTitle;
    static const Texts kLstSubGameOverFree;
    static const Texts kLstSubGameOverDescScore;
    static const Texts kLstSubGameOverDescBest;
    static const Texts kLstSubGameOverDescShare;
    static const Texts kLstSubGameOverDescNewBest;
    static const Texts kLstSubGameOverTapToRestart;
    static const Texts kLstSubMainTapToPlay;
    static const Texts kLstCurrencyPrefix;
    static const Texts kLstCurrencySuffix;
    static const Texts kLstFreeUpgrade;
    static const Texts kLstYouEarnedT;
    static const Texts kLstThisRun;
    static const Texts kLstCollect;
    static const Texts kLstYouEarnedW;
    static const Texts kLstWhileOffline;
    static const Texts kLstReach;
    static const Texts kLstToUnlockANewItem;
    static const Texts kLstStrength;
    static const Texts kLstThrow;
    static const Texts kLstHarder;
    static const Texts kLstUpgradeFor;
    static const Texts kLstUpgradeForSuffix;
    static const Texts kLstSpeed;
    static const Texts kLstStonesGo;
    static const Texts kLstFaster;
    static const Texts kLstSkipping;
    static const Texts kLstStonesSkip;
    static const Texts kLstMore;
    static const Texts kLstOffline;
    static const Texts kLstEarning;
    static const Texts kLstPerHour;
    static const Texts kLstLv;
    static const Texts kLstNewBest;
    static const Texts kLstTap;
    static const Texts kLstUpgrade;
    static const Texts kLstNewItemUnlocked;
    static const Texts kLstMax;
    static const Texts kLstShareOmgIJustScored;
    static const Texts kLstShareGame;
    static const Texts kLstShareCanYouBeatMyScore;
    static const Texts kLstPopupBtnOk;
    static const Texts kLstPopupTitlePleaseWait;
    static const Texts kLstPopupMsgConnectingToTheStore;
    static const Texts kLstPopupMsgPleaseWait;
    static const Texts kLstPopupTitleCongratulations;
    static const Texts kLstPopupMsgYouEarned;
    static const Texts kLstPopupMsgNewCubeUnlocked;
    static const Texts kLstPopupMsgFailedToShare;
    static const Texts kLstPopupMsgScoreShared;
    static const Texts kLstPopupMsgFreeOrbs;
    static const Texts kLstPopupTitleOops;
    static const Texts kLstPopupMsgPleaseTryAgainLater;
    static const Texts kLstPopupTitleError;
    static const Texts kLstPopupMsgTransactionFailed;
    static const Texts kLstPopupMsgNoInternet;
    static const Texts kLstPopupTitleAlert;
    static const Texts kLstPopupMsgTransactionsHaveBeenRestored;
    static const Texts kLstFeedbackPerfect;
    static const Texts kLstFeedbackGood;
    static const Texts kLstFeedbackOk;
    static const Texts kLstPowerBonus;

    // --- text scales per language -------------------------------------------------------
    static const Scales kLstSubShopNoAdsTextScale;
    static const Scales kLstSubGameOverDescShareScale;
    static const Scales kLstSubGameOverDescNewBestScale;
    static const Scales kLstSubGameOverDescBestScale;

    /// Every key by name, in table order (the developer console and the tests walk it).
    struct Key {
        const char* name;
        const Texts* texts;
    };
    static const std::array<Key, 64> kAllKeys;
};
