#pragma once
// The desktop has no advertising: tracking is not determined, the consent
// manager answers at once with an empty consent and no dialog, and the SDK
// never has an ad. AdManager's no-ads rule keeps it from being asked to show one.

#include "services/AdPlatform.h"

class DesktopAdPlatform : public AdPlatform {
public:
    /// The one instance the ad manager uses unless it is given another.
    static DesktopAdPlatform& Instance();

    void RequestTrackingAuthorization(AdListener* listener) override;
    void RequestConsentInfoUpdate(const std::string& appKey, AdListener* listener) override;
    ConsentShouldShow ShouldShowConsentDialog() override { return ConsentShouldShow::False; }
    ConsentZone GetConsentZone() override { return ConsentZone::None; }
    std::shared_ptr<ConsentForm> CreateConsentForm(AdListener*) override { return nullptr; }

    void ApplySettings(const AdSettings&) override {}
    void Initialize(const std::string&, uint32_t, const Consent*) override {}
    void SetAdListener(AdListener*) override {}
    void Cache(AdKind) override {}
    bool IsLoaded(AdKind) override { return false; }
    void Show(AdKind, BannerPosition) override {}
    void Hide(AdKind) override {}
    void ShowTestScreen() override {}
    void Detach(AdListener*) override {}
};
