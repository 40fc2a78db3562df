#pragma once
// The set of colliders taking part in physics and the trigger pairs between them.
//
// Colliders join when enabled and leave when disabled. Each simulated step compares every pair
// of colliders with the exact shape tests of WorldShape, diffs the overlapping trigger pairs
// against the previous step and raises exits, then enters, then stays. While any collider is
// present the world steps from the engine's fixed-step hook (unless the simulation is driven by
// script, see Physics); the hook goes away with the last collider, so an engine reset leaves no
// stale hook behind.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace stalwyn::physics {

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Add(Collider& collider);
    /// Ends every trigger pair of the collider at once, with exit events.
    void Remove(Collider& collider);

    /// One step of trigger bookkeeping.
    void Step();

    /// Live colliders in the order they joined.
    std::vector<std::shared_ptr<Collider>> colliders() const;
    /// Calls `visit` for every live collider in joining order, without copying the list; the
    /// visitor must not add or remove colliders.
    template <class Visit>
    void ForEachCollider(Visit&& visit) const {
        for (const auto& c : colliders_)
            if (auto locked = c.lock(); locked && locked->IsAlive()) visit(*locked);
    }
    /// Number of trigger pairs overlapping as of the last step.
    size_t triggerPairCount() const { return pairs_.size(); }

private:
    PhysicsWorld() = default;

    using Key = std::pair<int32_t, int32_t>;  // instance ids, smaller first
    struct Pair {
        std::weak_ptr<Collider> first, second;
        // Which sides have been told the pair began; only they are told it ended.
        bool firstHeard = false, secondHeard = false;
    };

    void Purge();
    void RaiseEnterOrStay(bool enter, const Key& key);
    static void RaiseExit(const Pair& pair);
    void UpdateHook();

    std::vector<std::weak_ptr<Collider>> colliders_;
    std::map<Key, Pair> pairs_;
    engine::Engine::HookId hook_ = 0;
};

}  // namespace stalwyn::physics
