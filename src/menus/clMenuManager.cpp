#include "menus/clMenuManager.h"

#include "core/clGameRefs.h"
#include "menus/clMenuCamera.h"

zx::Ref<clMenuManager> clMenuManager::instance;

zx::Camera* clMenuManager::MenuCamera() {
    if (clMenuManager* manager = instance.get()) {
        if (zx::Camera* camera = manager->pMenuCameraObject.get()) {
            return camera;
        }
    }
    if (clMenuCamera* menuCamera = clGameRefs::pMenuCamera.script()) {
        return menuCamera->pCamera.get();
    }
    return nullptr;
}
