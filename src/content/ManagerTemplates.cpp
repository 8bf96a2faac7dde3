// The process-wide managers the boot loader creates ("Managers/..."), the
// playfield with its nine folders and the run's HUD.
//
// The ad manager's object also holds the strip that backs the bottom banner;
// the game manager's holds the store-screenshot tool, which captures through
// the GL renderer when the session has one.

#include "content/ManagerTemplates.h"

#include <string>

#include "content/UiKit.h"
#include "core/clGameDefs.h"
#include "core/clGameManager.h"
#include "core/clPlayfield.h"
#include "economy/clHUD.h"
#include "menus/clMenuCamera.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ScreenCapture.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "profile/clProfileManager.h"
#include "services/clAdManager.h"
#include "services/clAdsCover.h"
#include "services/clIAPManager.h"
#include "services/clNewsManager.h"
#include "services/clTakeStoreScreenshots.h"

namespace content {
namespace {

std::string ManagerPath(const char* name) {
    return std::string(clGameDefs::cPREFAB_MANAGER_PATH) + name;
}

template <class T>
void RegisterManager(const char* name) {
    zx::Templates::Register(ManagerPath(name), [name] {
        zx::SceneObject* object = zx::Scene::Get().CreateObject(name);
        object->AddComponent<T>();
        return object;
    });
}

// The banner strip in menu units: the menu view's bottom edge sits at -5.12 on
// a normal screen; a smart banner there is about 80 virtual pixels high.
constexpr float kCoverHeight = 0.8f;
constexpr float kCoverWidth = 12.0f;  // wider than any view the menu camera shows
constexpr float kMenuBottom = -5.12f;
// In front of the menus and popups, behind only the fader.
constexpr float kCoverZ = -8.0f;

zx::SceneObject* BuildAdManager() {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* object = scene.CreateObject(clGameDefs::cPREFAB_MANAGER_AD_NAME);
    auto* ads = object->AddComponent<clAdManager>();
    zx::SceneObject* cover = scene.CreateObject("AdsCover", &object->transform());
    cover->layer = zx::Layers::NameToLayer("UI");
    cover->transform().SetLocalPosition({0.0f, kMenuBottom + kCoverHeight * 0.5f, kCoverZ});
    auto* strip = cover->AddComponent<zx::SpriteRenderer>();
    strip->sprite = zx::Sprites::White();
    strip->size = {kCoverWidth, kCoverHeight};
    strip->color = ui::kNavy;
    // Hidden until the banner shows.
    cover->SetActive(false);
    ads->pBannerCover = cover;
    auto* adjust = object->AddComponent<clAdsCover>();
    adjust->adsCover = cover;
    adjust->pIsTallScreen = [] { return clMenuCamera::isIphoneX; };
    return object;
}

zx::SceneObject* BuildGameManager() {
    zx::SceneObject* object = zx::Scene::Get().CreateObject(clGameDefs::cPREFAB_MANAGER_GAME_NAME);
    object->AddComponent<clGameManager>();
    object->AddComponent<clTakeStoreScreenshots>();
    // Only a session that draws has a screen to capture; a headless one says so per press.
    if (zx::ScreenCapture::Available()) {
        clTakeStoreScreenshots::capture = [](const std::string& path, int32_t superSize,
                                             std::string* error) {
            return zx::ScreenCapture::WritePng(path, superSize, error);
        };
    } else {
        clTakeStoreScreenshots::capture = nullptr;
    }
    return object;
}

zx::SceneObject* BuildPlayfield() {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* root = scene.CreateObject(clGameDefs::cPREFAB_PLAYFIELD_NAME);
    auto folder = [&](const char* name) {
        return &scene.CreateObject(name, &root->transform())->transform();
    };
    auto* playfield = root->AddComponent<clPlayfield>();
    playfield->pFolder.pPlayers = folder("Players");
    playfield->pFolder.pPlatforms = folder("Platforms");
    playfield->pFolder.pItems = folder("Items");
    playfield->pFolder.pBarriers = folder("Barriers");
    playfield->pFolder.pHazards = folder("Hazards");
    playfield->pFolder.pEnemies = folder("Enemies");
    playfield->pFolder.pProps = folder("Props");
    playfield->pFolder.pProjectiles = folder("Projectiles");
    playfield->pFolder.pParticles = folder("Particles");
    return root;
}

}  // namespace

void RegisterManagerTemplates() {
    zx::Templates::Register(ManagerPath(clGameDefs::cPREFAB_MANAGER_AD_NAME), BuildAdManager);
    RegisterManager<clIAPManager>(clGameDefs::cPREFAB_MANAGER_IAP_NAME);
    RegisterManager<clProfileManager>(clGameDefs::cPREFAB_MANAGER_PROFILE_NAME);
    RegisterManager<clNewsManager>(clGameDefs::cPREFAB_MANAGER_NEWS_NAME);
    zx::Templates::Register(ManagerPath(clGameDefs::cPREFAB_MANAGER_GAME_NAME), BuildGameManager);
    zx::Templates::Register(clGameDefs::cPREFAB_PLAYFIELD_PATH, BuildPlayfield);
    // The run interface's own HUD template replaces this one where it exists.
    if (!zx::Templates::Has(clGameManager::cPREFAB_HUD)) {
        zx::Templates::Register(clGameManager::cPREFAB_HUD, [] {
            zx::SceneObject* hud = zx::Scene::Get().CreateObject(clGameDefs::cPREFAB_HUD_NAME);
            hud->AddComponent<clHUD>();
            return hud;
        });
    }
}

}  // namespace content
