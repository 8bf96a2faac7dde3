// Templates shared by the menus and the run: the dimming overlay that sits
// behind popups and sub-menus, and the floating text particles. Their look is
// the table of constants below.

#include "content/CommonTemplates.h"

#include "menus/MenuColorFader.h"
#include "platform/BoxCollider2D.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "util/FadeShadow.h"
#include "util/TextParticle.h"

namespace content {
namespace {

// Navy #0B1026 of the palette; the overlay dims to 75 % of it.
const glm::vec4 kShadowFadedIn{0.043f, 0.063f, 0.149f, 0.75f};
const glm::vec4 kShadowFadedOut{0.043f, 0.063f, 0.149f, 0.0f};
constexpr float kShadowFadeTime = 0.25f;
// Wider and taller than any menu view (a notched screen widens it to 11.4 units), so
// the overlay covers the screen edge to edge; its collider keeps touches off what
// lies behind it.
const glm::vec2 kShadowSize{20.0f, 20.0f};

// Accent green #39FF88, title type (44 px).
const glm::vec4 kNewBestColor{0.224f, 1.0f, 0.533f, 1.0f};
constexpr int kNewBestFontSize = 44;
constexpr float kTextParticleFadeTime = 0.3f;
// Every floating text wears a navy rim three font pixels wide: against it any
// of the texts' colours reads at well over 4.5:1, whatever lies behind.
const glm::vec4 kFloatingTextRim{0.043f, 0.063f, 0.149f, 1.0f};
constexpr float kFloatingTextRimPixels = 3.0f;

zx::SceneObject* BuildShadow() {
    zx::SceneObject* root = zx::Scene::Get().CreateObject("SubMenuShadow");
    auto* sprite = root->AddComponent<zx::SpriteRenderer>();
    sprite->sprite = zx::Sprites::White();
    sprite->size = kShadowSize;
    sprite->color = kShadowFadedOut;
    auto* blocker = root->AddComponent<zx::BoxCollider2D>();
    blocker->size = kShadowSize;
    auto* fader = root->AddComponent<MenuColorFader>();
    fader->fadeSprite = sprite;
    fader->fadedInColor = kShadowFadedIn;
    fader->fadedOutColor = kShadowFadedOut;
    fader->interpolationTime = kShadowFadeTime;
    auto* shadow = root->AddComponent<FadeShadow>();
    shadow->fader = fader;
    return root;
}

}  // namespace

zx::SceneObject* BuildFloatingText(const char* name, const char* text, glm::vec4 color,
                                   int fontSize) {
    zx::SceneObject* root = zx::Scene::Get().CreateObject(name);
    root->layer = zx::Layers::NameToLayer("UI");
    auto* mesh = root->AddComponent<zx::TextMesh>();
    mesh->text = text;
    mesh->fontSize = fontSize;
    mesh->alignment = zx::TextAlignment::Center;
    mesh->anchor = zx::TextAnchor::MiddleCenter;
    mesh->color = glm::vec4(color.r, color.g, color.b, 0.0f);
    mesh->outlineColor = kFloatingTextRim;
    mesh->outlineWidth = kFloatingTextRimPixels;
    auto* fader = root->AddComponent<MenuColorFader>();
    fader->textObject = mesh;
    fader->fadedInColor = color;
    fader->fadedOutColor = glm::vec4(color.r, color.g, color.b, 0.0f);
    fader->interpolationTime = kTextParticleFadeTime;
    auto* particle = root->AddComponent<TextParticle>();
    particle->txtText = mesh;
    particle->colorFader = fader;
    return root;
}

void RegisterCommonTemplates() {
    zx::Templates::Register(kPrefabSubMenuShadow, BuildShadow);
    zx::Templates::Register(kPrefabTextParticleNewBest, [] {
        return BuildFloatingText("TextParticleNewBest", "NEW BEST", kNewBestColor,
                                 kNewBestFontSize);
    });
}

}  // namespace content
