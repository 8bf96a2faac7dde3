#include "flow/GameManager.h"

#include <glm/vec4.hpp>

#include "core/GameRegistry.h"
#include "core/GameSession.h"
#include "core/GameState.h"
#include "core/Playfield.h"
#include "economy/Economy.h"
#include "economy/Hud.h"
#include "flow/MusicDirector.h"
#include "menus/MenuManager.h"
#include "menus/SkinMilestones.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "popups/PopupManager.h"
#include "profile/ProfileManager.h"
#include "run/CraftCamera.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "services/AdManager.h"
#include "sound/SoundManager.h"
#include "util/ScreenFader.h"
#include "world/OceanManager.h"

namespace {

const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

/// True while the fade to black runs; the layer stays once it is black.
bool FadeToBlack() {
    return ScreenFader::mFade(GameManager::cFADE_DEPTH, kBlack, 0.0f, 1.0f,
                              GameManager::kFadeToBlackTime, true, false);
}

bool FadeFromBlack(bool showText) {
    return ScreenFader::mFade(GameManager::cFADE_DEPTH, kBlack, 1.0f, 0.0f,
                              GameManager::kFadeFromBlackTime, showText, true);
}

MenuManager* Menus() {
    return GameRegistry::pMenuManager.script();
}

void DismissPopup(int32_t id) {
    if (id <= 0) {
        return;
    }
    if (MenuManager* menus = Menus()) {
        if (PopupManager* popups = menus->pPopupManager.get()) {
            popups->RequestDismissPopUp(id);
        }
    }
}

}  // namespace

GameManager* GameManager::Get() {
    return static_cast<GameManager*>(GameRegistry::pGameManager.get());
}

void GameManager::Awake() {
    GameRegistry::pGameManager = this;
    pEnabled = true;
    pPrgCtrl = PrgCtrl::Null;
}

void GameManager::OnDestroy() {
    if (GameRegistry::pGameManager.get() == this) {
        GameRegistry::pGameManager = nullptr;
    }
}

void GameManager::Update() {
    if (!pEnabled) {
        return;
    }
    pDeltaTime = zx::Time::deltaTime;
    switch (pPrgCtrl) {
        case PrgCtrl::Start:
            StepStart();
            break;
        case PrgCtrl::MainMenu:
            StepMainMenu();
            break;
        case PrgCtrl::Reset:
            StepReset();
            break;
        case PrgCtrl::Victory:
            if (MenuManager* menus = Menus()) {
                menus->RequestMenuIndex(MenuManager::SUB_IDX_GAME_OVER);
            }
            pPrgCtrl = PrgCtrl::Null;
            break;
        case PrgCtrl::GameOver:
            StepGameOver();
            break;
        default:
            break;
    }
    if (SoundManager* sound = GameRegistry::pSoundManager.get()) {
        MusicDirector::mStep(*sound, pPrgCtrl, pMainMenu, PlayerCraft::isFlying);
    }
}

// --- phases ------------------------------------------------------------------------------------

void GameManager::StepMainMenu() {
    switch (pMainMenu) {
        case MenuCtrl::FadeIn:
            if (!FadeFromBlack(false)) {
                pMainMenu = MenuCtrl::Idle;
                GameSession::MarkMenuReady();
            }
            break;
        case MenuCtrl::FadeOut:
            if (!FadeToBlack()) {
                if (SoundManager* sound = GameRegistry::pSoundManager.get()) {
                    sound->StopMusic();
                }
                pMainMenu = MenuCtrl::Null;
                PlayGame();
            }
            break;
        default:
            break;
    }
}

void GameManager::StepStart() {
    switch (pStartSeq) {
        case StartSeq::FadeIn:
            if (!FadeFromBlack(true)) {
                pStartSeq = StartSeq::PlayerControl;
            }
            break;
        case StartSeq::PlayerControl:
            pPrgCtrl = PrgCtrl::Play;
            pStartSeq = StartSeq::Null;
            // A saucer earned in the last run is handed over once the screen is
            // back: the unlock popup shows it in its skin.
            SkinMilestones::UnlockNextReached();
            break;
        default:
            break;
    }
}

void GameManager::StepGameOver() {
    AdManager* ads = GameRegistry::pAdManager.get();
    if (ads != nullptr && ads->pRequest.pInterstitial && ads->IsInterstitialLoaded()) {
        // Wait first: an SDK may answer the show (closed, or failed) inside the call.
        pPrgCtrl = PrgCtrl::Idle;
        ads->ShowInterstitial();
        return;
    }
    EventGameOverBtPlayAgain();
}

void GameManager::StepReset() {
    switch (pResetGame) {
        case ResetGame::FadeOut:
            if (!FadeToBlack()) {
                pResetGame = ResetGame::ResetData;
            }
            break;
        case ResetGame::ResetData:
            ResetPlayScene();
            if (SoundManager* sound = GameRegistry::pSoundManager.get()) {
                sound->mReset(true, true);
            }
            if (Playfield* playfield = GameRegistry::pPlayfield.get()) {
                playfield->mReset();
            }
            pResetGame = ResetGame::DestroyObjs;
            break;
        case ResetGame::DestroyObjs:
            HoldersDestroy();
            pResetGame = pResetTarget;
            break;
        case ResetGame::PlayLevel:
            Initiate();
            PlayGame();
            break;
        case ResetGame::MainMenu:
            Initiate();
            CreateMainMenu();
            pMainMenu = MenuCtrl::FadeIn;
            pPrgCtrl = PrgCtrl::MainMenu;
            break;
        case ResetGame::Shop:
            Initiate();
            CreateShop();
            pMainMenu = MenuCtrl::FadeIn;
            pPrgCtrl = PrgCtrl::MainMenu;
            break;
        default:
            break;
    }
}

void GameManager::ResetPlayScene() {
    GameState::mReset();
    if (CraftCamera* camera = GameRegistry::pMainCamera.script()) {
        camera->mReset();
    }
    if (OceanManager* ocean = OceanManager::GetInstance()) {
        ocean->ResetTilesToDefaultPosition();
    }
}

// --- creators ---------------------------------------------------------------------------------

void GameManager::CreateMainMenu() {
    if (GameRegistry::pMenuManager.IsEmpty()) {
        zx::SceneObject* object = zx::Scene::Get().Find("MenuManager");
        if (object == nullptr) {
            zx::Log::Line("ERROR: clGameManager::mCreateMainMenu -> no scene object MenuManager");
            return;
        }
        GameRegistry::pMenuManager.Assign(object);
        if (MenuManager* menus = Menus()) {
            menus->Initialize();
        }
        return;
    }
    if (MenuManager* menus = Menus()) {
        menus->RequestMenuIndex(MenuManager::SUB_IDX_MAIN_MENU);
    }
}

void GameManager::CreateShop() {
    if (MenuManager* menus = Menus()) {
        menus->RequestMenuIndex(MenuManager::SUB_IDX_SHOP);
    }
}

void GameManager::CreateHUD() {
    if (!GameRegistry::pHUD.IsEmpty()) {
        return;
    }
    GameRegistry::pHUD.Assign(zx::Templates::Instantiate(kPrefabHud));
}

void GameManager::CreateEngine() {
    zx::SceneObject* engine = zx::Templates::Instantiate(kPrefabEngine);
    if (engine != nullptr) {
        engine->SetName("Engine");
    }
    GameRegistry::pEngine.Assign(engine);
}

void GameManager::HoldersDestroy() {
    if (zx::SceneObject* hud = GameRegistry::pHUD.pObject.get()) {
        zx::Scene::Get().Destroy(hud);
    }
    if (zx::SceneObject* engine = GameRegistry::pEngine.pObject.get()) {
        zx::Scene::Get().Destroy(engine);
    }
    GameRegistry::pHUD.Assign(nullptr);
    GameRegistry::pEngine.Assign(nullptr);
}

void GameManager::PlayGame() {
    ProfileManager* profile = GameRegistry::pProfileManager.get();
    pTutorial = profile != nullptr && profile->GetTutorial();
    GameState::mReset();
    GameState::pGame.pMode =
        pTutorial ? GameState::GameMode::Tutorial : GameState::GameMode::Normal;
    GameState::pGame.pRunning = true;
    if (CraftCamera* camera = GameRegistry::pMainCamera.script()) {
        camera->mReset();
    }
    if (OceanManager* ocean = OceanManager::GetInstance()) {
        ocean->ResetTilesToDefaultPosition();
    }
    CreateHUD();
    CreateEngine();
    pPrgCtrl = PrgCtrl::Start;
    pStartSeq = StartSeq::Null;
}

// --- events -----------------------------------------------------------------------------------

void GameManager::mStartFadeOut() {
    pStartSeq = StartSeq::FadeIn;
}

void GameManager::EventPlayerGameOver() {
    if (AdManager* ads = GameRegistry::pAdManager.get()) {
        ads->Avaliate();
    }
    GameState::pGame.pRunning = false;
    if (Hud* hud = GameRegistry::pHUD.script()) {
        hud->mHide();
    }
    pPopUpInterID = 0;
    pDelayCounter = 0.0f;
    pPrgCtrl = PrgCtrl::GameOver;
}

void GameManager::ShowGameResults() {
    if (pPrgCtrl == PrgCtrl::Idle) {
        EventGameOverBtPlayAgain();
    }
}

void GameManager::EventMainMenuBtPlay() {
    if (MenuManager* menus = Menus()) {
        menus->RequestClearMenu();
    }
    pMainMenu = MenuCtrl::FadeOut;
}

void GameManager::EventGameOverBtPlayAgain() {
    DismissPopup(pPopUpInterID);
    pPopUpInterID = 0;
    if (Economy* idle = Economy::GetInstance()) {
        idle->ResetForNewRun();
    }
    pResetGame = ResetGame::FadeOut;
    pResetTarget = ResetGame::PlayLevel;
    pPrgCtrl = PrgCtrl::Reset;
}

void GameManager::EventGameOverBtMainMenu() {
    pPrgCtrl = PrgCtrl::Reset;
    pResetGame = ResetGame::FadeOut;
    pResetTarget = ResetGame::MainMenu;
}

void GameManager::EventBtShop() {
    pPrgCtrl = PrgCtrl::Reset;
    pResetGame = ResetGame::FadeOut;
    pResetTarget = ResetGame::Shop;
}

void GameManager::EventBtTutorial() {
    if (MenuManager* menus = Menus()) {
        menus->RequestMenuIndex(MenuManager::SUB_IDX_TUTORIAL);
    }
}

void GameManager::EventPlayerTokens() {
    GameState::pProperties.pTokens += 1;
    EventPlayerPoints();
}

void GameManager::EventPlayerPoints() {
    if (Hud* hud = GameRegistry::pHUD.script()) {
        hud->UpdateValues();
    }
}

void GameManager::Initiate() {
    pTutorial = false;
    pDelayCounter = 0.0f;
    pStartSeq = StartSeq::Null;
    pResetGame = ResetGame::Null;
    pMainMenu = MenuCtrl::Null;
    pPrgCtrl = PrgCtrl::Null;
}
