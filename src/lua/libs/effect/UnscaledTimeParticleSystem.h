#pragma once
// Runs the particle system of its node on the unscaled clock: each frame it advances the system
// by the unscaled frame time times `speed`, without restarting it, so effects keep playing while
// the game is slowed or paused.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/particles/ParticleSystem.h"

namespace stalwyn {

class UnscaledTimeParticleSystem : public engine::Component {
public:
    UnscaledTimeParticleSystem() : Component("UnscaledTimeParticleSystem") {}

    /// The system driven; the node's own when not set.
    std::shared_ptr<engine::ParticleSystem> mParticle;
    float speed = 1.0f;

protected:
    void Awake() override;
    void Update() override;
};

/// Registers UnscaledTimeParticleSystem for content.
void RegisterUnscaledTimeParticleSystemType();

}  // namespace stalwyn
