#pragma once
// The player's profile and its file "profiles.dat" in the save folder.
//
// The profile is loaded once, when the component is created (a first start
// writes a default profile at once), and written whole whenever a caller asks
// (SaveData). Statistics, scores and product flags become durable with the
// next save of one of the callers that save.
//
// File layout (124 bytes, little-endian, bools one byte, non-zero reads true):
//
//   offset size field                 offset size field
//     0     4  version                 66    1  rate.pEnabled
//     4     1  tutorial                67    1  rate.review
//     5     4  prefs.language         68    4  rate.count
//     9     1  prefs.vibration        72    4  strengthLevel
//    10     4  score.previous         76    4  speedLevel
//    14     4  score.current          80    4  skippingLevel
//    18     4  score.best             84    4  offlineLevel
//    22     8  shop.tokens            88    4  targetLevel
//    30     4  shop.index             92    8  lastSession (ticks)
//    34    31  shop.product[0..30]   100    8  stats.hoardedCount
//    65     1  store.noAds           108    8  stats.profitMade
//                                      116    8  stats.gamesPlayed
//
// The no-ads flag comes before the rate record; score.newBest and
// rate.active are not stored. A save writes these 124 bytes followed by a
// 16-byte seal (FileSeal: a check value and the time of the save), so the
// file is 140 bytes; a reader of the 124 bytes alone reads the same fields.
//
// The player's progress is never lost to a bad file:
// - every save that changes the profile first keeps the previous good
//   profile as "profiles.dat.1" (the one before as ".2", then ".3"), each
//   written as atomically as the profile;
// - a file that reads but is damaged (a seal that does not fit, cut short,
//   too long, an unknown version, values out of range) is kept aside as
//   "profiles.dat.bad.N" (N counting up, the newest five kept) and replaced
//   by the newest backup that reads cleanly; the player is told the time of
//   the save it brings back. Only when no backup is good is the damaged
//   profile repaired: every field read is kept, values that would break the
//   game are put back in range (each change logged as a "WARNING: " line);
// - a 124-byte file without a seal (written before there were seals) is
//   taken as it is, and the next save seals it;
// - a file that is there but cannot be read (permissions, a folder in its
//   place) is never overwritten: the game says so (an "ERROR: " line and a
//   message to the player) and plays on without saving;
// - a save that fails is an "ERROR: " line, the player is told once that the
//   progress cannot be saved, and the next save tries again; in a browser, so
//   is a save the browser's storage refuses after it was written.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/FileSeal.h"
#include "platform/Storage.h"
#include "profile/ProfileDefs.h"

class ProfileManager : public zx::Component {
public:
    using Data = ProfileDefs::Data;
    using Shop = ProfileDefs::Shop;
    using IdleData = ProfileDefs::IdleData;

    static constexpr int32_t kRateAtRunA = 10;
    static constexpr int32_t kRateAtRunB = 20;

    /// Size of the profile's fields in "profiles.dat".
    static constexpr size_t kFileSize = 124;
    /// Size of "profiles.dat" as a save writes it: the fields and their seal.
    static constexpr size_t kSealedSize = kFileSize + zx::FileSeal::kSize;
    /// Earlier good profiles kept beside the file ("profiles.dat.1" .. ".3").
    static constexpr int kBackupCount = 3;
    /// Damaged files kept aside ("profiles.dat.bad.N"): the newest five.
    static constexpr int kDamagedCopies = 5;
    /// The oldest version whose file has today's layout.
    static constexpr int32_t kOldestVersion = 0;
    // Bounds a loaded profile is held to, so a damaged file cannot break the
    // economy: the track levels of the upgrade interface, the last target
    // level whose target (5000 t^2 + 10000) fits in 32 bits, the last tick
    // of year 9999.
    static constexpr int32_t kMaxTrackLevel = 199;
    static constexpr int32_t kMaxTargetLevel = 655;
    static constexpr int64_t kMaxTicks = 3155378975999999999;

    static constexpr const char* kUnreadableCaption = "PROGRESS NOT LOADED";
    static constexpr const char* kUnreadableMessage =
        "Your saved progress could not\nbe read. It is left untouched,\nand this game will not be "
        "saved.";
    static constexpr const char* kRestoredCaption = "PROGRESS RESTORED";
    /// What the player reads: the message is "Your progress was restored from <time>",
    /// broken where the box needs it, after a line that says why.
    static std::string RestoredMessage(const std::string& when, bool missing);
    static constexpr const char* kRepairedCaption = "PROGRESS REPAIRED";
    static constexpr const char* kRepairedMessage =
        "Your saved progress was damaged\nand no earlier save was whole.\nWhat could be read is "
        "kept.";
    static constexpr const char* kSaveFailedCaption = "CANNOT SAVE";
    static constexpr const char* kSaveFailedMessage =
        "Your progress cannot be saved:\nthe save folder cannot be written.\nThe game keeps "
        "trying.";

    std::string filePath;  ///< the save folder followed by "profiles.dat"
    Data data;
    bool dataExists = false;  ///< the file existed at start
    /// The file is there but could not be read: it is never written in this process.
    bool saveHeldBack = false;
    /// Saves that failed in this process, and whether the last one did.
    int32_t failedSaves = 0;
    bool lastSaveFailed = false;

    /// Builds the default profile, then loads the file or, on a first start, writes it.
    void Awake() override;

    // --- file --------------------------------------------------------------
    /// False when the profile was not written: the save failed, or saving is held back.
    bool SaveData();
    bool LoadData();
    /// The progress of this process is on disk: the last save went through (and,
    /// in a browser, reached the browser's storage) and saving is not held back.
    bool ProgressSaved() const {
        return !saveHeldBack && !lastSaveFailed && !zx::Storage::LastingCopyFailed();
    }
    /// How the copy of the save folder to lasting storage went (a browser's): a
    /// refused copy is a failed save, told as one.
    static void OnLastingCopy(bool kept, const std::string& why);

    // --- preferences, tutorial ---------------------------------------------
    void SetTutorial(bool enabled) { data.tutorial = enabled; }
    bool GetTutorial() const { return data.tutorial; }
    void SetPrefsLanguage(int32_t idx);
    int32_t GetPrefsLanguage() const { return data.prefs.language; }
    void SetVibration(bool value);
    bool GetVibration() const { return data.prefs.vibration; }

    // --- scores ------------------------------------------------------------
    /// Current = aValue; a value above the best becomes the best (the old best is kept as
    /// previous). Does not save.
    void SetScore(int32_t value);
    void GetScore(int32_t& previous, int32_t& current, int32_t& best, bool& newBest) const;
    int32_t GetScoreCurrent() const { return data.score.current; }
    int32_t GetScoreBest() const { return data.score.best; }

    // --- shop and money ----------------------------------------------------
    /// A copy of the shop record (changes reach the profile only through SetShopData).
    Shop GetShopData() const { return data.shop; }
    void SetShopData(const Shop& aData);
    /// Product indices are 0 .. 30; any other index reads as not owned.
    bool GetShopPurchaseState(int32_t id) const;
    void SetShopPurchaseState(int32_t id, bool theState);
    int32_t GetShopIndex() const { return data.shop.index; }
    void SetShopIndex(int32_t value) { data.shop.index = value; }
    int64_t GetShopTokens() const { return data.shop.tokens; }
    void SetShopTokens(int64_t value) { data.shop.tokens = value; }
    /// Adds (saturating at the largest 64-bit value).
    void AddShopTokens(int64_t value);
    /// Spends; the balance never goes below 0.
    void DecShopTokens(int64_t value);
    bool GetProductsAvailableForPurchase() const;
    /// The lowest index of a product not owned, or -1.
    int32_t GetNextProductAvailableForPurchase() const;
    /// A random product not owned (never product 1); 0 with an error line when there is none.
    int32_t GetRandomProductForPurchase() const;

    // --- rate the app --------------------------------------------------------
    bool GetRateEnabled() const { return data.rate.enabled; }
    /// Counts one consideration of the prompt (saves); true at the 10th and 20th count,
    /// at most once a process; disables the prompt for good from the 21st count on.
    bool GetRate();
    /// 1: the player rates; 2: never ask again; saves in every case.
    void SetRate(int32_t action);
    bool GetRateReview() const { return data.rate.review; }

    // --- store -------------------------------------------------------------
    void SetNoAds() { data.store.noAds = true; }
    bool GetNoAds() const { return data.store.noAds; }

    // --- idle economy --------------------------------------------------------
    IdleData GetIdleData() const { return data.idleData; }
    void SetIdleData(const IdleData& aData) { data.idleData = aData; }

    // --- statistics ----------------------------------------------------------
    void StatsAddHoarded(int64_t val);
    int64_t StatGetHoarded() const { return data.stats.hoardedCount; }
    void StatsAddProfit(int64_t val);
    int64_t StatGetProfit() const { return data.stats.profitMade; }
    void StatsIncGamesPlayed();
    int64_t StatGetGamesPlayed() const { return data.stats.gamesPlayed; }

    // --- the file format (also used by the fuzz target) ------------------------
    static std::vector<uint8_t> WriteData(const Data& data);
    /// Reads the fields in file order into `data`, each stored as soon as it is read.
    /// False (with the reason in `error`) when the bytes end early; the fields read so far
    /// keep their values. Logs the version update lines of an older version's file.
    static bool ReadData(std::span<const uint8_t> bytes, Data& data, std::string* error);
    /// Puts values that would break the game back in range (an unknown version reads as
    /// today's); logs each change. `nowTicks` replaces a date that no clock can hold.
    /// True when something changed.
    static bool SanitizeData(Data& data, int64_t nowTicks);

    /// What a file of the profile (profiles.dat or a backup) holds.
    struct Verdict {
        bool good = false;      ///< whole, sealed or of the unsealed older form, values in range
        bool sealed = false;    ///< it carries a seal that fits
        bool complete = false;  ///< all 124 bytes of fields were there
        int64_t savedAt = 0;    ///< when it was saved (sealed files only)
        std::string damage;     ///< why it is not good
        Data data;              ///< what could be read, defaults for the rest
    };
    /// Judges the bytes of a file (`tooLarge`: the file held more than kSealedSize).
    static Verdict Judge(std::span<const uint8_t> bytes, bool tooLarge);

private:
    /// SanitizeData, saying each change when `say`.
    static bool Sanitize(Data& data, int64_t nowTicks, bool say);
    /// Loads what a read of the file found (see the top of this file).
    bool LoadFrom(const zx::FileRead& file);
    /// Puts the newest backup that reads cleanly in place of the file. False when none does.
    bool RestoreBackup(const std::string& why);
    /// Writes a whole sealed file in place of profiles.dat; a failure is counted and told.
    bool WriteProfile(const std::vector<uint8_t>& sealed);
    /// A failed save: counted, an "ERROR: " line, the player told once.
    void SaveFailed(const std::string& why);
    /// Remembers the good profile a load or save left, and the contents of backup 1.
    void Remember(std::vector<uint8_t> sealed);

    bool toldSaveFailure_ = false;
    /// The browser's storage refused the last copy of the save folder.
    bool lastingFailed_ = false;
    /// The sealed bytes of the last good profile on disk (loaded or saved); empty until known.
    std::vector<uint8_t> lastGood_;
    /// The fields "profiles.dat.1" holds, as far as this process knows.
    std::vector<uint8_t> newestBackup_;
};
