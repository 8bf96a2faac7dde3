/*
 * Converts and formats text, numbers, angles and dates, and wraps ray, network, clock and
 * scene-tree queries. The public functions are mostly thin layers over the file-local ones: number
 * formats go through AbsDigits and Group, both boxing calls through Wrap, and dates through the
 * pair of day-count functions. The shared state is three replaceable statics: the ray caster, the
 * probe URL and the clock override.
 */
#include "core/SceneHelpers.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include "platform/Curl.h"
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/PortableMath.h"
#include "platform/SceneObject.h"
#include "platform/Storage.h"
#include "platform/Time.h"

// The default forwards to the physics library, which takes the direction before the distance; a
// replacement must keep the order declared here.
std::function<bool(const glm::vec3&, float, const glm::vec3&, int)> SceneHelpers::raycaster =
    [](const glm::vec3& position, float distance, const glm::vec3& direction, int layerMask) {
        return zx::Physics::Raycast(position, direction, distance, layerMask);
    };
std::string SceneHelpers::networkProbeUrl;
std::function<int64_t()> SceneHelpers::clockOverride;

namespace {

// Expects bare digits: a sign would be counted as one, so callers prepend the minus afterwards.
// For "1234567" a comma follows the 1 (six digits left) and the 4 (three left), giving
// "1,234,567".
std::string Group(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[static_cast<size_t>(i)]);
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) {
            out.push_back(',');
        }
    }
    return out;
}

std::string AbsDigits(int64_t value) {
    // Handles the most negative value too.
    uint64_t u = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return std::to_string(u);
}

// Splits UTF-8 text into its characters (code points with their bytes).
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, for example 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte counts as one character, which keeps the loop advancing on malformed
        // text.
        size_t len = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 1;
        // A sequence cut off by the end of the text is shortened to the bytes that are there.
        len = std::min(len, text.size() - i);
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

std::string WrapLine(int32_t width, std::string_view line) {
    std::string out;
    std::vector<std::string_view> chars = Characters(line);
    int count = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        out.append(chars[i]);
        ++count;
        // Breaks come only after a space, so words stay whole and a line can run past the width.
        // With width 5, "ab cd ef" passes its first space at count 3 and breaks after the second
        // at count 6. The space stays before the break, and a space ending the line adds none.
        if (count >= width - 1 && chars[i] == " " && i + 1 < chars.size()) {
            out.push_back('\n');
            count = 0;
        }
    }
    return out;
}

std::string Wrap(int32_t width, std::string_view text, bool returnAfterLines) {
    std::string out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        // Without a further newline the length is npos, which takes the rest. Text that is empty
        // or ends in a newline still yields one last empty line.
        std::string_view line = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        out += WrapLine(width, line);
        if (returnAfterLines) {
            out.push_back('\n');
        }
        if (nl == std::string_view::npos) {
            break;
        }
        start = nl + 1;
    }
    return out;
}

int64_t DaysFromCivil(int y, int m, int d) {
    // Days since 1970-01-01 for a proleptic Gregorian date.
    y -= m <= 2;
    // Subtracting 399 first makes the division round down for negative years, which keeps yoe
    // within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year: 1 March gives 0 and 1 January gives 306. For 1970-01-01, era is
    // 4 and doe 135080, so the result is 584388 + 135080 - 719468 = 0.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil for days since 1970-01-01.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March as 0, so 10 and 11 are January and February, and the next line
    // moves those two into the following calendar year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Month and day of a tick count, as the 24-hour window compares them. The
// offset it adds is not the one from 0001-01-01 to 1970, so the dates are
// shifted; two ticks on the same day still compare equal.
void CivilFromTicks(int64_t ticks, int& month, int& day) {
    int year = 0;
    CivilFromDays(ticks / SceneHelpers::kTicksPerDay - DaysFromCivil(1, 1, 1), year, month, day);
}

}  // namespace

std::string SceneHelpers::GetApplicationSavePath() {
    return zx::Storage::SaveDir();
}

// The comparison is strict, so a tolerance of 0 rejects even equal values.
bool SceneHelpers::IsApproximately(float a, float b, float tolerance) {
    return std::fabs(a - b) < tolerance;
}

float SceneHelpers::AngleSigned(const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& n) {
    // The lengths of v1 and v2 cancel out, but n must have unit length and be perpendicular to
    // both for a true angle. From +x to +y about +z gives 90; reversing n gives -90. The factor
    // turns radians into degrees.
    return zx::Math::Atan2(glm::dot(n, glm::cross(v1, v2)), glm::dot(v1, v2)) * 57.29578f;
}

float SceneHelpers::GetSignedAngleOn2DPlane(const glm::quat& a, const glm::quat& b) {
    glm::vec3 fa = a * glm::vec3(0, 0, 1);
    glm::vec3 fb = b * glm::vec3(0, 0, 1);
    float ha = zx::Math::Atan2(fa.x, fa.z) * 57.29578f;
    float hb = zx::Math::Atan2(fb.x, fb.z) * 57.29578f;
    // The raw difference can reach almost a full turn. From heading 170 to -170 it is -340, and
    // adding 360 gives the short way round, 20.
    float d = std::fmod(hb - ha, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

bool SceneHelpers::Raycast(const glm::vec3& position, float distance, const glm::vec3& direction,
                           int layerMask, bool /*draw*/) {
    // Calling an empty std::function would throw, so a cleared caster reports no hit. The draw
    // flag has no effect.
    return raycaster ? raycaster(position, distance, direction, layerMask) : false;
}

std::string SceneHelpers::FormatValue(int64_t value) {
    std::string s = Group(AbsDigits(value));
    return value < 0 ? "-" + s : s;
}

std::string SceneHelpers::FormatValue(int32_t value, int32_t digits) {
    // Outside 2..11 the value is written plainly, without padding or grouping.
    if (digits < 2 || digits > 11) {
        return std::to_string(value);
    }
    std::string d = AbsDigits(value);
    // The digit count is a minimum and excludes the sign: 42 with 5 digits gives "00,042", -42
    // gives "-00,042", and longer numbers are not cut.
    if (static_cast<int32_t>(d.size()) < digits) {
        d.insert(0, static_cast<size_t>(digits) - d.size(), '0');
    }
    std::string s = digits >= 4 ? Group(d) : d;
    return value < 0 ? "-" + s : s;
}

std::string SceneHelpers::BoxStringAtCharCount(int32_t width, std::string_view text) {
    return Wrap(width, text, true);
}

std::string SceneHelpers::BoxStringAtCharCountNoReturnAtTheEnd(int32_t width,
                                                               std::string_view text) {
    return Wrap(width, text, false);
}

int64_t SceneHelpers::AvaliateTime24h(int64_t startTicks, double offsetSeconds) {
    // Uptime is cut to whole seconds, so the countdown moves in one-second steps. offsetSeconds is
    // on the same uptime scale and marks the moment that corresponds to startTicks.
    int64_t seconds = static_cast<int64_t>(zx::Time::realtimeSinceStartup);
    int64_t now = startTicks + static_cast<int64_t>((static_cast<double>(seconds) - offsetSeconds) *
                                                    kTicksPerSecond);
    int sm, sd, nm, nd;
    CivilFromTicks(startTicks, sm, sd);
    CivilFromTicks(now, nm, nd);
    if (sm != nm || sd != nd) {
        return 0;
    }
    // Rounds up to the next day boundary; a start exactly at midnight gets a full day. Starting at
    // 23:00 with offset 100 and uptime 1900, now is 23:30 and 1800 seconds of ticks remain.
    int64_t midnight = (startTicks / kTicksPerDay + 1) * kTicksPerDay;
    return midnight - now;
}

bool SceneHelpers::IsNetworkAvailable() {
    if (networkProbeUrl.empty()) {
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A page cannot wait for a probe: the browser's own word on the connection stands in.
    return EM_ASM_INT({ return (typeof navigator != "undefined" && navigator.onLine) ? 1 : 0; }) !=
           0;
#else
    // Both the library and the handle can be missing, and either case reads as no network.
    const zx::Curl* lib = zx::Curl::Get();
    CURL* curl = lib != nullptr ? lib->easyInit() : nullptr;
    if (curl == nullptr) {
        return false;
    }
    lib->easySetopt(curl, CURLOPT_URL, networkProbeUrl.c_str());
    // Asks for headers only, as the status code is all that is needed.
    lib->easySetopt(curl, CURLOPT_NOBODY, 1L);
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, 3L);
    // The request blocks the calling thread, for up to five seconds in total.
    lib->easySetopt(curl, CURLOPT_TIMEOUT, 5L);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a multithreaded
    // process.
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    long status = 0;
    bool ok = lib->easyPerform(curl) == CURLE_OK &&
              lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;
    lib->easyCleanup(curl);
    return ok && status >= 200 && status < 299;
#endif
}

void SceneHelpers::SetLayerRecursively(zx::SceneObject& object, std::string_view layerName) {
    int layer = zx::Layers::NameToLayer(layerName);
    // Checked before anything is written, so an unknown name leaves the whole subtree unchanged.
    if (layer < 0) {
        zx::Log::Line("WARNING: Unknown layer \"" + std::string(layerName) + "\" for " +
                      object.name());
        return;
    }
    object.layer = layer;
    for (zx::Transform* child : object.transform().children()) {
        SetLayerRecursively(child->gameObject(), layerName);
    }
}

std::string SceneHelpers::GetUniqueIdentifier() {
    std::random_device rd;
    uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        uint32_t r = rd();
        for (int k = 0; k < 4; ++k) {
            b[i + k] = static_cast<uint8_t>(r >> (8 * k));
        }
    }
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminating null.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

std::string SceneHelpers::ReverseString(std::string_view text) {
    // Reversing whole characters keeps multi-byte sequences valid; a combining accent is a
    // character of its own and ends up before its letter.
    std::vector<std::string_view> chars = Characters(text);
    std::string out;
    out.reserve(text.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
        out.append(*it);
    }
    return out;
}

int32_t SceneHelpers::GetNumberCount(int32_t n) {
    if (n < 10)
        return 1;
    if (n <= 99)
        return 2;
    if (n <= 999)
        return 3;
    if (n <= 9999)
        return 4;
    if (n <= 99999)
        return 5;
    if (n <= 999999)
        return 6;
    if (n <= 9999999)
        return 7;
    if (n <= 99999999)
        return 8;
    if (n <= 999999999)
        return 9;
    // Ten digits is the most an int32_t can have.
    return 10;
}

zx::Transform* SceneHelpers::GetTransformParentByName(zx::Transform* transform,
                                                      std::string_view namePrefix) {
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    zx::Transform* t = transform;
    // The search starts at the given transform itself and climbs through at most 99 objects. Case
    // is ignored, so "player" finds "Player 2"; an empty prefix matches the first object.
    for (int i = 0; i < 99 && t != nullptr; ++i, t = t->parent()) {
        const std::string& name = t->gameObject().name();
        if (name.size() >= namePrefix.size() &&
            std::equal(namePrefix.begin(), namePrefix.end(), name.begin(),
                       [&](char a, char b) { return lower(a) == lower(b); })) {
            return t;
        }
    }
    return nullptr;
}

int64_t SceneHelpers::TicksFromDate(int year, int month, int day, int hour, int minute,
                                    int second) {
    int64_t days = DaysFromCivil(year, month, day) - DaysFromCivil(1, 1, 1);
    // Tick 0 is 0001-01-01 00:00, so 0001-01-02 01:00 gives 864,000,000,000 + 36,000,000,000. The
    // LL factors keep the sum in 64 bits. Fields are not range-checked.
    return days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond;
}

std::string SceneHelpers::FormatDate(int64_t ticks) {
    // Negative ticks would give a negative remainder below, so they are shown as the first
    // representable minute.
    if (ticks < 0) {
        ticks = 0;
    }
    int year = 0, month = 0, day = 0;
    CivilFromDays(ticks / kTicksPerDay + DaysFromCivil(1, 1, 1), year, month, day);
    const int64_t minutes = (ticks % kTicksPerDay) / kTicksPerMinute;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", year, month, day,
                  static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
    return text;
}

int64_t SceneHelpers::LocalNowTicks() {
    if (clockOverride) {
        return clockOverride();
    }
    return WallNowTicks();
}

int64_t SceneHelpers::WallNowTicks() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // Only whole seconds are broken down into local time here; the fraction is taken from the
    // clock separately and added in units of 100 ns.
    localtime_r(&t, &local);
    auto subsecond = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         now - std::chrono::system_clock::from_time_t(t))
                         .count();
    // from_time_t(t) may lie after now if the conversion rounded up, and the fraction must not
    // pull the time back.
    if (subsecond < 0) {
        subsecond = 0;
    }
    return TicksFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min, local.tm_sec) +
           subsecond / 100;
}
