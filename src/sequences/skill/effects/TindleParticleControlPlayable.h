#pragma once
// Drives one particle system of an effect instance from its clip's local time while the game
// plays, so scrubbing and replays show the same particles every time: a forward step simulates
// only the difference since the last frame; a backward jump, or a particle time something else
// changed, simulates again from 0. Simulation goes in steps of at most the engine's maximum
// frame step. In edit mode nothing is simulated.
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/timeline/PlayableBehaviour.h"
#include "sequences/skill/effects/ClipSubgraph.h"

namespace stalwyn::engine {
class ParticleSystem;
}

namespace stalwyn {

class TindleParticleControlPlayable : public engine::PlayableBehaviour {
public:
    static constexpr float kUnsetTime = std::numeric_limits<float>::max();

    /// A script playable of `graph` driving `system` with `randomSeed`; a null entry for a null
    /// system.
    static PlayableEntry Create(engine::PlayableGraph& graph, const std::shared_ptr<engine::ParticleSystem>& system,
                                uint32_t randomSeed);

    float m_LastPlayableTime = kUnsetTime;
    float m_LastParticleTime = kUnsetTime;
    uint32_t m_RandomSeed = 1;
    /// The driven system; null once it is gone.
    std::shared_ptr<engine::ParticleSystem> particleSystem() const;

    /// Takes the system and max(1, seed), and applies the seed (SetRandomSeed).
    void Initialize(const std::shared_ptr<engine::ParticleSystem>& system, uint32_t randomSeed);
    /// Stops the system and its children, clearing them; a system on an automatic seed gets
    /// `seed` instead, and its i-th sub-emitter seed + i + 1, and so on down the sub-emitters.
    static void SetRandomSeed(engine::ParticleSystem& system, uint32_t seed);

    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override;
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData&) override;

private:
    static void SeedDown(engine::ParticleSystem& system, uint32_t seed, int depth);
    /// `time` seconds in maximum-frame-step pieces, from 0 when `restart`.
    void Simulate(engine::ParticleSystem& system, float time, bool restart) const;

    std::weak_ptr<engine::ParticleSystem> system_;
};

}  // namespace stalwyn
