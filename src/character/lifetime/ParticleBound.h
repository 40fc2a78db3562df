#pragma once
// Gives the particle renderer of an effect node the box its particles keep to, in the node's
// space, so culling sees the effect where it draws.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Bounds.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace stalwyn::character {

class ParticleBound : public engine::Component {
public:
    ParticleBound() : Component("ParticleBound") {}

    /// Set on the template: centre and extents.
    render::Bounds bounds;
    std::shared_ptr<engine::ParticleSystem> particleSystem;
    std::shared_ptr<render::ParticleSystemRenderer> particleSystemRenderer;

    /// Stores the box and hands it to the renderer at once.
    void setBounds(const render::Bounds& box);

protected:
    void Awake() override;

private:
    void Apply();
};

/// Registers the component for content loading, its box as {"center", "extents"} (idempotent).
void RegisterParticleBoundType();

}  // namespace stalwyn::character
