/*
 * Builds the small menu scene the popup tests run in: a camera, a menu manager with its popup
 * manager, and an observer for results. SetUp registers the templates before the popup manager is
 * configured and initialised, and wires the managers together so the popups can find them. Tap
 * turns a world point into touches through the same camera, and the results come back over the
 * notification bus to the observer.
 */
#include "PopupTestRig.h"

#include "TestNotifications.h"
#include "content/CommonTemplates.h"
#include "content/PopupTemplates.h"
#include "core/NotificationBus.h"
#include "menus/MenuView.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "popups/RunEndPopup.h"
#include "popups/UnlockPopup.h"

namespace zxtest {

// A notification without a result code is recorded as -1, apart from the button codes. The lookup
// happens during the notification, so it tells whether the popup was still listed at that moment.
void ResultObserver::OnTestResult(const Notification& n) {
    results.push_back(n.GetInt(PopupManager::kHashResult, -1));
    MenuManager* menus = MenuManager::GetInstance();
    popupStillListed.push_back(menus != nullptr && menus->popupManager &&
                               menus->popupManager->GetPopupInstanceByID(watchedId) != nullptr);
}

// The table is static, so it is built once and the returned pointer stays valid for all observers.
const zx::MessageTable* ResultObserver::GetMessageTable() const {
    static const zx::MessageTable table = MakeNotificationTable<ResultObserver>(
        nullptr, {{TestNtf::NTF_TEST_RESULT, &ResultObserver::OnTestResult}});
    return &table;
}

void PopupTest::SetUp() {
    SceneTest::SetUp();
    zx::Input::SetDesktopDevice(false);
    content::RegisterCommonTemplates();
    content::RegisterPopupTemplates();
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* cameraObject = scene.CreateObject("MenuCamera");
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera = cameraObject->AddComponent<zx::Camera>();
    camera->orthographic = true;
    // Half the visible height in world units, so the view reaches from -5.12 to 5.12.
    camera->orthographicSize = 5.12f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 50.0f;
    cameraObject->AddComponent<MenuView>();
    zx::SceneObject* managerObject = scene.CreateObject("MenuManager");
    menus = managerObject->AddComponent<MenuManager>();
    popups = managerObject->AddComponent<PopupManager>();
    // Linked before Initialize, and needed later by the observer, which finds the popup manager
    // through the menu manager.
    menus->popupManager = popups;
    menus->menuCameraObject = camera;
    GameRegistry::menuManager.Assign(managerObject);
    content::ConfigurePopupManager(*popups);
    popups->Initialize();
    observer = scene.CreateObject("Requester")->AddComponent<ResultObserver>();
    NotificationBus::AddObserver(observer, kResult);
}

// Templates are registered globally, so they are cleared to keep one test's additions, such as a
// bare template, out of the next.
void PopupTest::TearDown() {
    zx::Templates::Clear();
    SceneTest::TearDown();
}

glm::vec2 PopupTest::Centre(const zx::Component& c) {
    const glm::vec3 p = c.transform().position();
    return {p.x, p.y};
}

// Press and release go into separate frames, so the button sees the touch begin before it ends.
void PopupTest::Tap(glm::vec2 world) {
    const glm::vec3 screen = camera->WorldToScreenPoint({world, 0.0f});
    const glm::vec2 at{screen.x, screen.y};
    FrameWith([&] { zx::Input::TouchDown(0, at); });
    FrameWith([&] { zx::Input::TouchUp(0, at); });
}

}  // namespace zxtest
