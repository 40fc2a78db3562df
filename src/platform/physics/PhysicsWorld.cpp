/*
 * Tracks the enabled colliders and turns their overlaps into enter, stay and exit events. Add
 * gives a collider a slot in proxies_, and the entry lists, the broadphase and the pair records
 * refer to it by that index. Step refreshes the proxies, retests those that changed, merges the
 * outcome with the key-sorted pairs_ of the last step, and raises events only once that state is
 * complete, because receivers may add or remove colliders. Remove ends a collider's pairs at once,
 * without waiting for a step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerReceiver.h"

namespace stalwyn::physics {

namespace {

enum class TriggerEvent { Enter, Stay, Exit };

/// Raises the event on the enabled receivers of `self`'s node, telling them about `other`.
void Raise(TriggerEvent event, Collider& self, Collider& other) {
    engine::Node* node = self.node();
    if (node == nullptr) return;
    // Most nodes have no receiver at all: find that out before taking a snapshot.
    const auto& present = node->components();
    if (std::none_of(present.begin(), present.end(), [](const auto& component) {
            return dynamic_cast<TriggerReceiver*>(component.get()) != nullptr;
        }))
        return;
    // A receiver may add or remove components: walk a snapshot.
    const auto components = present;
    for (const auto& component : components) {
        if (!component->isActiveAndEnabled()) continue;
        auto* receiver = dynamic_cast<TriggerReceiver*>(component.get());
        if (receiver == nullptr) continue;
        // A std::exception from one receiver is logged and the loop goes on, so the others still
        // hear the event.
        try {
            switch (event) {
                case TriggerEvent::Enter:
                    receiver->OnTriggerEnter(other);
                    break;
                case TriggerEvent::Stay:
                    receiver->OnTriggerStay(other);
                    break;
                case TriggerEvent::Exit:
                    receiver->OnTriggerExit(other);
                    break;
            }
        } catch (const std::exception& e) {
            engine::Console::LogException(e);
        }
    }
}

bool Interacts(int includeLayers, int excludeLayers, int layer) {
    const unsigned bit = 1u << (static_cast<unsigned>(layer) & 31u);
    return (static_cast<unsigned>(includeLayers) & bit) != 0 &&
           (static_cast<unsigned>(excludeLayers) & bit) == 0;
}

/// Bit for bit, so a shape that did not change always matches (NaN too).
bool SameShape(const WorldShape& a, const WorldShape& b) {
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& first) {
            using Shape = std::decay_t<decltype(first)>;
            const auto& second = std::get<Shape>(b);
            static_assert(sizeof(Shape) % sizeof(float) == 0);
            float x[sizeof(Shape) / sizeof(float)], y[sizeof(Shape) / sizeof(float)];
            std::memcpy(x, &first, sizeof(Shape));
            std::memcpy(y, &second, sizeof(Shape));
            bool same = true;
            for (size_t i = 0; i < std::size(x); ++i)
                same &= std::bit_cast<uint32_t>(x[i]) == std::bit_cast<uint32_t>(y[i]);
            return same;
        },
        a);
}

}  // namespace

// A pair needs a trigger on at least one side, two different nodes and consent from both. If a
// includes only layer 3 and b is on layer 5, they do not pair, even when b includes every layer.
bool PhysicsWorld::CanPair(const Proxy& a, const Proxy& b) {
    if (!a.trigger && !b.trigger) return false;
    if (a.node == nullptr || b.node == nullptr || a.node == b.node) return false;
    return Interacts(a.includeLayers, a.excludeLayers, b.layer) &&
           Interacts(b.includeLayers, b.excludeLayers, a.layer);
}

// The fallback is a binary search, which relies on pairs_ staying sorted by key. The result points
// into pairs_, so it must not be used after a callback that may have edited the list.
PhysicsWorld::PairRecord* PhysicsWorld::FindPair(const Key& key, size_t hint) {
    // Where the step put it, unless a callback has ended pairs since.
    if (hint < pairs_.size() && pairs_[hint].key == key) return &pairs_[hint];
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const PairRecord& record, const Key& k) { return record.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

// Takes a pair that has already left pairs_. A side hears the exit only if its heard flag was set
// by an earlier enter or stay; if either collider is gone, neither side hears it.
void PhysicsWorld::RaiseExit(const Pair& pair) {
    auto first = pair.first.lock();
    auto second = pair.second.lock();
    if (!first || !second) return;
    if (pair.firstHeard) Raise(TriggerEvent::Exit, *first, *second);
    if (pair.secondHeard) Raise(TriggerEvent::Exit, *second, *first);
}

void PhysicsWorld::RaiseEnterOrStay(bool enter, const Key& key, size_t hint) {
    const TriggerEvent event = enter ? TriggerEvent::Enter : TriggerEvent::Stay;
    // Callbacks may end the pair (by switching a collider off); look it up again before each
    // side, so nobody hears of a pair that has already ended.
    for (int side = 0; side < 2; ++side) {
        PairRecord* record = FindPair(key, hint);
        if (record == nullptr) return;
        hint = static_cast<size_t>(record - pairs_.data());
        Pair& pair = record->pair;
        auto first = pair.first.lock();
        auto second = pair.second.lock();
        if (!first || !second) return;
        if (side == 0) {
            // Set before the call, so that a receiver that switches a collider off in its callback
            // still gets the exit from Remove. The record is not touched after Raise, since the
            // callback may have erased it.
            pair.firstHeard = true;
            Raise(event, *first, *second);
        } else {
            pair.secondHeard = true;
            Raise(event, *second, *first);
        }
    }
}

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

void PhysicsWorld::Add(Collider& collider) {
    const uint32_t known = collider.worldProxy_;
    // The slot number alone proves nothing: the record must be in use, point back at this very
    // object and have an owner that is still alive.
    if (known < proxies_.size() && proxies_[known].used && proxies_[known].raw == &collider &&
        !proxies_[known].weak.expired())
        return;
    auto self = collider.sharedAs<Collider>();
    uint32_t slot;
    if (!freeProxies_.empty()) {
        slot = freeProxies_.back();
        freeProxies_.pop_back();
    } else {
        slot = static_cast<uint32_t>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& proxy = proxies_[slot];
    proxy = Proxy{};
    proxy.raw = &collider;
    proxy.weak = self;
    proxy.id = collider.GetInstanceID();
    // Slots are reused, so they do not tell who came first; this counter does, and Step orders the
    // two shapes of an overlap test by it.
    proxy.joined = ++joins_;
    proxy.used = true;
    proxy.entry = static_cast<uint32_t>(colliders_.size());
    colliders_.push_back(Entry{self, &collider, slot});
    if (dynamic_cast<CharacterController*>(&collider) == nullptr) {
        proxy.obstacleEntry = static_cast<uint32_t>(obstacles_.size());
        obstacles_.push_back(Entry{self, &collider, slot});
    }
    collider.worldProxy_ = slot;
    ++live_;
}

// Entries are blanked, not erased, so the indices held by other proxies and the running loop in
// Step stay valid. Pairs that name the slot are left to the caller: Remove erases them, and Step
// finds the slot unused and lets them end.
void PhysicsWorld::Release(uint32_t slot) {
    Proxy& proxy = proxies_[slot];
    colliders_[proxy.entry] = Entry{};
    if (proxy.obstacleEntry != UINT32_MAX) obstacles_[proxy.obstacleEntry] = Entry{};
    ++blanked_;
    --live_;
    broadphase_.Erase(slot);
    proxy = Proxy{};
    freeProxies_.push_back(slot);
}

void PhysicsWorld::Compact() {
    // Needs at least 16 blanks that also reach half of the list: 20 among 60 entries stay, 30
    // among 60 are squeezed out. The remaining entries keep their order, and their proxies get the
    // new indices.
    if (blanked_ < 16 || blanked_ < colliders_.size() / 2) return;
    std::erase_if(colliders_, [](const Entry& entry) { return entry.raw == nullptr; });
    std::erase_if(obstacles_, [](const Entry& entry) { return entry.raw == nullptr; });
    for (uint32_t i = 0; i < colliders_.size(); ++i) proxies_[colliders_[i].proxy].entry = i;
    for (uint32_t i = 0; i < obstacles_.size(); ++i) proxies_[obstacles_[i].proxy].obstacleEntry = i;
    blanked_ = 0;
}

void PhysicsWorld::Remove(Collider& collider) {
    const uint32_t slot = collider.worldProxy_;
    if (slot >= proxies_.size() || !proxies_[slot].used || proxies_[slot].raw != &collider) return;
    // Both values are read now because Release resets the proxy. A pair count of zero spares the
    // scan of pairs_.
    const int32_t id = proxies_[slot].id;
    const bool paired = proxies_[slot].pairCount > 0;
    collider.worldProxy_ = UINT32_MAX;
    Release(slot);
    Compact();
    // Drop the pairs first so events raised below see the world without them.
    std::vector<Pair> ended;
    if (paired)
        std::erase_if(pairs_, [&](PairRecord& record) {
            if (record.key.first != id && record.key.second != id) return false;
            const uint32_t other = record.key.first == id ? record.secondProxy : record.firstProxy;
            if (proxies_[other].used && proxies_[other].pairCount > 0) --proxies_[other].pairCount;
            ended.push_back(std::move(record.pair));
            return true;
        });
    for (const auto& pair : ended) RaiseExit(pair);
}

std::vector<std::shared_ptr<Collider>> PhysicsWorld::colliders() const {
    std::vector<std::shared_ptr<Collider>> out;
    out.reserve(colliders_.size());
    // A collider that died without Remove stays listed until the next Step, so each one is
    // checked; blanked entries fail the lock.
    for (const Entry& entry : colliders_)
        if (auto locked = entry.weak.lock(); locked && locked->IsAlive()) out.push_back(std::move(locked));
    return out;
}

std::vector<std::pair<int32_t, int32_t>> PhysicsWorld::triggerPairs() const {
    std::vector<Key> out;
    out.reserve(pairs_.size());
    for (const PairRecord& record : pairs_) out.push_back(record.key);
    return out;
}

// Copies the collider's present state into its proxy and tells whether anything a pair depends on
// has changed. A proxy not yet placed counts as changed, so a new collider is tested in its first
// step.
bool PhysicsWorld::Refresh(Proxy& proxy) {
    Collider& collider = *proxy.raw;
    const WorldShape& shape = collider.cachedWorldShape();
    engine::Node* node = collider.node();
    const int layer = node != nullptr ? node->layer() : 0;
    const bool changed = !proxy.placed || !SameShape(proxy.shape, shape) || proxy.node != node ||
                         proxy.trigger != collider.isTrigger ||
                         proxy.includeLayers != collider.includeLayers ||
                         proxy.excludeLayers != collider.excludeLayers || proxy.layer != layer;
    if (changed) {
        proxy.shape = shape;
        proxy.node = node;
        proxy.trigger = collider.isTrigger;
        proxy.includeLayers = collider.includeLayers;
        proxy.excludeLayers = collider.excludeLayers;
        proxy.layer = layer;
        proxy.placed = true;
    }
    return changed;
}

void PhysicsWorld::Step() {
    // Bring every proxy up to date; only the ones that changed need testing again. Colliders
    // destroyed without leaving are forgotten here; their pairs end below.
    fresh_.clear();
    size_t triggers = 0;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const Entry& entry = colliders_[i];
        if (entry.raw == nullptr) continue;
        if (entry.weak.expired() || !entry.raw->IsAlive()) {
            Release(entry.proxy);
            continue;
        }
        Proxy& proxy = proxies_[entry.proxy];
        proxy.pairCount = 0;
        proxy.fresh = Refresh(proxy);
        if (proxy.fresh) {
            fresh_.push_back(entry.proxy);
            broadphase_.Set(entry.proxy, BoundsOf(proxy.shape));
        }
        // Counted over unchanged colliders as well, since a resting trigger can be met by a moving
        // solid. With no trigger at all no pair is possible, and the queries below are skipped.
        triggers += proxy.trigger ? 1 : 0;
    }
    broadphase_.Rebalance();

    // Pairs of two unchanged colliders keep their result.
    kept_.assign(pairs_.size(), false);
    for (size_t i = 0; i < pairs_.size(); ++i) {
        const PairRecord& record = pairs_[i];
        const Proxy& a = proxies_[record.firstProxy];
        const Proxy& b = proxies_[record.secondProxy];
        // The id check catches a slot that was freed and given to another collider since the last
        // step. A pair that is not kept must be found again below, or it ends.
        kept_[i] = a.used && b.used && a.id == record.key.first && b.id == record.key.second &&
                   !a.fresh && !b.fresh;
    }

    // Pairs with a changed side: what the broadphase proposes, decided by the exact test.
    found_.clear();
    if (triggers > 0)
        for (const uint32_t slot : fresh_) {
            const Proxy& self = proxies_[slot];
            if (self.node == nullptr) continue;
            broadphase_.Query(slot, [&](uint32_t other) {
                const Proxy& near = proxies_[other];
                // Two changed colliders: the one with the lower slot tests the pair.
                if (near.fresh && other < slot) return;
                if (!CanPair(self, near)) return;
                // Shapes are passed in join order, so the outcome does not depend on which side
                // ran the query.
                const bool selfFirst = self.joined < near.joined;
                if (!ShapesOverlap(selfFirst ? self.shape : near.shape,
                                   selfFirst ? near.shape : self.shape))
                    return;
                // Keys go by instance id, not by join order: ids 12 and 7 give the key (7, 12)
                // from either side.
                const bool ordered = self.id < near.id;
                const Proxy& first = ordered ? self : near;
                const Proxy& second = ordered ? near : self;
                found_.push_back(PairRecord{Key{first.id, second.id},
                                            ordered ? slot : other, ordered ? other : slot,
                                            Pair{first.weak, second.weak}});
            });
        }
    std::sort(found_.begin(), found_.end(),
              [](const PairRecord& a, const PairRecord& b) { return a.key < b.key; });

    // Merge with the pairs of the last step: exits, enters and stays come out in key order.
    std::vector<Pair> exits;
    // Each with its place in the merged list.
    std::vector<std::pair<Key, size_t>> enters, stays;
    next_.clear();
    // Both lists are sorted, so one pass is enough. With pairs_ at 1, 3, 5, of which only 3 is
    // kept, and found_ at 4, 5: 1 exits, 3 stays, 4 enters and 5 stays.
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < found_.size()) {
        if (j == found_.size() || (i < pairs_.size() && pairs_[i].key < found_[j].key)) {
            if (kept_[i]) {
                stays.emplace_back(pairs_[i].key, next_.size());
                next_.push_back(std::move(pairs_[i]));
            } else {
                exits.push_back(std::move(pairs_[i].pair));
            }
            ++i;
        } else if (i == pairs_.size() || found_[j].key < pairs_[i].key) {
            enters.emplace_back(found_[j].key, next_.size());
            next_.push_back(std::move(found_[j]));
            ++j;
        } else {
            // The new record takes over what each side has heard; otherwise a pair ended by a
            // callback in this step could lose its exit.
            found_[j].pair.firstHeard = pairs_[i].pair.firstHeard;
            found_[j].pair.secondHeard = pairs_[i].pair.secondHeard;
            stays.emplace_back(found_[j].key, next_.size());
            next_.push_back(std::move(found_[j]));
            ++i;
            ++j;
        }
    }
    pairs_.swap(next_);
    for (const PairRecord& record : pairs_) {
        ++proxies_[record.firstProxy].pairCount;
        ++proxies_[record.secondProxy].pairCount;
    }
    Compact();

    // Callbacks run from here on and may edit pairs_, so these loops walk local lists. The index
    // passed along is only a hint, as an earlier callback may have shifted the records.
    for (const auto& pair : exits) RaiseExit(pair);
    for (const auto& [key, at] : enters) RaiseEnterOrStay(true, key, at);
    for (const auto& [key, at] : stays) RaiseEnterOrStay(false, key, at);
}

void PhysicsWorld::FixedTick() {
    // A world without colliders has nothing to test; scripts stepping the world themselves
    // (SimulationMode::Script) call Step when they want.
    PhysicsWorld& world = Get();
    // live_ is used because blanked entries can remain in colliders_ after the last collider has
    // left.
    if (world.live_ == 0 || Physics::simulationMode() != SimulationMode::FixedUpdate) return;
    world.Step();
}

}  // namespace stalwyn::physics
