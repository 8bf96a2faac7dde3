/*
 * Takes an overlay through fade in, idle, fade out and a short wait, then destroys its object.
 * Start hangs it under the menu manager and begins the fade in; Update then makes at most one
 * state change per frame, waiting for the fader to finish before it leaves a fading state. A close
 * request is a flag read in the idle state alone, so one made during the fade in is held until
 * that fade has ended.
 */
#include "util/clFadeShadow.h"

#include "core/clGameRefs.h"
#include "menus/clMenuManager.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "util/clInterpolator.h"

void clFadeShadow::Awake() {
    if (!fader) {
        fader = gameObject().GetComponent<clMenuColorFader>();
    }
}

void clFadeShadow::Start() {
    // The registry's manager is preferred and the singleton is the fallback; with neither, the
    // overlay keeps its present parent.
    zx::SceneObject* manager = clGameRefs::pMenuManager.pObject.get();
    if (manager == nullptr && clMenuManager::GetInstance() != nullptr) {
        manager = &clMenuManager::GetInstance()->gameObject();
    }
    if (manager != nullptr) {
        transform().SetParent(&manager->transform(), true);
    }
    currentState = STATE_FADE_IN;
    if (clMenuColorFader* f = fader.get()) {
        f->FadeIn(false);
    }
}

void clFadeShadow::Update() {
    clMenuColorFader* f = fader.get();
    // A missing fader counts as idle, so the states still advance and the overlay still gets
    // destroyed.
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
                dieCountdown_ = cDIE_DELAY;
            }
            break;
        case STATE_WAIT_DIE:
            // Counted in menu time, so an overlay closed during a pause (time scale 0)
            // still goes away.
            dieCountdown_ -= clInterpolator::FrameStep(false);
            if (dieCountdown_ <= 0.0f) {
                zx::Scene::Get().Destroy(&gameObject());
            }
            break;
    }
}
