/*
 * Carries particle playback across a disable and enable of the node. CacheChildren lists the
 * systems below the node, and LateUpdate then either takes a snapshot of them or, once after an
 * enable that follows an earlier snapshot, restores them. The records hold weak references, so
 * systems destroyed in the meantime are skipped. Systems added later are not tracked until
 * ResetForReuse builds the list again.
 */
#include "character/lifetime/ParticleStatePreserver.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::character {

std::shared_ptr<ParticleStatePreserver> ParticleStatePreserver::Add(const std::shared_ptr<engine::Node>& go) {
    if (!engine::IsAlive(go)) return nullptr;
    if (auto existing = go->GetComponent<ParticleStatePreserver>()) {
        existing->ResetForReuse();
        return existing;
    }
    return go->AddComponent<ParticleStatePreserver>();
}

void ParticleStatePreserver::ResetForReuse() {
    // Forgetting the old snapshot keeps a reused node from restoring the state of its previous use
    // at its next enable.
    _hasSavedOnce = false;
    _restorePending = false;
    CacheChildren();
}

void ParticleStatePreserver::CacheChildren() {
    _particleStates.clear();
    engine::Node* owner = node();
    if (!owner) return;
    for (const auto& system : owner->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Stops the system from starting itself when the node is shown again; Restore decides
        // whether it plays.
        system->playOnAwake = false;
        _particleStates.push_back({system});
    }
    for (const auto& animator : owner->GetComponentsInChildren<engine::Animator>(true))
        animator->keepAnimatorStateOnDisable = true;
}

void ParticleStatePreserver::LateUpdate() {
    // The restore must come before any new snapshot, which would overwrite the saved state with
    // whatever the systems hold just after being enabled.
    if (_restorePending) {
        _restorePending = false;
        Restore();
        return;
    }
    Snapshot();
}

void ParticleStatePreserver::Snapshot() {
    if (_particleStates.empty()) return;
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    for (auto& record : _particleStates) {
        auto ps = record.Ps.lock();
        if (!engine::IsAlive(ps)) continue;
        record.WasAlive = ps->particlesAlive(false);
        record.WasPlaying = ps->isPlaying();
        record.WasPaused = ps->isPaused();
        record.WasEmitting = ps->isEmitting();
        record.Time = ps->time();
        record.SnapshotRealTime = now;
    }
    _hasSavedOnce = true;
}

void ParticleStatePreserver::Restore() {
    if (!_hasSavedOnce || _particleStates.empty()) return;
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    for (const auto& record : _particleStates) {
        auto ps = record.Ps.lock();
        if (!engine::IsAlive(ps)) continue;
        // Nothing was running or visible at the snapshot, so the system is emptied rather than
        // simulated.
        if (!record.WasAlive && !record.WasPlaying && !record.WasPaused && !record.WasEmitting) {
            ps->Stop(false);
            ps->Clear(false);
            continue;
        }
        float t = record.Time + std::max(now - record.SnapshotRealTime, 0.0f);
        // The extra cycle fills in particles left over from the cycle before. With a duration of 2
        // s, a saved time of 1.5 s and 4 s hidden, t is 5.5, its phase 1.5, and the system is
        // simulated to 3.5 s.
        if (ps->loop && ps->duration > 0.001f) t = std::fmod(t, ps->duration) + ps->duration;
        else t = std::min(t, kMaxCatchUp);
        ps->Simulate(t, false, true, false);
        if (record.WasPaused) {
            ps->Pause(false);
        } else if (ps->loop || ps->particlesAlive(false)) {
            ps->Play(false);
        } else {
            ps->Stop(false);
            ps->Clear(false);
        }
    }
}

void RegisterParticleStatePreserverType() {
    reflect::Class<ParticleStatePreserver>("ParticleStatePreserver").Base<engine::Component>();
}

}  // namespace stalwyn::character
