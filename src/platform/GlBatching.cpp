/*
 * Turns opaque meshes into batches, a mesh's repeated corners into an index list, and quads into
 * triangle vertices, all on the CPU. The batcher and the indexer both number their keys by first
 * appearance in a hash map, so the numbering follows the order of the input. Both empty their
 * containers at the start of a call, so a result lasts until the next one.
 */
#include "platform/GlBatching.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include <glm/matrix.hpp>

#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace zx::gl {

unsigned FrontFaceOf(const glm::mat4& model) {
    return glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW;
}

bool Textured(const MeshRenderer& r) {
    return r.material.texture && r.mesh->hasUVs;
}

size_t OpaqueBatcher::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.mesh);
    h = h * 31 + std::hash<const void*>()(k.texture);
    return h * 8 + (k.lit ? 4u : 0u) + (k.doubleSided ? 2u : 0u) + (k.front & 1u);
}

void OpaqueBatcher::Group(std::vector<OpaqueItem>& items) {
    keys_.clear();
    for (OpaqueItem& o : items) {
        const MeshRenderer& r = *o.renderer;
        o.front = FrontFaceOf(r.transform().localToWorldMatrix());
        // A texture the mesh cannot sample counts as null here, so it does not split a batch.
        Key key{r.mesh.get(), Textured(r) ? r.material.texture.get() : nullptr, r.material.lit,
                r.material.doubleSided, o.front};
        auto [it, added] = keys_.try_emplace(key, keys_.size());
        o.batch = static_cast<uint32_t>(it->second);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const OpaqueItem& a, const OpaqueItem& b) { return a.batch < b.batch; });
}

static_assert(sizeof(MeshVertex) % 4 == 0);

VertexIndexer::Key::Key(const MeshVertex& v) {
    std::memcpy(bits, &v, sizeof v);
}

// Compares bits, not values: 0.0 and -0.0 are different corners here, which keeps equality in step
// with the hash.
bool VertexIndexer::Key::operator==(const Key& other) const {
    return std::memcmp(bits, other.bits, sizeof bits) == 0;
}

size_t VertexIndexer::KeyHash::operator()(const Key& k) const {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t b : k.bits) {
        h = (h ^ b) * 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

void VertexIndexer::Index(const std::vector<MeshVertex>& vertices) {
    unique_.clear();
    indices_.clear();
    index_.clear();
    indices_.reserve(vertices.size());
    for (const MeshVertex& v : vertices) {
        auto [it, added] = index_.try_emplace(Key(v), static_cast<uint32_t>(unique_.size()));
        if (added) {
            unique_.push_back(v);
        }
        indices_.push_back(it->second);
    }
}

void QuadBatch::Add(const glm::vec3 p[4], const glm::vec2 uv[4], glm::vec4 color) {
    // Corners 0 and 2 are the shared diagonal, so four corners become six vertices.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        vertices.push_back({p[i], uv[i], color});
    }
}

}  // namespace zx::gl
