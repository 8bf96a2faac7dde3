#include "profile/ProfileManager.h"

#include <limits>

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
    pData = Data{};
    filePath = SceneHelpers::GetApplicationSavePath() + ProfileDefs::kDataFilename;
    // Anything under the name counts as there: a file that cannot be read is
    // the player's progress all the same.
    const zx::FileRead file = zx::Storage::Read(filePath, kFileSize);
    dataExists = file.status != zx::FileRead::Status::Missing;
    if (dataExists) {
        LoadFrom(file);
    } else {
        mSaveData();
    }
}

// --- file --------------------------------------------------------------------

std::vector<uint8_t> ProfileManager::WriteData(const Data& data) {
    zx::BinaryWriter w;
    w.WriteInt32(data.pVersion);
    w.WriteBool(data.pTutorial);
    w.WriteInt32(data.prefs.pLanguage);
    w.WriteBool(data.prefs.pVibration);
    w.WriteInt32(data.pScore.pPrevious);
    w.WriteInt32(data.pScore.pCurrent);
    w.WriteInt32(data.pScore.pBest);
    w.WriteInt64(data.pShop.pTokens);
    w.WriteInt32(data.pShop.pIndex);
    for (bool owned : data.pShop.pProduct) {
        w.WriteBool(owned);
    }
    w.WriteBool(data.store.noAds);
    w.WriteBool(data.pRate.pEnabled);
    w.WriteBool(data.pRate.review);
    w.WriteInt32(data.pRate.pCount);
    w.WriteInt32(data.pIdleData.strengthLevel);
    w.WriteInt32(data.pIdleData.speedLevel);
    w.WriteInt32(data.pIdleData.skippingLevel);
    w.WriteInt32(data.pIdleData.offlineLevel);
    w.WriteInt32(data.pIdleData.targetLevel);
    w.WriteInt64(data.pIdleData.lastSession);
    w.WriteInt64(data.pStats.hoardedCount);
    w.WriteInt64(data.pStats.profitMade);
    w.WriteInt64(data.pStats.gamesPlayed);
    return w.bytes();
}

bool ProfileManager::ReadData(std::span<const uint8_t> bytes, Data& data, std::string* error) {
    zx::BinaryReader r(bytes);
    try {
        data.pVersion = r.ReadInt32();
        const bool updating = data.pVersion != ProfileDefs::kDataVersion;
        if (updating) {
            zx::Log::Line("Updating profiles from v" + std::to_string(data.pVersion) + " to v" +
                          std::to_string(ProfileDefs::kDataVersion));
        }
        data.pTutorial = r.ReadBool();
        data.prefs.pLanguage = r.ReadInt32();
        data.prefs.pVibration = r.ReadBool();
        data.pScore.pPrevious = r.ReadInt32();
        data.pScore.pCurrent = r.ReadInt32();
        data.pScore.pBest = r.ReadInt32();
        data.pShop.pTokens = r.ReadInt64();
        data.pShop.pIndex = r.ReadInt32();
        for (bool& owned : data.pShop.pProduct) {
            owned = r.ReadBool();
        }
        data.store.noAds = r.ReadBool();
        data.pRate.pEnabled = r.ReadBool();
        data.pRate.review = r.ReadBool();
        data.pRate.pCount = r.ReadInt32();
        data.pIdleData.strengthLevel = r.ReadInt32();
        data.pIdleData.speedLevel = r.ReadInt32();
        data.pIdleData.skippingLevel = r.ReadInt32();
        data.pIdleData.offlineLevel = r.ReadInt32();
        data.pIdleData.targetLevel = r.ReadInt32();
        data.pIdleData.lastSession = r.ReadInt64();
        data.pStats.hoardedCount = r.ReadInt64();
        data.pStats.profitMade = r.ReadInt64();
        data.pStats.gamesPlayed = r.ReadInt64();
        if (updating) {
            zx::Log::Line("Finished updating profile version.");
            data.pVersion = ProfileDefs::kDataVersion;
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
    changed |= ClampLevel(data.pIdleData.strengthLevel, kMaxTrackLevel, "strength level");
    changed |= ClampLevel(data.pIdleData.speedLevel, kMaxTrackLevel, "speed level");
    changed |= ClampLevel(data.pIdleData.skippingLevel, kMaxTrackLevel, "skipping level");
    changed |= ClampLevel(data.pIdleData.offlineLevel, kMaxTrackLevel, "offline level");
    changed |= ClampLevel(data.pIdleData.targetLevel, kMaxTargetLevel, "target level");
    if (data.pIdleData.lastSession < 0 || data.pIdleData.lastSession > kMaxTicks) {
        zx::Log::Line("WARNING: profile last session " +
                      std::to_string(data.pIdleData.lastSession) +
                      " is not a date; counting offline time from now");
        data.pIdleData.lastSession = nowTicks;
        changed = true;
    }
    if (data.pShop.pTokens < 0) {
        zx::Log::Line("WARNING: profile balance " + std::to_string(data.pShop.pTokens) +
                      " is negative; using 0");
        data.pShop.pTokens = 0;
        changed = true;
    }
    if (!data.pShop.pProduct[0]) {
        // The first skin is every player's from the start; the shop and the
        // craft need at least one owned product to show.
        zx::Log::Line("WARNING: profile does not own product 0; restoring it");
        data.pShop.pProduct[0] = true;
        changed = true;
    }
    const int32_t index = data.pShop.pIndex;
    if (!IsProductIndex(index) || !data.pShop.pProduct[static_cast<size_t>(index)]) {
        zx::Log::Line("WARNING: profile selects product " + std::to_string(index) +
                      ", which is not owned; selecting product 0");
        data.pShop.pIndex = 0;
        changed = true;
    }
    if (data.prefs.pLanguage < 0 || data.prefs.pLanguage >= kLanguageCount) {
        zx::Log::Line("WARNING: profile language " + std::to_string(data.prefs.pLanguage) +
                      " is outside 0 .. 10; using 0");
        data.prefs.pLanguage = 0;
        changed = true;
    }
    return changed;
}

bool ProfileManager::mSaveData() {
    if (saveHeldBack) {
        return false;  // the unreadable file stays as it is; said once, at the load
    }
    std::string error;
    if (!zx::Storage::WriteAtomic(filePath, WriteData(pData), &error)) {
        ++failedSaves;
        lastSaveFailed = true;
        zx::Log::Line("ERROR: clProfiles::mSaveData -> Exception: " + error);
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

bool ProfileManager::mLoadData() {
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
        return false;
    }
    std::string error;
    const bool complete = ReadData(file.bytes, pData, &error);
    std::string damage;
    if (!complete) {
        zx::Log::Line("clProfiles::mLoadData -> Exception: " + error);
        damage = error;
    } else if (file.tooLarge) {
        zx::Log::Line("WARNING: " + file.error + "; only the first " + std::to_string(kFileSize) +
                      " are read");
        damage = "it is too long";
    }
    if (SanitizeData(pData, SceneHelpers::LocalNowTicks()) && damage.empty()) {
        damage = "values out of range";
    }
    if (!damage.empty()) {
        ReplaceDamaged(damage);
    }
    return complete;
}

void ProfileManager::ReplaceDamaged(const std::string& why) {
    std::string error;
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
    mSaveData();
}

// --- preferences -----------------------------------------------------------------

void ProfileManager::SetPrefsLanguage(int32_t aIdx) {
    pData.prefs.pLanguage = aIdx;
    mSaveData();
}

void ProfileManager::SetVibration(bool value) {
    pData.prefs.pVibration = value;
    mSaveData();
}

// --- scores ------------------------------------------------------------------------

void ProfileManager::SetScore(int32_t aValue) {
    auto& s = pData.pScore;
    s.pNewBest = false;
    s.pCurrent = aValue;
    if (s.pBest < aValue) {
        s.pPrevious = s.pBest;
        s.pBest = aValue;
        s.pNewBest = true;
    }
}

void ProfileManager::GetScore(int32_t& aPrevious, int32_t& aCurrent, int32_t& aBest,
                              bool& aNewBest) const {
    aPrevious = pData.pScore.pPrevious;
    aCurrent = pData.pScore.pCurrent;
    aBest = pData.pScore.pBest;
    aNewBest = pData.pScore.pNewBest;
}

// --- shop --------------------------------------------------------------------------

void ProfileManager::SetShopData(const Shop& aData) {
    pData.pShop.pTokens = aData.pTokens;
    pData.pShop.pIndex = aData.pIndex;
    for (size_t i = 0; i < pData.pShop.pProduct.size(); ++i) {
        pData.pShop.pProduct[i] = aData.pProduct[i];
    }
}

bool ProfileManager::GetShopPurchaseState(int32_t aID) const {
    if (!IsProductIndex(aID)) {
        zx::Log::Line("ERROR: clProfileManager::mGetShopPurchaseState: product " +
                      std::to_string(aID) + " does not exist (0 .. 30)");
        return false;
    }
    return pData.pShop.pProduct[static_cast<size_t>(aID)];
}

void ProfileManager::SetShopPurchaseState(int32_t aID, bool theState) {
    if (!IsProductIndex(aID)) {
        zx::Log::Line("ERROR: clProfileManager::mSetShopPurchaseState: product " +
                      std::to_string(aID) + " does not exist (0 .. 30)");
        return;
    }
    pData.pShop.pProduct[static_cast<size_t>(aID)] = theState;
}

void ProfileManager::AddShopTokens(int64_t aValue) {
    pData.pShop.pTokens = SaturatingAdd(pData.pShop.pTokens, aValue);
}

void ProfileManager::DecShopTokens(int64_t aValue) {
    const int64_t negated = aValue == std::numeric_limits<int64_t>::min()
                                ? std::numeric_limits<int64_t>::max()
                                : -aValue;
    pData.pShop.pTokens = SaturatingAdd(pData.pShop.pTokens, negated);
    if (pData.pShop.pTokens < 0) {
        pData.pShop.pTokens = 0;
    }
}

bool ProfileManager::GetProductsAvailableForPurchase() const {
    return GetNextProductAvailableForPurchase() >= 0;
}

int32_t ProfileManager::GetNextProductAvailableForPurchase() const {
    for (int32_t i = 0; i < kProductCount; ++i) {
        if (!pData.pShop.pProduct[static_cast<size_t>(i)]) {
            return i;
        }
    }
    return -1;
}

int32_t ProfileManager::GetRandomProductForPurchase() const {
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i < kProductCount; ++i) {
        if (i != ProfileDefs::kFacebookUnlockableProductId &&
            !pData.pShop.pProduct[static_cast<size_t>(i)]) {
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
    auto& rate = pData.pRate;
    if (!rate.pEnabled || !rate.pActive) {
        return false;
    }
    if (rate.pCount < std::numeric_limits<int32_t>::max()) {
        rate.pCount += 1;
    }
    mSaveData();
    if (rate.pCount == kRateAtRunA || rate.pCount == kRateAtRunB) {
        rate.pActive = false;
        return true;
    }
    if (rate.pCount > kRateAtRunB) {
        rate.pEnabled = false;
        mSaveData();
    }
    return false;
}

void ProfileManager::SetRate(int32_t aAction) {
    if (aAction == 1) {
        pData.pRate.pEnabled = false;
        pData.pRate.review = true;
    } else if (aAction == 2) {
        pData.pRate.pEnabled = false;
    }
    mSaveData();
}

// --- statistics ------------------------------------------------------------------------

void ProfileManager::StatsAddHoarded(int64_t val) {
    pData.pStats.hoardedCount = SaturatingAdd(pData.pStats.hoardedCount, val);
}

void ProfileManager::StatsAddProfit(int64_t val) {
    pData.pStats.profitMade = SaturatingAdd(pData.pStats.profitMade, val);
}

void ProfileManager::StatsIncGamesPlayed() {
    pData.pStats.gamesPlayed = SaturatingAdd(pData.pStats.gamesPlayed, 1);
}
