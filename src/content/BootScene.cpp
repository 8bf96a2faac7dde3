// The first objects of a cold start: the two cameras, the play scene's world,
// the splash, the loader, the menu manager's object and the idle economy. The
// loader builds the rest.

#include "content/CommonTemplates.h"
#include "content/Content.h"
#include "content/MenuTemplates.h"
#include "content/PopupTemplates.h"
#include "content/WorldContent.h"
#include "core/GameSession.h"
#include "core/NotificationBus.h"
#include "economy/Economy.h"
#include "flow/BootLoader.h"
#include "flow/SplashScreen.h"
#include "menus/MenuManager.h"
#include "menus/MenuView.h"
#include "platform/Camera.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "popups/PopupManager.h"
#include "replay/ReplayOverlay.h"
#include "run/CraftCamera.h"

namespace content {
namespace {

const glm::vec4 kNavy{0.043f, 0.063f, 0.149f, 1.0f};
const glm::vec4 kGreen{0.224f, 1.0f, 0.533f, 1.0f};
constexpr float kMenuCameraSize = 5.12f;
constexpr float kMenuCameraZ = -10.0f;
// The splash lies behind every menu, in front of nothing else.
constexpr float kSplashZ = 20.0f;
constexpr int kSplashTitleSize = 72;

zx::Camera* MakeMainCamera() {
    zx::SceneObject* object = zx::Scene::Get().CreateObject("MainCamera");
    auto* camera = object->AddComponent<zx::Camera>();
    camera->orthographic = false;
    // A taller phone sees more of the ground ahead, not a narrower road.
    camera->keepsWidth = true;
    camera->depth = 0.0f;
    camera->backgroundColor = {kSkyColor[0], kSkyColor[1], kSkyColor[2], kSkyColor[3]};
    camera->cullingMask = ~(1 << zx::Layers::NameToLayer("UI"));
    auto* follow = object->AddComponent<CraftCamera>();
    follow->camera = camera;
    // Far enough behind and above that the craft stays in the picture from
    // its floor height (the camera pitched to 32 degrees) up to its ceiling;
    // pitched further down than 50 degrees the craft would leave the frame.
    follow->playerBaseOffset = {0.0f, 22.0f, -26.0f};
    follow->angleOnAir = 50.0f;
    return camera;
}

zx::Camera* MakeMenuCamera() {
    zx::SceneObject* object = zx::Scene::Get().CreateObject("MenuCamera");
    object->transform().SetLocalPosition({0.0f, 0.0f, kMenuCameraZ});
    auto* camera = object->AddComponent<zx::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kMenuCameraSize;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 50.0f;
    camera->clearFlags = zx::Camera::ClearFlags::DepthOnly;
    camera->depth = 1.0f;
    camera->cullingMask = 1 << zx::Layers::NameToLayer("UI");
    object->AddComponent<MenuView>();
    return camera;
}

void MakeSplash() {
    zx::SceneObject* splash = zx::Scene::Get().CreateObject("Splash");
    // A replay's boot shows black: the run fades in from it, as after a reset.
    const bool replay = GameSession::bootTarget != GameSession::BootTarget::MainMenu;
    splash->layer = zx::Layers::NameToLayer("UI");
    splash->transform().SetLocalPosition({0.0f, 0.0f, kSplashZ});
    auto* backdrop = splash->AddComponent<zx::SpriteRenderer>();
    backdrop->sprite = zx::Sprites::White();
    backdrop->size = {20.0f, 20.0f};
    backdrop->color = replay ? glm::vec4(0.0f, 0.0f, 0.0f, 1.0f) : kNavy;
    zx::SceneObject* title = zx::Scene::Get().CreateObject("Title", &splash->transform());
    title->layer = splash->layer;
    title->transform().SetLocalPosition({0.0f, 0.0f, -0.1f});
    auto* text = title->AddComponent<zx::TextMesh>();
    text->text = replay ? "" : "ZANTORIX";
    text->fontSize = kSplashTitleSize;
    text->color = kGreen;
    text->anchor = zx::TextAnchor::MiddleCenter;
    text->alignment = zx::TextAlignment::Center;
    splash->AddComponent<SplashScreen>();
}

void MakeMenuManager(zx::Camera* menuCamera) {
    zx::SceneObject* object = zx::Scene::Get().CreateObject("MenuManager");
    object->layer = zx::Layers::NameToLayer("UI");
    auto* menus = object->AddComponent<MenuManager>();
    auto* popups = object->AddComponent<PopupManager>();
    menus->popupManager = popups;
    menus->menuCameraObject = menuCamera;
    menus->subMenus = SubMenuSlots();
    menus->SubMenuShadowPrefab = kPrefabSubMenuShadow;
    ConfigurePopupManager(*popups);
}

}  // namespace

void BuildBootScene() {
    // The bus exists from the first frame on; everything else joins it.
    NotificationBus::Instance();
    MakeMainCamera();
    zx::Camera* menuCamera = MakeMenuCamera();
    // The play scene's world lies behind the menus from the first frame and is
    // carried into every run.
    BuildPlayWorld();
    // The idle economy belongs to the play scene and lives as long as the process.
    zx::Scene::Get().CreateObject("IdleManager")->AddComponent<Economy>();
    BuildShopAssets();
    MakeSplash();
    MakeMenuManager(menuCamera);
    zx::Scene::Get().CreateObject("Loader")->AddComponent<BootLoader>();
    if (GameSession::watching) {
        auto* overlay =
            zx::Scene::Get().CreateObject("ReplayOverlay")->AddComponent<ReplayOverlay>();
        overlay->title = GameSession::rebootRecordName;
    }
}

}  // namespace content
