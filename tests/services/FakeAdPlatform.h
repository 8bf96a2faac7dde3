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
    std::optional<clConsent> initConsent;
    std::optional<clAdSettings> settings;
    std::vector<enAdKind> cached;
    std::vector<enAdKind> shown;
    std::vector<enAdKind> hidden;
    std::optional<enBannerPosition> bannerPosition;
    int testScreens = 0;

    // --- scripted state ------------------------------------------------------
    enConsentShouldShow shouldShow = enConsentShouldShow::False;
    enConsentZone zone = enConsentZone::None;
    bool giveForm = true;  ///< false: the consent manager builds no form
    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
    bool bannerLoaded = false;
    /// The next interstitial the game shows fails to appear (the SDK says so).
    bool failNextInterstitialShow = false;

    // --- answers on command ----------------------------------------------------
    void AnswerTracking(enTrackingAnswer answer);
    void AnswerConsent(const clConsent& consent);
    void FailConsent(int32_t code, const std::string& reason);
    void FailConsentWithoutError();
    void FormLoaded();
    void FormOpened();
    void FormError(const std::string& reason);
    void FormClosed(const clConsent* consent);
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
    enConsentShouldShow ShouldShowConsentDialog() override { return shouldShow; }
    enConsentZone GetConsentZone() override { return zone; }
    std::shared_ptr<ConsentForm> CreateConsentForm(AdListener* listener) override;
    void ApplySettings(const clAdSettings& s) override { settings = s; }
    void Initialize(const std::string& appKey, uint32_t adKinds, const clConsent* consent) override;
    void SetAdListener(AdListener* listener) override { adListener_ = listener; }
    void Cache(enAdKind kind) override { cached.push_back(kind); }
    bool IsLoaded(enAdKind kind) override;
    void Show(enAdKind kind, enBannerPosition position) override;
    void Hide(enAdKind kind) override { hidden.push_back(kind); }
    void ShowTestScreen() override { ++testScreens; }
    void Detach(AdListener* listener) override;

    int ShownCount(enAdKind kind) const;

private:
    AdListener* trackingListener_ = nullptr;
    AdListener* consentListener_ = nullptr;
    AdListener* formListener_ = nullptr;
    AdListener* adListener_ = nullptr;
};
