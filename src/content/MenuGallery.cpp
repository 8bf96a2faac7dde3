// The real boot, then one sub-menu opened over the main menu once it rests,
// for looking at a menu (ZX_TEST_SCENE=menu:N with --test-scene). A negative
// slot asks the desktop's quit question over the main menu instead.

#include "content/MenuTemplates.h"

#include <cstdint>

#include "content/Content.h"
#include "core/GameRegistry.h"
#include "flow/GameManager.h"
#include "menus/DesktopKeys.h"
#include "menus/MenuManager.h"
#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace content {
namespace {

class MenuGalleryDriver : public zx::Component {
public:
    int32_t slot = 0;
    bool asked = false;

    void Update() override {
        GameManager* flow = GameManager::Get();
        MenuManager* menus = MenuManager::GetInstance();
        if (asked || flow == nullptr || menus == nullptr ||
            flow->mainMenu != GameManager::MenuCtrl::Idle || !menus->IsMenuIdle()) {
            return;
        }
        asked = true;
        if (slot < 0) {
            if (auto* keys = menus->gameObject().GetComponent<DesktopKeys>()) {
                keys->Escape();
            }
            return;
        }
        menus->RequestMenuIndex(slot);
    }
};

}  // namespace

void BuildMenuGallery(int slot) {
    BuildBootScene();
    zx::Scene::Get().CreateObject("MenuGallery")->AddComponent<MenuGalleryDriver>()->slot = slot;
}

}  // namespace content
