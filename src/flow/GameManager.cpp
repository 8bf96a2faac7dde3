/*
 * Advances the game's phases: the event methods only choose a phase and its sub-state, and Update
 * then carries the work out a step per frame. PlayGame builds the HUD and the engine and leaves
 * the phase at Start, where the game waits until StartFadeOut lets the picture in. Leaving a run
 * goes through StepReset, which blackens the screen, clears the old run away and then enters
 * resetTarget, or asks for a reboot instead. What must outlive a reboot is kept in GameSession,
 * since this object belongs to the scene that is replaced.
 */
#include "flow/GameManager.h"

#include <glm/vec4.hpp>

#include "core/GameRegistry.h"
#include "core/GameSession.h"
#include "core/GameState.h"
#include "core/Playfield.h"
#include "economy/Economy.h"
#include "economy/Hud.h"
#include "economy/UpgradePanel.h"
#include "flow/MusicDirector.h"
#include "menus/MenuManager.h"
#include "menus/SkinMilestones.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "popups/PlayerNotice.h"
#include "popups/PopupManager.h"
#include "profile/ProfileManager.h"
#include "replay/ReplayDeck.h"
#include "replay/ReplayShelf.h"
#include "run/CraftCamera.h"
#include "run/LaunchMeter.h"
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
    return ScreenFader::StartFade(GameManager::kFadeDepth, kBlack, 0.0f, 1.0f,
                                  GameManager::kFadeToBlackTime, true, false);
}

// True while the black clears, false once it is gone; the callers take the false as their cue to
// move on.
bool FadeFromBlack(bool showText) {
    return ScreenFader::StartFade(GameManager::kFadeDepth, kBlack, 1.0f, 0.0f,
                                  GameManager::kFadeFromBlackTime, showText, true);
}

MenuManager* Menus() {
    return GameRegistry::menuManager.script();
}

// Ids start at 1: 0, the resting value of popUpInterID, means that no popup is open and nothing is
// asked.
void DismissPopup(int32_t id) {
    if (id <= 0) {
        return;
    }
    if (MenuManager* menus = Menus()) {
        if (PopupManager* popups = menus->popupManager.get()) {
            popups->RequestDismissPopUp(id);
        }
    }
}

}  // namespace

// The static_cast is not checked at run time. It holds as long as the registry's entry is a
// GameManager, which is what Awake stores; an empty entry comes back as null.
GameManager* GameManager::Get() {
    return static_cast<GameManager*>(GameRegistry::gameManager.get());
}

void GameManager::Awake() {
    GameRegistry::gameManager = this;
    switchedOn = true;
    // Null keeps the phase switch idle until EnterFromBoot picks the first phase.
    prgCtrl = PrgCtrl::Null;
}

void GameManager::OnDestroy() {
    if (GameRegistry::gameManager.get() == this) {
        GameRegistry::gameManager = nullptr;
    }
}

void GameManager::Update() {
    // Switched off, the manager stops the music choice along with the phases.
    if (!switchedOn) {
        return;
    }
    deltaTime = zx::Time::deltaTime;
    switch (prgCtrl) {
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
                menus->RequestMenuIndex(MenuManager::kSubIdxGameOver);
            }
            // Leaves the phase at once, so the game-over menu is requested a single time and not
            // on each frame.
            prgCtrl = PrgCtrl::Null;
            break;
        case PrgCtrl::GameOver:
            StepGameOver();
            break;
        default:
            break;
    }
    // Tested after the switch, so the frame in which StepStart hands over to Play already counts.
    if (openOptionsWhenIdle && prgCtrl == PrgCtrl::Play) {
        OpenOptionsWhenIdle();
    }
    // Also after the switch: the music follows the phase this frame ended in, not the one it began
    // with.
    if (SoundManager* sound = GameRegistry::soundManager.get()) {
        MusicDirector::Step(*sound, prgCtrl, mainMenu, PlayerCraft::isFlying);
    }
}

void GameManager::OpenOptionsWhenIdle() {
    const RunEngine* engine = GameRegistry::engine.script();
    const LaunchMeter* meter = engine != nullptr ? engine->precision.get() : nullptr;
    UpgradePanel* panel = engine != nullptr ? engine->theInterface.get() : nullptr;
    // Any missing part, or a meter that is not idle yet, leaves the flag set, and the next frame
    // in Play tries again.
    if (meter == nullptr || panel == nullptr || meter->currentState != LaunchMeter::Idle) {
        return;
    }
    openOptionsWhenIdle = false;
    panel->OpenSubMenu(MenuManager::kSubIdxOptions);
}

// --- phases ------------------------------------------------------------------------------------

void GameManager::StepMainMenu() {
    switch (mainMenu) {
        case MenuCtrl::FadeIn:
            if (!FadeFromBlack(false)) {
                mainMenu = MenuCtrl::Idle;
                GameSession::MarkMenuReady();
            }
            break;
        case MenuCtrl::FadeOut:
            if (!FadeToBlack()) {
                // The music is stopped in the black, before PlayGame sets the phase to Start.
                // Update then asks MusicDirector in this same frame, and for Start that names a
                // track again.
                if (SoundManager* sound = GameRegistry::soundManager.get()) {
                    sound->StopMusic();
                }
                mainMenu = MenuCtrl::Null;
                PlayGame();
            }
            break;
        default:
            break;
    }
}

void GameManager::StepStart() {
    // While startSeq is Null nothing happens here and the screen stays as it is. Once StartFadeOut
    // has set FadeIn, the steps are FadeIn until the black is gone, PlayerControl on the next
    // frame, then phase Play.
    switch (startSeq) {
        case StartSeq::FadeIn:
            if (!FadeFromBlack(true)) {
                startSeq = StartSeq::PlayerControl;
            }
            break;
        case StartSeq::PlayerControl:
            prgCtrl = PrgCtrl::Play;
            startSeq = StartSeq::Null;
            break;
        default:
            break;
    }
}

void GameManager::StepGameOver() {
    AdManager* ads = GameRegistry::adManager.get();
    // Without an ad manager, a request or a loaded ad, the next run is started directly. Otherwise
    // the phase rests at Idle until ShowGameResults is called.
    if (ads != nullptr && ads->request.interstitial && ads->IsInterstitialLoaded()) {
        // Wait first: an SDK may answer the show (closed, or failed) inside the call.
        prgCtrl = PrgCtrl::Idle;
        ads->ShowInterstitial();
        return;
    }
    EventGameOverBtPlayAgain();
}

// Playing again passes through FadeOut, ResetData, DestroyObjs and PlayLevel, with the last three
// taking one frame each. A reboot leaves this path after FadeOut, because the whole scene is
// replaced and nothing needs clearing first.
void GameManager::StepReset() {
    switch (resetGame) {
        case ResetGame::FadeOut:
            if (!FadeToBlack()) {
                resetGame =
                    resetTarget == ResetGame::Reboot ? ResetGame::Reboot : ResetGame::ResetData;
            }
            break;
        case ResetGame::Reboot:
            // The application builds the scene anew before the next frame.
            GameSession::rebootPending = true;
            // The phase stays at Reset with no sub-step left, so nothing more runs here, and
            // WatchReplay turns requests down until the scene is replaced.
            resetGame = ResetGame::Null;
            break;
        case ResetGame::ResetData:
            ResetPlayScene();
            if (SoundManager* sound = GameRegistry::soundManager.get()) {
                sound->Reset(true, true);
            }
            if (Playfield* playfield = GameRegistry::playfield.get()) {
                playfield->Reset();
            }
            resetGame = ResetGame::DestroyObjs;
            break;
        case ResetGame::DestroyObjs:
            HoldersDestroy();
            // The target here is PlayLevel, MainMenu or Shop. It is entered on the next frame,
            // when the registry's HUD and engine entries are already empty.
            resetGame = resetTarget;
            break;
        case ResetGame::PlayLevel:
            // Initiate must come first: it sets the phase to Null and would undo the Start that
            // PlayGame sets. The two cases below set their phase after it for the same reason.
            Initiate();
            PlayGame();
            break;
        case ResetGame::MainMenu:
            Initiate();
            CreateMainMenu();
            mainMenu = MenuCtrl::FadeIn;
            prgCtrl = PrgCtrl::MainMenu;
            break;
        case ResetGame::Shop:
            Initiate();
            CreateShop();
            // The shop shares the main menu's phase and so its fade from black.
            mainMenu = MenuCtrl::FadeIn;
            prgCtrl = PrgCtrl::MainMenu;
            break;
        default:
            break;
    }
}

void GameManager::ResetPlayScene() {
    GameState::Reset();
    if (CraftCamera* camera = GameRegistry::mainCamera.script()) {
        camera->Reset();
    }
    if (OceanManager* ocean = OceanManager::GetInstance()) {
        ocean->ResetTilesToDefaultPosition();
    }
}

// --- creators ---------------------------------------------------------------------------------

void GameManager::EnterFromBoot(GameSession::BootTarget target) {
    // Needed for every target, runs and replays included: until this has filled the registry,
    // Menus() gives null.
    CreateMainMenu();
    switch (target) {
        case GameSession::BootTarget::MainMenu:
            mainMenu = MenuCtrl::FadeIn;
            prgCtrl = PrgCtrl::MainMenu;
            break;
        case GameSession::BootTarget::LaunchOptions:
        case GameSession::BootTarget::LaunchScreen:
            if (Menus() != nullptr) {
                Menus()->initializationMenuIndex = MenuManager::kSubIdxNone;
            }
            // The saved economy is loaded before PlayGame builds the launch screen. The Replay
            // case below goes without this load.
            if (Economy* idle = Economy::GetInstance()) {
                idle->LoadData();
            }
            openOptionsWhenIdle = target == GameSession::BootTarget::LaunchOptions;
            PlayGame();
            break;
        case GameSession::BootTarget::Replay:
            if (Menus() != nullptr) {
                Menus()->initializationMenuIndex = MenuManager::kSubIdxNone;
            }
            PlayGame();
            break;
    }
}

// The first call adopts the scene's own MenuManager object and initializes it; later calls only
// request the main menu. If the object is not found the entry stays empty, so the next call
// searches again.
void GameManager::CreateMainMenu() {
    if (GameRegistry::menuManager.IsEmpty()) {
        zx::SceneObject* object = zx::Scene::Get().Find("MenuManager");
        if (object == nullptr) {
            zx::Log::Line("ERROR: clGameManager::mCreateMainMenu -> no scene object MenuManager");
            return;
        }
        GameRegistry::menuManager.Assign(object);
        if (MenuManager* menus = Menus()) {
            menus->Initialize();
        }
        return;
    }
    if (MenuManager* menus = Menus()) {
        menus->RequestMenuIndex(MenuManager::kSubIdxMainMenu);
    }
}

void GameManager::CreateShop() {
    if (MenuManager* menus = Menus()) {
        menus->RequestMenuIndex(MenuManager::kSubIdxShop);
    }
}

void GameManager::CreateHUD() {
    // An existing HUD is kept, so a new one appears only after HoldersDestroy has emptied the
    // entry.
    if (!GameRegistry::hud.IsEmpty()) {
        return;
    }
    GameRegistry::hud.Assign(zx::Templates::Instantiate(kPrefabHud));
}

// Makes no check for an engine already there, unlike CreateHUD. The old one must have gone through
// HoldersDestroy, or it would stay in the scene with no registry entry leading to it.
void GameManager::CreateEngine() {
    zx::SceneObject* engine = zx::Templates::Instantiate(kPrefabEngine);
    if (engine != nullptr) {
        engine->SetName("Engine");
    }
    GameRegistry::engine.Assign(engine);
}

void GameManager::HoldersDestroy() {
    if (zx::SceneObject* hud = GameRegistry::hud.object.get()) {
        zx::Scene::Get().Destroy(hud);
    }
    if (zx::SceneObject* engine = GameRegistry::engine.object.get()) {
        zx::Scene::Get().Destroy(engine);
    }
    // Emptied along with the objects, so Update and the events find null instead of a HUD or
    // engine on its way out.
    GameRegistry::hud.Assign(nullptr);
    GameRegistry::engine.Assign(nullptr);
}

void GameManager::PlayGame() {
    // First of all: a replay puts its record's start in place, a recording notes it.
    ReplayDeck::RunStarting();
    ProfileManager* profile = GameRegistry::profileManager.get();
    // Without a profile manager the run is a normal one, not a tutorial.
    tutorial = profile != nullptr && profile->GetTutorial();
    GameState::Reset();
    // Mode and running are set after GameState::Reset, so the reset cannot overwrite them.
    GameState::game.mode = tutorial ? GameState::GameMode::Tutorial : GameState::GameMode::Normal;
    GameState::game.running = true;
    if (CraftCamera* camera = GameRegistry::mainCamera.script()) {
        camera->Reset();
    }
    if (OceanManager* ocean = OceanManager::GetInstance()) {
        ocean->ResetTilesToDefaultPosition();
    }
    CreateHUD();
    CreateEngine();
    prgCtrl = PrgCtrl::Start;
    // Null holds StepStart back: the new scene stays behind the black until StartFadeOut is
    // called.
    startSeq = StartSeq::Null;
}

// --- events -----------------------------------------------------------------------------------

void GameManager::StartFadeOut() {
    // Starts the fade from black. StepStart reads it only in phase Start, so in other phases it
    // changes nothing on screen.
    startSeq = StartSeq::FadeIn;
    // A saucer earned in the last run is handed over as the launch screen comes
    // back: the unlock popup opens now, under the fade, so it is there from the
    // first frame the player sees and no press meant for the screen can begin
    // before it.
    SkinMilestones::UnlockNextReached();
}

void GameManager::EventPlayerGameOver() {
    // The ad manager has its turn before the phase changes, since StepGameOver reads its request
    // from then on.
    if (AdManager* ads = GameRegistry::adManager.get()) {
        ads->Avaliate();
    }
    GameState::game.running = false;
    if (Hud* hud = GameRegistry::hud.script()) {
        hud->Hide();
    }
    popUpInterID = 0;
    delayCounter = 0.0f;
    prgCtrl = PrgCtrl::GameOver;
}

void GameManager::ShowGameResults() {
    // Idle is what StepGameOver sets before the ad is shown. A second call finds the phase at
    // Reset and is ignored, so one ad leads to one new run.
    if (prgCtrl == PrgCtrl::Idle) {
        EventGameOverBtPlayAgain();
    }
}

void GameManager::EventMainMenuBtPlay() {
    if (MenuManager* menus = Menus()) {
        menus->RequestClearMenu();
    }
    // StepMainMenu does the rest: it fades to black and then calls PlayGame. This works only while
    // the phase is MainMenu.
    mainMenu = MenuCtrl::FadeOut;
}

void GameManager::EventGameOverBtPlayAgain() {
    DismissPopup(popUpInterID);
    popUpInterID = 0;
    if (GameSession::watching) {
        // The watched run is over: back to where the player was.
        FadeToReboot(GameSession::returnTo);
        return;
    }
    // Past the watching test, so a watched run never resets the economy.
    if (Economy* idle = Economy::GetInstance()) {
        idle->ResetForNewRun();
    }
    resetGame = ResetGame::FadeOut;
    resetTarget = ResetGame::PlayLevel;
    prgCtrl = PrgCtrl::Reset;
}

// The target goes into GameSession, not a member, because the reboot takes this object with it.
// StepReset raises rebootPending once the screen is black.
void GameManager::FadeToReboot(GameSession::BootTarget target) {
    GameSession::rebootTarget = target;
    resetGame = ResetGame::FadeOut;
    resetTarget = ResetGame::Reboot;
    prgCtrl = PrgCtrl::Reset;
}

bool GameManager::WatchReplay(bool best) {
    if (prgCtrl == PrgCtrl::Reset || GameSession::watching) {
        return false;  // on the way somewhere already
    }
    const std::string path =
        ReplayShelf::Find(best ? ReplayShelf::Which::Best : ReplayShelf::Which::Last);
    if (path.empty()) {
        PlayerNotice::Post(kNoReplayCaption, kNoReplayMessage);
        return false;
    }
    // What the player has done so far is saved, as when the game goes away.
    if (Economy* idle = Economy::GetInstance(); idle != nullptr && Economy::idleSystemInitialized) {
        idle->SaveData();
    }
    // A replay started from the menu returns to the menu; from any other phase it returns to the
    // launch screen with the options open. For example, started in Play, returnTo is
    // LaunchOptions, and a boot with that target sets openOptionsWhenIdle.
    GameSession::returnTo = prgCtrl == PrgCtrl::MainMenu ? GameSession::BootTarget::MainMenu
                                                         : GameSession::BootTarget::LaunchOptions;
    GameSession::rebootRecord = path;
    GameSession::rebootRecordName = best ? "YOUR BEST RUN" : "YOUR LAST RUN";
    GameSession::rebootWatching = true;
    if (MenuManager* menus = Menus()) {
        menus->RequestClearMenu();
    }
    FadeToReboot(GameSession::BootTarget::Replay);
    return true;
}

void GameManager::LeaveReplay() {
    // A Reboot target means the way out has already begun; asking again would put the reset back
    // to FadeOut.
    if (!GameSession::watching || resetTarget == ResetGame::Reboot) {
        return;
    }
    FadeToReboot(GameSession::returnTo);
}

void GameManager::EventGameOverBtMainMenu() {
    prgCtrl = PrgCtrl::Reset;
    resetGame = ResetGame::FadeOut;
    resetTarget = ResetGame::MainMenu;
}

void GameManager::EventBtShop() {
    prgCtrl = PrgCtrl::Reset;
    resetGame = ResetGame::FadeOut;
    resetTarget = ResetGame::Shop;
}

// Opens a menu over the current phase, with no fade or reset.
void GameManager::EventBtTutorial() {
    if (MenuManager* menus = Menus()) {
        menus->RequestMenuIndex(MenuManager::kSubIdxTutorial);
    }
}

void GameManager::EventPlayerTokens() {
    GameState::properties.tokens += 1;
    EventPlayerPoints();
}

void GameManager::EventPlayerPoints() {
    if (Hud* hud = GameRegistry::hud.script()) {
        hud->UpdateValues();
    }
}

// Clears the phase and its sub-states but leaves resetTarget and openOptionsWhenIdle alone.
// Callers choose the next phase afterwards.
void GameManager::Initiate() {
    tutorial = false;
    delayCounter = 0.0f;
    startSeq = StartSeq::Null;
    resetGame = ResetGame::Null;
    mainMenu = MenuCtrl::Null;
    prgCtrl = PrgCtrl::Null;
}
