#include "services/AdPlatform.h"

namespace {

struct Installed {
    AdPlatform* platform = nullptr;
    bool onPhone = false;
};

Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

}  // namespace

void InstallAdPlatform(AdPlatform* platform, bool onPhone) {
    TheInstalled() = Installed{platform, platform != nullptr && onPhone};
}

AdPlatform* InstalledAdPlatform() {
    return TheInstalled().platform;
}

bool InstalledAdPlatformIsOnPhone() {
    return TheInstalled().onPhone;
}

std::string mName(enTrackingAnswer answer) {
    switch (answer) {
        case enTrackingAnswer::NotDetermined:
            return "NOT_DETERMINED";
        case enTrackingAnswer::Restricted:
            return "RESTRICTED";
        case enTrackingAnswer::Denied:
            return "DENIED";
        case enTrackingAnswer::Authorized:
            return "AUTHORIZED";
    }
    return "UNKNOWN";
}

std::string mName(enConsentShouldShow answer) {
    switch (answer) {
        case enConsentShouldShow::Unknown:
            return "UNKNOWN";
        case enConsentShouldShow::True:
            return "TRUE";
        case enConsentShouldShow::False:
            return "FALSE";
    }
    return "UNKNOWN";
}

std::string mName(enConsentStatus status) {
    switch (status) {
        case enConsentStatus::Unknown:
            return "UNKNOWN";
        case enConsentStatus::NonPersonalized:
            return "NON_PERSONALIZED";
        case enConsentStatus::PartlyPersonalized:
            return "PARTLY_PERSONALIZED";
        case enConsentStatus::Personalized:
            return "PERSONALIZED";
    }
    return "UNKNOWN";
}
