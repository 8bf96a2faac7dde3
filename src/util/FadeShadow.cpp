#include "util/FadeShadow.h"

#include "core/GameRegistry.h"
#include "menus/MenuManager.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "util/Interpolator.h"

void FadeShadow::Awake() {
    if (!fader) {
        fader = gameObject().GetComponent<MenuColorFader>();
    }
}

void FadeShadow::Start() {
    zx::SceneObject* manager = GameRegistry::menuManager.pObject.get();
    if (manager == nullptr && MenuManager::GetInstance() != nullptr) {
        manager = &MenuManager::GetInstance()->gameObject();
    }
    if (manager != nullptr) {
        transform().SetParent(&manager->transform(), true);
    }
    currentState = STATE_FADE_IN;
    if (MenuColorFader* f = fader.get()) {
        f->FadeIn(false);
    }
}

void FadeShadow::Update() {
    MenuColorFader* f = fader.get();
    const bool faderIdle = f == nullptr || f->IsIdle();
    switch (currentState) {
        case STATE_FADE_IN:
            if (faderIdle) {
                currentState = STATE_IDLE;
            }
            break;
        case STATE_IDLE:
            if (fadeOutWasRequested) {
                if (f != nullptr) {
                    f->FadeOut(false);
                }
                currentState = STATE_FADE_OUT;
            }
            break;
        case STATE_FADE_OUT:
            if (faderIdle) {
                currentState = STATE_WAIT_DIE;
                dieCountdown_ = kDieDelay;
            }
            break;
        case STATE_WAIT_DIE:
            // Counted in menu time, so an overlay closed during a pause (time scale 0)
            // still goes away.
            dieCountdown_ -= Interpolator::FrameStep(false);
            if (dieCountdown_ <= 0.0f) {
                zx::Scene::Get().Destroy(&gameObject());
            }
            break;
    }
}
