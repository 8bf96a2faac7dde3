#pragma once
// A flat picture in the x-y plane of its object, `size` world units across
// before the object's scale, tinted by `color`. Sprites are blended back to
// front with the other transparent things: under the menu camera, which looks
// along +z, a smaller z draws on top.

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Texture.h"

namespace zx {

class SpriteRenderer : public Component {
public:
    size_t renderSlot = 0;  ///< its place in RenderList<SpriteRenderer>, kept by the list
    SpriteRenderer();
    ~SpriteRenderer() override;

    std::shared_ptr<Texture> sprite;  ///< none draws a plain rectangle of the colour
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};
    glm::vec2 pivot{0.5f};  ///< the point of the sprite at the object's origin (0,0 bottom left)
    int sortingOrder = 0;   ///< breaks ties between sprites at the same depth (higher on top)
    bool flipX = false;
};

/// Procedural pictures for the interface, white unless a colour is asked for (so the
/// renderer's tint colours them) and cached: the same arguments give the same texture.
namespace Sprites {
std::shared_ptr<Texture> White();
/// `w` x `h` pixels, corner radius and outline in pixels; outline 0 has none.
std::shared_ptr<Texture> RoundedRect(int w, int h, float radius, glm::vec4 fill = glm::vec4(1.0f),
                                     float outline = 0.0f,
                                     glm::vec4 outlineColor = glm::vec4(1.0f));
std::shared_ptr<Texture> Circle();
std::shared_ptr<Texture> Ring(float thickness = 0.15f);  ///< thickness as a part of the radius
std::shared_ptr<Texture> Star(int points = 5);
std::shared_ptr<Texture> Triangle();  ///< pointing up
std::shared_ptr<Texture> Arrow();     ///< pointing right
std::shared_ptr<Texture> Lock();
std::shared_ptr<Texture> Speaker(bool on);
std::shared_ptr<Texture> Gear();
std::shared_ptr<Texture> Coin();  ///< gold, in its own colours
/// A soft round dot for particles.
std::shared_ptr<Texture> SoftDot();
}  // namespace Sprites

}  // namespace zx
