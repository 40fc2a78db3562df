#pragma once
// Keeps an effect's particles as they were when its node is hidden and shown again: while
// visible it takes a snapshot of every particle system under it late in each frame; on the first
// late frame after being shown again it simulates each system to where it would be by now
// (a looping one by one cycle plus its phase, a non-looping one to at most 30 s) and puts it back
// to playing, paused or stopped.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"

namespace stalwyn::character {

class ParticleStatePreserver : public engine::Component {
public:
    static constexpr float kMaxCatchUp = 30.0f;

    struct ParticleSystemState {
        std::weak_ptr<engine::ParticleSystem> Ps;
        bool WasAlive = false, WasPlaying = false, WasPaused = false, WasEmitting = false;
        float Time = 0.0f;
        float SnapshotRealTime = 0.0f;
    };

    ParticleStatePreserver() : Component("ParticleStatePreserver") {}

    /// Resets the node's preserver for reuse, or adds one.
    static std::shared_ptr<ParticleStatePreserver> Add(const std::shared_ptr<engine::Node>& go);
    void ResetForReuse();

    const std::vector<ParticleSystemState>& states() const { return _particleStates; }
    bool hasSavedOnce() const { return _hasSavedOnce; }
    bool restorePending() const { return _restorePending; }

protected:
    void Awake() override { CacheChildren(); }
    void OnEnable() override { _restorePending = _hasSavedOnce; }
    void OnDisable() override { _restorePending = false; }
    void LateUpdate() override;

private:
    void CacheChildren();
    void Snapshot();
    void Restore();

    std::vector<ParticleSystemState> _particleStates;
    bool _hasSavedOnce = false;
    bool _restorePending = false;
};

/// Registers the preserver for content; its snapshots are run-time state.
void RegisterParticleStatePreserverType();

}  // namespace stalwyn::character
