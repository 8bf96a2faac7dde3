/*
 * Drives the game as a set of nested state machines, advanced once per Update. pPrgCtrl picks the
 * phase, and pMainMenu, pStartSeq and pResetGame hold the step inside it. Event methods mostly
 * just set these fields, and the next Update does the work. A run goes from Start through Play to
 * GameOver, then Reset fades to black, clears the scene and continues at pResetTarget: a new run,
 * the main menu or the shop. Managers are reached through clGameRefs and tested for null, so a
 * missing one skips its step.
 */
#include "core/clGameManager.h"

#include <glm/vec4.hpp>

#include "core/clGameData.h"
#include "core/clGameRefs.h"
#include "core/clMusicDirector.h"
#include "core/clPlayfield.h"
#include "economy/clHUD.h"
#include "economy/clIdleManager.h"
#include "menus/clMenuManager.h"
#include "menus/clSkinMilestones.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "popups/clPopupManager.h"
#include "profile/clProfileManager.h"
#include "run/clEngine.h"
#include "run/clJumper.h"
#include "run/clMainCamera.h"
#include "services/clAdManager.h"
#include "sound/clSoundManager.h"
#include "util/GameSession.h"
#include "util/clScreenFader.h"
#include "world/clOceanManager.h"

namespace {

const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

/// True while the fade to black runs; the layer stays once it is black.
bool FadeToBlack() {
    return clScreenFader::mFade(clGameManager::cFADE_DEPTH, kBlack, 0.0f, 1.0f,
                                clGameManager::cFADE_TO_BLACK_TIME, true, false);
}

// Callers poll this every frame like FadeToBlack and move on at the first false.
bool FadeFromBlack(bool showText) {
    return clScreenFader::mFade(clGameManager::cFADE_DEPTH, kBlack, 1.0f, 0.0f,
                                clGameManager::cFADE_FROM_BLACK_TIME, showText, true);
}

clMenuManager* Menus() {
    return clGameRefs::pMenuManager.script();
}

void DismissPopup(int32_t id) {
    // Zero stands for no popup, so a caller that has cleared its id can call this without harm.
    if (id <= 0) {
        return;
    }
    if (clMenuManager* menus = Menus()) {
        if (clPopupManager* popups = menus->pPopupManager.get()) {
            popups->RequestDismissPopUp(id);
        }
    }
}

}  // namespace

void clGameManager::Awake() {
    clGameRefs::pGameManager = this;
    pEnabled = true;
    // In Null, Update runs no phase, so the game waits until something else sets one.
    pPrgCtrl = enPrgCtrl::Null;
}

void clGameManager::OnDestroy() {
    // If another manager has registered itself in the meantime, its reference must survive the end
    // of this one.
    if (clGameRefs::pGameManager.get() == this) {
        clGameRefs::pGameManager = nullptr;
    }
}

void clGameManager::Update() {
    // Disabling the manager also halts the music director, which is stepped at the end of this
    // method.
    if (!pEnabled) {
        return;
    }
    pDeltaTime = zx::Time::deltaTime;
    switch (pPrgCtrl) {
        case enPrgCtrl::Start:
            StepStart();
            break;
        case enPrgCtrl::MainMenu:
            StepMainMenu();
            break;
        case enPrgCtrl::Reset:
            StepReset();
            break;
        case enPrgCtrl::Victory:
            if (clMenuManager* menus = Menus()) {
                menus->RequestMenuIndex(clMenuManager::SUB_IDX_GAME_OVER);
            }
            // Leaving the phase at once makes this a single request; otherwise the menu would be
            // asked for again every frame.
            pPrgCtrl = enPrgCtrl::Null;
            break;
        case enPrgCtrl::GameOver:
            StepGameOver();
            break;
        default:
            break;
    }
    // Runs after the switch, so the music follows a phase change in the same frame.
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) {
        clMusicDirector::mStep(*sound, pPrgCtrl, pMainMenu, clJumper::isFlying);
    }
}

// --- phases ------------------------------------------------------------------------------------

void clGameManager::StepMainMenu() {
    switch (pMainMenu) {
        case enMenuCtrl::FadeIn:
            if (!FadeFromBlack(false)) {
                pMainMenu = enMenuCtrl::Idle;
                GameSession::MarkMenuReady();
            }
            break;
        case enMenuCtrl::FadeOut:
            if (!FadeToBlack()) {
                // The music stops once the screen is fully black, not when the button is pressed.
                if (clSoundManager* sound = clGameRefs::pSoundManager.get()) {
                    sound->mStopMusic();
                }
                // Cleared before mPlayGame, which switches pPrgCtrl to Start, so the menu's fade
                // cannot start the run twice.
                pMainMenu = enMenuCtrl::Null;
                mPlayGame();
            }
            break;
        default:
            break;
    }
}

// Begins with pStartSeq at Null, where nothing happens and the screen stays black until
// mStartFadeOut sets FadeIn.
void clGameManager::StepStart() {
    switch (pStartSeq) {
        case enStartSeq::FadeIn:
            if (!FadeFromBlack(true)) {
                pStartSeq = enStartSeq::PlayerControl;
            }
            break;
        case enStartSeq::PlayerControl:
            pPrgCtrl = enPrgCtrl::Play;
            pStartSeq = enStartSeq::Null;
            // A saucer earned in the last run is handed over once the screen is
            // back: the unlock popup shows it in its skin.
            clSkinMilestones::UnlockNextReached();
            break;
        default:
            break;
    }
}

void clGameManager::StepGameOver() {
    clAdManager* ads = clGameRefs::pAdManager.get();
    // The interstitial needs both a request and a loaded ad; failing either, the next run starts
    // without waiting.
    if (ads != nullptr && ads->pRequest.pInterstitial && ads->mIsInterstitialLoaded()) {
        // Wait first: an SDK may answer the show (closed, or failed) inside the call.
        pPrgCtrl = enPrgCtrl::Idle;
        ads->mShowInterstitial();
        return;
    }
    mEventGameOverBtPlayAgain();
}

// Each step takes at least one frame, and the order matters: the screen is black before anything
// is reset or destroyed, and the old objects are gone before the target step builds new ones.
void clGameManager::StepReset() {
    switch (pResetGame) {
        case enResetGame::FadeOut:
            if (!FadeToBlack()) {
                pResetGame = enResetGame::ResetData;
            }
            break;
        case enResetGame::ResetData:
            ResetPlayScene();
            if (clSoundManager* sound = clGameRefs::pSoundManager.get()) {
                sound->mReset(true, true);
            }
            if (clPlayfield* playfield = clGameRefs::pPlayfield.get()) {
                playfield->mReset();
            }
            pResetGame = enResetGame::DestroyObjs;
            break;
        case enResetGame::DestroyObjs:
            mHoldersDestroy();
            // Jumps to the step chosen by the event that began the reset: PlayLevel, MainMenu or
            // Shop.
            pResetGame = pResetTarget;
            break;
        case enResetGame::PlayLevel:
            // mInitiate must come first, because it sets every phase field to Null and would erase
            // the Start that mPlayGame sets. The two cases below rely on the same order.
            mInitiate();
            mPlayGame();
            break;
        case enResetGame::MainMenu:
            mInitiate();
            mCreateMainMenu();
            pMainMenu = enMenuCtrl::FadeIn;
            pPrgCtrl = enPrgCtrl::MainMenu;
            break;
        case enResetGame::Shop:
            mInitiate();
            mCreateShop();
            pMainMenu = enMenuCtrl::FadeIn;
            pPrgCtrl = enPrgCtrl::MainMenu;
            break;
        default:
            break;
    }
}

void clGameManager::ResetPlayScene() {
    // mPlayGame repeats these resets for a new run; the menu and shop paths get them only from
    // here.
    clGameData::mReset();
    if (clMainCamera* camera = clGameRefs::pMainCamera.script()) {
        camera->mReset();
    }
    if (clOceanManager* ocean = clOceanManager::GetInstance()) {
        ocean->ResetTilesToDefaultPosition();
    }
}

// --- creators ---------------------------------------------------------------------------------

void clGameManager::mCreateMainMenu() {
    // The first call adopts the scene's menu object and initializes it. Later calls find the
    // reference filled and just ask for the main page.
    if (clGameRefs::pMenuManager.IsEmpty()) {
        zx::SceneObject* object = zx::Scene::Get().Find("MenuManager");
        if (object == nullptr) {
            zx::Log::Line("ERROR: clGameManager::mCreateMainMenu -> no scene object MenuManager");
            return;
        }
        clGameRefs::pMenuManager.mAssign(object);
        if (clMenuManager* menus = Menus()) {
            menus->Initialize();
        }
        return;
    }
    if (clMenuManager* menus = Menus()) {
        menus->RequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
    }
}

void clGameManager::mCreateShop() {
    if (clMenuManager* menus = Menus()) {
        menus->RequestMenuIndex(clMenuManager::SUB_IDX_SHOP);
    }
}

void clGameManager::mCreateHUD() {
    // A HUD that is still there is kept. After a reset mHoldersDestroy has emptied the holder, so
    // a new one is built.
    if (!clGameRefs::pHUD.IsEmpty()) {
        return;
    }
    clGameRefs::pHUD.mAssign(zx::Templates::Instantiate(cPREFAB_HUD));
}

void clGameManager::mCreateEngine() {
    zx::SceneObject* engine = zx::Templates::Instantiate(cPREFAB_ENGINE);
    if (engine != nullptr) {
        engine->SetName("Engine");
    }
    // Overwrites the holder without looking, so an earlier engine has to be destroyed first;
    // mHoldersDestroy does that during a reset. If the template gives no object, the holder ends
    // up empty.
    clGameRefs::pEngine.mAssign(engine);
}

void clGameManager::mHoldersDestroy() {
    if (zx::SceneObject* hud = clGameRefs::pHUD.pObject.get()) {
        zx::Scene::Get().Destroy(hud);
    }
    if (zx::SceneObject* engine = clGameRefs::pEngine.pObject.get()) {
        zx::Scene::Get().Destroy(engine);
    }
    // The holders are emptied along with the objects because mCreateHUD decides by the holder
    // whether to build.
    clGameRefs::pHUD.mAssign(nullptr);
    clGameRefs::pEngine.mAssign(nullptr);
}

void clGameManager::mPlayGame() {
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    // Without a profile manager the run counts as a normal one.
    pTutorial = profile != nullptr && profile->mGetTutorial();
    // Has to precede the next lines, since it sets the mode to Null and pRunning to false.
    clGameData::mReset();
    clGameData::pGame.pMode =
        pTutorial ? clGameData::enGameMode::Tutorial : clGameData::enGameMode::Normal;
    clGameData::pGame.pRunning = true;
    if (clMainCamera* camera = clGameRefs::pMainCamera.script()) {
        camera->mReset();
    }
    if (clOceanManager* ocean = clOceanManager::GetInstance()) {
        ocean->ResetTilesToDefaultPosition();
    }
    mCreateHUD();
    mCreateEngine();
    pPrgCtrl = enPrgCtrl::Start;
    // Set after the engine is created, so a call to mStartFadeOut made during creation would be
    // lost; it has to come later, from a running frame.
    pStartSeq = enStartSeq::Null;
}

// --- events -----------------------------------------------------------------------------------

void clGameManager::mStartFadeOut() {
    // Despite the name, this starts the fade from black that reveals the run.
    pStartSeq = enStartSeq::FadeIn;
}

void clGameManager::mEventPlayerGameOver() {
    if (clAdManager* ads = clGameRefs::pAdManager.get()) {
        // Runs before the phase changes, so StepGameOver looks at the ad request afterwards.
        ads->mAvaliate();
    }
    clGameData::pGame.pRunning = false;
    if (clHUD* hud = clGameRefs::pHUD.script()) {
        hud->mHide();
    }
    pPopUpInterID = 0;
    pDelayCounter = 0.0f;
    pPrgCtrl = enPrgCtrl::GameOver;
}

void clGameManager::mShowGameResults() {
    // Idle is the wait for the ad. The first call moves the phase to Reset, so a second report of
    // the same ad does nothing.
    if (pPrgCtrl == enPrgCtrl::Idle) {
        mEventGameOverBtPlayAgain();
    }
}

void clGameManager::mEventMainMenuBtPlay() {
    if (clMenuManager* menus = Menus()) {
        menus->RequestClearMenu();
    }
    // Takes effect only while pPrgCtrl is MainMenu, the one phase that steps pMainMenu.
    pMainMenu = enMenuCtrl::FadeOut;
}

void clGameManager::mEventGameOverBtPlayAgain() {
    DismissPopup(pPopUpInterID);
    pPopUpInterID = 0;
    // The idle state is reset on this path only; going to the menu or the shop leaves it as it is.
    if (clIdleManager* idle = clIdleManager::GetInstance()) {
        idle->ResetForNewRun();
    }
    pResetGame = enResetGame::FadeOut;
    pResetTarget = enResetGame::PlayLevel;
    pPrgCtrl = enPrgCtrl::Reset;
}

void clGameManager::mEventGameOverBtMainMenu() {
    pPrgCtrl = enPrgCtrl::Reset;
    pResetGame = enResetGame::FadeOut;
    pResetTarget = enResetGame::MainMenu;
}

void clGameManager::mEventBtShop() {
    pPrgCtrl = enPrgCtrl::Reset;
    pResetGame = enResetGame::FadeOut;
    pResetTarget = enResetGame::Shop;
}

void clGameManager::mEventBtTutorial() {
    if (clMenuManager* menus = Menus()) {
        // Opens a menu page and leaves the phase alone, so no run starts here.
        menus->RequestMenuIndex(clMenuManager::SUB_IDX_TUTORIAL);
    }
}

void clGameManager::mEventPlayerTokens() {
    clGameData::pProperties.pTokens += 1;
    mEventPlayerPoints();
}

void clGameManager::mEventPlayerPoints() {
    if (clHUD* hud = clGameRefs::pHUD.script()) {
        hud->mUpdateValues();
    }
}

// Clears every phase field but not pResetTarget. Afterwards Update does nothing until the caller
// sets a new phase.
void clGameManager::mInitiate() {
    pTutorial = false;
    pDelayCounter = 0.0f;
    pStartSeq = enStartSeq::Null;
    pResetGame = enResetGame::Null;
    pMainMenu = enMenuCtrl::Null;
    pPrgCtrl = enPrgCtrl::Null;
}
