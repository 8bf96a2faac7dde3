/*
 * Drives ads from consent to reward through a replaceable AdPlatform. StartAds asks for consent
 * info, and the consent callbacks lead, with or without a form, to InitWithConsent, which sets up
 * the platform once and shows the banner. After that, Avaliate decides by count and elapsed time
 * which ads are due, and sets request flags rather than showing anything. The platform's callbacks
 * restart those counts and times, post reward notifications and let the game flow continue after
 * an interstitial.
 */
#include "services/AdManager.h"

#include <cstdio>

#include "core/GameFlow.h"
#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "core/SceneHelpers.h"
#include "platform/Log.h"
#include "profile/ProfileManager.h"
#include "services/DesktopAdPlatform.h"
#include "services/PhoneTools.h"
#include "services/ServiceSettings.h"

namespace {

void Say(const std::string& line) {
    zx::Log::Line(line);
}

}  // namespace

namespace {

// Prefers the given platform, then an installed one, then the desktop one. The result is never
// null, which is why platform_ is used without checks elsewhere.
AdPlatform* ChoosePlatform(AdPlatform* given) {
    if (given != nullptr) {
        return given;
    }
    if (AdPlatform* installed = InstalledAdPlatform()) {
        return installed;
    }
    return &DesktopAdPlatform::Instance();
}

}  // namespace

AdManager::AdManager(AdPlatform* platform)
    : appKey(ServiceSettings::kAdAppKey), platform_(ChoosePlatform(platform)) {
    // Only an installed phone platform, chosen because none was passed in, fixes the answer to
    // true. In the other cases SceneHelpers is asked on each call.
    if (platform == nullptr && InstalledAdPlatform() != nullptr && InstalledAdPlatformIsOnPhone()) {
        isMobile = [] { return true; };
    } else {
        isMobile = [] { return SceneHelpers::IsMobile(); };
    }
}

void AdManager::SetPlatform(AdPlatform* platform) {
    // The old platform lets go of this listener before it is replaced; passing null picks the
    // default again. Neither isMobile nor initialized changes here.
    platform_->Detach(this);
    platform_ = ChoosePlatform(platform);
}

void AdManager::Awake() {
    platform_->RequestTrackingAuthorization(this);
}

void AdManager::OnDestroy() {
    platform_->Detach(this);
}

double AdManager::SecondsSince(int64_t ticks) {
    // A stamp kTicksPerSecond ticks old gives 1.0, and a stamp ahead of the present gives a
    // negative number.
    return static_cast<double>(SceneHelpers::LocalNowTicks() - ticks) /
           static_cast<double>(SceneHelpers::kTicksPerSecond);
}

void AdManager::Post(NotificationName name) {
    NotificationBus::PostNotification(this, name);
}

bool AdManager::NoAds() {
    // An unset isMobile counts as a device without ads. The connection is checked on Android only,
    // and a missing profile does not block ads.
    if (!kEnabled || !isMobile || !isMobile()) {
        return true;
    }
    if (PhoneTools::IsAndroid() && !PhoneTools::IsConnected()) {
        return true;
    }
    ProfileManager* profile = GameRegistry::profileManager.get();
    return profile != nullptr && profile->GetNoAds();
}

// --- start and consent ------------------------------------------------------------

void AdManager::StartAds() {
    if (!kEnabled) {
        return;
    }
    consentManager = platform_;
    // Time and counter are set before asking: a desktop consent manager answers
    // inside the call.
    firstRun = true;
    // One short of the threshold, so the first Avaliate reaches it. Together with firstRun, which
    // waives the wait, this makes an interstitial due the first time.
    counter.interstitial = kRequestCountInter - 1;
    timeSpan.interstitial = SceneHelpers::LocalNowTicks();
    timeSpan.reward = timeSpan.interstitial;
    consentManager->RequestConsentInfoUpdate(appKey, this);
}

void AdManager::OnConsentInfoUpdated(const Consent& consent) {
    // Stored before the dialog check, because that check may go straight to InitWithConsent, which
    // reads it.
    currentConsent = consent;
    ShouldShowConsentDialog();
    Say("onConsentInfoUpdated");
}

void AdManager::OnFailedToUpdateConsentInfo(const ConsentError* error) {
    Say("onFailedToUpdateConsentInfo");
    if (error == nullptr) {
        return;
    }
    Say("onFailedToUpdateConsentInfo Reason: " + error->reason);
    // The code only selects a log line. A reported error of any kind still goes on to the dialog
    // check, so a failed update does not stop the start.
    switch (error->code) {
        case 0:
            Say("onFailedToUpdateConsentInfo - UNKNOWN");
            break;
        case 1:
            Say("onFailedToUpdateConsentInfo - INTERNAL - Error on SDK side. Includes JS-bridge or "
                "encoding/decoding errors");
            break;
        case 2:
            Say("onFailedToUpdateConsentInfo - NETWORKING - HTTP errors, parse request/response ");
            break;
        case 3:
            Say("onFailedToUpdateConsentInfo - INCONSISTENT - Incorrect SDK API usage");
            break;
        default:
            break;
    }
    ShouldShowConsentDialog();
}

void AdManager::ShouldShowConsentDialog() {
    ConsentShouldShow answer = platform_->ShouldShowConsentDialog();
    ConsentZone zone = platform_->GetConsentZone();
    Say("mShouldShowConsentDialog: " + Name(answer));
    // Both must hold: the platform wants a dialog and the player is in a GDPR or CCPA zone.
    // Otherwise the ads start at once with whatever consent is stored.
    if (answer == ConsentShouldShow::True &&
        (zone == ConsentZone::Gdpr || zone == ConsentZone::Ccpa)) {
        // Kept in a member because the form is shown later, from OnConsentFormLoaded.
        consentForm = platform_->CreateConsentForm(this);
        if (consentForm) {
            consentForm->Load();
            return;
        }
        // No form to ask with: the player cannot answer, so go on without consent.
    }
    InitWithConsent(currentConsent.has_value());
}

void AdManager::OnConsentFormLoaded() {
    if (consentForm) {
        consentForm->ShowAsDialog();
    } else {
        InitWithConsent(currentConsent.has_value());
        Say("showForm - false");
    }
    Say("ConsentFormListener - onConsentFormLoaded");
}

void AdManager::OnConsentFormOpened() {
    Say("ConsentFormListener - onConsentFormOpened");
}

void AdManager::OnConsentFormError(const std::string& reason) {
    // A form that fails does not hold up the ads; they start with the consent already stored, if
    // there is one.
    InitWithConsent(currentConsent.has_value());
    Say("ConsentFormListener - onConsentFormError, reason - " + reason);
}

void AdManager::OnConsentFormClosed(const Consent* consent) {
    if (consent != nullptr) {
        currentConsent = *consent;
    }
    // A close without a consent passes false, so the platform gets none even if currentConsent
    // still holds an earlier one.
    InitWithConsent(consent != nullptr);
    std::string status = Name(consent != nullptr ? consent->status : ConsentStatus::Unknown);
    Say("ConsentFormListener - onConsentFormClosed, consentStatus - " + status);
}

void AdManager::Initialize() {
    InitWithConsent(currentConsent.has_value());
}

void AdManager::InitWithConsent(bool isConsent) {
    // Several consent callbacks can lead here, and once initialized is set the later ones change
    // nothing.
    if (initialized) {
        return;
    }
    AdSettings settings;
    settings.locationPermissionCheck = false;
    settings.smartBanners = true;
    settings.bannerAnimation = false;
    settings.tabletBanners = false;
    settings.bannerBackground = false;
    settings.muteVideosIfCallsMuted = true;
    settings.autoCacheInterstitial = true;
    settings.autoCacheRewardedVideo = true;
    settings.useSafeArea = true;
    platform_->ApplySettings(settings);
    // isConsent says that a consent record is at hand, not that the player agreed; the answer is
    // in the record's status. The pointer refers into currentConsent, so that must not be
    // reassigned while it is in use.
    const Consent* consent = isConsent && currentConsent ? &*currentConsent : nullptr;
    platform_->Initialize(appKey, kAdInterstitial | kAdBanner | kAdRewardedVideo, consent);
    platform_->SetAdListener(this);
    ShowBanner();
    initialized = true;
}

// --- game over ---------------------------------------------------------------------

void AdManager::Avaliate() {
    // Requests last for one evaluation: one that was not acted on is dropped here and decided
    // afresh.
    request.interstitial = false;
    request.videoReward = false;

    // This counter is not reset when the request is made, only once an interstitial closes, a
    // rewarded video is shown or ResetCounters runs. An interstitial that was due but not shown
    // therefore stays due on the next call.
    counter.interstitial += 1;
    if (counter.interstitial >= kRequestCountInter &&
        (SecondsSince(timeSpan.interstitial) >= kRequestTimeInterstitial || firstRun)) {
        request.interstitial = true;
    }

    counter.videoReward += 1;
    // Unlike the interstitial, this starts over as soon as it is requested. With a threshold of 3,
    // the third call requests and returns to 0; if too little time has passed, the count stays at
    // 3 and the fourth call tries again.
    if (counter.videoReward >= kRequestCountVideoReward &&
        SecondsSince(timeSpan.reward) >= kRequestTimeReward) {
        counter.videoReward = 0;
        timeSpan.reward = SceneHelpers::LocalNowTicks();
        request.videoReward = true;
    }
}

// --- ads ---------------------------------------------------------------------------

bool AdManager::IsInterstitialLoaded() {
    return !NoAds() && platform_->IsLoaded(kAdInterstitial);
}

void AdManager::ShowInterstitial() {
    // When ads are off nothing is shown, so no close callback follows to continue the game flow.
    // Callers that wait for one should check IsInterstitialLoaded first.
    if (!NoAds()) {
        platform_->Show(kAdInterstitial);
    }
}

void AdManager::RequestInterstitial() {
    if (!NoAds()) {
        platform_->Cache(kAdInterstitial);
    }
}

void AdManager::RequestVideoReward() {
    // Rewarded videos skip the NoAds check here and in the two methods below, so the profile's
    // no-ads flag does not take them away.
    request.videoReward = true;
    platform_->Cache(kAdRewardedVideo);
}

bool AdManager::IsVideoRewardLoaded() {
    return platform_->IsLoaded(kAdRewardedVideo);
}

void AdManager::ShowVideoReward() {
    if (!IsVideoRewardLoaded()) {
        return;
    }
    // Showing a rewarded video also restarts the interstitial count, so the player is not given
    // both in close succession by count. The time stamps move only when the video is completed.
    counter.interstitial = 0;
    counter.videoReward = 0;
    request.videoReward = false;
    platform_->Show(kAdRewardedVideo);
}

void AdManager::ShowBanner() {
    platform_->Show(kAdBanner, BannerPosition::Bottom);
    // The no-ads flag keeps the banner (and so its cover); only a device
    // without ads at all has no banner to back.
    ShowBannerCover(kEnabled && isMobile && isMobile());
}

void AdManager::HideBanner() {
    platform_->Hide(kAdBanner);
    ShowBannerCover(false);
}

void AdManager::ShowBannerCover(bool show) {
    if (zx::SceneObject* cover = bannerCover.get()) {
        cover->SetActive(show);
    }
}

bool AdManager::IsBannerLoaded() {
    return platform_->IsLoaded(kAdBanner);
}

void AdManager::ShowTestScreen() {
    platform_->ShowTestScreen();
}

void AdManager::ResetCounters() {
    // Only the interstitial count restarts; the reward count and both time stamps carry on.
    counter.interstitial = 0;
}

// --- SDK answers -------------------------------------------------------------------------

void AdManager::OnInterstitialLoaded(bool) {
    Say("Interstitial loaded");
}

void AdManager::OnInterstitialFailedToLoad() {
    Say("Interstitial failed");
}

void AdManager::OnInterstitialShown() {
    Say("Interstitial opened");
}

void AdManager::OnInterstitialShowFailed() {
    // firstRun stays set as well, so if the first interstitial fails to show, the next evaluation
    // is still free of the wait.
    Say("onInterstitialShowFailed");
    // No close will follow an interstitial that never showed, and the game flow
    // waits for one: let it go on now. The counters stay, no ad was seen.
    if (GameFlow* game = GameRegistry::gameManager.get()) {
        game->ShowGameResults();
    }
}

void AdManager::OnInterstitialClicked() {
    Say("Interstitial clicked");
}

void AdManager::OnInterstitialExpired() {
    Say("Interstitial expired");
}

void AdManager::OnInterstitialClosed() {
    Say("Interstitial closed");
    // From now on the time limit applies, measured from the close rather than the opening. The
    // bookkeeping comes before ShowGameResults so that whatever it starts sees the new values.
    firstRun = false;
    counter.interstitial = 0;
    timeSpan.interstitial = SceneHelpers::LocalNowTicks();
    if (GameFlow* game = GameRegistry::gameManager.get()) {
        game->ShowGameResults();
    }
}

void AdManager::OnRewardedVideoLoaded(bool) {
    Say("Video rewarded loaded");
    Post(Ntf::NTF_VIDEO_REWARD_LOADED);
}

void AdManager::OnRewardedVideoFailedToLoad() {
    Say("Video rewarded failed");
    Post(Ntf::NTF_VIDEO_REWARD_FAILED);
    request.videoReward = false;
}

void AdManager::OnRewardedVideoShown() {
    Say("Video rewarded shown");
    videoRewardStatus = VideoRewardStatus::Shown;
    Post(Ntf::NTF_VIDEO_REWARD_SHOWN);
}

void AdManager::OnRewardedVideoFinished(double amount, const std::string& name) {
    char number[32];
    // Drops trailing zeros, so 5.0 is logged as "5" and 0.5 as "0.5".
    std::snprintf(number, sizeof number, "%g", amount);
    Say("Video rewarded finished: " + std::string(number) + " " + name);
    // Only records the result; the completion is posted when the video closes.
    videoRewardStatus = VideoRewardStatus::Finished;
}

void AdManager::OnRewardedVideoClosed(bool finished) {
    Say(std::string("Video rewarded closed [Finished]: ") + (finished ? "True" : "False"));
    // Some networks report the close with the flag down after they already sent
    // "finished": the finished answer decides.
    if (videoRewardStatus == VideoRewardStatus::Finished) {
        Say(Ntf::NTF_VIDEO_REWARD_COMPLETE);
        // A completed video restarts the interstitial wait along with its own, before observers
        // are told.
        timeSpan.interstitial = SceneHelpers::LocalNowTicks();
        timeSpan.reward = timeSpan.interstitial;
        Post(Ntf::NTF_VIDEO_REWARD_COMPLETE);
    } else if (!finished) {
        Say(Ntf::NTF_VIDEO_REWARD_INCOMPLETE);
        Post(Ntf::NTF_VIDEO_REWARD_INCOMPLETE);
    }
    // Replaces Finished, which would otherwise let a later close count as complete if no shown
    // event came in between.
    videoRewardStatus = VideoRewardStatus::Closed;
}

void AdManager::OnTrackingAnswer(TrackingAnswer answer) {
    // Any other answer leaves tracking as it was and is only logged.
    if (answer == TrackingAnswer::Denied) {
        tracking = Tracking::Denied;
    } else if (answer == TrackingAnswer::Authorized) {
        tracking = Tracking::Allow;
    }
    Say("Tracking authorization: " + Name(answer));
}

void AdManager::OnWriteExternalStoragePermission(int32_t result) {
    // Android reports a granted permission as 0.
    Say(result == 0 ? "WRITE_EXTERNAL_STORAGE permission granted"
                    : "WRITE_EXTERNAL_STORAGE permission grant refused");
}

void AdManager::OnCoarseLocationPermission(int32_t result) {
    Say(result == 0 ? "ACCESS_COARSE_LOCATION permission granted"
                    : "ACCESS_COARSE_LOCATION permission grant refused");
}
