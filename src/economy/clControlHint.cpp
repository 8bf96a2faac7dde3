/*
 * Shows a looping demonstration of a held, sliding touch while the craft flies, and fades it in
 * and out. Each Update settles whether this flight still teaches, moves visibility one step toward
 * 1 or 0, poses the parts in Animate and then writes the colours in ApplyVisibility. Awake must
 * run first, because ApplyVisibility scales the colours recorded there.
 */
#include "economy/clControlHint.h"

#include <algorithm>
#include <cmath>

#include "core/clGameRefs.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "profile/clProfileManager.h"
#include "run/clEngine.h"
#include "run/clJumper.h"

zx::Ref<clControlHint> clControlHint::instance;
// Static, so a lesson learned in one scene stays learned when the component is created again.
bool clControlHint::taughtThisSession = false;

namespace {

constexpr float kTwoPi = 6.2831853f;
// Parts of one cycle: the touch point lands, holds while it slides, lifts.
constexpr float kPressAt = 0.2f;
constexpr float kLiftAt = 0.85f;
constexpr float kRippleSeconds = 0.8f;

clJumper* Craft() {
    clEngine* engine = clGameRefs::pEngine.script();
    return engine != nullptr ? engine->jumper.get() : nullptr;
}

}  // namespace

void clControlHint::Awake() {
    instance = this;
    faded_.clear();
    if (zx::SceneObject* root = hintRoot.get()) {
        std::vector<zx::SpriteRenderer*> sprites;
        root->GetComponentsInChildren(sprites, true);
        for (zx::SpriteRenderer* s : sprites) {
            // The ripple stays out of the list because its alpha also follows its own cycle;
            // ApplyVisibility sets it separately.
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

void clControlHint::Start() {
    DecideTeaching();
}

void clControlHint::DecideTeaching() {
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    teaching = profile != nullptr && profile->mGetTutorial() && !taughtThisSession;
}

void clControlHint::OnDestroy() {
    // A newer hint may already have registered itself, and its pointer must survive the older
    // one's destruction.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

bool clControlHint::WantsToShow(const clJumper* craft) const {
    if (craft == nullptr || craft->currentState != clJumper::FLYING) {
        return false;
    }
    return teaching || craft->secondsWithoutInput >= cIDLE_RETURN_SECONDS;
}

void clControlHint::Update() {
    const float dt = zx::Time::deltaTime;
    clJumper* craft = Craft();
    // Decided until the launch, then kept: the tutorial's own stages may clear the
    // profile's flag at the launch, and this flight's lesson must not go with it.
    // A "reset tutorial" before the launch teaches this very run.
    if (craft != nullptr &&
        (craft->currentState == clJumper::IDLE || craft->currentState == clJumper::INIT)) {
        DecideTeaching();
    }
    // The first object hoarded in a run proves the controls are understood, so the lesson ends for
    // the session; the idle reminder remains.
    if (teaching && craft != nullptr && craft->hoardedObjectsThisRun > 0) {
        teaching = false;
        taughtThisSession = true;
    }
    const bool wanted = WantsToShow(craft);
    // Share of the fade covered by this frame: a 0.5 s fade and a 0.1 s frame give 0.2. A zero
    // fade time switches at once instead of dividing by zero.
    const float step = cFADE_SECONDS > 0.0f ? dt / cFADE_SECONDS : 1.0f;
    const float before = visibility;
    visibility = std::clamp(visibility + (wanted ? step : -step), 0.0f, 1.0f);
    if (visibility <= 0.0f) {
        // Rewinding while hidden makes the next showing begin with the finger lifted, not in the
        // middle of a slide.
        cycleTime = 0.0f;
    } else {
        Animate(dt);
    }
    // The comparison with the old value lets the frame that reaches 0 through, and that frame
    // switches the root off.
    if (visibility != before || visibility > 0.0f) {
        ApplyVisibility();
    }
}

void clControlHint::Animate(float dt) {
    cycleTime += dt;
    const float phase = std::fmod(cycleTime, cCYCLE_SECONDS) / cCYCLE_SECONDS;
    const bool pressed = phase >= kPressAt && phase < kLiftAt;
    if (zx::SceneObject* f = finger.get()) {
        // Held, it slides one way and back; lifted, it rises a little off the glass.
        const float slide =
            pressed ? std::sin((phase - kPressAt) / (kLiftAt - kPressAt) * kTwoPi) : 0.0f;
        glm::vec3 at = f->transform().localPosition();
        at.x = slide * cSLIDE;
        at.y = pressed ? 0.0f : 0.18f;
        f->transform().SetLocalPosition(at);
        f->transform().SetLocalScale(glm::vec3(pressed ? 0.85f : 1.0f));
    }
    if (zx::SceneObject* a = arrows.get()) {
        a->SetActive(pressed);
    }
    if (zx::SpriteRenderer* r = ripple.get()) {
        // Seconds since the touch landed. The ring restarts every 0.8 s, growing from scale 0.6
        // toward 1.6 while its alpha falls from 1 to 0.
        const float held = pressed ? (phase - kPressAt) * cCYCLE_SECONDS : 0.0f;
        const float t = std::fmod(held, kRippleSeconds) / kRippleSeconds;
        rippleAlpha_ = pressed ? 1.0f - t : 0.0f;
        r->transform().SetLocalScale(glm::vec3(0.6f + t));
    }
}

void clControlHint::ApplyVisibility() {
    if (zx::SceneObject* root = hintRoot.get()) {
        if (root->activeSelf() != (visibility > 0.0f)) {
            root->SetActive(visibility > 0.0f);
        }
    }
    for (const Faded& f : faded_) {
        glm::vec4 c = f.color;
        // Scales a copy of the recorded colour; scaling the live colour would compound from frame
        // to frame and never come back.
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
