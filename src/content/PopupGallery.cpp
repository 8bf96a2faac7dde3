// A scene for looking at one popup: the menu camera, a main menu stand-in
// behind, the menu and popup managers and the popup of the asked type with
// sample texts and amounts, requested the way the game requests it.

#include <string>

#include "content/MenuTemplates.h"
#include "content/PopupTemplates.h"
#include "core/GameRegistry.h"
#include "core/Notifications.h"
#include "economy/Economy.h"
#include "menus/MenuManager.h"
#include "menus/MenuView.h"
#include "platform/Camera.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "popups/BonusPopup.h"
#include "popups/OfflineEarningsPopup.h"
#include "popups/PopupManager.h"
#include "popups/UnlockPopup.h"

namespace content {
namespace {

// Opens a single popup in a small orthographic UI scene. BuildPopupGallery makes the camera and
// the backdrop, then one object holding both the menu and the popup manager, and hands the latter
// to Request. Request picks the call and the sample data by popup type. Some of that data travels
// through static fields instead of arguments, so it is stored before the call, and the managers
// must be linked, configured and initialised before Request runs.
const glm::vec4 kNavy{0.043f, 0.063f, 0.149f, 1.0f};
const glm::vec4 kGreen{0.224f, 1.0f, 0.533f, 1.0f};
const glm::vec4 kText{0.957f, 0.965f, 1.0f, 1.0f};
constexpr int32_t kSampleRunScore = 4210;
constexpr int64_t kSampleOfflineAmount = 741600;
constexpr int64_t kSampleBonus = 20000;

// The gallery camera draws the "UI" layer alone, so an object created without this layer would not
// appear.
zx::SceneObject* UiObject(const char* name, glm::vec3 position) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject(name);
    o->layer = zx::Layers::NameToLayer("UI");
    o->transform().SetLocalPosition(position);
    return o;
}

/// What lies behind a popup in the game: a title and a play button at menu depth 0.
void MenuStandIn() {
    auto* title = UiObject("Title", {0.0f, 3.6f, 0.0f})->AddComponent<zx::TextMesh>();
    title->text = "ZANTORIX";
    title->fontSize = 64;
    title->color = kText;
    title->anchor = zx::TextAnchor::MiddleCenter;
    title->alignment = zx::TextAlignment::Center;
    auto* play = UiObject("Play", {0.0f, -3.6f, 0.0f})->AddComponent<zx::SpriteRenderer>();
    // 440 by 110 pixels over 4.4 by 1.1 units is 100 pixels a unit both ways, which keeps the
    // corners round. The button is a picture only, with no collider or touch component.
    play->sprite = zx::Sprites::RoundedRect(440, 110, 40, kGreen);
    play->size = {4.4f, 1.1f};
    // Sits 0.1 nearer the camera than the button, so the text is drawn over it.
    auto* label = UiObject("PlayLabel", {0.0f, -3.6f, -0.1f})->AddComponent<zx::TextMesh>();
    label->text = "PLAY";
    label->fontSize = 44;
    label->color = kNavy;
    label->anchor = zx::TextAnchor::MiddleCenter;
    label->alignment = zx::TextAlignment::Center;
}

// Chooses the request that matches the buttons in the popup's template: one for OK, two for
// yes/no. Texts passed as "" belong to popups with a layout of their own, such as the money ones.
void Request(PopupManager& popups, int type) {
    using P = PopupManager;
    // Stays -1 for a type the switch doesn't know; no popup is requested then and the log line
    // shows the -1.
    int32_t id = -1;
    switch (type) {
        case P::kPopupIdOkA:
            id = popups.RequestPopupOK(
                type, "TUTORIAL", "The tutorial shows again\non the next run.", "OK", {}, true);
            break;
        case P::kPopupIdYesNoA:
            id = popups.RequestPopupYesNo(type, "LEAVE THE RUN?", "The hoard is lost.", "YES", "NO",
                                          {}, true);
            break;
        case P::kPopupIdYesNoCancelA:
            id = popups.RequestPopupYesNoCancel(type, "SAVE SKIN?", "Keep the new colours?", "YES",
                                                "NO", "CANCEL", {});
            break;
        // Both types share one request because `type` alone tells them apart: each has its own
        // template name, and the spinner's adds the turning ring.
        case P::kPopupIdNoButtons:
        case P::kPopupIdJustSpinner:
            id = popups.RequestPopupNoButtons(type, "PLEASE WAIT", "Connecting to the store...", {},
                                              false, 0.0f);
            break;
        case P::kPopupIdUnlockChar:
            // Static, so it is set ahead of the request and is in place however early the popup
            // reads it. The offline amount and the bonus below follow the same order.
            UnlockPopup::BallToBeUnlockedIndex = 1;
            id = popups.RequestPopupOK(type, "", "", "", Ntf::NTF_FIRE_COLLECT_RUN_MONEY_POPUP,
                                       false);
            break;
        case P::kPopupIdNewsfeed:
            id = popups.RequestPopupYesNo(type, "", "", "", "", Ntf::NTF_NEWSFEED_RESULT, true);
            break;
        case P::kPopupIdDebugFeatures:
            id = popups.RequestPopupOK(type, "DEBUG", "Developer switches", "CLOSE", {}, true);
            break;
        case P::kPopupIdEndRun:
            id = popups.RequestPopupYesNo(type, "", "", "", "", Ntf::NTF_BTN_COLLECT_RUN, false);
            break;
        case P::kPopupIdOfflineEarnings:
            OfflineEarningsPopup::offlineEarningsBaseAmount = kSampleOfflineAmount;
            id = popups.RequestPopupYesNo(type, "", "", "", "", Ntf::NTF_BTN_COLLECT_OFFLINE, true);
            break;
        case P::kPopupIdBonus:
            BonusPopup::bonusValue = kSampleBonus;
            id = popups.RequestPopupOK(type, "", "", "", Ntf::NTF_FIRE_COLLECT_RUN_MONEY_POPUP,
                                       false);
            break;
        default:
            break;
    }
    zx::Log::Line("Popup gallery: type " + std::to_string(type) + " opened as id " +
                  std::to_string(id));
}

}  // namespace

// `type` is one of PopupManager's kPopupId values. Any other value still builds the whole scene,
// only without a popup.
void BuildPopupGallery(int type) {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* cameraObject = scene.CreateObject("MenuCamera");
    // From z = -10 the clip planes cover z from -9.9 to 40, leaving room for popup parts in front
    // of the backdrop at z = 0.
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<zx::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.12f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 50.0f;
    camera->backgroundColor = kNavy;
    // A mask with the single bit of the UI layer: a layer index of 5, for example, would give 32.
    camera->cullingMask = 1 << zx::Layers::NameToLayer("UI");
    cameraObject->AddComponent<MenuView>();

    MenuStandIn();

    zx::SceneObject* managerObject = scene.CreateObject("MenuManager");
    managerObject->layer = zx::Layers::NameToLayer("UI");
    auto* menus = managerObject->AddComponent<MenuManager>();
    auto* popups = managerObject->AddComponent<PopupManager>();
    // The menu manager needs both links, and they are set before the object is published in
    // GameRegistry, so whoever finds it there finds it wired.
    menus->popupManager = popups;
    menus->menuCameraObject = camera;
    GameRegistry::menuManager.Assign(managerObject);
    // Supplies the template names, indexed by popup type, and the shadow prefab. This comes before
    // Initialize so that the manager starts with both. The builders behind the names come from
    // RegisterPopupTemplates.
    ConfigurePopupManager(*popups);
    popups->Initialize();

    // Holds the sample run score, which has to be in place before the popup is requested.
    auto* idle = scene.CreateObject("IdleManager")->AddComponent<Economy>();
    idle->runScore = kSampleRunScore;
    // The unlock popup's saucer takes its skin from the shop's.
    BuildShopAssets();

    // Comes last, once the managers, the score and the shop assets all exist.
    Request(*popups, type);
}

}  // namespace content
