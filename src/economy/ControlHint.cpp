/*
 * Fades the control hint in and out and animates the touch point inside it. Awake records the full
 * colours; each Update then reads the run's craft, settles whether this run teaches, moves
 * visibility one step towards shown or hidden, and animates and applies the result. Animate has to
 * run before ApplyVisibility, because it sets the ripple alpha that ApplyVisibility multiplies by
 * the visibility.
 */
#include "economy/ControlHint.h"

#include <algorithm>
#include <cmath>

#include "core/GameRegistry.h"
#include "platform/PortableMath.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "profile/ProfileManager.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

zx::Ref<ControlHint> ControlHint::instance;
bool ControlHint::taughtThisSession = false;

namespace {

constexpr float kTwoPi = 6.2831853f;
// Parts of one cycle: the touch point lands, holds while it slides, lifts.
constexpr float kPressAt = 0.2f;
constexpr float kLiftAt = 0.85f;
constexpr float kRippleSeconds = 0.8f;

PlayerCraft* Craft() {
    RunEngine* engine = GameRegistry::engine.script();
    return engine != nullptr ? engine->jumper.get() : nullptr;
}

}  // namespace

// Colours are recorded before the first ApplyVisibility, which writes them back with alpha 0. The
// ripple is left out because its alpha also follows the animation.
void ControlHint::Awake() {
    instance = this;
    faded_.clear();
    if (zx::SceneObject* root = hintRoot.get()) {
        std::vector<zx::SpriteRenderer*> sprites;
        root->GetComponentsInChildren(sprites, true);
        for (zx::SpriteRenderer* s : sprites) {
            if (s != ripple.get()) {
                faded_.push_back({s, nullptr, s->color});
            }
        }
        std::vector<zx::TextMesh*> texts;
        root->GetComponentsInChildren(texts, true);
        for (zx::TextMesh* t : texts) {
            faded_.push_back({nullptr, t, t->color});
        }
    }
    visibility = 0.0f;
    ApplyVisibility();
}

void ControlHint::Start() {
    DecideTeaching();
}

void ControlHint::DecideTeaching() {
    ProfileManager* profile = GameRegistry::profileManager.get();
    teaching = profile != nullptr && profile->GetTutorial() && !taughtThisSession;
}

void ControlHint::OnDestroy() {
    // A newer hint may already have registered itself, and its reference must survive the old
    // one's destruction.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

bool ControlHint::WantsToShow(const PlayerCraft* craft) const {
    if (craft == nullptr || craft->currentState != PlayerCraft::Flying) {
        return false;
    }
    return teaching || craft->secondsWithoutInput >= kIdleReturnSeconds;
}

void ControlHint::Update() {
    const float dt = zx::Time::deltaTime;
    PlayerCraft* craft = Craft();
    // Decided until the launch, then kept: the tutorial's own stages may clear the
    // profile's flag at the launch, and this flight's lesson must not go with it.
    // A "reset tutorial" before the launch teaches this very run.
    if (craft != nullptr && (craft->currentState == PlayerCraft::Idle ||
                             craft->currentState == PlayerCraft::Initializing)) {
        DecideTeaching();
    }
    // The static flag makes DecideTeaching answer false in later runs too, until ForgetTaught
    // clears it.
    if (teaching && craft != nullptr && craft->hoardedObjectsThisRun > 0) {
        teaching = false;
        taughtThisSession = true;
    }
    const bool wanted = WantsToShow(craft);
    // A frame of 0.03 s moves visibility by 0.1, so a full fade takes ten such frames.
    const float step = kFadeSeconds > 0.0f ? dt / kFadeSeconds : 1.0f;
    const float before = visibility;
    visibility = std::clamp(visibility + (wanted ? step : -step), 0.0f, 1.0f);
    if (visibility <= 0.0f) {
        // Once fully hidden, the cycle rewinds, so the next showing starts with the touch point
        // still lifted.
        cycleTime = 0.0f;
    } else {
        Animate(dt);
    }
    // The first test lets the frame that reaches 0 through, so the root is switched off; the
    // second keeps the ripple's alpha moving at full visibility.
    if (visibility != before || visibility > 0.0f) {
        ApplyVisibility();
    }
}

void ControlHint::Animate(float dt) {
    cycleTime += dt;
    // With a 3 s cycle the press lasts from 0.6 s to 2.55 s.
    const float phase = std::fmod(cycleTime, kCycleSeconds) / kCycleSeconds;
    const bool pressed = phase >= kPressAt && phase < kLiftAt;
    if (zx::SceneObject* f = finger.get()) {
        // Held, it slides one way and back; lifted, it rises a little off the glass.
        const float slide =
            pressed ? zx::Math::Sin((phase - kPressAt) / (kLiftAt - kPressAt) * kTwoPi) : 0.0f;
        glm::vec3 at = f->transform().localPosition();
        at.x = slide * kSlide;
        at.y = pressed ? 0.0f : 0.18f;
        f->transform().SetLocalPosition(at);
        f->transform().SetLocalScale(glm::vec3(pressed ? 0.85f : 1.0f));
    }
    if (zx::SceneObject* a = arrows.get()) {
        a->SetActive(pressed);
    }
    if (zx::SpriteRenderer* r = ripple.get()) {
        // The 1.95 s press holds two whole ripples and part of a third, each growing from scale
        // 0.6 towards 1.6 as it fades.
        const float held = pressed ? (phase - kPressAt) * kCycleSeconds : 0.0f;
        const float t = std::fmod(held, kRippleSeconds) / kRippleSeconds;
        rippleAlpha_ = pressed ? 1.0f - t : 0.0f;
        r->transform().SetLocalScale(glm::vec3(0.6f + t));
    }
}

void ControlHint::ApplyVisibility() {
    if (zx::SceneObject* root = hintRoot.get()) {
        if (root->activeSelf() != (visibility > 0.0f)) {
            root->SetActive(visibility > 0.0f);
        }
    }
    // Scaling the recorded colour, not the current one, keeps repeated fades from compounding.
    for (const Faded& f : faded_) {
        glm::vec4 c = f.color;
        c.a *= visibility;
        if (zx::SpriteRenderer* s = f.sprite.get()) {
            s->color = c;
        } else if (zx::TextMesh* t = f.text.get()) {
            t->color = c;
        }
    }
    if (zx::SpriteRenderer* r = ripple.get()) {
        r->color.a = rippleAlpha_ * visibility;
    }
}
