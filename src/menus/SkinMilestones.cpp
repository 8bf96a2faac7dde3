/*
 * Decides which skins the player has earned and hands them out one at a time. A product id is
 * looked up in a table of kind and target, Progress fetches the matching figure, and Reached
 * compares the two. UnlockNextReached takes the first reached product not yet owned, saves it as
 * owned and then asks for the popup.
 */
#include "menus/SkinMilestones.h"

#include <algorithm>

#include "core/GameRegistry.h"
#include "core/SceneHelpers.h"
#include "menus/MapMenu.h"
#include "menus/MenuManager.h"
#include "menus/ShopAssets.h"
#include "platform/Log.h"
#include "popups/PopupManager.h"
#include "popups/UnlockPopup.h"
#include "profile/ProfileManager.h"

SkinMilestones::Milestone SkinMilestones::For(int32_t productID) {
    // An id outside the table gets a value-initialised milestone instead of a read past the end.
    if (productID < 0 || productID >= kProductCount) {
        return {};
    }
    return kTable[static_cast<size_t>(productID)];
}

int64_t SkinMilestones::Progress(int32_t kind, const ProfileManager& profile) {
    switch (kind) {
        case KindHoarded:
            return profile.StatGetHoarded();
        case KindRuns:
            return profile.StatGetGamesPlayed();
        case KindProfit:
            return profile.StatGetProfit();
        case KindBest:
            return profile.GetScoreBest();
        case KindZone:
            return MapMenu::GetCurrentMapExploreLevel();
        default:
            return 0;
    }
}

bool SkinMilestones::Reached(int32_t productID, const ProfileManager& profile) {
    const Milestone m = For(productID);
    // The kind is tested first because Progress gives 0 for KindNone, which would pass as reached
    // against a target of 0.
    return m.kind != KindNone && Progress(m.kind, profile) >= m.target;
}

std::string SkinMilestones::Describe(int32_t productID) {
    const Milestone m = For(productID);
    const std::string n = SceneHelpers::FormatValue(m.target);
    switch (m.kind) {
        case KindHoarded:
            return "hoard " + n + " objects";
        case KindRuns:
            return "play " + n + " runs";
        case KindProfit:
            return "earn " + SceneHelpers::FormatMoney(m.target);
        case KindBest:
            return "one run of " + SceneHelpers::FormatMoney(m.target);
        case KindZone:
            return "reach ZONE " + n;
        default:
            return "";
    }
}

std::string SkinMilestones::DescribeProgress(int32_t productID, const ProfileManager& profile) {
    const Milestone m = For(productID);
    if (m.kind == KindNone || m.kind == KindZone) {
        return "";
    }
    // Capped at the target: 130 against a target of 100 is shown as 100 on both sides.
    const int64_t done = std::min(Progress(m.kind, profile), m.target);
    const bool money = m.kind == KindProfit || m.kind == KindBest;
    return money ? SceneHelpers::FormatMoney(done) + " / " + SceneHelpers::FormatMoney(m.target)
                 : SceneHelpers::FormatValue(done) + " / " + SceneHelpers::FormatValue(m.target);
}

// The lowest id wins. If 3 and 7 are both reached, 3 is returned until it is owned, then 7; -1
// means nothing is due.
int32_t SkinMilestones::NextToUnlock(const ProfileManager& profile) {
    for (int32_t id = 0; id < kProductCount; ++id) {
        if (!profile.GetShopPurchaseState(id) && Reached(id, profile)) {
            return id;
        }
    }
    return -1;
}

int32_t SkinMilestones::UnlockNextReached() {
    ProfileManager* profile = GameRegistry::profileManager.get();
    MenuManager* menus = MenuManager::GetInstance();
    PopupManager* popups = menus != nullptr ? menus->popupManager.get() : nullptr;
    // Tested before anything is written: while no popup can be shown or one is already active, the
    // product stays unowned and a later call finds it again.
    if (profile == nullptr || popups == nullptr || UnlockPopup::isActive) {
        return -1;
    }
    const int32_t id = NextToUnlock(*profile);
    if (id < 0) {
        return -1;
    }
    // Saved before the popup is requested, so the unlock does not depend on the popup being
    // closed, and the next call moves on to another product.
    profile->SetShopPurchaseState(id, true);
    profile->SaveData();
    zx::Log::Line("Saucer " + std::to_string(id) + " unlocked: " + Describe(id));
    if (ShopAssets* assets = ShopAssets::GetInstance()) {
        assets->willUnlockID = id;
    }
    // Set ahead of the request, so the id is already in place while the popup is being made.
    UnlockPopup::BallToBeUnlockedIndex = id;
    const int32_t popup =
        popups->RequestPopupOK(PopupManager::kPopupIdUnlockChar, "", "", "", {}, true);
    // The cast gives null if the popup is of another type; then only the text is left out, and the
    // id is still returned because the product is already owned.
    if (auto* unlock = dynamic_cast<UnlockPopup*>(popups->GetPopupInstanceByID(popup))) {
        if (zx::TextMesh* why = unlock->txtShare.get()) {
            why->text = Describe(id) + " - done!";
        }
    }
    return id;
}
