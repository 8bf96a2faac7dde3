/*
 * Removes its own object once nothing is found at cLOADER_PATH.
 */
#include "core/clSplashLoader.h"

#include "platform/Scene.h"

void clSplashLoader::Update() {
    if (zx::Scene::Get().Find(cLOADER_PATH) == nullptr) {
        zx::Scene::Get().Destroy(&gameObject());
    }
}
