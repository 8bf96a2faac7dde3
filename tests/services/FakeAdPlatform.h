#pragma once
// A scriptable stand-in for the advertising SDK, its consent manager and the
// tracking request. It answers nothing by itself: a test says when the
// tracking answer, the consent answer, the form and the ads arrive, and reads
// back what the game asked for.

#include <optional>
#include <string>
#include <vector>

#include "services/AdPlatform.h"

class FakeAdPlatform : public AdPlatform {
public:
    // --- what the game asked -----------------------------------------------
    int trackingRequests = 0;
    int consentRequests = 0;
    std::string consentAppKey;
    int formsCreated = 0;
    int formLoads = 0;
    int formShows = 0;
    int initializeCount = 0;
    std::string initAppKey;
    uint32_t initAdKinds = 0;
    bool initWithConsent = false;
    std::optional<Consent> initConsent;
    std::optional<AdSettings> settings;
    std::vector<AdKind> cached;
    std::vector<AdKind> shown;
    std::vector<AdKind> hidden;
    std::optional<BannerPosition> bannerPosition;
    int testScreens = 0;

    // --- scripted state ------------------------------------------------------
    ConsentShouldShow shouldShow = ConsentShouldShow::False;
    ConsentZone zone = ConsentZone::None;
    bool giveForm = true;  ///< false: the consent manager builds no form
    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
    bool bannerLoaded = false;
    /// The next interstitial the game shows fails to appear (the SDK says so).
    bool failNextInterstitialShow = false;

    // --- answers on command ----------------------------------------------------
    void AnswerTracking(TrackingAnswer answer);
    void AnswerConsent(const Consent& consent);
    void FailConsent(int32_t code, const std::string& reason);
    void FailConsentWithoutError();
    void FormLoaded();
    void FormOpened();
    void FormError(const std::string& reason);
    void FormClosed(const Consent* consent);
    /// An interstitial arrives (it is loaded from now on).
    void LoadInterstitial();
    void FailInterstitial();
    /// The player closes the interstitial on screen.
    void CloseInterstitial();
    void LoadRewarded();
    void FailRewarded();
    void FinishRewarded(double amount, const std::string& name);
    void CloseRewarded(bool finished);
    void GrantPermissions(int32_t writeStorage, int32_t coarseLocation);

    // --- AdPlatform ---------------------------------------------------------------
    void RequestTrackingAuthorization(AdListener* listener) override;
    void RequestConsentInfoUpdate(const std::string& appKey, AdListener* listener) override;
    ConsentShouldShow ShouldShowConsentDialog() override { return shouldShow; }
    ConsentZone GetConsentZone() override { return zone; }
    std::shared_ptr<ConsentForm> CreateConsentForm(AdListener* listener) override;
    void ApplySettings(const AdSettings& s) override { settings = s; }
    void Initialize(const std::string& appKey, uint32_t adKinds, const Consent* consent) override;
    void SetAdListener(AdListener* listener) override { adListener_ = listener; }
    void Cache(AdKind kind) override { cached.push_back(kind); }
    bool IsLoaded(AdKind kind) override;
    void Show(AdKind kind, BannerPosition position) override;
    void Hide(AdKind kind) override { hidden.push_back(kind); }
    void ShowTestScreen() override { ++testScreens; }
    void Detach(AdListener* listener) override;

    int ShownCount(AdKind kind) const;

private:
    AdListener* trackingListener_ = nullptr;
    AdListener* consentListener_ = nullptr;
    AdListener* formListener_ = nullptr;
    AdListener* adListener_ = nullptr;
};
