#pragma once
// The map: the game-wide explore level that the best score reaches, and the
// flag that tells the next opening of the map that a run revealed a new zone.

#include <array>
#include <cstdint>

#include <string>

#include "core/Notification.h"
#include "menus/Menu.h"
#include "menus/MenuPosition.h"
#include "menus/SwipeCarousel.h"
#include "platform/Ref.h"
#include "platform/TextMesh.h"

class MapMenu : public Menu {
public:
    /// Best-score threshold of each explore level.
    static constexpr std::array<int32_t, 27> kZoneDist = {
        -1,     0,      500100, 500300, 500500, 500800, 501100, 501200, 501400,
        501700, 502100, 502300, 502500, 502900, 503100, 503300, 503700, 504100,
        504500, 504900, 505300, 505700, 506100, 506500, 506900, 507300, 507700};
    /// A score counts towards a zone only this far past its threshold.
    static constexpr int32_t kZoneMargin = 200;
    /// Never an explore level of its own: it is revealed together with the next zone.
    static constexpr int32_t kSkippedLevel = 14;

    static int32_t mapExploreLevel;
    static bool newZoneRevealedFlag;

    /// The explore level the profile's best score gives; 1 without a profile.
    static int32_t GetCurrentMapExploreLevel();
    /// The level for a best score.
    static int32_t ExploreLevelForBest(int32_t best);
    /// The lowest best score that reveals `zone` (zone 14 opens with 15); 0 for zone 1
    /// and below, -1 past the last zone.
    static int64_t BestScoreToReveal(int32_t zone);
    static void UpdateMapExploreLevel(bool supressNewZoneFlag);
    static void StaticInit() { UpdateMapExploreLevel(true); }
    static constexpr float kSpringOutDelay = 0.1f;
    static constexpr const char* kTextNewZone = "Congratulations!\nNew zone revealed";
    static constexpr const char* kTextExplore = "Go further and\nexplore the world!";
    static zx::Ref<MapMenu> instance;

    zx::Ref<MenuPosition> mainPivot;
    zx::Ref<MenuPosition> topPivot;
    zx::Ref<SwipeCarousel> swipeControl;
    zx::Ref<zx::TextMesh> txtIndex;
    zx::Ref<zx::TextMesh> txtPitch;
    std::string objMapOff;  ///< template of the cover over a hidden zone
    int32_t lastValidProductID = -1;
    int32_t lastSwipeControlIndex = -1;
    bool didInitBlocks = false;
    bool willExit = false;

    static MapMenu* GetInstance();
    int32_t GetSwipeBlockIndexForZoneID(int32_t zoneID) const;

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;
    NotificationName BackButtonNotification() const override { return Ntf::NTF_BACK_BTN_PRESSED; }
    void OnBackBtnPressed();
    const zx::MessageTable* GetMessageTable() const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
