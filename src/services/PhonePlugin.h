#pragma once
// What the game needs from its own phone plugin and the phone's system. On a
// desktop there is none (PhoneTools answers with fixed values); a phone
// port, or a test, installs one with PhoneTools::SetPlugin.

#include <string>

class PhonePlugin {
public:
    virtual ~PhonePlugin() = default;

    virtual bool IsConnected() = 0;
    virtual std::string GetLocaleLanguageCode() = 0;
    virtual std::string GetLocaleCountryCode() = 0;
    /// The operating system's level (Build.VERSION.SDK_INT on Android).
    virtual int GetSDKLevel() = 0;
    virtual std::string GetProductSKU(const std::string& sku) = 0;
    virtual std::string GetGoogleLeaderboardID() = 0;
    /// Opens the maker's social page.
    virtual void CallFacebookTarnvale() = 0;
    /// Shows a partner publisher's interstitial.
    virtual void CreateHarrowbyInterstitiel() = 0;
    /// Offers a saved image to the system's share sheet (a send action with
    /// the file as stream, the text and the subject). Nothing comes back.
    virtual void ShareFile(const std::string& path, const std::string& mimeType,
                           const std::string& text, const std::string& subject) = 0;
};
