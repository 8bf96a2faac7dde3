#include "flow/SplashScreen.h"

#include "platform/Scene.h"

void SplashScreen::Update() {
    if (zx::Scene::Get().Find(cLOADER_PATH) == nullptr) {
        zx::Scene::Get().Destroy(&gameObject());
    }
}
