#pragma once
// Static helpers: platform queries, number and text formatting, angles, a ray
// cast and a few object-tree operations. The money formatter is used wherever
// an amount is shown.

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Random.h"

namespace zx {
class SceneObject;
class Transform;
}  // namespace zx

class SceneHelpers {
public:
    SceneHelpers() = delete;

    /// False on this desktop build; true on a phone.
    static bool IsMobile() { return false; }
    /// Where files are saved, ending in "/".
    static std::string GetApplicationSavePath();
    static bool IsApproximately(float a, float b, float tolerance);
    /// The angle from v1 to v2 about the axis n, in degrees.
    static float AngleSigned(const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& n);
    /// Shortest signed heading difference from A to B in the x-z plane, in (-180, 180].
    static float GetSignedAngleOn2DPlane(const glm::quat& a, const glm::quat& b);
    /// Casts a physics ray; false when no physics ray caster is installed.
    static bool Raycast(const glm::vec3& position, float distance, const glm::vec3& direction,
                        int layerMask, bool draw);
    /// The physics layer installs the ray caster behind Raycast.
    static std::function<bool(const glm::vec3&, float, const glm::vec3&, int)> raycaster;

    /// The value with group separators and no decimals (1,234,567).
    static std::string FormatValue(int64_t value);
    /// An amount of money as the player sees it everywhere: grouped, no decimals, then
    /// "K" (1,234,567K).
    static std::string FormatMoney(int64_t value) { return FormatValue(value) + "K"; }
    /// Zero-padded grouped formats by digit count (2: "00" ... 11: "00,000,000,000").
    static std::string FormatValue(int32_t value, int32_t digits);
    static std::string BoxStringAtCharCount(int32_t width, std::string_view text);
    static std::string BoxStringAtCharCountNoReturnAtTheEnd(int32_t width, std::string_view text);
    /// Ticks (100 ns) from "now" to the midnight ending the start date, or 0 once past it.
    static int64_t AvaliateTime24h(int64_t startTicks, double offsetSeconds);
    /// Probes networkProbeUrl; false without one or on any failure.
    static bool IsNetworkAvailable();
    static std::string networkProbeUrl;
    static void SetLayerRecursively(zx::SceneObject& object, std::string_view layerName);
    static std::string GetUniqueIdentifier();
    static std::string ReverseString(std::string_view text);
    static float GetiOSVersion() { return 0.0f; }
    static int32_t GetNumberCount(int32_t n);
    static zx::Transform* GetTransformParentByName(zx::Transform* transform,
                                                   std::string_view namePrefix);

    /// Shuffles in place with a fresh time-seeded generator.
    template <class T>
    static void mShuffle(std::vector<T>& items) {
        std::mt19937 gen(
            static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        const size_t n = items.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t j = i + zx::UniformBelow(gen, static_cast<uint32_t>(n - i));
            std::swap(items[i], items[j]);
        }
    }

    // --- dates: 64-bit ticks of 100 ns since 0001-01-01 of the local clock ----
    static int64_t LocalNowTicks();
    /// The wall clock's local time, whatever clockOverride says.
    static int64_t WallNowTicks();
    /// When set, LocalNowTicks returns it instead of the wall clock (a seeded
    /// session's or a run's calendar, GameSession::AnchorCalendar; tests).
    static std::function<int64_t()> clockOverride;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerDay = 24 * 60 * kTicksPerMinute;
    /// Ticks of a local date and time (year 1 .. 9999).
    static int64_t TicksFromDate(int year, int month, int day, int hour = 0, int minute = 0,
                                 int second = 0);
};
