/*
 * Builds the shared meshes and composite shapes from which the models are assembled. Cached runs a
 * model's builder function on the first request for a key and keeps the finished mesh, while the
 * other functions append primitives to the builder they are given and hold no state.
 */
#include "content/models/ModelKit.h"
#include "platform/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/trigonometric.hpp>

namespace content::models::kit {

// A hit returns before `make` or `centred` is looked at, so two models under one key would both
// get the first one's mesh. Keys must be unique across all callers.
std::shared_ptr<zx::Mesh> Cached(const std::string& key, bool centred,
                                 const std::function<void(ModelBuilder&)>& make) {
    static std::map<std::string, std::shared_ptr<zx::Mesh>> cache;
    auto found = cache.find(key);
    if (found != cache.end()) {
        return found->second;
    }
    ModelBuilder b;
    make(b);
    std::shared_ptr<zx::Mesh> mesh = b.Build();
    // An empty mesh has no valid box to centre. Otherwise a model from y = 0 to 6 is lowered by 3,
    // and its bounds are recomputed to -3 to 3 before the mesh is marked fixed.
    if (centred && mesh->bounds().IsValid()) {
        const float mid = mesh->bounds().center().y;
        for (zx::MeshVertex& v : mesh->vertices) {
            v.position.y -= mid;
        }
        mesh->RecalculateBounds();
    }
    mesh->MarkFixed();
    cache.emplace(key, mesh);
    return mesh;
}

void Wheel(ModelBuilder& b, glm::vec3 p, float diameter, float width, glm::vec4 tyre,
           glm::vec4 hub) {
    b.Cylinder(At(p, {diameter, width, diameter}, {0, 0, 90}), tyre, 10);
    // The hub is pushed toward the side of the vehicle the wheel is on. It ends 0.55 widths from
    // the centre against the tyre's 0.5, so it shows on the outside.
    const float side = p.x >= 0.0f ? 1.0f : -1.0f;
    b.Cylinder(At(p + glm::vec3(side * width * 0.3f, 0, 0),
                  {diameter * 0.5f, width * 0.5f, diameter * 0.5f}, {0, 0, 90}),
               hub, 8);
}

void GableRoof(ModelBuilder& b, float y, float width, float length, float rise, glm::vec4 color) {
    // Each slab runs from the eave, 0.3 beyond the wall, to the ridge. Width 8 and rise 2.6 give
    // half = 4.3, a slab about 5.02 long and a tilt of about 31 degrees.
    const float half = width * 0.5f + 0.3f;
    const float slope = std::sqrt(half * half + rise * rise);
    const float angle = glm::degrees(zx::Math::Atan2(rise, half));
    for (float s : {-1.0f, 1.0f}) {
        b.Box(At({s * half * 0.5f, y + rise * 0.5f, 0}, {slope, 0.25f, length + 0.6f},
                 {0, 0, -s * angle}),
              color);
    }
    // The gable ends: a flattened four-sided cone under the slabs fills the triangle.
    b.Cone(At({0, y + rise * 0.5f - 0.05f, 0}, {width * 1.414f, rise, length * 1.0f}, {0, 45, 0}),
           color * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f), 4);
}

void WindowGrid(ModelBuilder& b, float halfWidth, float halfLength, float y0, float y1, int rows,
                int cols, glm::vec4 glass, bool alsoEnds) {
    // Windows sit in the middle of equal cells. From 1.2 to 4.6 in two rows the step is 1.7, with
    // centres at 2.05 and 3.75.
    const float rowStep = (y1 - y0) / static_cast<float>(rows);
    for (int r = 0; r < rows; ++r) {
        const float y = y0 + rowStep * (static_cast<float>(r) + 0.5f);
        const float h = rowStep * 0.55f;
        const float colStep = 2.0f * halfLength / static_cast<float>(cols);
        for (int c = 0; c < cols; ++c) {
            const float z = -halfLength + colStep * (static_cast<float>(c) + 0.5f);
            for (float s : {-1.0f, 1.0f}) {
                b.Box(At({s * halfWidth, y, z}, {0.12f, h, colStep * 0.6f}), glass);
            }
        }
        if (alsoEnds) {
            // Scales the column count to the shorter wall in whole numbers, multiplying first so
            // the ratio is not cut to zero: 6 * 4 / 7 gives 3. The inner max prevents division by
            // zero, the outer one keeps at least one column.
            const int endCols = std::max(
                1, cols * static_cast<int>(halfWidth) / std::max(1, static_cast<int>(halfLength)));
            const float endStep = 2.0f * halfWidth / static_cast<float>(endCols);
            for (int c = 0; c < endCols; ++c) {
                const float x = -halfWidth + endStep * (static_cast<float>(c) + 0.5f);
                for (float s : {-1.0f, 1.0f}) {
                    b.Box(At({x, y, s * halfLength}, {endStep * 0.6f, h, 0.12f}), glass);
                }
            }
        }
    }
}

}  // namespace content::models::kit
