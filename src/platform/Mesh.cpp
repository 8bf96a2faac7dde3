/*
 * Builds flat-shaded triangle lists from unit primitives and manages the vertex memory of finished
 * meshes. The shape methods of ModelBuilder cut a surface into corners in unit space and pass
 * them, with a rough outward direction, to Triangle, which places them, derives the normal and
 * settles the winding; Add copies a finished mesh in instead. Build moves the collected vertices
 * into a Mesh and leaves the builder empty. A mesh marked fixed may then drop its vertices, as one
 * process-wide policy decides. The functions in Meshes keep one shared copy of each unit
 * primitive, made at first use.
 */
#include "platform/Mesh.h"

#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/PortableMath.h"
#include "platform/Transform.h"

namespace zx {

Mesh::~Mesh() {
    gl::ReleaseMesh(gpu);
    gl::ReleaseMesh(gpuIndices);
}

namespace {
// Consulted only when a mesh is marked fixed or reported as uploaded, so it has to be set before
// then; a later change does not go back over earlier meshes.
Mesh::FixedVertices gFixedVertices = Mesh::FixedVertices::Kept;
}

void Mesh::SetFixedVertices(FixedVertices policy) {
    gFixedVertices = policy;
}

void Mesh::MarkFixed() {
    fixed_ = true;
    if (gFixedVertices == FixedVertices::FreedAtOnce) {
        Release();
    }
}

void Mesh::VerticesUploaded() const {
    if (gFixedVertices == FixedVertices::FreedAfterUpload) {
        Release();
    }
}

// Leaves a mesh alone until it is marked fixed, and ignores a second call, which would overwrite
// the saved triangle count with 0. Swapping with an empty vector gives the memory back, where
// clear would keep the capacity.
void Mesh::Release() const {
    if (!fixed_ || released_) {
        return;
    }
    // Must be read before the swap, since triangleCount answers from it afterwards: 36 vertices
    // are remembered as 12 triangles.
    releasedTriangles_ = vertices.size() / 3;
    released_ = true;
    // Every mesh is made non-const (shared_ptr<Mesh>); the renderer only sees it as const.
    std::vector<MeshVertex>().swap(const_cast<std::vector<MeshVertex>&>(vertices));
}

// Starts again from a default box, so it belongs before any release: with the vertices gone it
// would replace good bounds with that default.
void Mesh::RecalculateBounds() {
    bounds_ = Aabb{};
    for (const MeshVertex& v : vertices) {
        bounds_.Encapsulate(v.position);
    }
}

// The product is translation * rotation * scale, so a point is scaled first, then turned, then
// moved. With position (5, 0, 0), no rotation and scale 2, the point (1, 0, 0) lands at (7, 0, 0).
glm::mat4 ModelBuilder::TRS(const glm::vec3& position, const glm::vec3& eulerDegrees,
                            const glm::vec3& scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::mat4_cast(Transform::EulerToQuat(eulerDegrees));
    return glm::scale(m, scale);
}

// The outward direction is given in the primitive's own space and need not be exact or of unit
// length: only the sign of its dot product with the computed normal is used, to pick the outer
// side.
void ModelBuilder::Triangle(const glm::mat4& m, glm::vec4 color, glm::vec3 a, glm::vec3 b,
                            glm::vec3 c, glm::vec3 outward) {
    glm::vec3 pa = glm::vec3(m * glm::vec4(a, 1.0f));
    glm::vec3 pb = glm::vec3(m * glm::vec4(b, 1.0f));
    glm::vec3 pc = glm::vec3(m * glm::vec4(c, 1.0f));
    // The face normal from the placed corners, turned to the side the primitive
    // calls outside: correct under any scale, including mirroring ones.
    glm::vec3 n = glm::cross(pb - pa, pc - pa);
    float len = glm::length(n);
    // The length of the cross product is twice the area of the placed face, so this also keeps a
    // zero length out of the division below.
    if (len < 1e-12f) {
        return;  // a degenerate face adds nothing to the picture
    }
    n /= len;
    // Surface directions need the inverse transpose, since they do not follow an uneven scale as
    // points do: under scale (2, 1, 1) the direction (1, 1, 0) becomes (0.5, 1, 0).
    glm::vec3 out = glm::mat3(glm::inverseTranspose(m)) * outward;
    if (glm::dot(n, out) < 0.0f) {
        // Wind every face the same way round its outward normal: the renderer
        // culls back faces by the winding.
        n = -n;
        std::swap(pb, pc);
    }
    for (const glm::vec3& p : {pa, pb, pc}) {
        MeshVertex v;
        v.position = p;
        v.normal = n;
        v.color = color;
        vertices_.push_back(v);
    }
}

// Cuts along the diagonal from a to c. The corners must follow each other round the edge and lie
// in one plane, or the halves overlap or get different normals.
void ModelBuilder::Quad(const glm::mat4& m, glm::vec4 color, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                        glm::vec3 d, glm::vec3 outward) {
    Triangle(m, color, a, b, c, outward);
    Triangle(m, color, a, c, d, outward);
}

// Each face is centred at c, half a unit along its axis, and spanned by the two other axes. For
// axis 0 and s = 1, c is (0.5, 0, 0) and the first corner is (0.5, -0.5, -0.5). For s = -1 the
// same corner order runs the wrong way round, and Triangle swaps it.
ModelBuilder& ModelBuilder::Box(const glm::mat4& m, glm::vec4 color) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 n{0.0f};
            n[axis] = s;
            glm::vec3 u{0.0f}, v{0.0f};
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            glm::vec3 c = n * h;
            Quad(m, color, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return *this;
}

// Each segment adds a side quad and one triangle for each cap, so the default 12 segments make 48
// triangles. Fewer than 3 segments would enclose no volume.
ModelBuilder& ModelBuilder::Cylinder(const glm::mat4& m, glm::vec4 color, int segments) {
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        glm::vec3 p0{0.5f * zx::Math::Cos(a0), 0.0f, 0.5f * zx::Math::Sin(a0)};
        glm::vec3 p1{0.5f * zx::Math::Cos(a1), 0.0f, 0.5f * zx::Math::Sin(a1)};
        glm::vec3 up{0.0f, 0.5f, 0.0f};
        glm::vec3 side = glm::normalize((p0 + p1) * 0.5f);
        Quad(m, color, p0 - up, p1 - up, p1 + up, p0 + up, side);
        Triangle(m, color, up, p0 + up, p1 + up, glm::vec3(0, 1, 0));
        Triangle(m, color, -up, p1 - up, p0 - up, glm::vec3(0, -1, 0));
    }
    return *this;
}

ModelBuilder& ModelBuilder::Cone(const glm::mat4& m, glm::vec4 color, int segments) {
    segments = std::max(segments, 3);
    glm::vec3 apex{0.0f, 0.5f, 0.0f};
    glm::vec3 base{0.0f, -0.5f, 0.0f};
    for (int i = 0; i < segments; ++i) {
        float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        glm::vec3 p0{0.5f * zx::Math::Cos(a0), -0.5f, 0.5f * zx::Math::Sin(a0)};
        glm::vec3 p1{0.5f * zx::Math::Cos(a1), -0.5f, 0.5f * zx::Math::Sin(a1)};
        glm::vec3 side = (p0 + p1) * 0.5f;
        // Not the true normal of the slope, just a direction up and away from the axis that is
        // sure to lie on its outer side.
        side.y = 0.5f;
        Triangle(m, color, p0, p1, apex, side);
        Triangle(m, color, base, p1, p0, glm::vec3(0, -1, 0));
    }
    return *this;
}

ModelBuilder& ModelBuilder::Sphere(const glm::mat4& m, glm::vec4 color, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // Ring 0 is the top pole and the last ring the bottom one, while seg runs round the y axis.
    // With 2 rings, point(1, 0) is on the equator at (0.5, 0, 0).
    auto point = [&](int ring, int seg) {
        float theta = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        float phi = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
        return glm::vec3(0.5f * zx::Math::Sin(theta) * zx::Math::Cos(phi),
                         0.5f * zx::Math::Cos(theta),
                         0.5f * zx::Math::Sin(theta) * zx::Math::Sin(phi));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            glm::vec3 a = point(r, s), b = point(r, s + 1);
            glm::vec3 c = point(r + 1, s + 1), d = point(r + 1, s);
            // The sphere is centred on the origin, so the mean of the corners points outward.
            glm::vec3 out = (a + b + c + d) * 0.25f;
            // In the first ring a and b are both the top pole, so this half has no area; in the
            // last ring c and d meet at the bottom pole and the other half is left out. The
            // defaults of 12 segments and 8 rings give 12 * (16 - 2) = 168 triangles.
            if (r > 0) {
                Triangle(m, color, a, b, c, out);
            }
            if (r < rings - 1) {
                Triangle(m, color, a, c, d, out);
            }
        }
    }
    return *this;
}

ModelBuilder& ModelBuilder::Plane(const glm::mat4& m, glm::vec4 color) {
    Quad(m, color, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f},
         {-0.5f, 0.0f, 0.5f}, glm::vec3(0, 1, 0));
    return *this;
}

ModelBuilder& ModelBuilder::Disc(const glm::mat4& m, glm::vec4 color, int segments) {
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        Triangle(m, color, glm::vec3(0.0f),
                 {0.5f * zx::Math::Cos(a0), 0.0f, 0.5f * zx::Math::Sin(a0)},
                 {0.5f * zx::Math::Cos(a1), 0.0f, 0.5f * zx::Math::Sin(a1)}, glm::vec3(0, 1, 0));
    }
    return *this;
}

// Copies vertices without going through Triangle, so the source's own normals and texture
// coordinates carry over. The source must still hold its vertices: a released mesh adds nothing.
ModelBuilder& ModelBuilder::Add(const Mesh& mesh, const glm::mat4& m, glm::vec4 tint) {
    glm::mat3 normalMatrix = glm::mat3(glm::inverseTranspose(m));
    const size_t first = vertices_.size();
    for (const MeshVertex& src : mesh.vertices) {
        MeshVertex v = src;
        v.position = glm::vec3(m * glm::vec4(src.position, 1.0f));
        glm::vec3 n = normalMatrix * src.normal;
        float len = glm::length(n);
        // A normal of zero length cannot be normalised, so the source's is kept.
        v.normal = len > 0.0f ? n / len : src.normal;
        v.color = src.color * tint;
        vertices_.push_back(v);
    }
    if (glm::determinant(glm::mat3(m)) < 0.0f) {
        // A mirroring placement turns the winding round; turn it back.
        for (size_t i = first; i + 2 < vertices_.size(); i += 3) {
            std::swap(vertices_[i + 1], vertices_[i + 2]);
        }
    }
    // One part with texture coordinates marks the whole model; corners made by Triangle stay at uv
    // (0, 0).
    hasUVs_ = hasUVs_ || mesh.hasUVs;
    return *this;
}

std::shared_ptr<Mesh> ModelBuilder::Build() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(vertices_);
    mesh->hasUVs = hasUVs_;
    mesh->RecalculateBounds();
    // Brings the moved-from vector to a known empty state, so the builder can start another model.
    vertices_.clear();
    hasUVs_ = false;
    return mesh;
}

namespace Meshes {
namespace {
// The slot is a static of the calling function, so make runs only while it is empty. Callers share
// the one mesh, and an edit through any pointer shows for them all.
template <class Make>
std::shared_ptr<Mesh> Cached(std::shared_ptr<Mesh>& slot, Make make) {
    if (!slot) {
        ModelBuilder b;
        make(b);
        slot = b.Build();
    }
    return slot;
}
const glm::vec4 kWhite{1.0f};
}  // namespace

std::shared_ptr<Mesh> Box() {
    static std::shared_ptr<Mesh> m;
    return Cached(m, [](ModelBuilder& b) { b.Box(glm::mat4(1.0f), kWhite); });
}
std::shared_ptr<Mesh> Cylinder() {
    static std::shared_ptr<Mesh> m;
    return Cached(m, [](ModelBuilder& b) { b.Cylinder(glm::mat4(1.0f), kWhite); });
}
std::shared_ptr<Mesh> Cone() {
    static std::shared_ptr<Mesh> m;
    return Cached(m, [](ModelBuilder& b) { b.Cone(glm::mat4(1.0f), kWhite); });
}
std::shared_ptr<Mesh> Sphere() {
    static std::shared_ptr<Mesh> m;
    return Cached(m, [](ModelBuilder& b) { b.Sphere(glm::mat4(1.0f), kWhite); });
}
std::shared_ptr<Mesh> Plane() {
    static std::shared_ptr<Mesh> m;
    return Cached(m, [](ModelBuilder& b) { b.Plane(glm::mat4(1.0f), kWhite); });
}
std::shared_ptr<Mesh> Disc() {
    static std::shared_ptr<Mesh> m;
    return Cached(m, [](ModelBuilder& b) { b.Disc(glm::mat4(1.0f), kWhite); });
}
// Filled in by hand, because the builder's primitives set no texture coordinates.
std::shared_ptr<Mesh> Quad() {
    static std::shared_ptr<Mesh> m;
    if (!m) {
        m = std::make_shared<Mesh>();
        const glm::vec3 p[4] = {
            {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}};
        const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Nothing corrects the winding here, so the order matters: the first triangle gives
        // cross((1, 0, 0), (1, -1, 0)) = (0, 0, -1), which matches the normal set below.
        for (int i : {0, 1, 2, 0, 2, 3}) {
            MeshVertex v;
            v.position = p[i];
            v.normal = {0.0f, 0.0f, -1.0f};
            v.uv = uv[i];
            m->vertices.push_back(v);
        }
        m->hasUVs = true;
        m->RecalculateBounds();
    }
    return m;
}
}  // namespace Meshes

}  // namespace zx
