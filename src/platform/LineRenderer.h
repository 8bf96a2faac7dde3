#pragma once
// A polyline of points drawn as a flat band of `width` world units that turns
// to face the camera (the saucer's laser is a line of two points).

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Texture.h"

namespace zx {

class LineRenderer : public Component {
public:
    size_t renderSlot = 0;  ///< its place in RenderList<LineRenderer>, kept by the list
    LineRenderer();
    ~LineRenderer() override;

    /// Points in world space, or in the object's local space without useWorldSpace.
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    float width = 0.1f;
    glm::vec4 color{1.0f};

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) {
        positions.resize(count > 0 ? static_cast<size_t>(count) : 0u);
    }
    /// Ignored outside 0 .. positionCount() - 1.
    void SetPosition(int index, const glm::vec3& p) {
        if (index >= 0 && index < positionCount()) {
            positions[static_cast<size_t>(index)] = p;
        }
    }
    glm::vec3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)]
                                                     : glm::vec3(0.0f);
    }
    /// The points in world space.
    std::vector<glm::vec3> WorldPositions() const;
};

}  // namespace zx
