/*
 * Shows a text that fades in, fades out and then destroys its object. Time stands still until
 * Activate sets the active state; from then on Update adds up frame time and compares it with
 * fadeOutTime and lifeTime.
 */
#include "util/clTextParticle.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

void clTextParticle::Awake() {
    // A reference that is already set is kept; the lookup on the own object is the fallback.
    if (!txtText) {
        txtText = gameObject().GetComponent<zx::TextMesh>();
    }
    if (!colorFader) {
        colorFader = gameObject().GetComponent<clMenuColorFader>();
    }
}

void clTextParticle::Start() {
    elapsedTime = 0.0f;
    hasfadedOut = false;
}

void clTextParticle::Activate() {
    currentState = STATE_ACTIVE;
    if (clMenuColorFader* fader = colorFader.get()) {
        fader->FadeIn(false);
    }
}

void clTextParticle::ActivateWithText(const std::string& text) {
    if (zx::TextMesh* mesh = txtText.get()) {
        mesh->text = text;
    }
    Activate();
}

void clTextParticle::Update() {
    if (currentState != STATE_ACTIVE) {
        return;
    }
    elapsedTime += zx::Time::deltaTime;
    // The flag makes the fade out start once. Both limits count from activation, so with
    // fadeOutTime 1.0 and lifeTime 1.5 the fade has half a second before the object goes.
    if (!hasfadedOut && elapsedTime >= fadeOutTime) {
        hasfadedOut = true;
        if (clMenuColorFader* fader = colorFader.get()) {
            fader->FadeOut(false);
        }
    }
    if (elapsedTime >= lifeTime) {
        currentState = STATE_DEAD;
        zx::Scene::Get().Destroy(&gameObject());
    }
}
