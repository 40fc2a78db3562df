/*
 * Looks up the MeshFilter and the transform at each call and caches nothing, so a swapped mesh or
 * moved node shows in the next bounds.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Node.h"
#include "platform/render/MeshFilter.h"

namespace stalwyn::render {

Bounds MeshRenderer::bounds() const {
    const engine::Node* n = node();
    if (n == nullptr) return Bounds();
    auto filter = n->GetComponent<MeshFilter>();
    if (!filter || !engine::IsAlive(filter->sharedMesh)) return EmptyBounds();
    return filter->sharedMesh->bounds().Transformed(n->localToWorldMatrix());
}

}  // namespace stalwyn::render
