/*
 * Boots the game one step a frame, then removes itself. Update runs mTitle, which calls mLoad;
 * that walks pLoadStep through creating the managers, waiting for the audio, warming up particles
 * and reading the pattern definitions. Each manager lands in its clGameRefs slot, where later
 * steps look for it, so the order of the steps matters. The last step switches to a fade to black,
 * after which control passes to the game manager and the loader's object is destroyed. A failed
 * pattern load stops the boot by setting both states to Null.
 */
#include "core/clLoader.h"

#include <glm/vec4.hpp>

#include "core/clGameData.h"
#include "core/clGameDefs.h"
#include "core/clGameManager.h"
#include "core/clGameRefs.h"
#include "core/clPlayfield.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "profile/clProfileManager.h"
#include "services/clAdManager.h"
#include "services/clIAPManager.h"
#include "services/clNewsManager.h"
#include "sound/clSoundManager.h"
#include "spawn/clPatternDefs.h"
#include "util/GameSession.h"
#include "util/clMonoBase.h"
#include "util/clScreenFader.h"

namespace {

constexpr int32_t kFadeDepth = -10;
const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kTitleFadeTime = 0.5f;
const glm::vec3 kWarmUpPosition{0.0f, 0.0f, -50.0f};

// Instantiates the template, renames the object and returns its component of type T. The result is
// null when the template cannot be instantiated, and the registry slot it is assigned to is then
// empty, which is why the code below tests a slot before using it.
template <class T>
T* Create(const std::string& path, const char* name) {
    zx::SceneObject* object = zx::Templates::Instantiate(path);
    if (object == nullptr) {
        return nullptr;
    }
    object->SetName(name);
    return object->GetComponent<T>();
}

std::string ManagerPath(const char* name) {
    return std::string(clGameDefs::cPREFAB_MANAGER_PATH) + name;
}

}  // namespace

void clLoader::Awake() {
    clGameRefs::pLoader = this;
}

void clLoader::OnDestroy() {
    // If another loader has taken the slot since, its entry must survive this one's end.
    if (clGameRefs::pLoader.get() == this) {
        clGameRefs::pLoader = nullptr;
    }
}

void clLoader::Start() {
    pPrgCtrl = enPrgCtrl::Title;
    pTitleCtrl = enTitleCtrl::Load;
    pLoadStep = stLoadStep{};
}

void clLoader::Update() {
    switch (pPrgCtrl) {
        case enPrgCtrl::Title:
            mTitle();
            break;
        case enPrgCtrl::Login:
            pLoginTime += zx::Time::deltaTime;
            if (pLoginTime > cLOGIN_TIME) {
                mLogin();
            }
            break;
        default:
            break;
    }
}

// Leaves pLoadStep as it is, so mLoad carries on from the step it had reached.
void clLoader::mLogin() {
    pPrgCtrl = enPrgCtrl::Title;
    pTitleCtrl = enTitleCtrl::Load;
}

void clLoader::mTitle() {
    switch (pTitleCtrl) {
        case enTitleCtrl::FadeIn:
            if (!clScreenFader::mFade(kFadeDepth, kBlack, 1.0f, 0.0f, kTitleFadeTime, true)) {
                pTitleCtrl = enTitleCtrl::Load;
            }
            break;
        case enTitleCtrl::Load:
            mLoad();
            break;
        case enTitleCtrl::FadeOut:
            // The fade is driven by calling it every frame. A false return is taken as its end,
            // and the hand-over below then runs once, because it sets the state to Null.
            if (!clScreenFader::mFade(kFadeDepth, kBlack, 0.0f, 1.0f, kTitleFadeTime, false)) {
                clMonoBase::pWarmUpDone = true;
                if (clAdManager* ads = clGameRefs::pAdManager.get()) {
                    ads->mStart();
                }
                if (clGameManager* flow = clGameRefs::pGameManager.get()) {
                    // The menu is created before the states are set, so the main menu phase does
                    // not begin without it.
                    flow->mCreateMainMenu();
                    flow->pMainMenu = clGameManager::enMenuCtrl::FadeIn;
                    flow->pPrgCtrl = clGameManager::enPrgCtrl::MainMenu;
                }
                // With both states at Null, a further Update before the object is gone does
                // nothing.
                pPrgCtrl = enPrgCtrl::Null;
                pTitleCtrl = enTitleCtrl::Null;
                zx::Scene::Get().Destroy(&gameObject());
            }
            break;
        default:
            break;
    }
}

void clLoader::mLoad() {
    // One case runs per call, and the counter moves on at the bottom. Steps 4 and 6 have no case,
    // so each just lets a frame pass.
    switch (pLoadStep.pOuter) {
        case 0:
            mCreateAdManager();
            mCreateIAPManager();
            mCreateSoundManager();
            break;
        case 1: {
            // Counts the calls spent waiting for the audio; it goes back to 0 when the wait is
            // over.
            ++pLoadStep.pInner;
            clSoundManager* sound = clGameRefs::pSoundManager.get();
            // Without a sound manager there is nothing to wait for.
            if (sound != nullptr && !sound->mLoadAudio()) {
                // Leaving here skips the increment of pOuter, so the same step runs again next
                // frame.
                return;
            }
            pLoadStep.pInner = 0;
            break;
        }
        case 2:
            mCreateProfileManager();
            // Must come before mFireParticles, which asks the playfield for the folder its effects
            // go into.
            mCreatePlayfield();
            mFireParticles();
            break;
        case 3:
            clGameData::mInitiate();
            break;
        case 5:
            mCreateNewsManager();
            break;
        case 7: {
            // Without its patterns a run lays nothing on the ground: the game
            // cannot be played, so the boot stops here and says why.
            std::string error;
            if (!clPatternDefs::mLoadPatternDefs(&error)) {
                GameSession::FailBoot(error);
                // Returning with both states at Null keeps the later steps, and with them the game
                // manager and the menu, from being reached.
                pPrgCtrl = enPrgCtrl::Null;
                pTitleCtrl = enTitleCtrl::Null;
                return;
            }
            break;
        }
        case 8:
            mCreateGameManager();
            break;
        case 9:
            // mTitle sees the new state on the next frame, and mLoad is not called again from
            // there.
            pTitleCtrl = enTitleCtrl::FadeOut;
            break;
        default:
            break;
    }
    ++pLoadStep.pOuter;
}

void clLoader::mFireParticles() {
    for (const char* name : cWARM_UP_PARTICLES) {
        mFireParticle(name);
    }
}

void clLoader::mFireParticle(const std::string& aParticle) {
    if (aParticle.empty()) {
        return;
    }
    const std::string path = std::string(clGameDefs::cPREFAB_PARTICLE_PATH) + aParticle;
    // A build without an effect's template simply has nothing to warm up.
    if (!zx::Templates::Has(path)) {
        return;
    }
    // Stays null when there is no playfield, and the effect is then instantiated with a null
    // parent.
    zx::Transform* folder = nullptr;
    if (clPlayfield* playfield = clGameRefs::pPlayfield.get()) {
        folder = playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE);
    }
    zx::SceneObject* effect = zx::Templates::Instantiate(path, folder);
    if (effect == nullptr) {
        return;
    }
    effect->SetName(aParticle);
    effect->transform().SetPosition(kWarmUpPosition);
}

void clLoader::mCreateAdManager() {
    clGameRefs::pAdManager =
        Create<clAdManager>(ManagerPath(clGameDefs::cPREFAB_MANAGER_AD_NAME), "AdManager");
}

void clLoader::mCreateIAPManager() {
    clGameRefs::pIAPManager =
        Create<clIAPManager>(ManagerPath(clGameDefs::cPREFAB_MANAGER_IAP_NAME), "IAPManager");
}

void clLoader::mCreateSoundManager() {
    clGameRefs::pSoundManager =
        Create<clSoundManager>(ManagerPath(clGameDefs::cPREFAB_MANAGER_SOUND_NAME), "SoundManager");
}

void clLoader::mCreateProfileManager() {
    clGameRefs::pProfileManager = Create<clProfileManager>(
        ManagerPath(clGameDefs::cPREFAB_MANAGER_PROFILE_NAME), "ProfileManager");
}

void clLoader::mCreatePlayfield() {
    clGameRefs::pPlayfield = Create<clPlayfield>(clGameDefs::cPREFAB_PLAYFIELD_PATH, "Playfield");
}

void clLoader::mCreateNewsManager() {
    clGameRefs::pNewsManager =
        Create<clNewsManager>(ManagerPath(clGameDefs::cPREFAB_MANAGER_NEWS_NAME), "NewsManager");
}

void clLoader::mCreateGameManager() {
    clGameRefs::pGameManager =
        Create<clGameManager>(ManagerPath(clGameDefs::cPREFAB_MANAGER_GAME_NAME), "GameManager");
}
