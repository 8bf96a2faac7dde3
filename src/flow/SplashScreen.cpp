/*
 * Each update looks up the loader and destroys the splash's own object once none is found.
 */
#include "flow/SplashScreen.h"

#include "platform/Scene.h"

void SplashScreen::Update() {
    if (zx::Scene::Get().Find(kLoaderPath) == nullptr) {
        zx::Scene::Get().Destroy(&gameObject());
    }
}
