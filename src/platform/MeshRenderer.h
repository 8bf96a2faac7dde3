#pragma once
// Draws a mesh with a material at its object's transform.
// (The renderer fills in meshes and materials; this is the component the game sees.)

#include <glm/vec4.hpp>

#include "platform/Component.h"

namespace zx {

class MeshRenderer : public Component {
public:
    glm::vec4 color{1.0f};
};

}  // namespace zx
