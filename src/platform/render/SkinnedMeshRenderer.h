#pragma once
// Draws a skinned mesh. The bones move the vertices, so the bounds are not the mesh's own: they
// are `localBounds`, in the node's space, which start as the mesh bounds when a mesh is set.
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace stalwyn::render {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() : Renderer("SkinnedMeshRenderer") {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh);

    Bounds localBounds;
    /// The skeleton the mesh follows; nodes of the character, held weakly.
    std::vector<std::weak_ptr<engine::Node>> bones;
    std::weak_ptr<engine::Node> rootBone;

    Bounds bounds() const override;

private:
    std::shared_ptr<Mesh> sharedMesh_;
};

}  // namespace stalwyn::render
