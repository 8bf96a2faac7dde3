#pragma once
// Static calls into the game's phone plugin and the phone's system. Without a
// plugin (every desktop build) they answer with the fixed values below.

#include <cstdint>
#include <string>
#include <vector>

class PhonePlugin;

/// Pixels to share or save: rows top to bottom, 4 bytes (RGBA) a pixel.
struct ScreenImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
};

class PhoneTools {
public:
    PhoneTools() = delete;

    /// True when the game runs on Android with its plugin (never in this desktop build).
    static bool IsAndroid() { return plugin_ != nullptr; }
    /// Installs the plugin (a phone port, or a test); nullptr removes it.
    static void SetPlugin(PhonePlugin* plugin) { plugin_ = plugin; }

    static bool IsConnected();
    static std::string GetAndroidLocaleLanguageCode();
    static std::string GetAndroidLocaleCountryCode();
    /// 0 without a plugin.
    static int GetSDKLevel();
    static std::string GetProductSKU(const std::string& theSku);
    static std::string GetGoogleLeaderboardID();
    static void CallFacebook();
    static void CallHarrowbyInterstitiel();
    /// Saves the picture as "yyyy-MM-dd-HHmmss.png" (local time) in the save
    /// folder, replacing a file of that name, then hands it to the share sheet
    /// on a phone. Returns the saved path, or empty (and a log line) on failure.
    static std::string ShareScreenshot(const ScreenImage& screenTexture,
                                       const std::string& messageTxt,
                                       const std::string& subjectTxt);

    /// The PNG bytes of the picture; empty when it has no pixels or the
    /// buffer does not match its size.
    static std::vector<uint8_t> EncodePng(const ScreenImage& image);
    /// The share file name for a local date (100-ns ticks since 0001-01-01).
    static std::string ShareFileName(int64_t localTicks);

private:
    static PhonePlugin* plugin_;
};
