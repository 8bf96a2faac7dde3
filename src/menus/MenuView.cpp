/*
 * Publishes its object as the menu camera and fits the view to the shape of the screen. Awake
 * finds the camera component, and Start then measures the view and applies the notch table. The
 * main camera has to be registered by then: without it the view is measured but its size stays as
 * set up.
 */
#include "menus/MenuView.h"

#include "core/GameRegistry.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "run/CraftCamera.h"

bool MenuView::isIphoneX = false;

namespace {

struct NotchRule {
    float minAspect;
    float maxAspect;
    float orthographicSize;
    const char* logLine;
};

// Tested in order; a later match overrides an earlier one.
constexpr NotchRule kNotchRules[] = {
    {0.45f, 0.5f, 5.6f, "iPhone X[0] detected"},
    {0.467f, 0.499f, 5.7f, "iPhone X[1] detected"},
    {0.5f, 0.51f, 5.6f, "iPhone X[2] detected"},
};

}  // namespace

void MenuView::Awake() {
    ownTransform = &transform();
    camera = gameObject().GetComponent<zx::Camera>();
    if (!camera) {
        zx::Log::Line("ERROR: clMenuCamera needs a camera on " + gameObject().name());
    }
    gameObject().SetName("MenuCamera");
    GameRegistry::menuCamera.Assign(&gameObject());
}

void MenuView::Start() {
    SetViewSize();
}

void MenuView::SetViewSize() {
    zx::Camera* view = camera.get();
    if (view == nullptr) {
        return;
    }
    // orthographicSize is half the height: size 5 at aspect 0.5 gives 10 by 5 units. The rules
    // below do not update this measure.
    viewSize.height = 2.0f * view->orthographicSize;
    viewSize.width = viewSize.height * view->aspect;

    CraftCamera* mainCamera = GameRegistry::mainCamera.script();
    if (mainCamera == nullptr || !mainCamera->camera) {
        return;
    }
    // A process has one menu camera; a fresh one judges the screen anew.
    isIphoneX = false;
    const float a = mainCamera->camera->aspect;
    for (const NotchRule& rule : kNotchRules) {
        // Both bounds are inclusive. Aspect 0.48 matches the first two rules and ends at 5.7,
        // while 0.5 matches the first and third and ends at 5.6.
        if (a >= rule.minAspect && a <= rule.maxAspect) {
            view->orthographicSize = rule.orthographicSize;
            isIphoneX = true;
            zx::Log::Line(rule.logLine);
        }
    }
}
