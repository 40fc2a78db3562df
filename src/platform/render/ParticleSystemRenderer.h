#pragma once
// Draws the particles of the particle system on its node, with a second material for trails.
#include <memory>

#include "platform/render/Renderer.h"

namespace stalwyn::render {

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() : Renderer("ParticleSystemRenderer") {}

    /// Null when the particles leave no trails.
    std::shared_ptr<Material> trailMaterial;

    /// Particles are not simulated in space: an empty box at the node.
    Bounds bounds() const override { return EmptyBounds(); }
};

}  // namespace stalwyn::render
