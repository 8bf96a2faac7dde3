/*
 * Records the requests made through the AdPlatform interface and plays the SDK's answers back when
 * a test asks for them. Each request stores its listener in a slot for its own kind of answer, and
 * the answer methods call whatever that slot holds, doing nothing while it is null. A test
 * therefore lets the game make its request first and sends the answer afterwards. Show is the
 * exception: it reports back to the ad listener at once when an interstitial or rewarded video is
 * loaded.
 */
#include "services/FakeAdPlatform.h"

#include <algorithm>

namespace {

// Counts its calls in the platform that created it, through a reference, so the platform must
// outlive the form. Loading or showing triggers no callback; the test sends those with FormLoaded,
// FormOpened and the like.
class FakeConsentForm : public ConsentForm {
public:
    explicit FakeConsentForm(FakeAdPlatform& owner) : owner_(owner) {}
    void Load() override { ++owner_.formLoads; }
    void ShowAsDialog() override { ++owner_.formShows; }

private:
    FakeAdPlatform& owner_;
};

}  // namespace

void FakeAdPlatform::AnswerTracking(TrackingAnswer answer) {
    if (trackingListener_ != nullptr) {
        trackingListener_->OnTrackingAnswer(answer);
    }
}

void FakeAdPlatform::AnswerConsent(const Consent& consent) {
    if (consentListener_ != nullptr) {
        consentListener_->OnConsentInfoUpdated(consent);
    }
}

void FakeAdPlatform::FailConsent(int32_t code, const std::string& reason) {
    if (consentListener_ != nullptr) {
        // The error lives on this stack frame, so the pointer given to the listener is good only
        // during the call.
        ConsentError error{reason, code};
        consentListener_->OnFailedToUpdateConsentInfo(&error);
    }
}

// Covers the listener's branch for a failure that arrives with a null error pointer.
void FakeAdPlatform::FailConsentWithoutError() {
    if (consentListener_ != nullptr) {
        consentListener_->OnFailedToUpdateConsentInfo(nullptr);
    }
}

void FakeAdPlatform::FormLoaded() {
    if (formListener_ != nullptr) {
        formListener_->OnConsentFormLoaded();
    }
}

void FakeAdPlatform::FormOpened() {
    if (formListener_ != nullptr) {
        formListener_->OnConsentFormOpened();
    }
}

void FakeAdPlatform::FormError(const std::string& reason) {
    if (formListener_ != nullptr) {
        formListener_->OnConsentFormError(reason);
    }
}

// The pointer goes on unchanged, so a test can pass null to close the form without a consent.
void FakeAdPlatform::FormClosed(const Consent* consent) {
    if (formListener_ != nullptr) {
        formListener_->OnConsentFormClosed(consent);
    }
}

void FakeAdPlatform::LoadInterstitial() {
    // The flag is set before the callback, so a listener that calls IsLoaded or Show from inside
    // it already finds the ad there.
    interstitialLoaded = true;
    if (adListener_ != nullptr) {
        adListener_->OnInterstitialLoaded(false);
    }
}

void FakeAdPlatform::FailInterstitial() {
    interstitialLoaded = false;
    if (adListener_ != nullptr) {
        adListener_->OnInterstitialFailedToLoad();
    }
}

// Leaves interstitialLoaded alone, since Show has already used up the ad. An ad loaded in the
// meantime stays loaded.
void FakeAdPlatform::CloseInterstitial() {
    if (adListener_ != nullptr) {
        adListener_->OnInterstitialClosed();
    }
}

void FakeAdPlatform::LoadRewarded() {
    rewardedLoaded = true;
    if (adListener_ != nullptr) {
        adListener_->OnRewardedVideoLoaded(false);
    }
}

void FakeAdPlatform::FailRewarded() {
    rewardedLoaded = false;
    if (adListener_ != nullptr) {
        adListener_->OnRewardedVideoFailedToLoad();
    }
}

void FakeAdPlatform::FinishRewarded(double amount, const std::string& name) {
    if (adListener_ != nullptr) {
        adListener_->OnRewardedVideoFinished(amount, name);
    }
}

// The finished flag is whatever the test passes and is not tied to FinishRewarded. A test of a
// full viewing calls both, in the order it wants to check.
void FakeAdPlatform::CloseRewarded(bool finished) {
    if (adListener_ != nullptr) {
        adListener_->OnRewardedVideoClosed(finished);
    }
}

void FakeAdPlatform::GrantPermissions(int32_t writeStorage, int32_t coarseLocation) {
    if (adListener_ != nullptr) {
        adListener_->OnWriteExternalStoragePermission(writeStorage);
        adListener_->OnCoarseLocationPermission(coarseLocation);
    }
}

void FakeAdPlatform::RequestTrackingAuthorization(AdListener* listener) {
    ++trackingRequests;
    // A second request replaces the listener of the first, so one answer reaches only the latest
    // caller.
    trackingListener_ = listener;
}

void FakeAdPlatform::RequestConsentInfoUpdate(const std::string& appKey, AdListener* listener) {
    ++consentRequests;
    consentAppKey = appKey;
    consentListener_ = listener;
}

std::shared_ptr<ConsentForm> FakeAdPlatform::CreateConsentForm(AdListener* listener) {
    // Leaves before the counter and the listener are touched, so formsCreated counts only the
    // forms really handed out.
    if (!giveForm) {
        return nullptr;
    }
    ++formsCreated;
    formListener_ = listener;
    return std::make_shared<FakeConsentForm>(*this);
}

void FakeAdPlatform::Initialize(const std::string& appKey, uint32_t adKinds,
                                const Consent* consent) {
    ++initializeCount;
    initAppKey = appKey;
    initAdKinds = adKinds;
    initWithConsent = consent != nullptr;
    // The consent is copied, so a test can still read it after the caller's object is gone. Null
    // becomes an empty optional.
    initConsent = consent != nullptr ? std::optional<Consent>(*consent) : std::nullopt;
}

bool FakeAdPlatform::IsLoaded(AdKind kind) {
    switch (kind) {
        case kAdInterstitial:
            return interstitialLoaded;
        case kAdRewardedVideo:
            return rewardedLoaded;
        case kAdBanner:
            return bannerLoaded;
    }
    return false;
}

void FakeAdPlatform::Show(AdKind kind, BannerPosition position) {
    // Every call is noted, even when no ad is loaded, so ShownCount counts what the game asked for
    // and not what appeared.
    shown.push_back(kind);
    if (kind == kAdBanner) {
        bannerPosition = position;
    } else if (kind == kAdInterstitial && interstitialLoaded) {
        // Showing uses up the ad, and the flag falls before the callback so that the listener sees
        // it as not loaded.
        interstitialLoaded = false;
        const bool fails = failNextInterstitialShow;
        // The scripted failure works once. It is cleared before the listener runs, and it stays
        // armed if Show is called while no interstitial is loaded.
        failNextInterstitialShow = false;
        if (adListener_ != nullptr) {
            if (fails) {
                adListener_->OnInterstitialShowFailed();
            } else {
                adListener_->OnInterstitialShown();
            }
        }
    } else if (kind == kAdRewardedVideo && rewardedLoaded) {
        rewardedLoaded = false;
        if (adListener_ != nullptr) {
            adListener_->OnRewardedVideoShown();
        }
    }
}

void FakeAdPlatform::Detach(AdListener* listener) {
    // One listener may sit in several slots, so the loop checks all four and does not stop at the
    // first match. Slots that hold another listener are kept.
    for (AdListener** slot :
         {&trackingListener_, &consentListener_, &formListener_, &adListener_}) {
        if (*slot == listener) {
            *slot = nullptr;
        }
    }
}

int FakeAdPlatform::ShownCount(AdKind kind) const {
    return static_cast<int>(std::count(shown.begin(), shown.end(), kind));
}
