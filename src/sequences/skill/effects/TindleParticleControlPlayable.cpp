/*
 * Keeps one particle system in step with its clip's local time through repeatable simulation.
 * Initialize stops and seeds the system and its sub-emitters, then PrepareFrame compares the clip
 * time and the particle time with those of the last frame and either continues or starts again
 * from 0. Play, pause and an inactive node set the last clip time to kUnsetTime, which forces the
 * next simulated frame to restart. The system is held weakly, so its owner decides how long it
 * lives.
 */
#include "sequences/skill/effects/TindleParticleControlPlayable.h"

#include <algorithm>

#include "platform/anim/PlayableGraph.h"
#include "platform/device/Application.h"
#include "platform/math/Mathf.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/particles/ParticleSystem.h"

namespace stalwyn {

PlayableEntry TindleParticleControlPlayable::Create(engine::PlayableGraph& graph,
                                                    const std::shared_ptr<engine::ParticleSystem>& system,
                                                    uint32_t randomSeed) {
    if (!engine::IsAlive(system)) return {};
    auto behaviour = std::make_shared<TindleParticleControlPlayable>();
    behaviour->Initialize(system, randomSeed);
    return {graph.CreateScriptPlayable(0), behaviour};
}

std::shared_ptr<engine::ParticleSystem> TindleParticleControlPlayable::particleSystem() const {
    auto system = system_.lock();
    return engine::IsAlive(system) ? system : nullptr;
}

void TindleParticleControlPlayable::Initialize(const std::shared_ptr<engine::ParticleSystem>& system,
                                               uint32_t randomSeed) {
    // A seed of 0 becomes 1; other seeds pass unchanged.
    m_RandomSeed = std::max(1u, randomSeed);
    system_ = system;
    if (engine::IsAlive(system)) SetRandomSeed(*system, m_RandomSeed);
}

void TindleParticleControlPlayable::SetRandomSeed(engine::ParticleSystem& system, uint32_t seed) {
    SeedDown(system, seed, 0);
}

// With seed 5 the root gets 5, its sub-emitters 6 and 7, and the first sub-emitter of the one with
// 6 gets 7. A system with a fixed seed keeps it, yet its sub-emitters are still visited. Since
// seeding turns the automatic flag off, a system reached twice keeps the seed of its first visit.
void TindleParticleControlPlayable::SeedDown(engine::ParticleSystem& system, uint32_t seed, int depth) {
    system.Stop(true);
    if (system.useAutoRandomSeed) {
        system.useAutoRandomSeed = false;
        system.randomSeed = seed;
    }
    // Sub-emitters may be listed in a loop; the chain is followed as deep as the system follows it.
    if (depth >= engine::ParticleSystem::kMaxSubEmitterDepth) return;
    for (int i = 0; i < system.subEmittersCount(); ++i) {
        const auto sub = system.GetSubEmitterSystem(i);
        if (engine::IsAlive(sub)) SeedDown(*sub, seed + static_cast<uint32_t>(i) + 1u, depth + 1);
    }
}

void TindleParticleControlPlayable::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    m_LastPlayableTime = kUnsetTime;
}

void TindleParticleControlPlayable::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    m_LastPlayableTime = kUnsetTime;
}

void TindleParticleControlPlayable::PrepareFrame(engine::Playable playable, const engine::FrameData&) {
    const auto system = particleSystem();
    if (!system || system->node() == nullptr || !system->node()->activeInHierarchy()) {
        // Forgetting the time makes a node that becomes active again replay from 0 up to the
        // current time, without carrying on from where it was hidden.
        m_LastPlayableTime = kUnsetTime;
        return;
    }
    if (!engine::Application::isPlaying() || !playable.IsValid()) return;
    const float t = static_cast<float>(playable.graph->GetTime(playable));
    const float p = system->time();
    // An unset last time is the largest float, so an ordinary clip time is below it and takes the
    // restart branch. With a last time of 1.0 and an untouched system, 1.25 simulates 0.25 more,
    // 0.5 restarts and simulates 0.5, and 1.0 again does nothing.
    if (t < m_LastPlayableTime || !engine::Mathf::Approximately(p, m_LastParticleTime))
        Simulate(*system, t, true);
    else if (t > m_LastPlayableTime)
        Simulate(*system, t - m_LastPlayableTime, false);
    m_LastPlayableTime = t;
    // Read back after simulating, because the system's own time need not equal the clip time; the
    // next frame compares against what the system really reported.
    m_LastParticleTime = system->time();
}

void TindleParticleControlPlayable::Simulate(engine::ParticleSystem& system, float time, bool restart) const {
    const float step = engine::Time::maximumDeltaTime();
    // A zero-length call does the rewind, so the steps below can all continue without restarting.
    if (restart) system.Simulate(0.0f, false, true, false);
    // A step of 0 (or no number) would never end the loop; the whole time goes in one piece then.
    if (step > 0.0f)
        while (time > step) {
            system.Simulate(step, false, false, false);
            time -= step;
        }
    // The rest after the full steps: 1.25 seconds with a step of 0.5 run as 0.5, 0.5 and 0.25. A
    // time of exactly one step skips the loop and runs here whole.
    if (time > 0.0f) system.Simulate(time, false, false, false);
}

}  // namespace stalwyn
