/*
 * Runs full-screen fades from static calls that callers repeat each frame. StartFade finds the
 * layer of its depth in the shared fader, restarts or adds it, and answers whether to keep
 * waiting; Update then moves its opacity through Step and OnGUI draws it. Instance or Awake fills
 * the shared pointer, which is cleared again on quit, on destruction or once the list is empty.
 */
#include "util/ScreenFader.h"

#include <algorithm>
#include <cmath>

#include "platform/Gui.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"

ScreenFader* ScreenFader::instance = nullptr;

ScreenFader* ScreenFader::Instance() {
    if (instance == nullptr) {
        // With a constructor count of zero no fader can exist, so the scene search is skipped.
        ScreenFader* present =
            madeCount_ > 0 ? zx::Scene::Get().FindComponent<ScreenFader>() : nullptr;
        if (present != nullptr) {
            instance = present;
        } else {
            zx::SceneObject* object = zx::Scene::Get().CreateObject("ScreenFader");
            instance = object->AddComponent<ScreenFader>();
        }
    }
    return instance;
}

bool ScreenFader::StartFade(int32_t guiDepth, glm::vec4 color, float alphaBegin, float alphaEnd,
                            float duration, bool showText, bool killWhenDone) {
    ScreenFader* fader = Instance();
    for (Fade& fade : fader->fadeList) {
        if (fade.gui.depth != guiDepth) {
            continue;
        }
        // The comparison is exact, so callers must repeat the same end points each frame. Other
        // end points restart the layer at alphaBegin, not at its current opacity, while its
        // texture and text flag stay; a changed duration alone restarts nothing.
        if (fade.gui.alpha.begin != alphaBegin || fade.gui.alpha.end != alphaEnd) {
            UpdateFade(fade, alphaBegin, alphaEnd, duration);
            return true;
        }
        if (fade.state == FadeState::Fading) {
            return true;
        }
        // Erasing ends the life of `fade` and upsets the loop, so the return must follow directly.
        // Without killWhenDone the finished layer stays in the list and keeps the fader alive.
        if (fade.state == FadeState::Done && killWhenDone) {
            DelFade(guiDepth);
        }
        return false;
    }
    AddFade(guiDepth, color, alphaBegin, alphaEnd, duration, showText);
    return true;
}

bool ScreenFader::StartFade(int32_t guiDepth, glm::vec4 color, float alphaBegin, float alphaEnd,
                            float duration, bool killWhenDone) {
    return StartFade(guiDepth, color, alphaBegin, alphaEnd, duration, false, killWhenDone);
}

void ScreenFader::FadeKill(int32_t guiDepth) {
    DelFade(guiDepth);
}

void ScreenFader::DelFade(int32_t guiDepth) {
    // Reads the pointer directly, because Instance() would make a fader just to remove nothing.
    if (instance == nullptr) {
        return;
    }
    auto& list = instance->fadeList;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->gui.depth == guiDepth) {
            // base() of a reverse iterator lies one element further on; stepping once first yields
            // the forward iterator to the matched element itself.
            list.erase(std::next(it).base());
            return;
        }
    }
}

void ScreenFader::AddFade(int32_t guiDepth, glm::vec4 color, float alphaBegin, float alphaEnd,
                          float duration, bool showText) {
    Fade fade;
    fade.texture = GetTexture(color);
    fade.gui.depth = guiDepth;
    fade.showText = showText;
    UpdateFade(fade, alphaBegin, alphaEnd, duration);
    // Depths are not compared here; StartFade does that, so a direct call can stack two layers of
    // one depth.
    Instance()->fadeList.push_back(std::move(fade));
}

void ScreenFader::UpdateFade(Fade& fade, float alphaBegin, float alphaEnd, float duration) {
    fade.enabled = true;
    fade.state = FadeState::Fading;
    fade.duration = duration;
    // A zero or negative duration completes on the next step instead of dividing by zero.
    fade.frequency = duration > 0.0f ? 1.0f / duration : 0.0f;
    fade.time = 0.0f;
    fade.gui.alpha.begin = alphaBegin;
    fade.gui.alpha.current = alphaBegin;
    fade.gui.alpha.end = alphaEnd;
}

std::shared_ptr<zx::Texture> ScreenFader::GetTexture(glm::vec4 color) {
    ScreenFader* fader = Instance();
    for (const FadeTexture& t : fader->textureList) {
        if (t.color == color) {
            return t.t2D;
        }
    }
    FadeTexture t;
    t.color = color;
    // Painted when the renderer first reads it, and let go once uploaded; a headless
    // run never holds its pixels.
    t.t2D = zx::Texture::Painted(kTextureWidth, kTextureHeight,
                                 [color](zx::Texture& texture) { texture.Fill(color); });
    fader->textureList.push_back(t);
    return t.t2D;
}

void ScreenFader::Awake() {
    // The first fader to wake keeps the pointer.
    if (instance == nullptr) {
        instance = this;
    }
}

void ScreenFader::Start() {
    // Scales with the width: 30 at 480 pixels, 120 at 1920.
    style.fontSize = static_cast<int>(std::lround(zx::Screen::width() * 30.0 / 480.0));
    style.color = glm::vec4(1.0f);
    style.alignment = zx::TextAnchor::MiddleCenter;
    // Until this is set, Update neither steps layers nor removes the fader for having none.
    switchedOn = true;
}

void ScreenFader::Step(Fade& fade, float h) {
    // Time counts progress, not seconds: a 2 s fade has frequency 0.5, so a 0.1 s step adds 0.05.
    // Without a positive duration, one step adds the whole 1.
    fade.time += fade.duration > 0.0f ? fade.frequency * h : 1.0f;
    FadeGUIAlpha& a = fade.gui.alpha;
    float t = std::clamp(fade.time, 0.0f, 1.0f);
    a.current = a.begin + (a.end - a.begin) * t;
    // The test follows the direction of the fade; equal end points finish on the first step.
    bool reached = a.end >= a.begin ? a.current >= a.end : a.current <= a.end;
    if (reached) {
        // Landing exactly on the end value lets OnGUI compare the opacity with 1.0f.
        a.current = a.end;
        fade.enabled = false;
        fade.state = FadeState::Done;
    }
}

void ScreenFader::Update() {
    if (!switchedOn) {
        return;
    }
    const float h = zx::Time::MenuDeltaTime();
    for (Fade& fade : fadeList) {
        if (fade.enabled) {
            Step(fade, h);
        }
    }
    if (fadeList.empty()) {
        if (instance == this) {
            instance = nullptr;
        }
        zx::Scene::Get().Destroy(&gameObject());
    }
}

void ScreenFader::OnGUI() {
    const float w = static_cast<float>(zx::Screen::width());
    const float h = static_cast<float>(zx::Screen::height());
    for (const Fade& fade : fadeList) {
        float alpha = fade.gui.alpha.current;
        if (alpha <= 0.0f) {
            continue;
        }
        // The texture holds the colour, so the tint is white and carries only the opacity.
        zx::Gui::DrawTexture({0.0f, 0.0f, w, h}, fade.texture, glm::vec4(1.0f, 1.0f, 1.0f, alpha),
                             fade.gui.depth);
        if (fade.showText && alpha == 1.0f) {
            zx::Gui::Label({0.0f, 0.0f, w, h * 4.0f / 5.0f}, kWaitText, style.fontSize, style.color,
                           style.alignment, fade.gui.depth);
        }
    }
}

void ScreenFader::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ScreenFader::OnApplicationQuit() {
    instance = nullptr;
}
