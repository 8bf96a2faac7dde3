/*
 * Keeps each mesh renderer in the render list for its lifetime and caches its world bounds between
 * changes.
 */
#include "platform/MeshRenderer.h"

#include "platform/RenderList.h"
#include "platform/Transform.h"

namespace zx {

MeshRenderer::MeshRenderer() {
    RenderList<MeshRenderer>::Add(this);
}

MeshRenderer::~MeshRenderer() {
    RenderList<MeshRenderer>::Remove(this);
}

Aabb MeshRenderer::bounds() const {
    if (!mesh) {
        return Aabb::FromCenterSize(transform().position(), glm::vec3(0.0f));
    }
    const Transform& t = transform();
    // Moving the object, swapping the mesh or calling MarkChanged refreshes the box; recalculated
    // mesh bounds alone do not.
    if (cachedVersion_ != t.version() || cachedMesh_ != mesh.get() ||
        cachedMeshRevision_ != mesh->revision()) {
        cachedBounds_ = mesh->bounds().Transformed(t.localToWorldMatrix());
        cachedVersion_ = t.version();
        cachedMesh_ = mesh.get();
        cachedMeshRevision_ = mesh->revision();
    }
    return cachedBounds_;
}

}  // namespace zx
