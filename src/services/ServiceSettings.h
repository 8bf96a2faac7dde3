#pragma once
// Addresses, keys and identifiers of the outside services, kept in one place so
// a release only has to change this file. None of them is ever written to the log.

#include <cstddef>
#include <string_view>

namespace ServiceSettings {

/// The advertising SDK's application key: 48 hexadecimal digits.
inline constexpr std::string_view cAD_APP_KEY = "6f1d3a9c42b87e05d2c4f8a1b39e6d7042a5c8e1f6b3d9a7";

/// The advertising partner's privacy-policy page.
inline constexpr std::string_view cPRIVACY_POLICY_URL = "https://www.tarnvale.com/privacy/ads";

/// This game's own store pages: the newsfeed never advertises the game itself.
inline constexpr std::string_view cANDROID_STORE_URL =
    "https://play.google.com/store/apps/details?id=com.tarnvale.zantorix";
inline constexpr std::string_view cIOS_STORE_URL =
    "https://apps.apple.com/app/zantorix/id0000000000";

/// The game's one leaderboard in each store's social service.
inline constexpr std::string_view cANDROID_LEADERBOARD_ID = "zantorix_best_score";
inline constexpr std::string_view cIOS_LEADERBOARD_ID = "com.tarnvale.zantorix.bestscore";

/// The newsfeed download: generous for a 512-pixel JPEG, tight enough that a
/// hostile or broken server cannot fill the disk or hold the pass forever.
inline constexpr long cNEWSFEED_CONNECT_TIMEOUT_MS = 5000;
inline constexpr long cNEWSFEED_TOTAL_TIMEOUT_MS = 20000;
inline constexpr size_t cNEWSFEED_MAX_BYTES = 2u * 1024u * 1024u;

}  // namespace ServiceSettings
