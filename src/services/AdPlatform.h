#pragma once
// What the game expects from the advertising SDK, its consent manager and the
// tracking-authorisation request. These live outside the game; AdManager
// talks to them only through this interface, so a phone port plugs in its
// SDK here, the desktop uses DesktopAdPlatform and tests a FakeAdPlatform.
//
// Answers come back through AdListener. A platform may answer during the call
// that asked (the desktop does) or later; either way it calls the listener on
// the main thread, and never after Detach().

#include <cstdint>
#include <memory>
#include <string>

// --- answers ----------------------------------------------------------------
enum class TrackingAnswer : int32_t {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3
};
enum class ConsentShouldShow : int32_t { Unknown = 0, True = 1, False = 2 };
enum class ConsentZone : int32_t { Unknown = 0, None = 1, Gdpr = 2, Ccpa = 3 };
enum class ConsentStatus : int32_t {
    Unknown = 0,
    NonPersonalized = 1,
    PartlyPersonalized = 2,
    Personalized = 3
};

/// The player's answer to the consent question, as the consent manager keeps it.
struct Consent {
    ConsentStatus status = ConsentStatus::Unknown;
};

/// Why a consent-information update failed; code 0 unknown, 1 internal,
/// 2 networking, 3 inconsistent use.
struct ConsentError {
    std::string reason;
    int32_t code = 0;
};

/// Kinds of ads, combinable as a mask.
enum AdKind : uint32_t { kAdInterstitial = 1u, kAdBanner = 2u, kAdRewardedVideo = 4u };
enum class BannerPosition : int32_t { Bottom = 0, Top = 1 };

/// The SDK switches the game sets before initialising.
struct AdSettings {
    bool locationPermissionCheck = true;
    bool smartBanners = false;
    bool bannerAnimation = true;
    bool tabletBanners = true;
    bool bannerBackground = true;
    bool muteVideosIfCallsMuted = false;
    bool autoCacheInterstitial = false;
    bool autoCacheRewardedVideo = false;
    bool useSafeArea = false;
};

std::string Name(TrackingAnswer answer);
std::string Name(ConsentShouldShow answer);
std::string Name(ConsentStatus status);

// --- callbacks into the game ---------------------------------------------------
class AdListener {
public:
    virtual ~AdListener() = default;

    virtual void OnTrackingAnswer(TrackingAnswer) {}

    virtual void OnConsentInfoUpdated(const Consent&) {}
    /// `error` is null when the consent manager gave no reason at all.
    virtual void OnFailedToUpdateConsentInfo(const ConsentError* /*error*/) {}
    virtual void OnConsentFormLoaded() {}
    virtual void OnConsentFormError(const std::string& /*reason*/) {}
    virtual void OnConsentFormOpened() {}
    /// `consent` is null when the form closed without one.
    virtual void OnConsentFormClosed(const Consent* /*consent*/) {}

    virtual void OnInterstitialLoaded(bool /*isPrecache*/) {}
    virtual void OnInterstitialFailedToLoad() {}
    virtual void OnInterstitialShown() {}
    virtual void OnInterstitialShowFailed() {}
    virtual void OnInterstitialClicked() {}
    virtual void OnInterstitialClosed() {}
    virtual void OnInterstitialExpired() {}

    virtual void OnRewardedVideoLoaded(bool /*isPrecache*/) {}
    virtual void OnRewardedVideoFailedToLoad() {}
    virtual void OnRewardedVideoShowFailed() {}
    virtual void OnRewardedVideoShown() {}
    virtual void OnRewardedVideoFinished(double /*amount*/, const std::string& /*name*/) {}
    virtual void OnRewardedVideoClosed(bool /*finished*/) {}
    virtual void OnRewardedVideoExpired() {}
    virtual void OnRewardedVideoClicked() {}

    virtual void OnBannerLoaded(int32_t /*height*/, bool /*isPrecache*/) {}
    virtual void OnBannerFailedToLoad() {}
    virtual void OnBannerShown() {}
    virtual void OnBannerClicked() {}
    virtual void OnBannerExpired() {}

    /// Android runtime permissions: 0 granted, anything else refused.
    virtual void OnWriteExternalStoragePermission(int32_t /*result*/) {}
    virtual void OnCoarseLocationPermission(int32_t /*result*/) {}
};

/// A consent form the consent manager built; shown as a dialog once loaded.
class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    virtual void Load() = 0;
    virtual void ShowAsDialog() = 0;
};

// --- the platform ----------------------------------------------------------------
class AdPlatform {
public:
    virtual ~AdPlatform() = default;

    // tracking authorisation
    virtual void RequestTrackingAuthorization(AdListener* listener) = 0;

    // consent manager
    virtual void RequestConsentInfoUpdate(const std::string& appKey, AdListener* listener) = 0;
    virtual ConsentShouldShow ShouldShowConsentDialog() = 0;
    virtual ConsentZone GetConsentZone() = 0;
    virtual std::shared_ptr<ConsentForm> CreateConsentForm(AdListener* listener) = 0;

    // the SDK
    virtual void ApplySettings(const AdSettings& settings) = 0;
    /// `consent` null: the statement that there is no consent.
    virtual void Initialize(const std::string& appKey, uint32_t adKinds,
                            const Consent* consent) = 0;
    /// Registers the listener for banner, interstitial and rewarded-video answers.
    virtual void SetAdListener(AdListener* listener) = 0;
    virtual void Cache(AdKind kind) = 0;
    virtual bool IsLoaded(AdKind kind) = 0;
    /// Interstitial and rewarded video ignore the position.
    virtual void Show(AdKind kind, BannerPosition position = BannerPosition::Bottom) = 0;
    virtual void Hide(AdKind kind) = 0;
    virtual void ShowTestScreen() = 0;

    /// Forget `listener`: it is going away.
    virtual void Detach(AdListener* listener) = 0;
};

// --- which platform the game talks to ------------------------------------------
/// A phone port installs its SDK here before the boot creates the ad manager
/// (tests install a fake); every AdManager made afterwards without a platform
/// of its own uses it. `onPhone` says the device counts as a phone, which the
/// no-ads rule asks. Null puts the desktop's back. The caller keeps `platform`
/// alive while any ad manager uses it.
void InstallAdPlatform(AdPlatform* platform, bool onPhone);
/// The installed platform; null when none is (the desktop's is used then).
AdPlatform* InstalledAdPlatform();
bool InstalledAdPlatformIsOnPhone();
