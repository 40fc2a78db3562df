#pragma once
// Holds the mesh that the node's mesh renderer draws.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

namespace stalwyn::render {

class MeshFilter : public engine::Component {
public:
    MeshFilter() : Component("MeshFilter") {}

    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace stalwyn::render
