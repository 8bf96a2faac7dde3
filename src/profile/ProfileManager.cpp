/*
 * Keeps the player's profile in memory as one Data record and moves it to and from a file of fixed
 * field order. Awake builds the defaults and then either loads over them through LoadFrom or, when
 * there is no file, saves them. A load runs ReadData, then SanitizeData, and hands a damaged file
 * to ReplaceDamaged, which saves the repaired record once the old file is kept aside. Setters
 * change only the record in memory, except those for language, vibration and the rate prompt,
 * which save at once; the rest wait for the next SaveData. Once saveHeldBack is set, SaveData
 * writes nothing.
 */
#include "profile/ProfileManager.h"

#include <limits>

#include "core/GameSession.h"
#include "core/SceneHelpers.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Storage.h"
#include "popups/PlayerNotice.h"

namespace {

// Each product takes one byte in the file, so a new count shifts the fields after the product
// flags and changes the file size. The log texts below spell out the last index, 30, and have to
// follow it too.
constexpr int32_t kProductCount = GameDefs::kNumberProducts;
// Valid language indices are 0 .. 10; the warning in SanitizeData writes the 10 out as text.
constexpr int32_t kLanguageCount = 11;

bool IsProductIndex(int32_t id) {
    return id >= 0 && id < kProductCount;
}

// Adds without wrapping: a sum that does not fit stops at the nearer end of the 64-bit range.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // Two numbers overflow only when they have the same sign, so the sign of b alone tells
        // which end was passed: the largest value plus 1 stays the largest value.
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return sum;
}

// Puts a level back into 0 .. maxLevel and returns true if it had to. With a maximum of 199, a
// level of 250 becomes 199 and -3 becomes 0.
bool ClampLevel(int32_t& level, int32_t maxLevel, const char* name) {
    if (level < 0 || level > maxLevel) {
        const int32_t clamped = level < 0 ? 0 : maxLevel;
        zx::Log::Line(std::string("WARNING: profile ") + name + " " + std::to_string(level) +
                      " is outside 0 .. " + std::to_string(maxLevel) + "; using " +
                      std::to_string(clamped));
        level = clamped;
        return true;
    }
    return false;
}

}  // namespace

void ProfileManager::Awake() {
    // The defaults have to be in place before the load, because a file that ends early leaves the
    // fields it does not reach as they are.
    data = Data{};
    filePath = SceneHelpers::GetApplicationSavePath() + ProfileDefs::kDataFilename;
    // Anything under the name counts as there: a file that cannot be read is
    // the player's progress all the same.
    const zx::FileRead file = zx::Storage::Read(filePath, kFileSize);
    dataExists = file.status != zx::FileRead::Status::Missing;
    if (dataExists) {
        LoadFrom(file);
    } else {
        // On a first start the defaults go to disk at once, so the next start finds a file.
        SaveData();
    }
}

// --- file --------------------------------------------------------------------

std::vector<uint8_t> ProfileManager::WriteData(const Data& data) {
    // The order and width of these writes are the file format. ReadData must take the same fields
    // in the same order, since nothing in the bytes names a field.
    zx::BinaryWriter w;
    w.WriteInt32(data.version);
    w.WriteBool(data.tutorial);
    w.WriteInt32(data.prefs.language);
    w.WriteBool(data.prefs.vibration);
    w.WriteInt32(data.score.previous);
    w.WriteInt32(data.score.current);
    w.WriteInt32(data.score.best);
    w.WriteInt64(data.shop.tokens);
    w.WriteInt32(data.shop.index);
    for (bool owned : data.shop.product) {
        w.WriteBool(owned);
    }
    w.WriteBool(data.store.noAds);
    w.WriteBool(data.rate.enabled);
    w.WriteBool(data.rate.review);
    w.WriteInt32(data.rate.count);
    w.WriteInt32(data.idleData.strengthLevel);
    w.WriteInt32(data.idleData.speedLevel);
    w.WriteInt32(data.idleData.skippingLevel);
    w.WriteInt32(data.idleData.offlineLevel);
    w.WriteInt32(data.idleData.targetLevel);
    w.WriteInt64(data.idleData.lastSession);
    w.WriteInt64(data.stats.hoardedCount);
    w.WriteInt64(data.stats.profitMade);
    w.WriteInt64(data.stats.gamesPlayed);
    return w.bytes();
}

bool ProfileManager::ReadData(std::span<const uint8_t> bytes, Data& data, std::string* error) {
    zx::BinaryReader r(bytes);
    try {
        data.version = r.ReadInt32();
        // Another version number does not change how the fields are read; it only adds the log
        // lines and the new number at the end.
        const bool updating = data.version != ProfileDefs::kDataVersion;
        if (updating) {
            zx::Log::Line("Updating profiles from v" + std::to_string(data.version) + " to v" +
                          std::to_string(ProfileDefs::kDataVersion));
        }
        data.tutorial = r.ReadBool();
        data.prefs.language = r.ReadInt32();
        data.prefs.vibration = r.ReadBool();
        data.score.previous = r.ReadInt32();
        data.score.current = r.ReadInt32();
        data.score.best = r.ReadInt32();
        data.shop.tokens = r.ReadInt64();
        data.shop.index = r.ReadInt32();
        // A file cut to 40 bytes ends within these flags: they start at offset 34, so products 0
        // to 5 are read, the read of product 6 throws, and everything from there on keeps its
        // earlier value.
        for (bool& owned : data.shop.product) {
            owned = r.ReadBool();
        }
        data.store.noAds = r.ReadBool();
        data.rate.enabled = r.ReadBool();
        data.rate.review = r.ReadBool();
        data.rate.count = r.ReadInt32();
        data.idleData.strengthLevel = r.ReadInt32();
        data.idleData.speedLevel = r.ReadInt32();
        data.idleData.skippingLevel = r.ReadInt32();
        data.idleData.offlineLevel = r.ReadInt32();
        data.idleData.targetLevel = r.ReadInt32();
        data.idleData.lastSession = r.ReadInt64();
        data.stats.hoardedCount = r.ReadInt64();
        data.stats.profitMade = r.ReadInt64();
        data.stats.gamesPlayed = r.ReadInt64();
        if (updating) {
            zx::Log::Line("Finished updating profile version.");
            // Set only after the last field was read, so a file that ends early keeps the version
            // number it came with.
            data.version = ProfileDefs::kDataVersion;
        }
    } catch (const zx::ReadError& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return false;
    }
    return true;
}

bool ProfileManager::SanitizeData(Data& data, int64_t nowTicks) {
    bool changed = false;
    // The |= runs every check even after one has reported a change; a short-circuiting || would
    // leave the later levels unclamped.
    changed |= ClampLevel(data.idleData.strengthLevel, kMaxTrackLevel, "strength level");
    changed |= ClampLevel(data.idleData.speedLevel, kMaxTrackLevel, "speed level");
    changed |= ClampLevel(data.idleData.skippingLevel, kMaxTrackLevel, "skipping level");
    changed |= ClampLevel(data.idleData.offlineLevel, kMaxTrackLevel, "offline level");
    changed |= ClampLevel(data.idleData.targetLevel, kMaxTargetLevel, "target level");
    if (data.idleData.lastSession < 0 || data.idleData.lastSession > kMaxTicks) {
        zx::Log::Line("WARNING: profile last session " + std::to_string(data.idleData.lastSession) +
                      " is not a date; counting offline time from now");
        data.idleData.lastSession = nowTicks;
        changed = true;
    }
    if (data.shop.tokens < 0) {
        zx::Log::Line("WARNING: profile balance " + std::to_string(data.shop.tokens) +
                      " is negative; using 0");
        data.shop.tokens = 0;
        changed = true;
    }
    if (!data.shop.product[0]) {
        // The first skin is every player's from the start; the shop and the
        // craft need at least one owned product to show.
        zx::Log::Line("WARNING: profile does not own product 0; restoring it");
        data.shop.product[0] = true;
        changed = true;
    }
    const int32_t index = data.shop.index;
    // Comes after product 0 is restored, so the fallback selection is sure to be owned. The range
    // test has to stand first, as the index is used to look into the array.
    if (!IsProductIndex(index) || !data.shop.product[static_cast<size_t>(index)]) {
        zx::Log::Line("WARNING: profile selects product " + std::to_string(index) +
                      ", which is not owned; selecting product 0");
        data.shop.index = 0;
        changed = true;
    }
    if (data.prefs.language < 0 || data.prefs.language >= kLanguageCount) {
        zx::Log::Line("WARNING: profile language " + std::to_string(data.prefs.language) +
                      " is outside 0 .. 10; using 0");
        data.prefs.language = 0;
        changed = true;
    }
    // LoadFrom takes true as a sign of damage, so a new repair here also causes the file to be
    // kept aside and rewritten.
    return changed;
}

bool ProfileManager::SaveData() {
    if (saveHeldBack) {
        return false;  // the unreadable file stays as it is; said once, at the load
    }
    if (GameSession::replaying) {
        return true;  // a replay plays a recorded profile: the player's file stays as it is
    }
    std::string error;
    if (!zx::Storage::WriteAtomic(filePath, WriteData(data), &error)) {
        // Counts over the whole process and is not set back by a good save; lastSaveFailed alone
        // tells how the latest attempt went.
        ++failedSaves;
        lastSaveFailed = true;
        zx::Log::Line("ERROR: clProfiles::mSaveData -> Exception: " + error);
        // The notice is posted once per process, while the log gets a line for every failure.
        if (!toldSaveFailure_) {
            toldSaveFailure_ = true;
            PlayerNotice::Post(kSaveFailedCaption, kSaveFailedMessage);
        }
        return false;
    }
    if (lastSaveFailed) {
        zx::Log::Line("clProfiles::mSaveData: saved again after " + std::to_string(failedSaves) +
                      " failed saves");
    }
    lastSaveFailed = false;
    return true;
}

bool ProfileManager::LoadData() {
    // Loads over the profile as it is now, without going back to defaults: fields that a short
    // file does not reach keep their present values.
    return LoadFrom(zx::Storage::Read(filePath, kFileSize));
}

bool ProfileManager::LoadFrom(const zx::FileRead& file) {
    if (file.status == zx::FileRead::Status::Missing) {
        zx::Log::Line("clProfiles::mLoadData -> Exception: " + file.error);
        return false;
    }
    if (file.status == zx::FileRead::Status::Unreadable) {
        // Missing and unreadable are different: this file may hold years of
        // play, so it is never replaced by a fresh profile.
        saveHeldBack = true;
        zx::Log::Line("ERROR: clProfiles::mLoadData -> Exception: " + file.error +
                      "; the file is left as it is and nothing is saved in this session");
        PlayerNotice::Post(kUnreadableCaption, kUnreadableMessage);
        // The record is untouched here, so at start the game goes on with the defaults built by
        // Awake.
        return false;
    }
    std::string error;
    const bool complete = ReadData(file.bytes, data, &error);
    std::string damage;
    if (!complete) {
        zx::Log::Line("clProfiles::mLoadData -> Exception: " + error);
        damage = error;
    } else if (file.tooLarge) {
        zx::Log::Line("WARNING: " + file.error + "; only the first " + std::to_string(kFileSize) +
                      " are read");
        damage = "it is too long";
    }
    // SanitizeData stands first so that it runs even when damage is already known; with the
    // operands swapped, a short file would skip the repairs. An earlier reason is kept over this
    // one.
    if (SanitizeData(data, SceneHelpers::LocalNowTicks()) && damage.empty()) {
        damage = "values out of range";
    }
    if (!damage.empty()) {
        ReplaceDamaged(damage);
    }
    // Tells only whether all fields could be read. A file that was too long or had values put back
    // in range still returns true.
    return complete;
}

void ProfileManager::ReplaceDamaged(const std::string& why) {
    if (GameSession::replaying) {
        return;  // a replay's profile is its record's; the player's file waits for the game
    }
    std::string error;
    // Must come before the save below, which writes to the same path and would otherwise replace
    // the only copy of the damaged file.
    if (!zx::Storage::KeepAside(filePath, kDamagedSuffix, &error)) {
        // What cannot be kept aside is not overwritten either.
        saveHeldBack = true;
        zx::Log::Line("ERROR: profiles.dat is damaged (" + why + ") and cannot be kept aside (" +
                      error + "); it is left as it is and nothing is saved in this session");
        PlayerNotice::Post(kUnreadableCaption, kUnreadableMessage);
        return;
    }
    zx::Log::Line("WARNING: profiles.dat is damaged (" + why + "); it is kept as profiles.dat" +
                  kDamagedSuffix + " and the repaired profile is saved in its place");
    SaveData();
}

// --- preferences -----------------------------------------------------------------

void ProfileManager::SetPrefsLanguage(int32_t idx) {
    // Stored without a range check; only a load holds the index to 0 .. 10.
    data.prefs.language = idx;
    SaveData();
}

void ProfileManager::SetVibration(bool value) {
    data.prefs.vibration = value;
    SaveData();
}

// --- scores ------------------------------------------------------------------------

void ProfileManager::SetScore(int32_t value) {
    auto& s = data.score;
    s.newBest = false;
    s.current = value;
    // A score equal to the best is not a new best. With a best of 50, a run of 70 gives previous
    // 50 and best 70; a following run of 60 changes only current and clears newBest.
    if (s.best < value) {
        s.previous = s.best;
        s.best = value;
        s.newBest = true;
    }
}

void ProfileManager::GetScore(int32_t& previous, int32_t& current, int32_t& best,
                              bool& newBest) const {
    previous = data.score.previous;
    current = data.score.current;
    best = data.score.best;
    newBest = data.score.newBest;
}

// --- shop --------------------------------------------------------------------------

void ProfileManager::SetShopData(const Shop& aData) {
    // Replaces the whole record, so tokens or purchases changed since the caller took its copy are
    // overwritten. Nothing is saved here.
    data.shop.tokens = aData.tokens;
    data.shop.index = aData.index;
    for (size_t i = 0; i < data.shop.product.size(); ++i) {
        data.shop.product[i] = aData.product[i];
    }
}

bool ProfileManager::GetShopPurchaseState(int32_t id) const {
    if (!IsProductIndex(id)) {
        zx::Log::Line("ERROR: clProfileManager::mGetShopPurchaseState: product " +
                      std::to_string(id) + " does not exist (0 .. 30)");
        return false;
    }
    return data.shop.product[static_cast<size_t>(id)];
}

void ProfileManager::SetShopPurchaseState(int32_t id, bool theState) {
    if (!IsProductIndex(id)) {
        zx::Log::Line("ERROR: clProfileManager::mSetShopPurchaseState: product " +
                      std::to_string(id) + " does not exist (0 .. 30)");
        return;
    }
    // Changes only the flag: no tokens are taken, the selected product stays the same and nothing
    // is saved.
    data.shop.product[static_cast<size_t>(id)] = theState;
}

void ProfileManager::AddShopTokens(int64_t value) {
    data.shop.tokens = SaturatingAdd(data.shop.tokens, value);
}

void ProfileManager::DecShopTokens(int64_t value) {
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow; the
    // largest value stands in for it.
    const int64_t negated =
        value == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -value;
    data.shop.tokens = SaturatingAdd(data.shop.tokens, negated);
    // Spending 50 from a balance of 30 gives -20, which becomes 0. The caller is not told of the
    // shortfall, so whether the price can be paid has to be checked beforehand.
    if (data.shop.tokens < 0) {
        data.shop.tokens = 0;
    }
}

bool ProfileManager::GetProductsAvailableForPurchase() const {
    // Product 1 counts here, although the random pick leaves it out: when it is the only one not
    // owned, this is true and GetRandomProductForPurchase has no candidate.
    return GetNextProductAvailableForPurchase() >= 0;
}

int32_t ProfileManager::GetNextProductAvailableForPurchase() const {
    for (int32_t i = 0; i < kProductCount; ++i) {
        if (!data.shop.product[static_cast<size_t>(i)]) {
            return i;
        }
    }
    return -1;
}

int32_t ProfileManager::GetRandomProductForPurchase() const {
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i < kProductCount; ++i) {
        if (i != ProfileDefs::kFacebookUnlockableProductId &&
            !data.shop.product[static_cast<size_t>(i)]) {
            candidates.push_back(i);
        }
    }
    if (candidates.empty()) {
        zx::Log::Line("ERROR: There are no more products available for unlock!");
        // 0 is also a real product index, so the return value alone does not tell that nothing was
        // left.
        return 0;
    }
    // The upper bound is the size of the list, one past its last index, so the pick relies on
    // Range leaving that bound out.
    return candidates[static_cast<size_t>(
        zx::Random::Range(0, static_cast<int>(candidates.size())))];
}

// --- rate the app --------------------------------------------------------------------

bool ProfileManager::GetRate() {
    auto& rate = data.rate;
    // Calls that stop here are not counted. After a prompt was offered, active stays false, so the
    // count stands still until the next process.
    if (!rate.enabled || !rate.active) {
        return false;
    }
    // A loaded count is not held to a range, so it may already be at the largest value, where
    // adding 1 would overflow.
    if (rate.count < std::numeric_limits<int32_t>::max()) {
        rate.count += 1;
    }
    // Saved before the result is known, so the count carries on across starts even when no prompt
    // is shown.
    SaveData();
    // The call that raises the count from 9 to 10 returns true, and so does the one from 19 to 20,
    // in a later process. The next counted call reaches 21 and turns the prompt off for good.
    if (rate.count == kRateAtRunA || rate.count == kRateAtRunB) {
        rate.active = false;
        return true;
    }
    if (rate.count > kRateAtRunB) {
        rate.enabled = false;
        SaveData();
    }
    return false;
}

void ProfileManager::SetRate(int32_t action) {
    // Any other action leaves the flags alone, so the prompt can come back at the second count.
    if (action == 1) {
        data.rate.enabled = false;
        data.rate.review = true;
    } else if (action == 2) {
        data.rate.enabled = false;
    }
    SaveData();
}

// --- statistics ------------------------------------------------------------------------

void ProfileManager::StatsAddHoarded(int64_t val) {
    // The totals change in memory only and stop at the largest value rather than wrapping to a
    // negative one.
    data.stats.hoardedCount = SaturatingAdd(data.stats.hoardedCount, val);
}

void ProfileManager::StatsAddProfit(int64_t val) {
    data.stats.profitMade = SaturatingAdd(data.stats.profitMade, val);
}

void ProfileManager::StatsIncGamesPlayed() {
    data.stats.gamesPlayed = SaturatingAdd(data.stats.gamesPlayed, 1);
}
