/*
 * Turns the best score into an explore level and runs the map screen that shows it. The level and
 * the new-zone flag are static, so they outlive any one map object and can be updated while no map
 * is open. When a map opens, Start moves the carousel to the block of the current level and picks
 * the pitch text from the flag; the first Update then sets up the zone blocks, which read the same
 * static level. Leaving the map clears the flag, so a new zone is announced on one visit.
 */
#include "menus/MapMenu.h"

#include <string>

#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "menus/MapZoneBlock.h"
#include "menus/MenuManager.h"
#include "platform/Log.h"
#include "profile/ProfileManager.h"

int32_t MapMenu::mapExploreLevel = 1;
bool MapMenu::newZoneRevealedFlag = false;

int32_t MapMenu::ExploreLevelForBest(int32_t best) {
    // Widened before the subtraction, since a best score near the lowest 32-bit value would
    // overflow.
    const int64_t reach = static_cast<int64_t>(best) - kZoneMargin;
    int32_t level = 1;
    // Thresholds ascend, so the last one reached wins. A best of 500300 gives a reach of 500100
    // and level 2, while 500299 stays at level 1. With level 14 skipped, a best of 503400 still
    // gives 13, and 503500 jumps straight to 15.
    for (int32_t i = 1; i < static_cast<int32_t>(kZoneDist.size()); ++i) {
        if (i == kSkippedLevel) {
            continue;
        }
        if (reach >= kZoneDist[static_cast<size_t>(i)]) {
            level = i;
        }
    }
    return level;
}

int64_t MapMenu::BestScoreToReveal(int32_t zone) {
    if (zone <= 1) {
        return 0;
    }
    if (zone >= static_cast<int32_t>(kZoneDist.size())) {
        return -1;
    }
    // The inverse of ExploreLevelForBest: zone 14 borrows the threshold of 15, so both answer
    // 503300 + 200 = 503500. The range check above keeps the index inside the table.
    const int32_t level = zone == kSkippedLevel ? zone + 1 : zone;
    return static_cast<int64_t>(kZoneDist[static_cast<size_t>(level)]) + kZoneMargin;
}

int32_t MapMenu::GetCurrentMapExploreLevel() {
    ProfileManager* profile = GameRegistry::profileManager.get();
    if (profile == nullptr) {
        return 1;
    }
    return ExploreLevelForBest(profile->data.score.best);
}

void MapMenu::UpdateMapExploreLevel(bool supressNewZoneFlag) {
    const int32_t level = GetCurrentMapExploreLevel();
    // Only a rise over the stored level raises the flag. A suppressed call leaves a flag that is
    // already set alone, and the level is stored in either case.
    if (level > mapExploreLevel && !supressNewZoneFlag) {
        newZoneRevealedFlag = true;
        zx::Log::Line("MAP: New Zone revealed falg set. Prev lvl: " +
                      std::to_string(mapExploreLevel) + " new lvl: " + std::to_string(level));
    }
    mapExploreLevel = level;
}

// --- the map sub-menu ----------------------------------------------------------------------

zx::Ref<MapMenu> MapMenu::instance;

namespace {
constexpr NotificationName kBack = Ntf::NTF_BACK_BTN_PRESSED;
}  // namespace

MapMenu* MapMenu::GetInstance() {
    if (!instance) {
        zx::Log::Line("WARNING: Trying to get null instance on clSubMap");
    }
    return instance.get();
}

void MapMenu::Awake() {
    instance = this;
}

void MapMenu::OnDestroy() {
    // An older map destroyed after a newer one has awakened must not clear the newer one's
    // registration.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

int32_t MapMenu::GetSwipeBlockIndexForZoneID(int32_t zoneID) const {
    if (const SwipeCarousel* control = swipeControl.get()) {
        for (const auto& block : control->blocks) {
            // Blocks of another type are passed over. The result is the block's own index field,
            // not its position in this loop.
            auto* zone = dynamic_cast<MapZoneBlock*>(block.get());
            if (zone != nullptr && zone->zoneID == zoneID) {
                return zone->index;
            }
        }
    }
    zx::Log::Line("ERROR: Requested zone with ID:" + std::to_string(zoneID) +
                  " was not found in the swipe control!");
    return -1;
}

void MapMenu::Start() {
    didInitBlocks = false;
    willExit = false;
    const int32_t index = GetSwipeBlockIndexForZoneID(mapExploreLevel);
    // An unknown zone gives -1 and leaves the carousel where it is.
    if (index >= 0 && swipeControl) {
        swipeControl->SnapToBlockIndex(index);
        // A snap alone leaves the control's active index where it was; a glide of no
        // length settles it on the next frame.
        swipeControl->TravelToBlockIndex(index);
    }
    if (txtPitch) {
        txtPitch->text = newZoneRevealedFlag ? kTextNewZone : kTextExplore;
    }
}

void MapMenu::Update() {
    if (willExit || !swipeControl) {
        return;
    }
    // Done once per opening, because Init creates a new cover for a hidden zone each time it runs.
    if (!didInitBlocks) {
        for (const auto& block : swipeControl->blocks) {
            auto* zone = dynamic_cast<MapZoneBlock*>(block.get());
            if (zone == nullptr) {
                zx::Log::Line("ERROR: unable to typecast swipe control block to map block");
                break;
            }
            zone->Init();
        }
        didInitBlocks = true;
    }
    // The label is rewritten only when the active block changes. Indices count from 0 and the
    // label from 1, so index 4 reads "ZONE 5".
    if (swipeControl->activeIndex != lastSwipeControlIndex) {
        if (txtIndex) {
            txtIndex->text = "ZONE " + std::to_string(swipeControl->activeIndex + 1);
        }
        lastSwipeControlIndex = swipeControl->activeIndex;
    }
}

void MapMenu::OnBackBtnPressed() {
    if (willExit) {
        return;
    }
    // Set before anything else so that a second press is ignored and Update stops touching the
    // carousel during the exit.
    willExit = true;
    SpringOutComponents();
    ShowRunIdleInterface();
    if (MenuManager* menus = MenuManager::GetInstance()) {
        menus->RequestClearMenu();
    }
}

void MapMenu::SpringInComponents() {
    for (auto* pivot : {mainPivot.get(), topPivot.get()}) {
        if (pivot != nullptr) {
            pivot->SnapToShowingPosition();
        }
    }
}

void MapMenu::SpringOutComponents() {
    // Start has already read the flag for the pitch text, so it can be dropped here; clearing it
    // earlier would lose the announcement.
    newZoneRevealedFlag = false;
    if (mainPivot) {
        mainPivot->SpringToHiddenPosition(kSpringOutDelay);
    }
    if (topPivot) {
        topPivot->SnapToHiddenPosition();
    }
}

void MapMenu::RegisterObservers() {
    NotificationBus::AddObserver(this, kBack);
}

void MapMenu::UnRegisterObservers() {
    NotificationBus::RemoveObserver(this, kBack);
}

const zx::MessageTable* MapMenu::GetMessageTable() const {
    static const zx::MessageTable table =
        MakeNotificationTable<MapMenu>(nullptr, {{kBack, &MapMenu::OnBackBtnPressed}});
    return &table;
}
