#pragma once
// Shared meshes and the low-poly model builder.
//
// A mesh is a list of triangles, three vertices each, never indexed: the
// game's look is flat shaded, so every face carries its own normal and the
// vertices of neighbouring faces are not shared. Each face is wound so that
// cross(b - a, c - a) points along its normal; the renderer culls by it. Models are composed from
// the unit primitives below, each placed by a matrix and painted one colour.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Aabb.h"
#include "platform/Texture.h"

namespace zx {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<MeshVertex> vertices;  ///< three per triangle
    bool hasUVs = false;

    /// Local-space bounds, valid after RecalculateBounds (the builder calls it).
    const Aabb& bounds() const { return bounds_; }
    void RecalculateBounds();
    /// Call after editing the vertices so the renderer uploads them again.
    void MarkChanged() { ++revision_; }
    uint64_t revision() const { return revision_; }
    size_t triangleCount() const { return released_ ? releasedTriangles_ : vertices.size() / 3; }

    /// Says the vertices never change again (the game's built models). What then
    /// happens to them is the process's choice (SetFixedVertices); bounds and
    /// triangle count stay either way.
    void MarkFixed();
    bool fixed() const { return fixed_; }
    /// The renderer, once the mesh is on the GPU: frees the vertices of a fixed mesh
    /// where the process allows it; other meshes keep theirs.
    void VerticesUploaded() const;
    /// True once a fixed mesh has let its vertices go.
    bool releasedVertices() const { return released_; }

    /// What fixed meshes do with their vertices, for the whole process.
    enum class FixedVertices {
        Kept,              ///< tests and benchmarks, which may open a second GL context
        FreedAfterUpload,  ///< a game with its one context: the GPU copy is the only one
        FreedAtOnce,       ///< nothing will ever draw (headless runs)
    };
    static void SetFixedVertices(FixedVertices policy);

    mutable GpuHandle gpu;
    /// The renderer's index buffer (in `buffer`): identical corners of neighbouring
    /// triangles of one face are shaded once.
    mutable GpuHandle gpuIndices;
    mutable uint32_t gpuIndexCount = 0;

private:
    void Release() const;

    Aabb bounds_;
    uint64_t revision_ = 1;
    bool fixed_ = false;
    mutable bool released_ = false;
    mutable size_t releasedTriangles_ = 0;
};

/// Composes primitives into one mesh. Every primitive is a unit shape centred on
/// the origin (box 1 x 1 x 1; cylinder, cone and sphere 1 across and 1 high;
/// plane and disc 1 across in the x-z plane facing +y), placed by `m`.
class ModelBuilder {
public:
    ModelBuilder& Box(const glm::mat4& m, glm::vec4 color);
    ModelBuilder& Cylinder(const glm::mat4& m, glm::vec4 color, int segments = 12);
    /// Apex up (+y), base down.
    ModelBuilder& Cone(const glm::mat4& m, glm::vec4 color, int segments = 12);
    ModelBuilder& Sphere(const glm::mat4& m, glm::vec4 color, int segments = 12, int rings = 8);
    ModelBuilder& Plane(const glm::mat4& m, glm::vec4 color);
    ModelBuilder& Disc(const glm::mat4& m, glm::vec4 color, int segments = 16);
    /// Another mesh, placed by `m`, its vertex colours multiplied by `tint`.
    ModelBuilder& Add(const Mesh& mesh, const glm::mat4& m, glm::vec4 tint = glm::vec4(1.0f));

    std::shared_ptr<Mesh> Build();
    size_t triangleCount() const { return vertices_.size() / 3; }

    /// Translation, rotation (Euler degrees, as Transform) and scale in one matrix.
    static glm::mat4 TRS(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                         const glm::vec3& scale = glm::vec3(1.0f));

private:
    void Triangle(const glm::mat4& m, glm::vec4 color, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                  glm::vec3 outward);
    void Quad(const glm::mat4& m, glm::vec4 color, glm::vec3 a, glm::vec3 b, glm::vec3 c,
              glm::vec3 d, glm::vec3 outward);

    std::vector<MeshVertex> vertices_;
    bool hasUVs_ = false;
};

/// Unit primitives shared by every renderer that uses them (white, so the material colours them).
namespace Meshes {
std::shared_ptr<Mesh> Box();
std::shared_ptr<Mesh> Cylinder();
std::shared_ptr<Mesh> Cone();
std::shared_ptr<Mesh> Sphere();
std::shared_ptr<Mesh> Plane();
std::shared_ptr<Mesh> Disc();
/// A 1 x 1 quad in the x-y plane with texture coordinates (v = 0 at the top).
std::shared_ptr<Mesh> Quad();
}  // namespace Meshes

}  // namespace zx
