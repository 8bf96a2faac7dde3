#pragma once
// Puts the advertising SDK and its consent manager behind the game: asks for
// tracking authorisation, runs the consent flow, initialises the SDK once and
// shows the bottom banner, decides after each game over whether an
// interstitial and a rewarded video may be offered, shows interstitials for
// the game flow manager and turns the SDK's answers into log lines and
// notifications. The boot loader creates it and registers it as adManager.
//
// The SDK comes in through an AdPlatform: the one given, else the one
// installed with InstallAdPlatform, else DesktopAdPlatform. On a desktop
// NoAds holds, so no interstitial is ever shown and the game flow never
// waits for one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Notifications.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "services/AdPlatform.h"

class AdManager : public zx::Component, public AdListener {
public:
    enum class PrgCtrl : int32_t {
        Null = 0,
        RequestConsentStatus = 1,
        ShowConsent = 2,
        Process = 3
    };
    enum class VideoRewardStatus : int32_t { Null = 0, Shown = 1, Closed = 2, Finished = 3 };
    enum class Tracking : int32_t { Null = 0, Allow = 1, Denied = 2 };

    /// An ad of that kind may be offered now.
    struct Request {
        bool banner = false;
        bool interstitial = false;
        bool videoReward = false;
    };
    /// Game overs counted since the last ad of that kind.
    struct Counter {
        int32_t banner = 0;
        int32_t interstitial = 0;
        int32_t videoReward = 0;
    };
    /// When the last interstitial / rewarded video ended (local clock, 100-ns ticks).
    struct TimeSpan {
        int64_t interstitial = 0;
        int64_t reward = 0;
    };

    /// `platform` null: the installed one, else the desktop's (no ads at all).
    explicit AdManager(AdPlatform* platform = nullptr);

    bool kEnabled = true;
    int32_t kRequestCountBanner = 1;
    int32_t kRequestCountInter = 3;
    int32_t kRequestCountVideoReward = 2;
    float kRequestTimeInterstitial = 45.0f;  ///< seconds
    float kRequestTimeReward = 60.0f;        ///< seconds
    const std::string appKey;
    PrgCtrl prgCtrl = PrgCtrl::Null;
    bool firstRun = false;  ///< no interstitial has closed since StartAds
    Counter counter;
    TimeSpan timeSpan;
    VideoRewardStatus videoRewardStatus = VideoRewardStatus::Null;
    bool initialized = false;
    Tracking tracking = Tracking::Null;
    std::shared_ptr<ConsentForm> consentForm;
    AdPlatform* consentManager = nullptr;
    std::optional<Consent> currentConsent;
    Request request;  ///< read by the game flow manager after Avaliate

    /// Whether this device counts as a phone; SceneHelpers::IsMobile unless
    /// the installed platform is a phone's or a test puts a phone in its place.
    std::function<bool()> isMobile;

    /// The strip that backs the bottom banner; shown while the banner is up on
    /// a device that has ads, so a desktop keeps the bottom of its screen.
    zx::Ref<zx::SceneObject> bannerCover;

    // --- the game's calls ----------------------------------------------------------
    /// Boot, title step: starts the consent flow that ends in one initialisation.
    void StartAds();
    /// Once per game over: sets request.
    void Avaliate();
    bool IsInterstitialLoaded();
    void ShowInterstitial();
    void RequestInterstitial();
    void RequestVideoReward();
    bool IsVideoRewardLoaded();
    void ShowVideoReward();
    void ShowBanner();
    void HideBanner();
    bool IsBannerLoaded();
    void Initialize();
    void ShowTestScreen();
    void ResetCounters();

    /// No ads: advertising off, not a phone, an Android phone without network,
    /// or the player's no-ads flag.
    bool NoAds();
    /// Switches to another platform (before StartAds).
    void SetPlatform(AdPlatform* platform);

    // --- Component -------------------------------------------------------------------
    void Awake() override;
    void OnDestroy() override;

    // --- AdListener ----------------------------------------------------------------------
    void OnTrackingAnswer(TrackingAnswer answer) override;
    void OnConsentInfoUpdated(const Consent& consent) override;
    void OnFailedToUpdateConsentInfo(const ConsentError* error) override;
    void OnConsentFormLoaded() override;
    void OnConsentFormError(const std::string& reason) override;
    void OnConsentFormOpened() override;
    void OnConsentFormClosed(const Consent* consent) override;
    void OnInterstitialLoaded(bool isPrecache) override;
    void OnInterstitialFailedToLoad() override;
    void OnInterstitialShown() override;
    void OnInterstitialShowFailed() override;
    void OnInterstitialClicked() override;
    void OnInterstitialClosed() override;
    void OnInterstitialExpired() override;
    void OnRewardedVideoLoaded(bool isPrecache) override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoFinished(double amount, const std::string& name) override;
    void OnRewardedVideoClosed(bool finished) override;
    void OnWriteExternalStoragePermission(int32_t result) override;
    void OnCoarseLocationPermission(int32_t result) override;

private:
    void ShouldShowConsentDialog();
    void InitWithConsent(bool isConsent);
    void ShowBannerCover(bool show);
    void Post(NotificationName name);
    static double SecondsSince(int64_t ticks);

    AdPlatform* platform_;
};
