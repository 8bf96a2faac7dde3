/*
 * Runs a floating text from activation to removal. Activate claims a row through TakeRow and
 * restarts the clock; Update then derives pop, rise, fade-out and end from that clock, and Finish
 * gives the row up. All texts share the static list live_, which must stay in order of activation
 * because TakeRow evicts from its front.
 */
#include "util/TextParticle.h"

#include <algorithm>
#include <cmath>

#include "platform/PortableMath.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

std::vector<zx::Ref<TextParticle>> TextParticle::live_;

void TextParticle::Awake() {
    if (!txtText) {
        txtText = gameObject().GetComponent<zx::TextMesh>();
    }
    if (!colorFader) {
        colorFader = gameObject().GetComponent<MenuColorFader>();
    }
    // Taken before any pop, since Activate and Update scale relative to it.
    restScale_ = transform().localScale();
}

void TextParticle::Start() {
    // An activation before the first frame has already started the clock.
    if (currentState == kStateIdle) {
        elapsedTime = 0.0f;
        hasfadedOut = false;
    }
}

void TextParticle::TakeRow() {
    // Leaves only other active texts, so stale entries block no row.
    std::erase_if(live_, [this](const zx::Ref<TextParticle>& p) {
        return p.get() == nullptr || p.get() == this || p->currentState != kStateActive;
    });
    std::array<bool, kRows.size()> taken{};
    for (const zx::Ref<TextParticle>& p : live_) {
        if (p->row_ >= 0) {
            taken[static_cast<size_t>(p->row_)] = true;
        }
    }
    const float wanted = transform().localPosition().y;
    int32_t best = -1;
    // For a wanted height of 2.0 the distances are 1.0, 0.35 and 0.3, so row 2 wins; if it is
    // taken, row 1 does. A tie keeps the lower index.
    for (size_t i = 0; i < kRows.size(); ++i) {
        if (!taken[i] && (best < 0 || std::fabs(kRows[i] - wanted) <
                                          std::fabs(kRows[static_cast<size_t>(best)] - wanted))) {
            best = static_cast<int32_t>(i);
        }
    }
    if (best < 0) {
        // Every row shows a text: the oldest goes at once and leaves its row.
        TextParticle* oldest = live_.front().get();
        // Must be read before Finish resets it to -1.
        best = oldest->row_;
        oldest->Finish();
        live_.erase(live_.begin());
    }
    row_ = best;
    glm::vec3 at = transform().localPosition();
    at.y = kRows[static_cast<size_t>(best)];
    transform().SetLocalPosition(at);
    live_.emplace_back(this);
}

void TextParticle::Finish() {
    currentState = kStateDead;
    row_ = -1;
    zx::Scene::Get().Destroy(&gameObject());
}

void TextParticle::OnDestroy() {
    std::erase_if(live_, [this](const zx::Ref<TextParticle>& p) {
        return p.get() == nullptr || p.get() == this;
    });
}

void TextParticle::Activate() {
    // A text activated again while active keeps its row and current height; only clock, fade and
    // pop restart.
    if (currentState != kStateActive) {
        TakeRow();
    }
    currentState = kStateActive;
    elapsedTime = 0.0f;
    hasfadedOut = false;
    if (MenuColorFader* fader = colorFader.get()) {
        fader->FadeIn(false);
    }
    // Matches the pop curve at time 0, so no full-size frame shows first.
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
        // Halfway through, the defaults give 0.6 + 0.2 + 0.35 = 1.15; at the end the sine is about
        // zero and the scale 1.
        const float grow = 0.6f + 0.4f * t + popOvershoot * zx::Math::Sin(t * 3.14159265f);
        transform().SetLocalScale(restScale_ * grow);
    } else {
        transform().SetLocalScale(restScale_);
    }
    glm::vec3 at = transform().localPosition();
    // By default the rise totals 0.06 x 2.5 = 0.15 units, well below the 0.65 between rows.
    at.y += riseSpeed * dt;
    transform().SetLocalPosition(at);
    // The flag makes the fade-out start once per activation.
    if (!hasfadedOut && elapsedTime >= fadeOutTime) {
        hasfadedOut = true;
        if (MenuColorFader* fader = colorFader.get()) {
            fader->FadeOut(false);
        }
    }
    if (elapsedTime >= lifeTime) {
        Finish();
    }
}
