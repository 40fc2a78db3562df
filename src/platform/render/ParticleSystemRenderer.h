#pragma once
// Draws the particles of the particle system on its node, with a second material for trails.
#include <memory>

#include "platform/engine/Node.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace stalwyn::render {

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() : Renderer("ParticleSystemRenderer") {}

    /// Null when the particles leave no trails.
    std::shared_ptr<Material> trailMaterial;
    /// The mesh each particle is drawn as (null: camera-facing quads).
    std::shared_ptr<Mesh> mesh;

    /// The box the particles keep to, in the node's space, when the effect gives one; world
    /// bounds follow it. Without one, particles are not simulated in space: an empty box at the
    /// node.
    void setLocalBounds(const Bounds& box) {
        localBounds_ = box;
        hasLocalBounds_ = true;
    }
    bool hasLocalBounds() const { return hasLocalBounds_; }
    const Bounds& localBounds() const { return localBounds_; }

    Bounds bounds() const override {
        if (!hasLocalBounds_ || node() == nullptr) return EmptyBounds();
        return localBounds_.Transformed(node()->localToWorldMatrix());
    }

private:
    Bounds localBounds_;
    bool hasLocalBounds_ = false;
};

}  // namespace stalwyn::render
