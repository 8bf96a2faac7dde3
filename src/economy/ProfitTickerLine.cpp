/*
 * Takes a busy label through two timed phases, still and then sinking while it fades, after which
 * it gives up its stack slot, parks the label and tells the ticker.
 */
#include "economy/ProfitTickerLine.h"

#include "economy/ProfitTicker.h"
#include "platform/SceneObject.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {
constexpr float kPhaseSeconds = 0.5f;
}

void ProfitTickerLine::Start() {
    Park();
}

void ProfitTickerLine::Park() {
    if (zx::TextMesh* text = txtInfo.get()) {
        text->text.clear();
    }
    transform().SetLocalPosition({kParkedX, 0.0f, kDefaultZ});
}

void ProfitTickerLine::Update() {
    if (currentState == kStateIdle) {
        return;
    }
    const float dt = zx::Time::deltaTime;
    elapsedTime += dt;
    if (currentState == kStateShow) {
        if (elapsedTime > kPhaseSeconds) {
            currentState = kStateRise;
            elapsedTime = 0.0f;
        }
        return;
    }
    // Half a second of falling at one unit per second sinks the label by about 0.5; at 0.25 s the
    // alpha is 1 - 0.5 = 0.5.
    if (elapsedTime <= kPhaseSeconds) {
        glm::vec3 p = transform().localPosition();
        p.y -= dt;
        transform().SetLocalPosition(p);
        if (zx::TextMesh* text = txtInfo.get()) {
            text->color.a = 1.0f - elapsedTime * 2.0f;
        }
        return;
    }
    // State and slot are released before ElementFinished, so the ticker is told about a label that
    // is already free.
    currentState = kStateIdle;
    elapsedTime = 0.0f;
    slot = -1;
    Park();
    if (ProfitTicker* informer = ProfitTicker::instance.get()) {
        informer->ElementFinished();
    }
}
