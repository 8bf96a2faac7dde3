/*
 * Builds menu objects from small steps: Child creates an object on the UI layer under a parent,
 * and Label adds a text to such a child. Picture instead puts a sprite on an object that already
 * exists, often with a texture from Rounded, and leaves its layer alone.
 */
#include "content/UiKit.h"

#include <cmath>

#include "platform/Layers.h"
#include "platform/Scene.h"

namespace content::ui {

int UiLayer() {
    return zx::Layers::NameToLayer("UI");
}

// The parent must not be null, and the position is relative to it.
zx::SceneObject* Child(zx::SceneObject* parent, const char* name, glm::vec3 position) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject(name, &parent->transform());
    o->layer = UiLayer();
    o->transform().SetLocalPosition(position);
    return o;
}

std::shared_ptr<zx::Texture> Rounded(glm::vec2 size, float radiusPx, glm::vec4 fill,
                                     float outlinePx, glm::vec4 edge) {
    // Rounds, since a cast alone would drop a pixel when a product lands just below a whole
    // number.
    return zx::Sprites::RoundedRect(static_cast<int>(std::lround(size.x * kPixelsPerUnit)),
                                    static_cast<int>(std::lround(size.y * kPixelsPerUnit)),
                                    radiusPx, fill, outlinePx, edge);
}

zx::SpriteRenderer* Picture(zx::SceneObject* o, std::shared_ptr<zx::Texture> texture,
                            glm::vec2 size, glm::vec4 color) {
    auto* s = o->AddComponent<zx::SpriteRenderer>();
    s->sprite = std::move(texture);
    s->size = size;
    s->color = color;
    return s;
}

zx::TextMesh* Label(zx::SceneObject* parent, const char* name, const char* text, glm::vec3 at,
                    int fontSize, glm::vec4 color, zx::TextAnchor anchor) {
    auto* t = Child(parent, name, at)->AddComponent<zx::TextMesh>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->anchor = anchor;
    // Centred whatever the anchor, unlike the test scene's Text.
    t->alignment = zx::TextAlignment::Center;
    return t;
}

}  // namespace content::ui
