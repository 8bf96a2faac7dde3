/*
 * Moves a run's two counters between a hidden and a shown row and keeps their figures current.
 * Layout works out the rows and columns for the screen; Show and Hide pick a direction in prgCtrl
 * and set the clock, and Update does the sliding, then hides the counters once they are out.
 * UpdateValues compares the shown numbers with GameState and arms a pulse, which Update plays out.
 * Start runs Layout first, since both rows are zero until then.
 */
#include "economy/Hud.h"

#include <algorithm>
#include <cmath>

#include "core/GameRegistry.h"
#include "core/GameState.h"
#include "core/SceneHelpers.h"
#include "economy/UpgradePanel.h"
#include "menus/MenuView.h"
#include "platform/Camera.h"
#include "platform/PortableMath.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "run/RunEngine.h"

namespace {

// Eases with 3t^2 - 2t^3: a quarter of the time covers only 0.0625 * 2.5 = 0.156 of the way. The
// curve is symmetric about its middle, which Hide relies on to turn a slide round without a jump.
float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

}  // namespace

Hud::Hud() {
    if (MenuView::isIphoneX) {
        kPositionYOut = kTallYOut;
        kPositionYIn = kTallYIn;
    }
}

// The tests run from wide to narrow, so the first bound met decides: 9:16 is 0.5625 and gives 5.
// The result indexes the seven-entry column tables and must stay within 0 to 6.
int32_t Hud::ShapeClass(float aspect) {
    if (aspect >= 0.75f)
        return 0;
    if (aspect >= 0.66f)
        return 1;
    if (aspect >= 0.62f)
        return 2;
    if (aspect >= 0.6f)
        return 3;
    if (aspect >= 0.58f)
        return 4;
    if (aspect >= 0.56f)
        return 5;
    if (aspect >= 0.46f)
        return 6;
    return 0;
}

void Hud::Awake() {
    ownTransform = &transform();
}

void Hud::Layout(bool screenChanged) {
    float aspect = zx::Screen::aspect();
    if (zx::Camera* main = zx::Camera::main()) {
        aspect = main->aspect;
    }
    if (screenChanged) {
        // A phone turned across the tall-screen rules takes their rows.
        kPositionYOut = MenuView::isIphoneX ? kTallYOut : kYOut;
        kPositionYIn = MenuView::isIphoneX ? kTallYIn : kYIn;
    }
    arIdx = ShapeClass(aspect);
    const size_t c = static_cast<size_t>(arIdx);
    const float scale = MenuView::DesignScale();
    const float inset = zx::Screen::safeArea().top / MenuView::kPixelsPerUnit;
    outY_ = kPositionYOut * scale;
    inY_ = kPositionYIn * scale - inset;
    // Points lie left of centre, so max limits them: -2.55 at a scale of 1.5 would be -3.825 and
    // stops at -3.45. Tokens mirror this with min.
    const float pointsX = std::max(kPointsPosx[c] * scale, kPointsPosx[0]);
    const float tokensX = std::min(kTokensPosx[c] * scale, kTokensPosx[0]);
    if (zx::Transform* t = points.transform) {
        t->SetLocalPosition({pointsX, t->localPosition().y, t->localPosition().z});
    }
    if (zx::Transform* t = tokens.transform) {
        t->SetLocalPosition({tokensX, t->localPosition().y, t->localPosition().z});
    }
    placedAt_ = zx::Screen::revision();
}

void Hud::Start() {
    Layout(false);
    PlaceY(outY_);
    UpdateValues();
    // Out of sight until the flight begins.
    SetCountersActive(false);
    prgCtrl = PrgCtrl::Idle;
    time = 0.0f;
    started_ = true;
}

void Hud::SetCountersActive(bool active) {
    for (Entry* e : {&points, &tokens}) {
        if (zx::Transform* t = e->transform) {
            t->gameObject().SetActive(active);
        }
    }
}

void Hud::Show() {
    SetCountersActive(true);
    PlaceY(outY_);
    prgCtrl = PrgCtrl::In;
    time = 0.0f;
}

void Hud::ShowRunHud() {
    if (Hud* hud = GameRegistry::hud.script()) {
        hud->Show();
    }
}

void Hud::UpdateValues() {
    const auto& props = GameState::properties;
    const int32_t values[2] = {static_cast<int32_t>(props.points),
                               static_cast<int32_t>(props.tokens)};
    Entry* entries[2] = {&points, &tokens};
    for (int i = 0; i < 2; ++i) {
        Entry& e = *entries[i];
        if (e.number == values[i]) {
            continue;
        }
        // The first value is where the counter starts; every later change swells it.
        if (e.number != -1) {
            e.pulse = kPulseSeconds;
        }
        e.number = values[i];
        zx::TextMesh* text = e.value.get();
        if (text == nullptr) {
            continue;
        }
        text->text = SceneHelpers::FormatValue(static_cast<int64_t>(values[i]));
        if (zx::TextMesh* caption = e.caption.get()) {
            glm::vec3 at = caption->transform().localPosition();
            // The width is read after the new text is set, so the caption follows a number that
            // gains a digit.
            at.x = text->size().x + 0.12f;
            caption->transform().SetLocalPosition(at);
        }
    }
}

void Hud::PulseStep(Entry& e, float dt) {
    zx::TextMesh* text = e.value.get();
    if (text == nullptr || e.pulse <= 0.0f) {
        return;
    }
    // The time left runs from 0.35 to 0 along half a sine wave: scale 1 at both ends, 1.45 at
    // 0.175 s. Clamping to 0 lets the last step put the scale back to 1 before the early return
    // takes over.
    e.pulse = std::max(0.0f, e.pulse - dt);
    const float s = 1.0f + kPulseScale * zx::Math::Sin(e.pulse / kPulseSeconds * 3.14159265f);
    text->transform().SetLocalScale(glm::vec3(s, s, 1.0f));
}

void Hud::Hide() {
    // Turned back after 0.1 s, the clock starts at 0.15 s: 0.648 of the way out is the same place
    // as 0.352 of the way in. A slide already going out keeps its clock, so a second call does not
    // restart it.
    if (prgCtrl == PrgCtrl::In) {
        // The slide is symmetric: going back from part-way in takes the time it came.
        time = std::max(0.0f, 0.25f - time);
    } else if (prgCtrl != PrgCtrl::Out) {
        time = 0.0f;
    }
    prgCtrl = PrgCtrl::Out;
    if (RunEngine* engine = GameRegistry::engine.script()) {
        if (UpgradePanel* ui = engine->theInterface.get()) {
            ui->HideProgressInterface();
        }
    }
}

void Hud::HideRunHud() {
    if (Hud* hud = GameRegistry::hud.script()) {
        hud->Hide();
    }
}

void Hud::PlaceY(float y) {
    for (Entry* e : {&points, &tokens}) {
        if (zx::Transform* t = e->transform) {
            glm::vec3 p = t->localPosition();
            p.y = y;
            t->SetLocalPosition(p);
        }
    }
}

void Hud::Update() {
    if (started_ && placedAt_ != zx::Screen::revision()) {
        // Resting counters take the new screen's row at once; sliding ones slide there.
        const bool shown = prgCtrl == PrgCtrl::Idle && points.transform != nullptr &&
                           points.transform->localPosition().y == inY_;
        // The test above has to come before this call, which overwrites the row it compares with.
        Layout(true);
        if (prgCtrl == PrgCtrl::Idle) {
            PlaceY(shown ? inY_ : outY_);
        }
    }
    PulseStep(points, zx::Time::deltaTime);
    PulseStep(tokens, zx::Time::deltaTime);
    if (prgCtrl != PrgCtrl::In && prgCtrl != PrgCtrl::Out) {
        return;
    }
    time += zx::Time::deltaTime;
    // Four per second, so t reaches 1 after 0.25 s, the span Hide subtracts from; the two change
    // together.
    const float t = time * 4.0f;
    if (prgCtrl == PrgCtrl::In) {
        PlaceY(SmoothStep(outY_, inY_, t));
    } else {
        PlaceY(SmoothStep(inY_, outY_, t));
    }
    if (t >= 1.0f) {
        if (prgCtrl == PrgCtrl::Out) {
            SetCountersActive(false);
        }
        prgCtrl = PrgCtrl::Idle;
        time = 0.0f;
    }
}
