// The real boot, then one sub-menu opened over the main menu once it rests,
// for looking at a menu (ZX_TEST_SCENE=menu:N with --test-scene). A negative
// slot asks the desktop's quit question over the main menu instead.

#include "content/MenuTemplates.h"

#include <cstdint>

#include "content/Content.h"
#include "core/clGameManager.h"
#include "core/clGameRefs.h"
#include "menus/clDesktopKeys.h"
#include "menus/clMenuManager.h"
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
        clGameManager* flow = clGameRefs::pGameManager.get();
        clMenuManager* menus = clMenuManager::GetInstance();
        if (asked || flow == nullptr || menus == nullptr ||
            flow->pMainMenu != clGameManager::enMenuCtrl::Idle || !menus->IsMenuIdle()) {
            return;
        }
        asked = true;
        if (slot < 0) {
            if (auto* keys = menus->gameObject().GetComponent<clDesktopKeys>()) {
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
