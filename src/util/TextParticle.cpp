#include "util/TextParticle.h"

#include <cmath>

#include "platform/PortableMath.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

void TextParticle::Awake() {
    if (!txtText) {
        txtText = gameObject().GetComponent<zx::TextMesh>();
    }
    if (!colorFader) {
        colorFader = gameObject().GetComponent<MenuColorFader>();
    }
    restScale_ = transform().localScale();
}

void TextParticle::Start() {
    // An activation before the first frame has already started the clock.
    if (currentState == kStateIdle) {
        elapsedTime = 0.0f;
        hasfadedOut = false;
    }
}

void TextParticle::Activate() {
    currentState = kStateActive;
    elapsedTime = 0.0f;
    hasfadedOut = false;
    if (MenuColorFader* fader = colorFader.get()) {
        fader->FadeIn(false);
    }
    transform().SetLocalScale(restScale_ * 0.6f);
}

void TextParticle::ActivateWithText(const std::string& text) {
    if (zx::TextMesh* mesh = txtText.get()) {
        mesh->text = text;
    }
    Activate();
}

void TextParticle::Update() {
    if (currentState != kStateActive) {
        return;
    }
    const float dt = zx::Time::deltaTime;
    elapsedTime += dt;
    // Pop: from 0.6 of its size past full size and back, along half a sine.
    if (popTime > 0.0f && elapsedTime < popTime) {
        const float t = elapsedTime / popTime;
        const float grow = 0.6f + 0.4f * t + popOvershoot * zx::Math::Sin(t * 3.14159265f);
        transform().SetLocalScale(restScale_ * grow);
    } else {
        transform().SetLocalScale(restScale_);
    }
    glm::vec3 at = transform().localPosition();
    at.y += riseSpeed * dt;
    transform().SetLocalPosition(at);
    if (!hasfadedOut && elapsedTime >= fadeOutTime) {
        hasfadedOut = true;
        if (MenuColorFader* fader = colorFader.get()) {
            fader->FadeOut(false);
        }
    }
    if (elapsedTime >= lifeTime) {
        currentState = kStateDead;
        zx::Scene::Get().Destroy(&gameObject());
    }
}
