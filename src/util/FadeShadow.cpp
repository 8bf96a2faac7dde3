/*
 * Runs a one-way sequence of fade in, idle, fade out, short wait and destruction. Start attaches
 * the object and launches the first fade; Update then moves on whenever the fader reports that it
 * is idle. RequestfadeOut only sets a flag, which is read in the idle state, so a request made
 * during the fade-in takes effect once that fade has ended.
 */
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
    // The registered manager object comes first and the MenuManager instance second; with neither,
    // the overlay keeps its present parent.
    zx::SceneObject* manager = GameRegistry::menuManager.object.get();
    if (manager == nullptr && MenuManager::GetInstance() != nullptr) {
        manager = &MenuManager::GetInstance()->gameObject();
    }
    if (manager != nullptr) {
        transform().SetParent(&manager->transform(), true);
    }
    currentState = kStateFadeIn;
    if (MenuColorFader* f = fader.get()) {
        f->FadeIn(false);
    }
}

void FadeShadow::Update() {
    MenuColorFader* f = fader.get();
    // A missing fader counts as idle, so the sequence still runs through to the removal instead of
    // waiting for a fade that cannot end.
    const bool faderIdle = f == nullptr || f->IsIdle();
    switch (currentState) {
        case kStateFadeIn:
            if (faderIdle) {
                currentState = kStateIdle;
            }
            break;
        case kStateIdle:
            if (fadeOutWasRequested) {
                if (f != nullptr) {
                    f->FadeOut(false);
                }
                currentState = kStateFadeOut;
            }
            break;
        case kStateFadeOut:
            if (faderIdle) {
                currentState = kStateWaitDie;
                // Loaded on entry to the waiting state. At the fixed pause step of 0.016 s, the
                // 0.1 s are used up in the seventh update.
                dieCountdown_ = kDieDelay;
            }
            break;
        case kStateWaitDie:
            // Counted in menu time, so an overlay closed during a pause (time scale 0)
            // still goes away.
            dieCountdown_ -= Interpolator::FrameStep(false);
            if (dieCountdown_ <= 0.0f) {
                zx::Scene::Get().Destroy(&gameObject());
            }
            break;
    }
}
