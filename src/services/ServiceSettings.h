#pragma once
// Addresses, keys and identifiers of the outside services, kept in one place so
// a release only has to change this file. None of them is ever written to the log.

#include <cstddef>
#include <string_view>

namespace ServiceSettings {

/// The advertising SDK's application key: 48 hexadecimal digits.
inline constexpr std::string_view kAdAppKey = "6f1d3a9c42b87e05d2c4f8a1b39e6d7042a5c8e1f6b3d9a7";

/// This game's own store pages: the newsfeed never advertises the game itself.
inline constexpr std::string_view kAndroidStoreUrl =
    "https://play.google.com/store/apps/details?id=com.tarnvale.zantorix";
inline constexpr std::string_view kIosStoreUrl = "https://apps.apple.com/app/zantorix/id0000000000";

/// The game's one leaderboard in each store's social service.
inline constexpr std::string_view kAndroidLeaderboardId = "zantorix_best_score";
inline constexpr std::string_view kIosLeaderboardId = "com.tarnvale.zantorix.bestscore";

/// The newsfeed download: generous for a 512-pixel JPEG, tight enough that a
/// hostile or broken server cannot fill the disk or hold the pass forever.
inline constexpr long kNewsfeedConnectTimeoutMs = 5000;
inline constexpr long kNewsfeedTotalTimeoutMs = 20000;
inline constexpr size_t kNewsfeedMaxBytes = 2u * 1024u * 1024u;

}  // namespace ServiceSettings
