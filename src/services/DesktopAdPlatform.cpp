#include "services/DesktopAdPlatform.h"

DesktopAdPlatform& DesktopAdPlatform::Instance() {
    static DesktopAdPlatform instance;
    return instance;
}

void DesktopAdPlatform::RequestTrackingAuthorization(AdListener* listener) {
    if (listener != nullptr) {
        listener->onTrackingAnswer(TrackingAnswer::NotDetermined);
    }
}

void DesktopAdPlatform::RequestConsentInfoUpdate(const std::string&, AdListener* listener) {
    if (listener != nullptr) {
        listener->onConsentInfoUpdated(Consent{});
    }
}
