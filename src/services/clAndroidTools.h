#pragma once
// Static calls into the game's Android plugin and the Android platform. Off
// Android they answer with the fixed values below.

#include <string>

class clAndroidTools {
public:
    clAndroidTools() = delete;

    /// True when the game runs on Android (never in this desktop build).
    static bool IsAndroid() { return false; }
    static bool mIsConnected() { return false; }
    static std::string mGetAndroidLocaleLanguageCode() {
        return "Not on Android Platform when requesting locale";
    }
    static std::string mGetAndroidLocaleCountryCode() {
        return "Not on Android Platform when requesting locale";
    }
    static std::string mGetProductSKU(const std::string&) { return {}; }
    static std::string mGetGoogleLeaderboardID() { return {}; }
    static void mCallFacebook() {}
    static void mCallHarrowbyInterstitiel() {}
};
