/*
 * Runs the boot as a small state machine: Update picks the phase, Title the sub-phase, and Load
 * carries out one numbered step per call. The steps fill GameRegistry, and later ones lean on
 * earlier ones: the particles look for the playfield's folder, and the hand-over needs the game
 * manager. When the steps are through and the fade reports that it is done, control passes to
 * GameManager::EnterFromBoot and the loader destroys its own object.
 */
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

// Builds an object from a template, names it and hands back its component of type T. The callers
// put the result straight into the registry, so a missing template leaves a null entry there, and
// the readers in this code test for it.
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
    return std::string(GameDefs::kPrefabManagerPath) + name;
}

}  // namespace

void BootLoader::Awake() {
    GameRegistry::loader = this;
}

void BootLoader::OnDestroy() {
    // Clears the entry only while it is still this loader's, so the end of an earlier loader
    // cannot wipe out one that registered later.
    if (GameRegistry::loader.get() == this) {
        GameRegistry::loader = nullptr;
    }
}

void BootLoader::Start() {
    prgCtrl = PrgCtrl::Title;
    // FadeIn is passed over: the first Update goes straight to step 0.
    titleCtrl = TitleCtrl::Load;
    loadStep = LoadStep{};
}

void BootLoader::Update() {
    switch (prgCtrl) {
        case PrgCtrl::Title:
            Title();
            break;
        case PrgCtrl::Login:
            loginTime += zx::Time::deltaTime;
            if (loginTime > kLoginTime) {
                Login();
            }
            break;
        default:
            break;
    }
}

bool BootLoader::Loading() const {
    return prgCtrl == PrgCtrl::Title && titleCtrl == TitleCtrl::Load;
}

void BootLoader::Login() {
    // loadStep is left as it stands, so loading goes on from the step it had reached.
    prgCtrl = PrgCtrl::Title;
    titleCtrl = TitleCtrl::Load;
}

void BootLoader::Title() {
    switch (titleCtrl) {
        case TitleCtrl::FadeIn:
            if (!ScreenFader::StartFade(kFadeDepth, kBlack, 1.0f, 0.0f, kTitleFadeTime, true)) {
                titleCtrl = TitleCtrl::Load;
            }
            break;
        case TitleCtrl::Load:
            Load();
            // The fade to black runs beside the steps (it goes on in FadeOut, which
            // waits for it): the steps cost the player no time of their own.
            if (titleCtrl != TitleCtrl::Null) {
                ScreenFader::StartFade(kFadeDepth, kBlack, 0.0f, 1.0f, kTitleFadeTime, false);
            }
            break;
        case TitleCtrl::FadeOut:
            // The same request as the one beside Load, so a fade already under way is carried on.
            // False means it is complete, and the hand-over waits for that.
            if (!ScreenFader::StartFade(kFadeDepth, kBlack, 0.0f, 1.0f, kTitleFadeTime, false)) {
                EffectsComponent::warmUpDone = true;
                if (AdManager* ads = GameRegistry::adManager.get()) {
                    ads->StartAds();
                }
                if (GameManager* flow = GameManager::Get()) {
                    flow->EnterFromBoot(GameSession::bootTarget);
                }
                // Both states go to Null so that another Update, should one come before the object
                // is gone, cannot hand over twice.
                prgCtrl = PrgCtrl::Null;
                titleCtrl = TitleCtrl::Null;
                zx::Scene::Get().Destroy(&gameObject());
            }
            break;
        default:
            break;
    }
}

// A break moves on to the next step; a return keeps the current one. Steps 4 and 6 have no case
// and just pass a frame. If the audio is ready at the first call, steps 0 to 9 take ten frames and
// outer ends at 10.
void BootLoader::Load() {
    switch (loadStep.outer) {
        case 0:
            CreateAdManager();
            CreateIAPManager();
            CreateSoundManager();
            break;
        case 1: {
            // Counts the frames spent waiting: if LoadAudio says false twice and then true, inner
            // goes 1, 2, 3 and back to 0 while outer moves on to 2.
            ++loadStep.inner;
            SoundManager* sound = GameRegistry::soundManager.get();
            // Without a sound manager there is nothing to wait for.
            if (sound != nullptr && !sound->LoadAudio()) {
                return;
            }
            loadStep.inner = 0;
            break;
        }
        case 2:
            CreateProfileManager();
            // Comes before FireParticles, which looks up the playfield in the registry for its
            // parent folder.
            CreatePlayfield();
            FireParticles();
            break;
        case 3:
            // The device's locale, where the phone says it, before the state reads it.
            if (PhoneTools::IsAndroid()) {
                GameState::localization.country = PhoneTools::GetAndroidLocaleCountryCode();
                GameState::localization.language = PhoneTools::GetAndroidLocaleLanguageCode();
            }
            GameState::Initiate();
            break;
        case 5:
            CreateNewsManager();
            break;
        case 7: {
            // Without its patterns a run lays nothing on the ground: the game
            // cannot be played, so the boot stops here and says why.
            std::string error;
            if (!PatternDefs::LoadPatternDefs(&error)) {
                GameSession::FailBoot(error);
                // With both states Null, Update does nothing more: outer stays at 7, FadeOut is
                // not reached and no menu is built.
                prgCtrl = PrgCtrl::Null;
                titleCtrl = TitleCtrl::Null;
                return;
            }
            break;
        }
        case 8:
            CreateGameManager();
            break;
        case 9:
            titleCtrl = TitleCtrl::FadeOut;
            break;
        default:
            break;
    }
    ++loadStep.outer;
}

void BootLoader::FireParticles() {
    for (const char* name : kWarmUpParticles) {
        FireParticle(name);
    }
}

void BootLoader::FireParticle(const std::string& particle) {
    if (particle.empty()) {
        return;
    }
    const std::string path = std::string(GameDefs::kPrefabParticlePath) + particle;
    // A build without an effect's template simply has nothing to warm up.
    if (!zx::Templates::Has(path)) {
        return;
    }
    // Stays null without a playfield; the effect is then instantiated with no parent folder.
    zx::Transform* folder = nullptr;
    if (Playfield* playfield = GameRegistry::playfield.get()) {
        folder = playfield->GetParentFolder(GameDefs::kGameElementParticle);
    }
    zx::SceneObject* effect = zx::Templates::Instantiate(path, folder);
    if (effect == nullptr) {
        return;
    }
    effect->SetName(particle);
    effect->transform().SetPosition(kWarmUpPosition);
}

void BootLoader::CreateAdManager() {
    GameRegistry::adManager =
        Create<AdManager>(ManagerPath(GameDefs::kPrefabManagerAdName), "AdManager");
}

void BootLoader::CreateIAPManager() {
    GameRegistry::iapManager =
        Create<PurchaseManager>(ManagerPath(GameDefs::kPrefabManagerIapName), "IAPManager");
}

void BootLoader::CreateSoundManager() {
    GameRegistry::soundManager =
        Create<SoundManager>(ManagerPath(GameDefs::kPrefabManagerSoundName), "SoundManager");
}

void BootLoader::CreateProfileManager() {
    GameRegistry::profileManager =
        Create<ProfileManager>(ManagerPath(GameDefs::kPrefabManagerProfileName), "ProfileManager");
}

void BootLoader::CreatePlayfield() {
    // This path is complete as it stands and takes no manager prefix.
    GameRegistry::playfield = Create<Playfield>(GameDefs::kPrefabPlayfieldPath, "Playfield");
}

void BootLoader::CreateNewsManager() {
    GameRegistry::newsManager =
        Create<NewsManager>(ManagerPath(GameDefs::kPrefabManagerNewsName), "NewsManager");
}

void BootLoader::CreateGameManager() {
    GameRegistry::gameManager =
        Create<GameManager>(ManagerPath(GameDefs::kPrefabManagerGameName), "GameManager");
}
