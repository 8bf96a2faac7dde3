#include "profile/ProfileManager.h"

#include <limits>

#include "core/GameRegistry.h"
#include "core/GameSession.h"
#include "core/SceneHelpers.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Storage.h"
#include "popups/PlayerNotice.h"

namespace {

constexpr int32_t kProductCount = GameDefs::kNumberProducts;
constexpr int32_t kLanguageCount = 11;

bool IsProductIndex(int32_t id) {
    return id >= 0 && id < kProductCount;
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return sum;
}

/// Says a change of the repair, or nothing while a file is only being judged.
void Say(bool say, const std::string& line) {
    if (say) {
        zx::Log::Line(line);
    }
}

bool ClampLevel(int32_t& level, int32_t maxLevel, const char* name, bool say) {
    if (level < 0 || level > maxLevel) {
        const int32_t clamped = level < 0 ? 0 : maxLevel;
        Say(say, std::string("WARNING: profile ") + name + " " + std::to_string(level) +
                     " is outside 0 .. " + std::to_string(maxLevel) + "; using " +
                     std::to_string(clamped));
        level = clamped;
        return true;
    }
    return false;
}

}  // namespace

void ProfileManager::Awake() {
    zx::Storage::SetLastingCopyListener(&ProfileManager::OnLastingCopy);
    data = Data{};
    filePath = SceneHelpers::GetApplicationSavePath() + ProfileDefs::kDataFilename;
    // Anything under the name counts as there: a file that cannot be read is
    // the player's progress all the same.
    const zx::FileRead file = zx::Storage::Read(filePath, kSealedSize);
    dataExists = file.status != zx::FileRead::Status::Missing;
    if (dataExists) {
        LoadFrom(file);
    } else if (GameSession::replaying || !RestoreBackup("is missing")) {
        SaveData();
    }
}

// --- file --------------------------------------------------------------------

std::vector<uint8_t> ProfileManager::WriteData(const Data& data) {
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
        const bool updating = data.version == kOldestVersion;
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
    return Sanitize(data, nowTicks, true);
}

bool ProfileManager::Sanitize(Data& data, int64_t nowTicks, bool say) {
    bool changed = false;
    if (data.version != ProfileDefs::kDataVersion) {
        Say(say, "WARNING: profile version " + std::to_string(data.version) +
                     " is unknown; its fields are read as version " +
                     std::to_string(ProfileDefs::kDataVersion));
        data.version = ProfileDefs::kDataVersion;
        changed = true;
    }
    changed |= ClampLevel(data.idleData.strengthLevel, kMaxTrackLevel, "strength level", say);
    changed |= ClampLevel(data.idleData.speedLevel, kMaxTrackLevel, "speed level", say);
    changed |= ClampLevel(data.idleData.skippingLevel, kMaxTrackLevel, "skipping level", say);
    changed |= ClampLevel(data.idleData.offlineLevel, kMaxTrackLevel, "offline level", say);
    changed |= ClampLevel(data.idleData.targetLevel, kMaxTargetLevel, "target level", say);
    if (data.idleData.lastSession < 0 || data.idleData.lastSession > kMaxTicks) {
        Say(say, "WARNING: profile last session " + std::to_string(data.idleData.lastSession) +
                     " is not a date; counting offline time from now");
        data.idleData.lastSession = nowTicks;
        changed = true;
    }
    if (data.shop.tokens < 0) {
        Say(say, "WARNING: profile balance " + std::to_string(data.shop.tokens) +
                     " is negative; using 0");
        data.shop.tokens = 0;
        changed = true;
    }
    if (!data.shop.product[0]) {
        // The first skin is every player's from the start; the shop and the
        // craft need at least one owned product to show.
        Say(say, "WARNING: profile does not own product 0; restoring it");
        data.shop.product[0] = true;
        changed = true;
    }
    const int32_t index = data.shop.index;
    if (!IsProductIndex(index) || !data.shop.product[static_cast<size_t>(index)]) {
        Say(say, "WARNING: profile selects product " + std::to_string(index) +
                     ", which is not owned; selecting product 0");
        data.shop.index = 0;
        changed = true;
    }
    if (data.prefs.language < 0 || data.prefs.language >= kLanguageCount) {
        Say(say, "WARNING: profile language " + std::to_string(data.prefs.language) +
                     " is outside 0 .. 10; using 0");
        data.prefs.language = 0;
        changed = true;
    }
    return changed;
}

ProfileManager::Verdict ProfileManager::Judge(std::span<const uint8_t> bytes, bool tooLarge) {
    Verdict v;
    const zx::FileSeal::Opened opened = zx::FileSeal::Open(bytes);
    v.sealed = opened.state == zx::FileSeal::Opened::State::Sealed;
    const std::span<const uint8_t> fields = v.sealed ? opened.body : bytes;
    std::string error;
    v.complete = ReadData(fields, v.data, &error);
    if (tooLarge) {
        v.damage = "it is longer than the " + std::to_string(kSealedSize) + " bytes a save writes";
    } else if (opened.state == zx::FileSeal::Opened::State::Broken) {
        v.damage = "its check value does not match its contents";
    } else if (fields.size() < kFileSize) {
        v.damage = "it is cut short: " + error;
    } else if (fields.size() != kFileSize) {
        v.damage = "it is " + std::to_string(bytes.size()) + " bytes, neither a sealed profile (" +
                   std::to_string(kSealedSize) + ") nor an older unsealed one (" +
                   std::to_string(kFileSize) + ")";
    } else if (v.data.version != ProfileDefs::kDataVersion) {
        // ReadData has updated the one older version that shares the layout.
        v.damage = "its version " + std::to_string(v.data.version) + " is unknown";
    } else {
        Data check = v.data;
        if (Sanitize(check, 0, false)) {  // the repair says each change, if it comes to that
            v.damage = "values out of range";
        }
    }
    v.good = v.damage.empty();
    v.savedAt = v.sealed ? opened.writtenAt : 0;
    return v;
}

bool ProfileManager::SaveData() {
    if (saveHeldBack) {
        return false;  // the unreadable file stays as it is; said once, at the load
    }
    if (GameSession::replaying) {
        return true;  // a replay plays a recorded profile: the player's file stays as it is
    }
    std::vector<uint8_t> sealed =
        zx::FileSeal::Sealed(WriteData(data), SceneHelpers::LocalNowTicks());
    const std::span<const uint8_t> fields(sealed.data(), kFileSize);
    if (lastGood_.size() == kSealedSize &&
        std::equal(fields.begin(), fields.end(), lastGood_.begin())) {
        // The same progress keeps the moment it was saved at: the file stays
        // byte for byte as it was, and a restore names when it was won.
        return WriteProfile(lastGood_);
    }
    // The previous good profile is kept first, so that whatever happens to this
    // save, it is there (once: a backup that already holds it is left alone).
    if (lastGood_.size() == kSealedSize) {
        const std::span<const uint8_t> previous(lastGood_.data(), kFileSize);
        const bool kept = newestBackup_.size() == kFileSize &&
                          std::equal(previous.begin(), previous.end(), newestBackup_.begin());
        if (!kept) {
            std::string error;
            if (zx::Storage::KeepPrevious(filePath, lastGood_, kBackupCount, &error)) {
                newestBackup_.assign(previous.begin(), previous.end());
            } else {
                newestBackup_.clear();
                zx::Log::Line(
                    "WARNING: clProfiles::mSaveData: the previous profile could not be "
                    "kept as a backup: " +
                    error);
            }
        }
    }
    return WriteProfile(sealed);
}

void ProfileManager::SaveFailed(const std::string& why) {
    ++failedSaves;
    zx::Log::Line("ERROR: clProfiles::mSaveData -> Exception: " + why);
    if (!toldSaveFailure_) {
        toldSaveFailure_ = true;
        PlayerNotice::Post(kSaveFailedCaption, kSaveFailedMessage);
    }
}

void ProfileManager::OnLastingCopy(bool kept, const std::string& why) {
    ProfileManager* profile = GameRegistry::profileManager.get();
    if (profile == nullptr || profile->saveHeldBack) {
        return;
    }
    if (!kept) {
        profile->lastingFailed_ = true;
        profile->SaveFailed("the browser did not keep the save folder (" + why + ")");
    } else if (profile->lastingFailed_) {
        profile->lastingFailed_ = false;
        zx::Log::Line("clProfiles::mSaveData: the browser keeps the saves again");
    }
}

bool ProfileManager::WriteProfile(const std::vector<uint8_t>& sealed) {
    std::string error;
    if (!zx::Storage::WriteAtomic(filePath, sealed, &error)) {
        lastSaveFailed = true;
        SaveFailed(error);
        return false;
    }
    if (lastSaveFailed) {
        zx::Log::Line("clProfiles::mSaveData: saved again after " + std::to_string(failedSaves) +
                      " failed saves");
    }
    lastSaveFailed = false;
    lastGood_ = sealed;
    return true;
}

void ProfileManager::Remember(std::vector<uint8_t> sealed) {
    lastGood_ = std::move(sealed);
    newestBackup_.clear();
    const zx::FileRead backup =
        zx::Storage::Read(zx::Storage::BackupPath(filePath, 1), kSealedSize);
    if (backup.read()) {
        const Verdict v = Judge(backup.bytes, backup.tooLarge);
        if (v.good && v.sealed) {
            newestBackup_ = WriteData(v.data);
        }
    }
}

bool ProfileManager::LoadData() {
    return LoadFrom(zx::Storage::Read(filePath, kSealedSize));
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
        return false;
    }
    Verdict v = Judge(file.bytes, file.tooLarge);
    if (v.good) {
        data = v.data;
        if (v.sealed) {
            Remember(file.bytes);
        } else {
            zx::Log::Line(
                "clProfiles::mLoadData: profiles.dat carries no check value (an older "
                "version of the game wrote it); it is taken as it is and the next save "
                "adds one");
            Remember(zx::FileSeal::Sealed(WriteData(data), data.idleData.lastSession));
        }
        return true;
    }
    if (!v.complete) {
        zx::Log::Line("clProfiles::mLoadData -> Exception: " + v.damage);
    }
    if (file.tooLarge) {
        zx::Log::Line("WARNING: " + file.error);
    }
    if (GameSession::replaying) {
        // A replay's profile is its record's; the player's file waits for the game.
        data = v.data;
        SanitizeData(data, SceneHelpers::LocalNowTicks());
        return v.complete;
    }
    std::string error;
    const std::string aside = zx::Storage::KeepDamaged(filePath, kDamagedCopies, &error);
    if (aside.empty()) {
        // What cannot be kept aside is not overwritten either.
        saveHeldBack = true;
        zx::Log::Line("ERROR: profiles.dat is damaged (" + v.damage +
                      ") and cannot be kept aside (" + error +
                      "); it is left as it is and nothing is saved in this session");
        PlayerNotice::Post(kUnreadableCaption, kUnreadableMessage);
        return false;
    }
    const std::string asideName = aside.substr(aside.find_last_of('/') + 1);
    if (RestoreBackup("is damaged (" + v.damage + "); it is kept as " + asideName)) {
        return true;
    }
    zx::Log::Line("WARNING: profiles.dat is damaged (" + v.damage + "); it is kept as " +
                  asideName +
                  ", no backup reads cleanly, and the repaired profile is saved in its place");
    data = v.data;
    SanitizeData(data, SceneHelpers::LocalNowTicks());
    PlayerNotice::Post(kRepairedCaption, kRepairedMessage);
    SaveData();
    return v.complete;
}

std::string ProfileManager::RestoredMessage(const std::string& when, bool missing) {
    return std::string(missing ? "Your last save was missing." : "Your last save was damaged.") +
           "\nYour progress was restored from\n" + when + ".";
}

bool ProfileManager::RestoreBackup(const std::string& why) {
    for (int n = 1; n <= kBackupCount; ++n) {
        const std::string path = zx::Storage::BackupPath(filePath, n);
        const std::string name = path.substr(path.find_last_of('/') + 1);
        const zx::FileRead backup = zx::Storage::Read(path, kSealedSize);
        if (backup.status == zx::FileRead::Status::Missing) {
            continue;
        }
        const Verdict v = backup.read() ? Judge(backup.bytes, backup.tooLarge) : Verdict{};
        if (!v.good || !v.sealed) {
            const std::string why = !backup.read() ? backup.error
                                    : v.good       ? "it carries no check value"
                                                   : v.damage;
            zx::Log::Line("WARNING: the backup " + name + " is not used: " + why);
            continue;
        }
        const std::string when = SceneHelpers::FormatDate(v.savedAt);
        zx::Log::Line("WARNING: profiles.dat " + why + "; the profile saved at " + when + " (" +
                      name + ") takes its place");
        data = v.data;
        if (WriteProfile(backup.bytes)) {
            Remember(backup.bytes);
        }
        PlayerNotice::Post(kRestoredCaption, RestoredMessage(when, why == "is missing"));
        return true;
    }
    return false;
}

// --- preferences -----------------------------------------------------------------

void ProfileManager::SetPrefsLanguage(int32_t idx) {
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
    data.shop.product[static_cast<size_t>(id)] = theState;
}

void ProfileManager::AddShopTokens(int64_t value) {
    data.shop.tokens = SaturatingAdd(data.shop.tokens, value);
}

void ProfileManager::DecShopTokens(int64_t value) {
    const int64_t negated =
        value == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -value;
    data.shop.tokens = SaturatingAdd(data.shop.tokens, negated);
    if (data.shop.tokens < 0) {
        data.shop.tokens = 0;
    }
}

bool ProfileManager::GetProductsAvailableForPurchase() const {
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
        return 0;
    }
    return candidates[static_cast<size_t>(
        zx::Random::Range(0, static_cast<int>(candidates.size())))];
}

// --- rate the app --------------------------------------------------------------------

bool ProfileManager::GetRate() {
    auto& rate = data.rate;
    if (!rate.enabled || !rate.active) {
        return false;
    }
    if (rate.count < std::numeric_limits<int32_t>::max()) {
        rate.count += 1;
    }
    SaveData();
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
    data.stats.hoardedCount = SaturatingAdd(data.stats.hoardedCount, val);
}

void ProfileManager::StatsAddProfit(int64_t val) {
    data.stats.profitMade = SaturatingAdd(data.stats.profitMade, val);
}

void ProfileManager::StatsIncGamesPlayed() {
    data.stats.gamesPlayed = SaturatingAdd(data.stats.gamesPlayed, 1);
}
