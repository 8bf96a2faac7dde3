/*
 * Decides which products the player's statistics have earned, words their goals for the shop cards
 * and grants one product per call. For supplies a product's kind and target, Progress maps the
 * kind to a current value, and Reached compares the two. UnlockNextReached records the first
 * product that NextToUnlock finds, leaves its id in clShopAssets for the card's reveal and opens
 * the unlock popup.
 */
#include "menus/clSkinMilestones.h"

#include <algorithm>
#include <cstdlib>

#include "core/clGameRefs.h"
#include "menus/clMenuManager.h"
#include "menus/clShopAssets.h"
#include "menus/clSubMap.h"
#include "platform/Log.h"
#include "popups/clPopupFunnyUnlock.h"
#include "popups/clPopupManager.h"
#include "profile/clProfileManager.h"
#include "util/clAuxFunctions.h"

clSkinMilestones::stMilestone clSkinMilestones::For(int32_t productID) {
    if (productID < 0 || productID >= cPRODUCT_COUNT) {
        // An id outside the table gets a default milestone, so callers need no range check of
        // their own.
        return {};
    }
    return cTABLE[static_cast<size_t>(productID)];
}

int64_t clSkinMilestones::Progress(int32_t kind, const clProfileManager& profile) {
    switch (kind) {
        case KIND_HOARDED:
            return profile.mStatGetHoarded();
        case KIND_RUNS:
            return profile.mStatGetGamesPlayed();
        case KIND_PROFIT:
            return profile.mStatGetProfit();
        case KIND_BEST:
            return profile.mGetScoreBest();
        case KIND_ZONE:
            // This kind ignores the profile argument: the level comes from the best score of the
            // profile held in clGameRefs.
            return clSubMap::GetCurrentMapExploreLevel();
        default:
            return 0;
    }
}

bool clSkinMilestones::Reached(int32_t productID, const clProfileManager& profile) {
    const stMilestone m = For(productID);
    // KIND_NONE is ruled out first because its progress is 0, which would satisfy a target of 0.
    return m.kind != KIND_NONE && Progress(m.kind, profile) >= m.target;
}

std::string clSkinMilestones::Describe(int32_t productID) {
    const stMilestone m = For(productID);
    const std::string n = clAuxFunctions::mFormatValue(m.target);
    switch (m.kind) {
        case KIND_HOARDED:
            return "hoard " + n + " objects";
        case KIND_RUNS:
            return "play " + n + " runs";
        case KIND_PROFIT:
            return "earn " + clAuxFunctions::mFormatMoney(m.target);
        case KIND_BEST:
            return "one run of " + clAuxFunctions::mFormatMoney(m.target);
        case KIND_ZONE:
            return "reach ZONE " + n;
        default:
            return "";
    }
}

std::string clSkinMilestones::DescribeProgress(int32_t productID, const clProfileManager& profile) {
    const stMilestone m = For(productID);
    // Zone goals have no counter text, although Progress can give a value for them.
    if (m.kind == KIND_NONE || m.kind == KIND_ZONE) {
        return "";
    }
    // Capped so that the text does not run past its goal: 130 runs against a target of 100 give
    // done = 100.
    const int64_t done = std::min(Progress(m.kind, profile), m.target);
    const bool money = m.kind == KIND_PROFIT || m.kind == KIND_BEST;
    return money
               ? clAuxFunctions::mFormatMoney(done) + " / " + clAuxFunctions::mFormatMoney(m.target)
               : clAuxFunctions::mFormatValue(done) + " / " +
                     clAuxFunctions::mFormatValue(m.target);
}

// The lowest id wins. If 3 and 7 are both reached, 3 is returned until it is marked as purchased,
// then 7.
int32_t clSkinMilestones::NextToUnlock(const clProfileManager& profile) {
    for (int32_t id = 0; id < cPRODUCT_COUNT; ++id) {
        if (!profile.mGetShopPurchaseState(id) && Reached(id, profile)) {
            return id;
        }
    }
    return -1;
}

int32_t clSkinMilestones::UnlockNextReached() {
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    clMenuManager* menus = clMenuManager::GetInstance();
    clPopupManager* popups = menus != nullptr ? menus->pPopupManager.get() : nullptr;
    // Nothing is recorded when the popup cannot be shown or is already open, so the product stays
    // due for a later call.
    if (profile == nullptr || popups == nullptr || clPopupFunnyUnlock::isActive) {
        return -1;
    }
    // The variable only has to exist; its value is not read.
    if (std::getenv("ZX_NO_UNLOCK"))
        return -1;
    const int32_t id = NextToUnlock(*profile);
    if (id < 0) {
        return -1;
    }
    profile->mSetShopPurchaseState(id, true);
    // Saved before the popup is requested, so the grant does not depend on how the popup ends.
    profile->mSaveData();
    zx::Log::Line("Saucer " + std::to_string(id) + " unlocked: " + Describe(id));
    if (clShopAssets* assets = clShopAssets::GetInstance()) {
        assets->willUnlockID = id;
    }
    clPopupFunnyUnlock::BallToBeUnlockedIndex = id;
    const int32_t popup =
        popups->RequestPopupOK(clPopupManager::POPUP_ID_UNLOCK_CHAR, "", "", "", {}, true);
    // The cast gives null for a missing popup or one of another type; only the reason text is then
    // left out, and the id is still returned.
    if (auto* unlock = dynamic_cast<clPopupFunnyUnlock*>(popups->GetPopupInstanceByID(popup))) {
        if (zx::TextMesh* why = unlock->txtShare.get()) {
            why->text = Describe(id) + " - done!";
        }
    }
    return id;
}
