/*
 * Keeps each line in the render list from construction to destruction and works out its points in
 * world space on request.
 */
#include "platform/LineRenderer.h"

#include "platform/RenderList.h"
#include "platform/Transform.h"

namespace zx {

LineRenderer::LineRenderer() {
    RenderList<LineRenderer>::Add(this);
}

LineRenderer::~LineRenderer() {
    RenderList<LineRenderer>::Remove(this);
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) {
        return positions;
    }
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    const glm::mat4& m = transform().localToWorldMatrix();
    for (const glm::vec3& p : positions) {
        // The 1 in w makes the matrix's translation apply to the point.
        out.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
    }
    return out;
}

}  // namespace zx
