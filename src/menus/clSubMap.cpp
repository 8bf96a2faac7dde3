/*
 * Turns the best score into an explore level and runs the map screen built on it.
 * UpdateMapExploreLevel stores the level and raises newZoneRevealedFlag when it has grown. Start
 * reads both to choose the block to show and the text, and SpringOutComponents clears the flag.
 * While the screen is open, Update initialises the blocks once and keeps the zone label in step
 * with the swipe control.
 */
#include "menus/clSubMap.h"

#include <string>

#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "menus/clMenuManager.h"
#include "menus/clSWBMapBlock.h"
#include "platform/Log.h"
#include "profile/clProfileManager.h"

// Starts at the lowest level, the same value GetCurrentMapExploreLevel gives without a profile.
int32_t clSubMap::mapExploreLevel = 1;
bool clSubMap::newZoneRevealedFlag = false;

int32_t clSubMap::ExploreLevelForBest(int32_t best) {
    // Widened to 64 bits before the subtraction, so a best near the int32_t minimum cannot
    // overflow.
    const int64_t reach = static_cast<int64_t>(best) - cZONE_MARGIN;
    int32_t level = 1;
    // Thresholds ascend, so the last one met is the level. A best of 500500 gives a reach of
    // 500300 and level 3; 500499 stays at level 2. A negative reach meets none and leaves level 1.
    for (int32_t i = 1; i < static_cast<int32_t>(cZONE_DIST.size()); ++i) {
        if (i == cSKIPPED_LEVEL) {
            continue;
        }
        if (reach >= cZONE_DIST[static_cast<size_t>(i)]) {
            level = i;
        }
    }
    return level;
}

// The inverse of ExploreLevelForBest: zone 2 needs 500100 + 200 = 500300. Zone 14 uses the
// threshold of 15 and needs 503500, like zone 15 itself. Zones up to 1 need 0, and -1 means that
// there is no such zone.
int64_t clSubMap::BestScoreToReveal(int32_t zone) {
    if (zone <= 1) {
        return 0;
    }
    if (zone >= static_cast<int32_t>(cZONE_DIST.size())) {
        return -1;
    }
    const int32_t level = zone == cSKIPPED_LEVEL ? zone + 1 : zone;
    return static_cast<int64_t>(cZONE_DIST[static_cast<size_t>(level)]) + cZONE_MARGIN;
}

int32_t clSubMap::GetCurrentMapExploreLevel() {
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    if (profile == nullptr) {
        return 1;
    }
    return ExploreLevelForBest(profile->pData.pScore.pBest);
}

void clSubMap::UpdateMapExploreLevel(bool supressNewZoneFlag) {
    const int32_t level = GetCurrentMapExploreLevel();
    // Only a rise sets the flag, and nothing here clears it, so it survives further updates until
    // the map has been closed.
    if (level > mapExploreLevel && !supressNewZoneFlag) {
        newZoneRevealedFlag = true;
        zx::Log::Line("MAP: New Zone revealed falg set. Prev lvl: " +
                      std::to_string(mapExploreLevel) + " new lvl: " + std::to_string(level));
    }
    // Stored even when the flag is suppressed, so a later call does not report the same rise as
    // new.
    mapExploreLevel = level;
}

// --- the map sub-menu ----------------------------------------------------------------------

zx::Ref<clSubMap> clSubMap::instance;

namespace {
constexpr NotificationName kBack = Ntf::NTF_BACK_BTN_PRESSED;
}  // namespace

clSubMap* clSubMap::GetInstance() {
    if (!instance) {
        zx::Log::Line("WARNING: Trying to get null instance on clSubMap");
    }
    return instance.get();
}

void clSubMap::Awake() {
    instance = this;
}

void clSubMap::OnDestroy() {
    // Leaves the reference alone if another map screen has replaced this one in the meantime.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

int32_t clSubMap::GetSwipeBlockIndexForZoneID(int32_t zoneID) const {
    if (const clSwipeControl* control = swipeControl.get()) {
        for (const auto& block : control->blocks) {
            // Blocks of another type give null and are skipped. The result is the block's own
            // index field, not its position in this loop.
            auto* zone = dynamic_cast<clSWBMapBlock*>(block.get());
            if (zone != nullptr && zone->zoneID == zoneID) {
                return zone->index;
            }
        }
    }
    zx::Log::Line("ERROR: Requested zone with ID:" + std::to_string(zoneID) +
                  " was not found in the swipe control!");
    return -1;
}

void clSubMap::Start() {
    didInitBlocks = false;
    willExit = false;
    const int32_t index = GetSwipeBlockIndexForZoneID(mapExploreLevel);
    // A zone without a block gives -1, and the control then stays where it is.
    if (index >= 0 && swipeControl) {
        swipeControl->SnapToBlockIndex(index);
        // A snap alone leaves the control's active index where it was; a glide of no
        // length settles it on the next frame.
        swipeControl->TravelToBlockIndex(index);
    }
    if (txtPitch) {
        txtPitch->text = newZoneRevealedFlag ? cTEXT_NEW_ZONE : cTEXT_EXPLORE;
    }
}

void clSubMap::Update() {
    if (willExit || !swipeControl) {
        return;
    }
    // Initialisation waits for the first Update instead of running in Start, and the flag keeps it
    // to one pass per opening.
    if (!didInitBlocks) {
        for (const auto& block : swipeControl->blocks) {
            auto* zone = dynamic_cast<clSWBMapBlock*>(block.get());
            if (zone == nullptr) {
                zx::Log::Line("ERROR: unable to typecast swipe control block to map block");
                break;
            }
            zone->Init();
        }
        didInitBlocks = true;
    }
    if (swipeControl->activeIndex != lastSwipeControlIndex) {
        if (txtIndex) {
            // activeIndex counts from 0 and the label from 1, so index 0 reads "ZONE 1".
            txtIndex->text = "ZONE " + std::to_string(swipeControl->activeIndex + 1);
        }
        lastSwipeControlIndex = swipeControl->activeIndex;
    }
}

void clSubMap::NTF_BACK_BTN_PRESSED() {
    if (willExit) {
        return;
    }
    // Blocks a second press and also stops Update for the time the screen is leaving.
    willExit = true;
    SpringOutComponents();
    ShowRunIdleInterface();
    if (clMenuManager* menus = clMenuManager::GetInstance()) {
        menus->RequestClearMenu();
    }
}

void clSubMap::SpringInComponents() {
    for (auto* pivot : {pMainPivot.get(), pTopPivot.get()}) {
        if (pivot != nullptr) {
            // The map appears at once, without a spring; on the way out only the main pivot
            // springs, after a delay.
            pivot->SnapToShowingPosition();
        }
    }
}

void clSubMap::SpringOutComponents() {
    // Cleared on leaving, not in Start, so the announcement holds for one whole visit.
    newZoneRevealedFlag = false;
    if (pMainPivot) {
        pMainPivot->SpringToHiddenPosition(cSPRING_OUT_DELAY);
    }
    if (pTopPivot) {
        pTopPivot->SnapToHiddenPosition();
    }
}

void clSubMap::RegisterObservers() {
    clNotificationCenter::AddObserver(this, kBack);
}

void clSubMap::UnRegisterObservers() {
    clNotificationCenter::RemoveObserver(this, kBack);
}

const zx::MessageTable* clSubMap::GetMessageTable() const {
    static const zx::MessageTable table =
        MakeNotificationTable<clSubMap>(nullptr, {{kBack, &clSubMap::NTF_BACK_BTN_PRESSED}});
    return &table;
}
