#pragma once
// Draws a shared mesh with a material at its object's transform, while the
// object is active in the hierarchy and the camera draws its layer.

#include <memory>

#include <glm/vec4.hpp>

#include "platform/Aabb.h"
#include "platform/Component.h"
#include "platform/Mesh.h"
#include "platform/Texture.h"

namespace zx {

struct Material {
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> texture;  ///< optional; needs a mesh with UVs
    bool lit = true;                   ///< flat-shaded by the sun, else the colour as it is
    bool transparent = false;          ///< blended after the opaque pass, back to front
    bool doubleSided = false;          ///< draw the back faces too (else they are culled)
};

class MeshRenderer : public Component {
public:
    size_t renderSlot = 0;  ///< its place in RenderList<MeshRenderer>, kept by the list
    MeshRenderer();
    ~MeshRenderer() override;

    /// Multiplies the material's colour (per-object tints without copying materials).
    glm::vec4 color{1.0f};
    std::shared_ptr<Mesh> mesh;
    Material material;

    /// The world-space box around the mesh at the object's current transform.
    Aabb bounds() const;

private:
    friend class GlRenderer;
    mutable Aabb cachedBounds_;
    mutable uint64_t cachedVersion_ = 0;
    mutable const Mesh* cachedMesh_ = nullptr;
    mutable uint64_t cachedMeshRevision_ = 0;
};

}  // namespace zx
