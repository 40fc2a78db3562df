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
    /// The physics library's tick at each fixed step: a step while colliders exist and the
    /// simulation follows the fixed steps.
    static void FixedTick();

    /// Live colliders in the order they joined.
    std::vector<std::shared_ptr<Collider>> colliders() const;
    /// Calls `visit(Collider&)` for each live collider in the order they joined, without copying
    /// the list or taking a reference to any. For queries only: `visit` must not add, remove or
    /// destroy colliders.
    template <class Visit>
    void ForEachCollider(Visit&& visit) const {
        for (const Entry& entry : colliders_)
            if (!entry.weak.expired() && entry.raw->IsAlive()) visit(*entry.raw);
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

    // The raw pointer is only followed while the weak one has not expired.
    struct Entry {
        std::weak_ptr<Collider> weak;
        Collider* raw = nullptr;
    };
    std::vector<Entry> colliders_;
    std::map<Key, Pair> pairs_;
};

}  // namespace stalwyn::physics
