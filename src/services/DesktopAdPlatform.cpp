/*
 * Answers tracking and consent requests inside the call itself, so the caller's state must be
 * ready before it asks.
 */
#include "services/DesktopAdPlatform.h"

DesktopAdPlatform& DesktopAdPlatform::Instance() {
    static DesktopAdPlatform instance;
    return instance;
}

void DesktopAdPlatform::RequestTrackingAuthorization(AdListener* listener) {
    if (listener != nullptr) {
        listener->OnTrackingAnswer(TrackingAnswer::NotDetermined);
    }
}

void DesktopAdPlatform::RequestConsentInfoUpdate(const std::string&, AdListener* listener) {
    if (listener != nullptr) {
        listener->OnConsentInfoUpdated(Consent{});
    }
}
