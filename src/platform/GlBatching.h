#pragma once
// How the renderer gathers its draws. Opaque copies of one mesh that share its
// state become one instanced draw; the corners a mesh repeats are stored once;
// sprites, text, lines and particles are gathered into one vertex list per
// texture and blend. Plain data and sorting only: no GL calls here.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Mesh.h"

namespace zx {

class MeshRenderer;
class Texture;

namespace gl {

/// One drawn copy of a mesh: what the instanced mesh shader reads per instance.
struct MeshInstance {
    glm::mat4 mvp;
    glm::mat3 normalMat;
    glm::vec4 tint;
};

/// An opaque mesh a camera draws, and the batch it falls into.
struct OpaqueItem {
    float depth;
    const MeshRenderer* renderer;
    uint32_t batch;
    unsigned front;  ///< the winding that faces the camera (GL_CW or GL_CCW)
};

/// The winding that faces the camera for a model matrix: the view mirrors z, so
/// faces wound counter-clockwise round their outward normal show clockwise; a
/// mirroring transform turns that round again.
unsigned FrontFaceOf(const glm::mat4& model);
/// True when the renderer's mesh samples its texture.
bool Textured(const MeshRenderer& r);

/// Groups opaque copies that share a mesh, texture, lighting, sidedness and
/// winding. Items come nearest first; batches keep the order of their nearest
/// copy and copies stay nearest first inside them, so the depth test still
/// spares the rasteriser most hidden pixels.
class OpaqueBatcher {
public:
    /// Sets each item's `front` and `batch` and orders the items batch by batch.
    void Group(std::vector<OpaqueItem>& items);

private:
    struct Key {
        const Mesh* mesh;
        const Texture* texture;
        bool lit;
        bool doubleSided;
        unsigned front;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    std::unordered_map<Key, size_t, KeyHash> keys_;
};

/// The triangles stay as the mesh lists them; only corners equal in every
/// attribute (the two triangles of a box face, the fan of a disc) share one vertex.
class VertexIndexer {
public:
    void Index(const std::vector<MeshVertex>& vertices);
    const std::vector<MeshVertex>& unique() const { return unique_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    struct Key {
        explicit Key(const MeshVertex& v);
        uint32_t bits[sizeof(MeshVertex) / 4];
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    std::vector<MeshVertex> unique_;
    std::vector<uint32_t> indices_;
    std::unordered_map<Key, uint32_t, KeyHash> index_;
};

struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

/// Quads that share a texture and a blend, as two triangles each.
struct QuadBatch {
    std::vector<QuadVertex> vertices;
    const Texture* texture = nullptr;
    bool additive = false;

    /// True when a quad of `tex` and `add` cannot join what the batch holds.
    bool Breaks(const Texture& tex, bool add) const { return texture != &tex || additive != add; }
    /// Corners in order round the quad.
    void Add(const glm::vec3 p[4], const glm::vec2 uv[4], glm::vec4 color);
};

}  // namespace gl
}  // namespace zx
