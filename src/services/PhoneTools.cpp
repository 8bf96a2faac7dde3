/*
 * Forwards calls to the installed plugin, or answers with fixed values when there is none, and
 * turns screen pictures into shareable PNG files. ShareScreenshot ties the second part together:
 * EncodePng makes the bytes, ShareFileName names them after the local time, and the file is
 * written before the plugin hears of it. The plugin pointer is shared by all the calls and is
 * never deleted here, so whoever installs a plugin must keep it alive until it is removed.
 */
#include "services/PhoneTools.h"

#include <cstdio>

#include "core/SceneHelpers.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "services/PhonePlugin.h"

// Our own copy of the writer, private to this file, so that another part of the
// game that also builds stb's writer cannot clash with it at link time.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

PhonePlugin* PhoneTools::plugin_ = nullptr;

namespace {

// Returned in place of a code, so callers without a plugin receive this sentence and not an empty
// string.
const char* const kNotOnAndroid = "Not on Android Platform when requesting locale";

// The PNG writer hands its output to this callback; context is the vector that EncodePng passed
// in, and appending keeps the bytes in order.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool PhoneTools::IsConnected() {
    return plugin_ != nullptr && plugin_->IsConnected();
}

std::string PhoneTools::GetAndroidLocaleLanguageCode() {
    return plugin_ != nullptr ? plugin_->GetLocaleLanguageCode() : kNotOnAndroid;
}

std::string PhoneTools::GetAndroidLocaleCountryCode() {
    return plugin_ != nullptr ? plugin_->GetLocaleCountryCode() : kNotOnAndroid;
}

int PhoneTools::GetSDKLevel() {
    return plugin_ != nullptr ? plugin_->GetSDKLevel() : 0;
}

std::string PhoneTools::GetProductSKU(const std::string& theSku) {
    return plugin_ != nullptr ? plugin_->GetProductSKU(theSku) : std::string();
}

std::string PhoneTools::GetGoogleLeaderboardID() {
    return plugin_ != nullptr ? plugin_->GetGoogleLeaderboardID() : std::string();
}

void PhoneTools::CallFacebook() {
    if (plugin_ != nullptr) {
        plugin_->CallFacebookTarnvale();
    }
}

void PhoneTools::CallHarrowbyInterstitiel() {
    if (plugin_ != nullptr) {
        plugin_->CreateHarrowbyInterstitiel();
    }
}

std::vector<uint8_t> PhoneTools::EncodePng(const ScreenImage& image) {
    std::vector<uint8_t> out;
    // The buffer must hold exactly 4 bytes a pixel, so a 2 x 3 picture needs 24; with fewer, the
    // encoder would read past the end. Widening to size_t first keeps the product from overflowing
    // an int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        return out;
    }
    if (stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        // An empty result is the failure signal that ShareScreenshot tests for.
        out.clear();
    }
    return out;
}

std::string PhoneTools::ShareFileName(int64_t localTicks) {
    int64_t days = localTicks / SceneHelpers::kTicksPerDay;
    int64_t secondsOfDay =
        (localTicks % SceneHelpers::kTicksPerDay) / SceneHelpers::kTicksPerSecond;
    // Civil date from the day count (days since 0001-01-01, proleptic Gregorian).
    int64_t z = days - 719162 + 719468;  // to days since 0000-03-01
    // An era is 400 years, or 146097 days. The adjustment for negative z makes the division round
    // down instead of toward zero.
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. For 2017-01-01, z is 736635, era 5 and doe
    // 6150, which gives yoe 16 and y 2016.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, which puts the leap day at the end of the year. In the same example
    // doy is 306, so mp is 10, d is 1 and m is 1.
    int64_t mp = (5 * doy + 2) / 153;
    int64_t d = doy - (153 * mp + 2) / 5 + 1;
    int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so the example's 2016 becomes
    // 2017.
    if (m <= 2) {
        ++y;
    }
    char name[48];
    std::snprintf(name, sizeof name, "%04lld-%02lld-%02lld-%02lld%02lld%02lld.png",
                  static_cast<long long>(y), static_cast<long long>(m), static_cast<long long>(d),
                  static_cast<long long>(secondsOfDay / 3600),
                  static_cast<long long>(secondsOfDay / 60 % 60),
                  static_cast<long long>(secondsOfDay % 60));
    return name;
}

std::string PhoneTools::ShareScreenshot(const ScreenImage& screenTexture,
                                        const std::string& messageTxt,
                                        const std::string& subjectTxt) {
    std::vector<uint8_t> png = EncodePng(screenTexture);
    if (png.empty()) {
        zx::Log::Line("ERROR: clAndroidTools::ShareScreenshot: the picture has no pixels to share");
        return {};
    }
    std::string path =
        SceneHelpers::GetApplicationSavePath() + ShareFileName(SceneHelpers::LocalNowTicks());
    std::string error;
    if (!zx::Storage::WriteAtomic(path, png, &error)) {
        zx::Log::Line("clAndroidTools::ShareScreenshot -> Exception: " + error);
        return {};
    }
    // Without a plugin the picture is still saved and its path returned; only the share sheet is
    // left out.
    if (plugin_ != nullptr) {
        // The share sheet has always been told "image/jpeg" although the file is
        // PNG; receivers sniff the bytes, so the type stays as the sheet expects.
        plugin_->ShareFile(path, "image/jpeg", messageTxt, subjectTxt);
    }
    return path;
}
