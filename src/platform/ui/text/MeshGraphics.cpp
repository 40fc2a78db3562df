/*
 * Rebuilds a mesh on demand, edits its positions and swaps its material. In a rebuild the factory
 * fills the cleared mesh before the listeners run, so they see the new content. Position edits
 * bypass that path and last until the next rebuild.
 */
#include "platform/ui/text/MeshGraphics.h"

#include <algorithm>

#include "platform/engine/Object.h"

namespace stalwyn::ui {

bool MeshGraphics::UpdateMesh() {
    if (!dirty_) return false;
    // Cleared before the factory and listeners run, so a request they make for another rebuild is
    // kept for the next call.
    dirty_ = false;
    mesh_.Clear();
    if (factory_) factory_->OnPopulateMesh(mesh_);
    ++rebuildCount_;
    // A listener may remove itself (a typing effect cancelling): iterate over a copy.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener();
    return true;
}

void MeshGraphics::SetVertices(const std::vector<Vector3>& vertices) {
    if (vertices.size() != mesh_.vertices.size()) return;
    ++vertexEdits_;
    mesh_.vertices = vertices;
}

void MeshGraphics::SetVertexRange(const std::vector<Vector3>& source, size_t start, size_t count) {
    // Subtracting avoids overflow in start + count: with 10 vertices and start 4, count may be at
    // most 6.
    if (source.size() != mesh_.vertices.size() || start > source.size() || count > source.size() - start) return;
    ++vertexEdits_;
    std::copy_n(source.begin() + std::ptrdiff_t(start), count, mesh_.vertices.begin() + std::ptrdiff_t(start));
}

MeshGraphics::ListenerId MeshGraphics::AddMeshModifiedListener(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void MeshGraphics::RemoveMeshModifiedListener(ListenerId id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& p) { return p.first == id; }),
                     listeners_.end());
}

void MeshGraphics::ReplaceMaterial(std::shared_ptr<engine::Object> material, bool owned) {
    std::shared_ptr<engine::Object> old = std::move(material_);
    const bool oldOwned = materialOwned_;
    material_ = std::move(material);
    materialOwned_ = material_ != nullptr && owned;
    // Setting the same material again must not destroy it; only the ownership flag changes then.
    if (oldOwned && old != material_ && engine::IsAlive(old) && !old->IsDestroyPending()) engine::Object::Destroy(old);
}

}  // namespace stalwyn::ui
