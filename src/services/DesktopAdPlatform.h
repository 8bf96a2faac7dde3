#pragma once
// The desktop has no advertising: tracking is not determined, the consent
// manager answers at once with an empty consent and no dialog, and the SDK
// never has an ad. clAdManager's no-ads rule keeps it from being asked to show one.

#include "services/AdPlatform.h"

class DesktopAdPlatform : public AdPlatform {
public:
    /// The one instance the ad manager uses unless it is given another.
    static DesktopAdPlatform& Instance();

    void RequestTrackingAuthorization(AdListener* listener) override;
    void RequestConsentInfoUpdate(const std::string& appKey, AdListener* listener) override;
    enConsentShouldShow ShouldShowConsentDialog() override { return enConsentShouldShow::False; }
    enConsentZone GetConsentZone() override { return enConsentZone::None; }
    std::shared_ptr<ConsentForm> CreateConsentForm(AdListener*) override { return nullptr; }

    void ApplySettings(const clAdSettings&) override {}
    void Initialize(const std::string&, uint32_t, const clConsent*) override {}
    void SetAdListener(AdListener*) override {}
    void Cache(enAdKind) override {}
    bool IsLoaded(enAdKind) override { return false; }
    void Show(enAdKind, enBannerPosition) override {}
    void Hide(enAdKind) override {}
    void ShowTestScreen() override {}
    void Detach(AdListener*) override {}
};
