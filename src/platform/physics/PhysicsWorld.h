#pragma once
// The set of colliders taking part in physics and the trigger pairs between them.
//
// Colliders join when enabled and leave when disabled. Each simulated step finds the
// overlapping trigger pairs (pairs where at least one side is a trigger), diffs them against
// the previous step and raises exits, then enters, then stays, each in the order of the pair's
// instance ids. Finding them does not compare every pair: a grid broadphase (see Broadphase)
// proposes only colliders whose bounds meet, and a pair whose two colliders kept their shape and
// settings since the last step keeps its result without being tested again. The exact shape
// tests of WorldShape decide every pair that is tested.
//
// While any collider is present the world steps from the engine's fixed-step hook (unless the
// simulation is driven by script, see Physics); the hook goes away with the last collider, so an
// engine reset leaves no stale hook behind.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Broadphase.h"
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
            if (entry.raw != nullptr && !entry.weak.expired() && entry.raw->IsAlive()) visit(*entry.raw);
    }
    /// As ForEachCollider, over the colliders that are not character controllers (the ones that
    /// can stop a controller), in the order they joined.
    template <class Visit>
    void ForEachObstacle(Visit&& visit) const {
        for (const Entry& entry : obstacles_)
            if (entry.raw != nullptr && !entry.weak.expired() && entry.raw->IsAlive()) visit(*entry.raw);
    }
    /// Number of trigger pairs overlapping as of the last step.
    size_t triggerPairCount() const { return pairs_.size(); }
    /// The instance ids (smaller first, ascending) of the trigger pairs as of the last step.
    std::vector<std::pair<int32_t, int32_t>> triggerPairs() const;

private:
    PhysicsWorld() = default;

    using Key = std::pair<int32_t, int32_t>;  // instance ids, smaller first
    struct Pair {
        std::weak_ptr<Collider> first, second;
        // Which sides have been told the pair began; only they are told it ended.
        bool firstHeard = false, secondHeard = false;
    };
    struct PairRecord {
        Key key;
        uint32_t firstProxy = 0, secondProxy = 0;
        Pair pair;
    };
    /// What the broadphase knows of a collider: its shape and settings as of the last step.
    struct Proxy {
        Collider* raw = nullptr;
        std::weak_ptr<Collider> weak;
        engine::Node* node = nullptr;
        int32_t id = 0;
        uint64_t joined = 0;  // order of joining: shapes are tested earlier joiner first
        WorldShape shape;
        uint32_t entry = 0;                 // its place in colliders_
        uint32_t obstacleEntry = UINT32_MAX;  // and in obstacles_, if it is one
        uint32_t pairCount = 0;             // trigger pairs it is part of
        bool used = false;
        bool placed = false;  // refreshed by a step since it joined
        bool fresh = true;    // joined, moved or changed a setting since the last step
        bool trigger = false;
        int includeLayers = 0, excludeLayers = 0, layer = 0;
    };

    /// Forgets a collider's record (its entries are blanked, its broadphase place freed).
    void Release(uint32_t proxy);
    /// Drops blanked entries once they are many, keeping the order of the others.
    void Compact();
    bool Refresh(Proxy& proxy);
    static bool CanPair(const Proxy& a, const Proxy& b);
    /// The pair of `key`, looked for at `hint` first.
    PairRecord* FindPair(const Key& key, size_t hint = SIZE_MAX);
    void RaiseEnterOrStay(bool enter, const Key& key, size_t hint);
    static void RaiseExit(const Pair& pair);

    // The raw pointer is only followed while the weak one has not expired; a null one marks an
    // entry whose collider has left, dropped at the next Compact.
    struct Entry {
        std::weak_ptr<Collider> weak;
        Collider* raw = nullptr;
        uint32_t proxy = 0;
    };
    std::vector<Entry> colliders_;
    std::vector<Entry> obstacles_;
    std::vector<Proxy> proxies_;
    std::vector<uint32_t> freeProxies_;
    size_t live_ = 0;     // colliders present
    size_t blanked_ = 0;  // blanked entries in colliders_
    uint64_t joins_ = 0;
    Broadphase broadphase_;
    std::vector<PairRecord> pairs_;  // sorted by key
    // Scratch of Step, kept to reuse their storage.
    std::vector<uint32_t> fresh_;
    std::vector<PairRecord> found_, next_;
    std::vector<bool> kept_;
};

}  // namespace stalwyn::physics
