// The process-wide managers the boot loader creates ("Managers/..."), the
// playfield with its nine folders and the run's HUD.
//
// The ad manager's object also holds the strip that backs the bottom banner;
// the game manager's holds the store-screenshot tool, which captures through
// the GL renderer when the session has one.

#include "content/ManagerTemplates.h"

#include <string>

#include "content/UiKit.h"
#include "core/GameDefs.h"
#include "core/Playfield.h"
#include "economy/Hud.h"
#include "flow/GameManager.h"
#include "menus/MenuView.h"
#include "menus/ScreenAnchor.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ScreenCapture.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "profile/ProfileManager.h"
#include "services/AdManager.h"
#include "services/BannerCover.h"
#include "services/NewsManager.h"
#include "services/PurchaseManager.h"
#include "services/StoreScreenshots.h"

namespace content {
namespace {

std::string ManagerPath(const char* name) {
    return std::string(GameDefs::kPrefabManagerPath) + name;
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
    zx::SceneObject* object = scene.CreateObject(GameDefs::kPrefabManagerAdName);
    auto* ads = object->AddComponent<AdManager>();
    zx::SceneObject* cover = scene.CreateObject("AdsCover", &object->transform());
    cover->layer = zx::Layers::NameToLayer("UI");
    cover->transform().SetLocalPosition({0.0f, kMenuBottom + kCoverHeight * 0.5f, kCoverZ});
    auto* strip = cover->AddComponent<zx::SpriteRenderer>();
    strip->sprite = zx::Sprites::White();
    strip->size = {kCoverWidth, kCoverHeight};
    strip->color = ui::kNavy;
    // At the bottom edge of every screen, under the home bar too, as the banner is.
    auto* anchor = cover->AddComponent<ScreenAnchor>();
    anchor->edge = MenuView::Edge::Bottom;
    anchor->clearOfInsets = false;
    // Hidden until the banner shows.
    cover->SetActive(false);
    ads->bannerCover = cover;
    auto* adjust = object->AddComponent<BannerCover>();
    adjust->adsCover = cover;
    adjust->isTallScreen = [] { return MenuView::isIphoneX; };
    return object;
}

zx::SceneObject* BuildGameManager() {
    zx::SceneObject* object = zx::Scene::Get().CreateObject(GameDefs::kPrefabManagerGameName);
    object->AddComponent<GameManager>();
    object->AddComponent<StoreScreenshots>();
    // Only a session that draws has a screen to capture; a headless one says so per press.
    if (zx::ScreenCapture::Available()) {
        StoreScreenshots::capture = [](const std::string& path, int32_t superSize,
                                       std::string* error) {
            return zx::ScreenCapture::WritePng(path, superSize, error);
        };
    } else {
        StoreScreenshots::capture = nullptr;
    }
    return object;
}

zx::SceneObject* BuildPlayfield() {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* root = scene.CreateObject(GameDefs::kPrefabPlayfieldName);
    auto folder = [&](const char* name) {
        return &scene.CreateObject(name, &root->transform())->transform();
    };
    auto* playfield = root->AddComponent<Playfield>();
    playfield->folder.players = folder("Players");
    playfield->folder.platforms = folder("Platforms");
    playfield->folder.items = folder("Items");
    playfield->folder.barriers = folder("Barriers");
    playfield->folder.hazards = folder("Hazards");
    playfield->folder.enemies = folder("Enemies");
    playfield->folder.props = folder("Props");
    playfield->folder.projectiles = folder("Projectiles");
    playfield->folder.particles = folder("Particles");
    return root;
}

}  // namespace

void RegisterManagerTemplates() {
    zx::Templates::Register(ManagerPath(GameDefs::kPrefabManagerAdName), BuildAdManager);
    RegisterManager<PurchaseManager>(GameDefs::kPrefabManagerIapName);
    RegisterManager<ProfileManager>(GameDefs::kPrefabManagerProfileName);
    RegisterManager<NewsManager>(GameDefs::kPrefabManagerNewsName);
    zx::Templates::Register(ManagerPath(GameDefs::kPrefabManagerGameName), BuildGameManager);
    zx::Templates::Register(GameDefs::kPrefabPlayfieldPath, BuildPlayfield);
    // The run interface's own HUD template replaces this one where it exists.
    if (!zx::Templates::Has(GameManager::kPrefabHud)) {
        zx::Templates::Register(GameManager::kPrefabHud, [] {
            zx::SceneObject* hud = zx::Scene::Get().CreateObject(GameDefs::kPrefabHudName);
            hud->AddComponent<Hud>();
            return hud;
        });
    }
}

}  // namespace content
