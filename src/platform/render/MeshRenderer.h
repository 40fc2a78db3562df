#pragma once
// Draws the mesh of the node's MeshFilter.
#include "platform/render/Renderer.h"

namespace stalwyn::render {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer("MeshRenderer") {}

    /// The mesh bounds carried through the node's world transform.
    Bounds bounds() const override;
};

}  // namespace stalwyn::render
