#pragma once
// The menu-space building blocks the sub-menus and popups share: the palette,
// the type scale and small helpers that create UI objects. One menu unit is
// 100 virtual pixels (the menu camera's orthographic size is 5.12).

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Texture.h"

namespace content::ui {

inline const glm::vec4 kPanelFill{0.102f, 0.133f, 0.278f, 1.0f};  // #1A2247
inline const glm::vec4 kPanelEdge{0.180f, 0.227f, 0.431f, 1.0f};  // #2E3A6E
inline const glm::vec4 kNavy{0.043f, 0.063f, 0.149f, 1.0f};       // #0B1026
inline const glm::vec4 kGreen{0.224f, 1.0f, 0.533f, 1.0f};        // #39FF88
inline const glm::vec4 kAmber{1.0f, 0.690f, 0.125f, 1.0f};        // #FFB020
inline const glm::vec4 kRed{1.0f, 0.302f, 0.353f, 1.0f};          // #FF4D5A
inline const glm::vec4 kCyan{0.231f, 0.835f, 1.0f, 1.0f};         // #3BD5FF
inline const glm::vec4 kText{0.957f, 0.965f, 1.0f, 1.0f};         // #F4F6FF
inline const glm::vec4 kMuted{0.604f, 0.639f, 0.780f, 1.0f};      // #9AA3C7
constexpr float kPixelsPerUnit = 100.0f;

int UiLayer();
zx::SceneObject* Child(zx::SceneObject* parent, const char* name, glm::vec3 position);
std::shared_ptr<zx::Texture> Rounded(glm::vec2 size, float radiusPx, glm::vec4 fill,
                                     float outlinePx = 0.0f, glm::vec4 edge = glm::vec4(1.0f));
zx::SpriteRenderer* Picture(zx::SceneObject* o, std::shared_ptr<zx::Texture> texture,
                            glm::vec2 size, glm::vec4 color = glm::vec4(1.0f));
zx::TextMesh* Label(zx::SceneObject* parent, const char* name, const char* text, glm::vec3 at,
                    int fontSize, glm::vec4 color,
                    zx::TextAnchor anchor = zx::TextAnchor::MiddleCenter);

}  // namespace content::ui
