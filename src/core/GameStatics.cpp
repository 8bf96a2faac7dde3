/*
 * Puts class-level state across the game back to its starting values, so that one process can
 * start over without leftovers. Classes with a reset call of their own are reset through it; the
 * others have their statics assigned directly. Those values are written out here a second time, so
 * a changed initial value in a class must be changed here too.
 */
#include "core/GameStatics.h"

#include "core/clGameData.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "economy/clControlHint.h"
#include "economy/clIdleManager.h"
#include "economy/clInterface.h"
#include "economy/clProfitInformer.h"
#include "economy/clTutorial.h"
#include "menus/clMenuCamera.h"
#include "menus/clMenuManager.h"
#include "menus/clShopAssets.h"
#include "menus/clSubDebugConsole.h"
#include "menus/clSubMap.h"
#include "menus/clSubShop.h"
#include "menus/clSwipeControl.h"
#include "popups/clPlayerNotice.h"
#include "popups/clPopupBonus.h"
#include "popups/clPopupEndRun.h"
#include "popups/clPopupFunnyUnlock.h"
#include "popups/clPopupOfflineEarnings.h"
#include "run/clEngine.h"
#include "run/clJumper.h"
#include "services/clAndroidTools.h"
#include "services/clGameCenter.h"
#include "services/clGameCenterWrapper.h"
#include "services/clTakeStoreScreenshots.h"
#include "services/clUrlOpener.h"
#include "sound/clSoundBuffer.h"
#include "spawn/clEnemyDispenser.h"
#include "spawn/clEnemyFactory.h"
#include "spawn/clMaestro.h"
#include "spawn/clNode.h"
#include "spawn/clPatternDefs.h"
#include "util/GameSession.h"
#include "util/RunSeries.h"
#include "util/clAuxFunctions.h"
#include "util/clMonoBase.h"
#include "util/clTextureScale.h"
#include "world/clOceanManager.h"
#include "world/clRoadManager.h"

// GameSession keeps the first menu-ready time and the first boot failure it is given, so without
// its reset a second boot in the same process would still report the results of the first. No line
// here explicitly destroys a scene object; the instance pointers are merely cleared.
void ResetGameStatics() {
    // Core: data, registry, bus.
    clGameData::mResetToStatic();
    clGameRefs::mClear();
    clNotificationCenter::pInstance = nullptr;

    // The session and its recording.
    GameSession::Reset();
    RunSeries::Reset();

    // Helpers and the seams the tests fill in.
    clAuxFunctions::networkProbeUrl.clear();
    // An empty override means none is installed; a callable left here would outlive the setup it
    // was made for.
    clAuxFunctions::clockOverride = nullptr;
    clTextureScale::coreCountOverride = 0;
    clMonoBase::pWarmUpDone = false;
    clUrlOpener::openOverride = nullptr;
    clTakeStoreScreenshots::DEBUG_storeScreenshotID = 0;
    clTakeStoreScreenshots::capture = nullptr;
    clGameCenter::mSetService(nullptr);
    clGameCenterWrapper::mResetForTests();
    clAndroidTools::SetPlugin(nullptr);

    // Sound.
    clSoundBuffer::instance = nullptr;

    // Menus.
    clMenuManager::instance = nullptr;
    clMenuCamera::isIphoneX = false;
    clSwipeControl::lastKnownInstance = nullptr;
    clSwipeControl::swipeControlHasGrip = false;
    clSubDebugConsole::metaDataIndexSelector = 0;
    // These three switches start on, so clearing them to false like the other flags would change
    // the starting state.
    clSubDebugConsole::cameraFxState = true;
    clSubDebugConsole::backgroundParticlesState = true;
    clSubDebugConsole::fogState = true;
    clShopAssets::instance = nullptr;
    clStoreAtlasContainer::instance = nullptr;
    clSubShop::instance = nullptr;
    clSubMap::instance = nullptr;
    // The explore level starts at 1, not 0.
    clSubMap::mapExploreLevel = 1;
    clSubMap::newZoneRevealedFlag = false;

    // Popups.
    clPlayerNotice::Reset();
    clPopupOfflineEarnings::offlineEarningsBaseAmount = 0;
    clPopupBonus::bonusValue = 0;
    clPopupEndRun::isActive = false;
    // The index rests at -1 because 0 could be a real entry; motivatorIndex and the first field of
    // videoUpgrade below follow the same pattern.
    clPopupFunnyUnlock::BallToBeUnlockedIndex = -1;
    clPopupFunnyUnlock::isActive = false;
    clPopupFunnyUnlock::skinMaterialSource = nullptr;

    // The economy.
    clIdleManager::instance = nullptr;
    clIdleManager::idleSystemInitialized = false;
    clInterface::activeTab = 0;
    clInterface::videoUpgrade = {-1, 0, 0};
    clInterface::motivatorIndex = -1;
    clControlHint::instance = nullptr;
    clControlHint::taughtThisSession = false;
    clProfitInformer::instance = nullptr;
    clTutorial::instance = nullptr;

    // The run.
    clEngine::scrollFactor = clEngine::DEFAULT_SCROLL_FACTOR;
    clJumper::isFlying = false;

    // The ladder and what it spawns.
    clMaestro::stepPositions = {};
    // The nodes share these two pointers through the class, so they are cleared once here and not
    // per node.
    clNode::maestro = nullptr;
    clNode::jumper = nullptr;
    clPatternDefs::pPatternData = {};
    // The pattern data and the three shuffled index lists are emptied together, so no old index
    // outlives the data it was drawn for.
    clPatternDefs::lstEasyIndexShuffle.clear();
    clPatternDefs::lstMediumIndexShuffle.clear();
    clPatternDefs::lstHardIndexShuffle.clear();
    clEnemyFactory::hyperCache = false;
    clEnemyDispenser::coinPatternTarget = 4;
    clEnemyDispenser::lastSceneType = 0;

    // The world.
    clRoadManager::instance = nullptr;
    clRoadManager::ROAD_BLOCK_COUNT = 18;
    clRoadManager::scrollSpeed = 0.0f;
    clRoadManager::roadBlockLength = 7.2f;
    // 17 * 7.2 - 3.6 = 118.8, with 17 being one less than ROAD_BLOCK_COUNT. The factors are
    // literals, so a new block count or length must be carried into this line and the next by
    // hand.
    clRoadManager::roadBirthZ = 17 * 7.2f - 7.2f * 0.5f;
    // -7.2 - 3.6 = -10.8. From birth to death is therefore 129.6, exactly 18 blocks of 7.2.
    clRoadManager::roadDeathZ = -7.2f - 7.2f * 0.5f;
    clRoadManager::spawningRoadBlockIndex = 0;
    clRoadManager::roadIndexAheadOfPlayer = 0;
    clRoadManager::currentRoad = 0;
    clRoadManager::noPropsMode = false;
    clRoadManager::noFencesMode = false;
    clOceanManager::instance = nullptr;
    clOceanManager::cDEFAULT_BIRTH_POS = {0.0f, 0.0f, -20.0f};
    clOceanManager::newEnemyRequestFlag = false;
}
