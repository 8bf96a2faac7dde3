#include "util/ScreenFader.h"

#include <algorithm>
#include <cmath>

#include "platform/Gui.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"

ScreenFader* ScreenFader::pInstance = nullptr;

ScreenFader* ScreenFader::Instance() {
    if (pInstance == nullptr) {
        if (ScreenFader* present = zx::Scene::Get().FindComponent<ScreenFader>()) {
            pInstance = present;
        } else {
            zx::SceneObject* object = zx::Scene::Get().CreateObject("ScreenFader");
            pInstance = object->AddComponent<ScreenFader>();
        }
    }
    return pInstance;
}

bool ScreenFader::mFade(int32_t aGUIDepth, glm::vec4 aColor, float aAlphaBegin, float aAlphaEnd,
                        float aDuration, bool aShowText, bool aKillWhenDone) {
    ScreenFader* fader = Instance();
    for (Fade& fade : fader->fadeList) {
        if (fade.pGUI.pDepth != aGUIDepth) {
            continue;
        }
        if (fade.pGUI.pAlpha.pBegin != aAlphaBegin || fade.pGUI.pAlpha.pEnd != aAlphaEnd) {
            UpdateFade(fade, aAlphaBegin, aAlphaEnd, aDuration);
            return true;
        }
        if (fade.sate == FadeState::Fading) {
            return true;
        }
        if (fade.sate == FadeState::Done && aKillWhenDone) {
            DelFade(aGUIDepth);
        }
        return false;
    }
    AddFade(aGUIDepth, aColor, aAlphaBegin, aAlphaEnd, aDuration, aShowText);
    return true;
}

bool ScreenFader::mFade(int32_t aGUIDepth, glm::vec4 aColor, float aAlphaBegin, float aAlphaEnd,
                        float aDuration, bool aKillWhenDone) {
    return mFade(aGUIDepth, aColor, aAlphaBegin, aAlphaEnd, aDuration, false, aKillWhenDone);
}

void ScreenFader::FadeKill(int32_t aGUIDepth) {
    DelFade(aGUIDepth);
}

void ScreenFader::DelFade(int32_t aGUIDepth) {
    if (pInstance == nullptr) {
        return;
    }
    auto& list = pInstance->fadeList;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->pGUI.pDepth == aGUIDepth) {
            list.erase(std::next(it).base());
            return;
        }
    }
}

void ScreenFader::AddFade(int32_t aGUIDepth, glm::vec4 aColor, float aAlphaBegin, float aAlphaEnd,
                          float aDuration, bool aShowText) {
    Fade fade;
    fade.pTexture = GetTexture(aColor);
    fade.pGUI.pDepth = aGUIDepth;
    fade.pShowText = aShowText;
    UpdateFade(fade, aAlphaBegin, aAlphaEnd, aDuration);
    Instance()->fadeList.push_back(std::move(fade));
}

void ScreenFader::UpdateFade(Fade& aFade, float aAlphaBegin, float aAlphaEnd, float aDuration) {
    aFade.pEnabled = true;
    aFade.sate = FadeState::Fading;
    aFade.pDuration = aDuration;
    // A zero or negative duration completes on the next step instead of dividing by zero.
    aFade.pFrequency = aDuration > 0.0f ? 1.0f / aDuration : 0.0f;
    aFade.pTime = 0.0f;
    aFade.pGUI.pAlpha.pBegin = aAlphaBegin;
    aFade.pGUI.pAlpha.pCurrent = aAlphaBegin;
    aFade.pGUI.pAlpha.pEnd = aAlphaEnd;
}

std::shared_ptr<zx::Texture> ScreenFader::GetTexture(glm::vec4 aColor) {
    ScreenFader* fader = Instance();
    for (const FadeTexture& t : fader->textureList) {
        if (t.pColor == aColor) {
            return t.t2D;
        }
    }
    FadeTexture t;
    t.pColor = aColor;
    t.t2D = zx::Texture::Create(kTextureWidth, kTextureHeight, aColor);
    fader->textureList.push_back(t);
    return t.t2D;
}

void ScreenFader::Awake() {
    if (pInstance == nullptr) {
        pInstance = this;
    }
}

void ScreenFader::Start() {
    pStyle.pFontSize = static_cast<int>(std::lround(zx::Screen::width() * 30.0 / 480.0));
    pStyle.pColor = glm::vec4(1.0f);
    pStyle.pAlignment = zx::TextAnchor::MiddleCenter;
    pEnabled = true;
}

void ScreenFader::Step(Fade& fade, float h) {
    fade.pTime += fade.pDuration > 0.0f ? fade.pFrequency * h : 1.0f;
    FadeGUIAlpha& a = fade.pGUI.pAlpha;
    float t = std::clamp(fade.pTime, 0.0f, 1.0f);
    a.pCurrent = a.pBegin + (a.pEnd - a.pBegin) * t;
    bool reached = a.pEnd >= a.pBegin ? a.pCurrent >= a.pEnd : a.pCurrent <= a.pEnd;
    if (reached) {
        a.pCurrent = a.pEnd;
        fade.pEnabled = false;
        fade.sate = FadeState::Done;
    }
}

void ScreenFader::Update() {
    if (!pEnabled) {
        return;
    }
    const float h = zx::Time::MenuDeltaTime();
    for (Fade& fade : fadeList) {
        if (fade.pEnabled) {
            Step(fade, h);
        }
    }
    if (fadeList.empty()) {
        if (pInstance == this) {
            pInstance = nullptr;
        }
        zx::Scene::Get().Destroy(&gameObject());
    }
}

void ScreenFader::OnGUI() {
    const float w = static_cast<float>(zx::Screen::width());
    const float h = static_cast<float>(zx::Screen::height());
    for (const Fade& fade : fadeList) {
        float alpha = fade.pGUI.pAlpha.pCurrent;
        if (alpha <= 0.0f) {
            continue;
        }
        zx::Gui::DrawTexture({0.0f, 0.0f, w, h}, fade.pTexture, glm::vec4(1.0f, 1.0f, 1.0f, alpha),
                             fade.pGUI.pDepth);
        if (fade.pShowText && alpha == 1.0f) {
            zx::Gui::Label({0.0f, 0.0f, w, h * 4.0f / 5.0f}, kWaitText, pStyle.pFontSize,
                           pStyle.pColor, pStyle.pAlignment, fade.pGUI.pDepth);
        }
    }
}

void ScreenFader::OnDestroy() {
    if (pInstance == this) {
        pInstance = nullptr;
    }
}

void ScreenFader::OnApplicationQuit() {
    pInstance = nullptr;
}
