/*
 * Runs one label through its timed phases and hands it back to the pool. The informer sets the
 * text, place and state; Update then holds the label, fades it, parks it and calls
 * ElementFinished, while LateUpdate copies the text to a shadow.
 */
#include "economy/clProfitInformerElement.h"

#include "economy/clProfitInformer.h"
#include "platform/SceneObject.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {
// Length of each of the two phases. The factor 2 in the fade is its reciprocal, so the two must
// change together.
constexpr float kPhaseSeconds = 0.5f;
}

void clProfitInformerElement::Start() {
    Park();
}

void clProfitInformerElement::LateUpdate() {
    zx::TextMesh* shadow = txtShadow.get();
    const zx::TextMesh* text = txtInfo.get();
    if (shadow == nullptr || text == nullptr) {
        return;
    }
    if (shadow->text != text->text) {
        shadow->text = text->text;
    }
    shadow->color.a = text->color.a * cSHADOW_ALPHA;
}

void clProfitInformerElement::Park() {
    if (zx::TextMesh* text = txtInfo.get()) {
        text->text.clear();
    }
    transform().SetLocalPosition({cPARKED_X, 0.0f, cDEFAULT_Z});
}

void clProfitInformerElement::Update() {
    if (currentState == STATE_IDLE) {
        return;
    }
    const float dt = zx::Time::deltaTime;
    elapsedTime += dt;
    if (currentState == STATE_SHOW) {
        if (elapsedTime > kPhaseSeconds) {
            currentState = STATE_RISE;
            elapsedTime = 0.0f;
        }
        return;
    }
    if (elapsedTime <= kPhaseSeconds) {
        glm::vec3 p = transform().localPosition();
        p.y -= dt;
        transform().SetLocalPosition(p);
        if (zx::TextMesh* text = txtInfo.get()) {
            // At 0.25 s into this phase the alpha is 0.5.
            text->color.a = 1.0f - elapsedTime * 2.0f;
        }
        return;
    }
    // The label is idle and parked before it reports, so the informer can reuse it at once.
    currentState = STATE_IDLE;
    elapsedTime = 0.0f;
    slot = -1;
    Park();
    if (clProfitInformer* informer = clProfitInformer::instance.get()) {
        informer->ElementFinished();
    }
}
