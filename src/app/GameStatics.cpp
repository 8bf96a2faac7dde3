/*
 * Puts the program-wide static state back to fixed starting values, so that what one session left
 * behind does not leak into the next. The single function here works in two ways: classes that
 * offer a reset or clear call do it themselves, and the rest have their public statics assigned
 * directly. It takes no input, tests no condition and reports nothing, so calling it twice in a
 * row writes the same values again. The state is shared by the whole process, which makes this
 * list the one place that ties together otherwise unrelated modules.
 */
#include "app/GameStatics.h"

#include "app/RunSeries.h"
#include "core/GameRegistry.h"
#include "core/GameSession.h"
#include "core/GameState.h"
#include "core/NotificationBus.h"
#include "core/SceneHelpers.h"
#include "core/SkinPainter.h"
#include "economy/ControlHint.h"
#include "economy/Economy.h"
#include "economy/ProfitTicker.h"
#include "economy/Tutorial.h"
#include "economy/UpgradePanel.h"
#include "menus/DebugConsoleMenu.h"
#include "menus/DesktopKeys.h"
#include "menus/MapMenu.h"
#include "menus/MenuManager.h"
#include "menus/MenuView.h"
#include "menus/ShopAssets.h"
#include "menus/ShopMenu.h"
#include "menus/SwipeCarousel.h"
#include "popups/BonusPopup.h"
#include "popups/OfflineEarningsPopup.h"
#include "popups/PlayerNotice.h"
#include "popups/RunEndPopup.h"
#include "popups/UnlockPopup.h"
#include "replay/ReplayDeck.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "services/LeaderboardService.h"
#include "services/Leaderboards.h"
#include "services/PhoneTools.h"
#include "services/StoreScreenshots.h"
#include "services/UrlOpener.h"
#include "sound/SoundBuffer.h"
#include "spawn/Ladder.h"
#include "spawn/LadderNode.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"
#include "spawn/PatternDefs.h"
#include "util/EffectsComponent.h"
#include "util/TextureScale.h"
#include "world/OceanManager.h"
#include "world/RoadManager.h"

// The list is kept by hand: a new mutable static keeps its old value across a reset until a line
// is added here. After the call the instance pointers cleared below are null, so code that reaches
// an object through one has to wait until it is set again.
void ResetGameStatics() {
    // Core: data, registry, bus.
    GameState::ResetToStatic();
    GameRegistry::Clear();
    NotificationBus::instance = nullptr;

    // The session and its recording.
    GameSession::Reset();
    RunSeries::Reset();
    ReplayDeck::Reset();

    // Helpers and the seams the tests fill in.
    SceneHelpers::networkProbeUrl.clear();
    SceneHelpers::clockOverride = nullptr;
    TextureScale::coreCountOverride = 0;
    EffectsComponent::warmUpDone = false;
    UrlOpener::openOverride = nullptr;
    StoreScreenshots::debugStoreScreenshotID = 0;
    StoreScreenshots::capture = nullptr;
    Leaderboards::SetService(nullptr);
    LeaderboardService::ResetForTests();
    PhoneTools::SetPlugin(nullptr);

    // Sound.
    SoundBuffer::instance = nullptr;

    // Menus.
    MenuManager::instance = nullptr;
    MenuView::isIphoneX = false;
    MenuView::designSize = MenuView::kDesignHalfHeight;
    // True is the starting value here, as for the three console states below, so zeroing
    // everything alike would not do.
    DesktopKeys::quitOffered = true;
    DesktopKeys::leave = nullptr;
    SwipeCarousel::lastKnownInstance = nullptr;
    SwipeCarousel::swipeControlHasGrip = false;
    DebugConsoleMenu::metaDataIndexSelector = 0;
    DebugConsoleMenu::cameraFxState = true;
    DebugConsoleMenu::backgroundParticlesState = true;
    DebugConsoleMenu::fogState = true;
    ShopAssets::instance = nullptr;
    StoreAtlas::instance = nullptr;
    ShopMenu::instance = nullptr;
    MapMenu::instance = nullptr;
    MapMenu::mapExploreLevel = 1;
    MapMenu::newZoneRevealedFlag = false;

    // Popups.
    PlayerNotice::Reset();
    OfflineEarningsPopup::offlineEarningsBaseAmount = 0;
    BonusPopup::bonusValue = 0;
    RunEndPopup::isActive = false;
    // Minus one because 0 is itself a possible index.
    UnlockPopup::BallToBeUnlockedIndex = -1;
    UnlockPopup::isActive = false;
    UnlockPopup::skinMaterialSource = nullptr;

    // The economy.
    Economy::instance = nullptr;
    Economy::idleSystemInitialized = false;
    Economy::onRunStart = nullptr;
    Economy::onRunCollected = nullptr;
    SkinPainter::Set(nullptr);
    UpgradePanel::activeTab = 0;
    UpgradePanel::videoUpgrade = {-1, 0, 0};
    UpgradePanel::motivatorIndex = -1;
    ControlHint::instance = nullptr;
    ControlHint::taughtThisSession = false;
    ProfitTicker::instance = nullptr;
    Tutorial::instance = nullptr;

    // The run.
    RunEngine::scrollFactor = RunEngine::kDefaultScrollFactor;
    PlayerCraft::isFlying = false;

    // The ladder and what it spawns.
    Ladder::stepPositions = {};
    LadderNode::maestro = nullptr;
    LadderNode::jumper = nullptr;
    PatternDefs::patternData = {};
    PatternDefs::lstEasyIndexShuffle.clear();
    PatternDefs::lstMediumIndexShuffle.clear();
    PatternDefs::lstHardIndexShuffle.clear();
    ObjectFactory::hyperCache = false;
    ObjectDispenser::coinPatternTarget = 4;
    ObjectDispenser::lastSceneType = 0;

    // The world.
    RoadManager::instance = nullptr;
    // Assignable despite the k prefix, so it has to be restored like any other static.
    RoadManager::kRoadBlockCount = 18;
    RoadManager::scrollSpeed = 0.0f;
    RoadManager::roadBlockLength = 7.2f;
    // The centre of the last of 18 blocks, half a block back: 17 * 7.2 - 3.6 = 118.8. The 17 and
    // 7.2 are written out, not read from the two statics above, so a change to the block count or
    // length must be repeated here.
    RoadManager::roadBirthZ = 17 * 7.2f - 7.2f * 0.5f;
    // Gives -10.8, which lies 129.6 behind the birth point, exactly 18 blocks of 7.2. Changing one
    // end alone breaks that match.
    RoadManager::roadDeathZ = -7.2f - 7.2f * 0.5f;
    RoadManager::spawningRoadBlockIndex = 0;
    RoadManager::roadIndexAheadOfPlayer = 0;
    RoadManager::currentRoad = 0;
    RoadManager::noPropsMode = false;
    RoadManager::noFencesMode = false;
    OceanManager::instance = nullptr;
    // Also a mutable static in spite of its name.
    OceanManager::kDefaultBirthPos = {0.0f, 0.0f, -20.0f};
    OceanManager::newEnemyRequestFlag = false;
}
