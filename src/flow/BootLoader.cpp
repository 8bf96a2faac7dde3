#include "flow/BootLoader.h"

#include <glm/vec4.hpp>

#include "core/GameDefs.h"
#include "core/GameRegistry.h"
#include "core/GameSession.h"
#include "core/GameState.h"
#include "core/Playfield.h"
#include "flow/GameManager.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "profile/ProfileManager.h"
#include "services/AdManager.h"
#include "services/NewsManager.h"
#include "services/PhoneTools.h"
#include "services/PurchaseManager.h"
#include "sound/SoundManager.h"
#include "spawn/PatternDefs.h"
#include "util/EffectsComponent.h"
#include "util/ScreenFader.h"

namespace {

constexpr int32_t kFadeDepth = -10;
const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kTitleFadeTime = 0.5f;
const glm::vec3 kWarmUpPosition{0.0f, 0.0f, -50.0f};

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
    return std::string(GameDefs::cPREFAB_MANAGER_PATH) + name;
}

}  // namespace

void BootLoader::Awake() {
    GameRegistry::pLoader = this;
}

void BootLoader::OnDestroy() {
    if (GameRegistry::pLoader.get() == this) {
        GameRegistry::pLoader = nullptr;
    }
}

void BootLoader::Start() {
    pPrgCtrl = PrgCtrl::Title;
    pTitleCtrl = TitleCtrl::Load;
    pLoadStep = LoadStep{};
}

void BootLoader::Update() {
    switch (pPrgCtrl) {
        case PrgCtrl::Title:
            mTitle();
            break;
        case PrgCtrl::Login:
            pLoginTime += zx::Time::deltaTime;
            if (pLoginTime > cLOGIN_TIME) {
                mLogin();
            }
            break;
        default:
            break;
    }
}

void BootLoader::mLogin() {
    pPrgCtrl = PrgCtrl::Title;
    pTitleCtrl = TitleCtrl::Load;
}

void BootLoader::mTitle() {
    switch (pTitleCtrl) {
        case TitleCtrl::FadeIn:
            if (!ScreenFader::mFade(kFadeDepth, kBlack, 1.0f, 0.0f, kTitleFadeTime, true)) {
                pTitleCtrl = TitleCtrl::Load;
            }
            break;
        case TitleCtrl::Load:
            mLoad();
            break;
        case TitleCtrl::FadeOut:
            if (!ScreenFader::mFade(kFadeDepth, kBlack, 0.0f, 1.0f, kTitleFadeTime, false)) {
                EffectsComponent::pWarmUpDone = true;
                if (AdManager* ads = GameRegistry::pAdManager.get()) {
                    ads->mStart();
                }
                if (GameManager* flow = GameManager::Get()) {
                    flow->mCreateMainMenu();
                    flow->pMainMenu = GameManager::MenuCtrl::FadeIn;
                    flow->pPrgCtrl = GameManager::PrgCtrl::MainMenu;
                }
                pPrgCtrl = PrgCtrl::Null;
                pTitleCtrl = TitleCtrl::Null;
                zx::Scene::Get().Destroy(&gameObject());
            }
            break;
        default:
            break;
    }
}

void BootLoader::mLoad() {
    switch (pLoadStep.pOuter) {
        case 0:
            mCreateAdManager();
            mCreateIAPManager();
            mCreateSoundManager();
            break;
        case 1: {
            ++pLoadStep.pInner;
            SoundManager* sound = GameRegistry::pSoundManager.get();
            // Without a sound manager there is nothing to wait for.
            if (sound != nullptr && !sound->mLoadAudio()) {
                return;
            }
            pLoadStep.pInner = 0;
            break;
        }
        case 2:
            mCreateProfileManager();
            mCreatePlayfield();
            mFireParticles();
            break;
        case 3:
            // The device's locale, where the phone says it, before the state reads it.
            if (PhoneTools::IsAndroid()) {
                GameState::pLocalization.pCountry = PhoneTools::mGetAndroidLocaleCountryCode();
                GameState::pLocalization.pLanguage = PhoneTools::mGetAndroidLocaleLanguageCode();
            }
            GameState::mInitiate();
            break;
        case 5:
            mCreateNewsManager();
            break;
        case 7: {
            // Without its patterns a run lays nothing on the ground: the game
            // cannot be played, so the boot stops here and says why.
            std::string error;
            if (!PatternDefs::mLoadPatternDefs(&error)) {
                GameSession::FailBoot(error);
                pPrgCtrl = PrgCtrl::Null;
                pTitleCtrl = TitleCtrl::Null;
                return;
            }
            break;
        }
        case 8:
            mCreateGameManager();
            break;
        case 9:
            pTitleCtrl = TitleCtrl::FadeOut;
            break;
        default:
            break;
    }
    ++pLoadStep.pOuter;
}

void BootLoader::mFireParticles() {
    for (const char* name : cWARM_UP_PARTICLES) {
        mFireParticle(name);
    }
}

void BootLoader::mFireParticle(const std::string& aParticle) {
    if (aParticle.empty()) {
        return;
    }
    const std::string path = std::string(GameDefs::cPREFAB_PARTICLE_PATH) + aParticle;
    // A build without an effect's template simply has nothing to warm up.
    if (!zx::Templates::Has(path)) {
        return;
    }
    zx::Transform* folder = nullptr;
    if (Playfield* playfield = GameRegistry::pPlayfield.get()) {
        folder = playfield->mGetParentFolder(GameDefs::cGAME_ELEMENT_PARTICLE);
    }
    zx::SceneObject* effect = zx::Templates::Instantiate(path, folder);
    if (effect == nullptr) {
        return;
    }
    effect->SetName(aParticle);
    effect->transform().SetPosition(kWarmUpPosition);
}

void BootLoader::mCreateAdManager() {
    GameRegistry::pAdManager =
        Create<AdManager>(ManagerPath(GameDefs::cPREFAB_MANAGER_AD_NAME), "AdManager");
}

void BootLoader::mCreateIAPManager() {
    GameRegistry::pIAPManager =
        Create<PurchaseManager>(ManagerPath(GameDefs::cPREFAB_MANAGER_IAP_NAME), "IAPManager");
}

void BootLoader::mCreateSoundManager() {
    GameRegistry::pSoundManager =
        Create<SoundManager>(ManagerPath(GameDefs::cPREFAB_MANAGER_SOUND_NAME), "SoundManager");
}

void BootLoader::mCreateProfileManager() {
    GameRegistry::pProfileManager = Create<ProfileManager>(
        ManagerPath(GameDefs::cPREFAB_MANAGER_PROFILE_NAME), "ProfileManager");
}

void BootLoader::mCreatePlayfield() {
    GameRegistry::pPlayfield = Create<Playfield>(GameDefs::cPREFAB_PLAYFIELD_PATH, "Playfield");
}

void BootLoader::mCreateNewsManager() {
    GameRegistry::pNewsManager =
        Create<NewsManager>(ManagerPath(GameDefs::cPREFAB_MANAGER_NEWS_NAME), "NewsManager");
}

void BootLoader::mCreateGameManager() {
    GameRegistry::pGameManager =
        Create<GameManager>(ManagerPath(GameDefs::cPREFAB_MANAGER_GAME_NAME), "GameManager");
}
