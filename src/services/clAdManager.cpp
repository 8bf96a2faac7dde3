/*
 * Runs the ads from the consent question to the reward on top of one AdPlatform. mStart asks for
 * consent information, and the answer leads, directly or by way of a consent form, to
 * mInitWithConsent, which sets the platform up once and shows the banner. mAvaliate uses counters
 * and elapsed time to mark in pRequest which ads are due, and the show methods pass the work to
 * the platform. The platform's answers come back through the on... methods, which restart the
 * clocks, post notifications and let the game manager go on to its results.
 */
#include "services/clAdManager.h"

#include <cstdio>

#include "core/clGameManager.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "platform/Log.h"
#include "profile/clProfileManager.h"
#include "services/DesktopAdPlatform.h"
#include "services/clAndroidTools.h"
#include "services/clServiceSettings.h"
#include "util/clAuxFunctions.h"

namespace {

void Say(const std::string& line) {
    zx::Log::Line(line);
}

}  // namespace

namespace {

// A platform passed in wins over the installed one, and the desktop platform is the last resort,
// so the result is never null and platform_ can be used without a check.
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

clAdManager::clAdManager(AdPlatform* platform)
    : appKey(clServiceSettings::cAD_APP_KEY), platform_(ChoosePlatform(platform)) {
    // An installed platform that reports itself on a phone settles the question for good. In the
    // other cases, including a platform passed in by the caller, pIsMobile asks clAuxFunctions
    // again at each call.
    if (platform == nullptr && InstalledAdPlatform() != nullptr && InstalledAdPlatformIsOnPhone()) {
        pIsMobile = [] { return true; };
    } else {
        pIsMobile = [] { return clAuxFunctions::mIsMobile(); };
    }
}

void clAdManager::mSetPlatform(AdPlatform* platform) {
    // The old platform must let go of this object before the pointer to it is replaced.
    platform_->Detach(this);
    platform_ = ChoosePlatform(platform);
}

void clAdManager::Awake() {
    platform_->RequestTrackingAuthorization(this);
}

void clAdManager::OnDestroy() {
    platform_->Detach(this);
}

// Gives fractional seconds, because both sides are converted before the division. The result is
// negative when ticks lies ahead of the clock, so setting the clock back lengthens the waits in
// mAvaliate.
double clAdManager::mSecondsSince(int64_t ticks) {
    return static_cast<double>(clAuxFunctions::LocalNowTicks() - ticks) /
           static_cast<double>(clAuxFunctions::kTicksPerSecond);
}

void clAdManager::mPost(NotificationName name) {
    clNotificationCenter::PostNotification(this, name);
}

// Gates the interstitial methods; the rewarded video and the banner do not ask it. An empty
// pIsMobile counts as a device without ads, while a missing profile manager counts as a player who
// has not turned them off.
bool clAdManager::mNoAds() {
    if (!cENABLED || !pIsMobile || !pIsMobile()) {
        return true;
    }
    if (clAndroidTools::IsAndroid() && !clAndroidTools::mIsConnected()) {
        return true;
    }
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    return profile != nullptr && profile->mGetNoAds();
}

// --- start and consent ------------------------------------------------------------

void clAdManager::mStart() {
    if (!cENABLED) {
        return;
    }
    consentManager = platform_;
    // Time and counter are set before asking: a desktop consent manager answers
    // inside the call.
    pFirstRun = true;
    // One below the threshold, so the first mAvaliate already reaches it: if cREQUEST_COUNT_INTER
    // were 3, the counter would start at 2 and go to 3. pFirstRun lifts the waiting time for the
    // same reason.
    pCounter.pInterstitial = cREQUEST_COUNT_INTER - 1;
    pTimeSpan.pInterstitial = clAuxFunctions::LocalNowTicks();
    pTimeSpan.pReward = pTimeSpan.pInterstitial;
    consentManager->RequestConsentInfoUpdate(appKey, this);
}

void clAdManager::onConsentInfoUpdated(const clConsent& consent) {
    // Stored before the dialog question, since that call may go straight on to mInitWithConsent,
    // which reads currentConsent.
    currentConsent = consent;
    mShouldShowConsentDialog();
    Say("onConsentInfoUpdated");
}

void clAdManager::onFailedToUpdateConsentInfo(const clConsentError* error) {
    Say("onFailedToUpdateConsentInfo");
    if (error == nullptr) {
        return;
    }
    Say("onFailedToUpdateConsentInfo Reason: " + error->reason);
    // The codes only choose a log line; with an error given, each of them goes on to the dialog
    // question below.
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
    mShouldShowConsentDialog();
}

// Decides between asking the player and starting at once. A form is made only when the platform
// says a dialog is due and the zone is GDPR or CCPA; the start then waits for the form to be
// closed or to fail. Otherwise the platform is started with the consent already held, if there is
// one.
void clAdManager::mShouldShowConsentDialog() {
    enConsentShouldShow answer = platform_->ShouldShowConsentDialog();
    enConsentZone zone = platform_->GetConsentZone();
    Say("mShouldShowConsentDialog: " + mName(answer));
    if (answer == enConsentShouldShow::True &&
        (zone == enConsentZone::GDPR || zone == enConsentZone::CCPA)) {
        // The form is kept in the field before Load, so that onConsentFormLoaded finds it even if
        // the answer comes inside that call.
        consentForm = platform_->CreateConsentForm(this);
        if (consentForm) {
            consentForm->Load();
            return;
        }
        // No form to ask with: the player cannot answer, so go on without consent.
    }
    mInitWithConsent(currentConsent.has_value());
}

void clAdManager::onConsentFormLoaded() {
    if (consentForm) {
        consentForm->ShowAsDialog();
    } else {
        mInitWithConsent(currentConsent.has_value());
        Say("showForm - false");
    }
    Say("ConsentFormListener - onConsentFormLoaded");
}

void clAdManager::onConsentFormOpened() {
    Say("ConsentFormListener - onConsentFormOpened");
}

void clAdManager::onConsentFormError(const std::string& reason) {
    // A form that fails must not hold up the ads: go on with the consent received earlier, or with
    // none.
    mInitWithConsent(currentConsent.has_value());
    Say("ConsentFormListener - onConsentFormError, reason - " + reason);
}

void clAdManager::onConsentFormClosed(const clConsent* consent) {
    if (consent != nullptr) {
        currentConsent = *consent;
    }
    // Unlike the error case, closing without an answer starts the platform without consent, even
    // when currentConsent holds an earlier one.
    mInitWithConsent(consent != nullptr);
    std::string status = mName(consent != nullptr ? consent->status : enConsentStatus::Unknown);
    Say("ConsentFormListener - onConsentFormClosed, consentStatus - " + status);
}

void clAdManager::mInitialize() {
    mInitWithConsent(currentConsent.has_value());
}

// Does its work once; later calls return at once, so a consent that arrives afterwards is stored
// but not passed to Initialize. The settings are applied before Initialize, and the banner is
// shown after it.
void clAdManager::mInitWithConsent(bool isConsent) {
    if (pInitialized) {
        return;
    }
    clAdSettings settings;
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
    // Null tells Initialize that there is no consent. Otherwise the pointer leads into
    // currentConsent, not to a copy.
    const clConsent* consent = isConsent && currentConsent ? &*currentConsent : nullptr;
    platform_->Initialize(appKey, cAD_INTERSTITIAL | cAD_BANNER | cAD_REWARDED_VIDEO, consent);
    platform_->SetAdListener(this);
    mShowBanner();
    pInitialized = true;
}

// --- game over ---------------------------------------------------------------------

void clAdManager::mAvaliate() {
    pRequest.pInterstitial = false;
    pRequest.pVideoReward = false;

    // The counter is not reset here, so a due interstitial stays due in later calls until one is
    // closed, a rewarded video is shown or mResetCounters runs.
    pCounter.pInterstitial += 1;
    if (pCounter.pInterstitial >= cREQUEST_COUNT_INTER &&
        (mSecondsSince(pTimeSpan.pInterstitial) >= cREQUEST_TIME_INTERSTITIAL || pFirstRun)) {
        pRequest.pInterstitial = true;
    }

    pCounter.pVideoReward += 1;
    // The reward counter and clock restart as soon as the request is made, whether or not a video
    // is then shown. There is no first-run exception: the wait counts from mStart.
    if (pCounter.pVideoReward >= cREQUEST_COUNT_VIDEO_REWARD &&
        mSecondsSince(pTimeSpan.pReward) >= cREQUEST_TIME_REWARD) {
        pCounter.pVideoReward = 0;
        pTimeSpan.pReward = clAuxFunctions::LocalNowTicks();
        pRequest.pVideoReward = true;
    }
}

// --- ads ---------------------------------------------------------------------------

bool clAdManager::mIsInterstitialLoaded() {
    return !mNoAds() && platform_->IsLoaded(cAD_INTERSTITIAL);
}

void clAdManager::mShowInterstitial() {
    if (!mNoAds()) {
        platform_->Show(cAD_INTERSTITIAL);
    }
}

void clAdManager::mRequestInterstitial() {
    if (!mNoAds()) {
        platform_->Cache(cAD_INTERSTITIAL);
    }
}

// Does not ask mNoAds, so a player with the no-ads flag can still get a rewarded video.
void clAdManager::mRequestVideoReward() {
    pRequest.pVideoReward = true;
    platform_->Cache(cAD_REWARDED_VIDEO);
}

bool clAdManager::mIsVideoRewardLoaded() {
    return platform_->IsLoaded(cAD_REWARDED_VIDEO);
}

void clAdManager::mShowVideoReward() {
    // Without a loaded video nothing changes: the counters and the request stay as they are, and
    // no notification is posted.
    if (!mIsVideoRewardLoaded()) {
        return;
    }
    // Showing a rewarded video also sets the interstitial count back, even if the player leaves
    // the video early.
    pCounter.pInterstitial = 0;
    pCounter.pVideoReward = 0;
    pRequest.pVideoReward = false;
    platform_->Show(cAD_REWARDED_VIDEO);
}

void clAdManager::mShowBanner() {
    platform_->Show(cAD_BANNER, enBannerPosition::Bottom);
    // The no-ads flag keeps the banner (and so its cover); only a device
    // without ads at all has no banner to back.
    mShowBannerCover(cENABLED && pIsMobile && pIsMobile());
}

void clAdManager::mHideBanner() {
    platform_->Hide(cAD_BANNER);
    mShowBannerCover(false);
}

// The cover is optional: with no object behind pBannerCover the call does nothing.
void clAdManager::mShowBannerCover(bool show) {
    if (zx::SceneObject* cover = pBannerCover.get()) {
        cover->SetActive(show);
    }
}

bool clAdManager::mIsBannerLoaded() {
    return platform_->IsLoaded(cAD_BANNER);
}

void clAdManager::mShowTestScreen() {
    platform_->ShowTestScreen();
}

// Restarts only the interstitial count; its clock and the reward counter keep their values.
void clAdManager::mResetCounters() {
    pCounter.pInterstitial = 0;
}

// --- SDK answers -------------------------------------------------------------------------

void clAdManager::onInterstitialLoaded(bool) {
    Say("Interstitial loaded");
}

void clAdManager::onInterstitialFailedToLoad() {
    Say("Interstitial failed");
}

void clAdManager::onInterstitialShown() {
    Say("Interstitial opened");
}

void clAdManager::onInterstitialShowFailed() {
    Say("onInterstitialShowFailed");
    // No close will follow an interstitial that never showed, and the game flow
    // waits for one: let it go on now. The counters stay, no ad was seen.
    if (clGameManager* game = clGameRefs::pGameManager.get()) {
        game->mShowGameResults();
    }
}

void clAdManager::onInterstitialClicked() {
    Say("Interstitial clicked");
}

void clAdManager::onInterstitialExpired() {
    Say("Interstitial expired");
}

void clAdManager::onInterstitialClosed() {
    Say("Interstitial closed");
    // An interstitial has now been seen, so from here on the waiting time applies. Counter and
    // clock are restarted before the game manager is called, so the results flow already sees the
    // new values.
    pFirstRun = false;
    pCounter.pInterstitial = 0;
    pTimeSpan.pInterstitial = clAuxFunctions::LocalNowTicks();
    if (clGameManager* game = clGameRefs::pGameManager.get()) {
        game->mShowGameResults();
    }
}

void clAdManager::onRewardedVideoLoaded(bool) {
    Say("Video rewarded loaded");
    mPost(Ntf::NTF_VIDEO_REWARD_LOADED);
}

void clAdManager::onRewardedVideoFailedToLoad() {
    Say("Video rewarded failed");
    mPost(Ntf::NTF_VIDEO_REWARD_FAILED);
    pRequest.pVideoReward = false;
}

void clAdManager::onRewardedVideoShown() {
    Say("Video rewarded shown");
    pVideoRewardStatus = enVideoRewardStatus::Shown;
    mPost(Ntf::NTF_VIDEO_REWARD_SHOWN);
}

// Only records that the video was watched to the end; the completion is announced when the video
// closes. "%g" drops needless zeros, so 10.0 is logged as 10.
void clAdManager::onRewardedVideoFinished(double amount, const std::string& name) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", amount);
    Say("Video rewarded finished: " + std::string(number) + " " + name);
    pVideoRewardStatus = enVideoRewardStatus::Finished;
}

void clAdManager::onRewardedVideoClosed(bool finished) {
    Say(std::string("Video rewarded closed [Finished]: ") + (finished ? "True" : "False"));
    // Some networks report the close with the flag down after they already sent
    // "finished": the finished answer decides.
    if (pVideoRewardStatus == enVideoRewardStatus::Finished) {
        Say(Ntf::NTF_VIDEO_REWARD_COMPLETE);
        // Both clocks restart, so a completed video also puts off the next timed interstitial.
        pTimeSpan.pInterstitial = clAuxFunctions::LocalNowTicks();
        pTimeSpan.pReward = pTimeSpan.pInterstitial;
        mPost(Ntf::NTF_VIDEO_REWARD_COMPLETE);
    } else if (!finished) {
        Say(Ntf::NTF_VIDEO_REWARD_INCOMPLETE);
        mPost(Ntf::NTF_VIDEO_REWARD_INCOMPLETE);
    }
    // Clears the Finished state, so the next video cannot be counted as complete because of this
    // one.
    pVideoRewardStatus = enVideoRewardStatus::Closed;
}

void clAdManager::onTrackingAnswer(enTrackingAnswer answer) {
    // An answer other than Denied or Authorized leaves pTracking as it was.
    if (answer == enTrackingAnswer::Denied) {
        pTracking = enTracking::Denied;
    } else if (answer == enTrackingAnswer::Authorized) {
        pTracking = enTracking::Allow;
    }
    Say("Tracking authorization: " + mName(answer));
}

void clAdManager::onWriteExternalStoragePermission(int32_t result) {
    // Zero is Android's value for a granted permission; the result is only logged.
    Say(result == 0 ? "WRITE_EXTERNAL_STORAGE permission granted"
                    : "WRITE_EXTERNAL_STORAGE permission grant refused");
}

void clAdManager::onCoarseLocationPermission(int32_t result) {
    Say(result == 0 ? "ACCESS_COARSE_LOCATION permission granted"
                    : "ACCESS_COARSE_LOCATION permission grant refused");
}
