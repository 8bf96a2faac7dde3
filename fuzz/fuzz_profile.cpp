// Feeds arbitrary bytes to the profile loader. Whatever the bytes, the loader
// must not crash, and the profile it keeps must be one the game can run with:
// levels and selection in range, a balance of 0 or more, and a file that
// reads back to the same profile. The judge of a whole file never calls bytes
// good that the game would have to repair, and a sealed save is always good.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "FuzzCheck.h"
#include "platform/FileSeal.h"
#include "platform/Log.h"
#include "profile/ProfileManager.h"

namespace {

constexpr int64_t kNow = 638000000000000000;  // a date in 2022

bool SameProfile(const ProfileDefs::Data& a, const ProfileDefs::Data& b) {
    return ProfileManager::WriteData(a) == ProfileManager::WriteData(b);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zx::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ProfileDefs::Data profile;
    std::string error;
    const bool complete = ProfileManager::ReadData(std::span(data, size), profile, &error);
    Require(complete == (size >= ProfileManager::kFileSize));
    ProfileManager::SanitizeData(profile, kNow);

    const auto& idle = profile.idleData;
    for (int32_t level :
         {idle.strengthLevel, idle.speedLevel, idle.skippingLevel, idle.offlineLevel}) {
        Require(level >= 0 && level <= ProfileManager::kMaxTrackLevel);
    }
    Require(idle.targetLevel >= 0 && idle.targetLevel <= ProfileManager::kMaxTargetLevel);
    Require(idle.lastSession >= 0 && idle.lastSession <= ProfileManager::kMaxTicks);
    Require(profile.shop.tokens >= 0);
    Require(profile.shop.index >= 0 && profile.shop.index < GameDefs::kNumberProducts);
    Require(profile.shop.product[static_cast<size_t>(profile.shop.index)]);
    Require(profile.prefs.language >= 0 && profile.prefs.language <= 10);

    // The judge of a whole file (profiles.dat or a backup).
    const ProfileManager::Verdict verdict = ProfileManager::Judge(std::span(data, size), false);
    Require(verdict.good == verdict.damage.empty());
    if (verdict.good) {
        Require(size == ProfileManager::kFileSize ||
                (size == ProfileManager::kSealedSize && verdict.sealed));
        ProfileDefs::Data judged = verdict.data;
        Require(!ProfileManager::SanitizeData(judged, kNow));
    }

    const auto bytes = ProfileManager::WriteData(profile);
    Require(bytes.size() == ProfileManager::kFileSize);
    ProfileDefs::Data again;
    Require(ProfileManager::ReadData(bytes, again, &error));
    ProfileManager::SanitizeData(again, kNow);
    // A cut file keeps the version it had; a whole one reads as current.
    again.version = profile.version;
    Require(SameProfile(profile, again));

    // Sealed as a save writes it, the repaired profile is a good file.
    const auto sealed = zx::FileSeal::Sealed(bytes, kNow);
    const ProfileManager::Verdict saved = ProfileManager::Judge(sealed, false);
    Require(saved.good && saved.sealed && saved.savedAt == kNow);
    Require(ProfileManager::WriteData(saved.data) == bytes);
    return 0;
}
