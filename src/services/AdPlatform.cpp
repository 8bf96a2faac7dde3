/*
 * Keeps one process-wide record of the installed ad platform and of whether it counts as a phone,
 * and turns the answer enums into upper-case words. The install call replaces both halves of the
 * record together and the two getters read them separately, so the phone flag cannot be left over
 * from an earlier platform.
 */
#include "services/AdPlatform.h"

namespace {

struct Installed {
    AdPlatform* platform = nullptr;
    bool onPhone = false;
};

// Built on first use, so it is ready even when another file's static initialiser installs a
// platform.
Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

}  // namespace

void InstallAdPlatform(AdPlatform* platform, bool onPhone) {
    // A null platform forces the flag off: InstallAdPlatform(nullptr, true) stores null and false.
    TheInstalled() = Installed{platform, platform != nullptr && onPhone};
}

AdPlatform* InstalledAdPlatform() {
    return TheInstalled().platform;
}

bool InstalledAdPlatformIsOnPhone() {
    return TheInstalled().onPhone;
}

std::string Name(TrackingAnswer answer) {
    switch (answer) {
        case TrackingAnswer::NotDetermined:
            return "NOT_DETERMINED";
        case TrackingAnswer::Restricted:
            return "RESTRICTED";
        case TrackingAnswer::Denied:
            return "DENIED";
        case TrackingAnswer::Authorized:
            return "AUTHORIZED";
    }
    return "UNKNOWN";
}

std::string Name(ConsentShouldShow answer) {
    switch (answer) {
        case ConsentShouldShow::Unknown:
            return "UNKNOWN";
        case ConsentShouldShow::True:
            return "TRUE";
        case ConsentShouldShow::False:
            return "FALSE";
    }
    return "UNKNOWN";
}

std::string Name(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "UNKNOWN";
        case ConsentStatus::NonPersonalized:
            return "NON_PERSONALIZED";
        case ConsentStatus::PartlyPersonalized:
            return "PARTLY_PERSONALIZED";
        case ConsentStatus::Personalized:
            return "PERSONALIZED";
    }
    return "UNKNOWN";
}
