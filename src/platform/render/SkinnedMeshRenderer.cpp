/*
 * World bounds come from localBounds, which setSharedMesh resets to the new mesh's bounds,
 * discarding any earlier custom value.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/engine/Node.h"

namespace stalwyn::render {

void SkinnedMeshRenderer::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    localBounds = sharedMesh_ ? sharedMesh_->bounds() : Bounds();
}

Bounds SkinnedMeshRenderer::bounds() const {
    const engine::Node* n = node();
    if (n == nullptr) return Bounds();
    // Checked on every call, since a mesh can die while still referenced here.
    if (!engine::IsAlive(sharedMesh_)) return EmptyBounds();
    return localBounds.Transformed(n->localToWorldMatrix());
}

}  // namespace stalwyn::render
