#pragma once
// The sun and the sky light of lit materials, shared by every camera.

#include <glm/vec3.hpp>

namespace zx {

struct RenderSettings {
    /// The direction the sunlight travels, in world axes (down, forward and a little right).
    static glm::vec3 lightDirection;
    static glm::vec3 lightColor;
    static glm::vec3 ambientColor;
};

}  // namespace zx
