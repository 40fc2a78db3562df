#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/engine/Console.h"
#include "platform/engine/Node.h"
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
    // A receiver may add or remove components: walk a snapshot.
    const auto components = node->components();
    for (const auto& component : components) {
        if (!component->isActiveAndEnabled()) continue;
        auto* receiver = dynamic_cast<TriggerReceiver*>(component.get());
        if (receiver == nullptr) continue;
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

bool CanPair(const Collider& a, const Collider& b) {
    if (!a.isTrigger && !b.isTrigger) return false;
    if (a.node() == nullptr || a.node() == b.node()) return false;
    return a.InteractsWithLayer(b.node()->layer()) && b.InteractsWithLayer(a.node()->layer());
}

}  // namespace

void PhysicsWorld::RaiseExit(const Pair& pair) {
    auto first = pair.first.lock();
    auto second = pair.second.lock();
    if (!first || !second) return;
    if (pair.firstHeard) Raise(TriggerEvent::Exit, *first, *second);
    if (pair.secondHeard) Raise(TriggerEvent::Exit, *second, *first);
}

void PhysicsWorld::RaiseEnterOrStay(bool enter, const Key& key) {
    const TriggerEvent event = enter ? TriggerEvent::Enter : TriggerEvent::Stay;
    // Callbacks may end the pair (by switching a collider off); look it up again before each
    // side, so nobody hears of a pair that has already ended.
    for (int side = 0; side < 2; ++side) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) return;
        Pair& pair = it->second;
        auto first = pair.first.lock();
        auto second = pair.second.lock();
        if (!first || !second) return;
        if (side == 0) {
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
    Purge();
    auto self = collider.sharedAs<Collider>();
    for (const Entry& entry : colliders_)
        if (entry.raw == &collider && !entry.weak.expired()) return;
    colliders_.push_back(Entry{self, &collider});
}

void PhysicsWorld::Remove(Collider& collider) {
    const int32_t id = collider.GetInstanceID();
    std::erase_if(colliders_, [&](const Entry& entry) {
        return entry.weak.expired() || entry.raw == &collider;
    });
    // Drop the pairs first so events raised below see the world without them.
    std::vector<Pair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == id || it->first.second == id) {
            ended.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& pair : ended) RaiseExit(pair);
}

std::vector<std::shared_ptr<Collider>> PhysicsWorld::colliders() const {
    std::vector<std::shared_ptr<Collider>> out;
    out.reserve(colliders_.size());
    for (const Entry& entry : colliders_)
        if (auto locked = entry.weak.lock(); locked && locked->IsAlive()) out.push_back(std::move(locked));
    return out;
}

void PhysicsWorld::Step() {
    Purge();
    const auto live = colliders();
    std::vector<WorldShape> shapes;
    shapes.reserve(live.size());
    for (const auto& c : live) shapes.push_back(c->worldShape());

    std::map<Key, Pair> current;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            if (!CanPair(*live[i], *live[j]) || !ShapesOverlap(shapes[i], shapes[j])) continue;
            const int32_t a = live[i]->GetInstanceID(), b = live[j]->GetInstanceID();
            const bool ordered = a < b;
            current.emplace(ordered ? Key{a, b} : Key{b, a},
                            ordered ? Pair{live[i], live[j]} : Pair{live[j], live[i]});
        }

    std::vector<Pair> exits;
    std::vector<Key> enters, stays;
    for (const auto& [key, pair] : pairs_)
        if (!current.count(key)) exits.push_back(pair);
    for (auto& [key, pair] : current) {
        auto old = pairs_.find(key);
        if (old == pairs_.end()) {
            enters.push_back(key);
        } else {
            pair.firstHeard = old->second.firstHeard;
            pair.secondHeard = old->second.secondHeard;
            stays.push_back(key);
        }
    }
    pairs_ = std::move(current);

    for (const auto& pair : exits) RaiseExit(pair);
    for (const auto& key : enters) RaiseEnterOrStay(true, key);
    for (const auto& key : stays) RaiseEnterOrStay(false, key);
}

void PhysicsWorld::Purge() {
    std::erase_if(colliders_, [](const Entry& entry) {
        return entry.weak.expired() || !entry.raw->IsAlive();
    });
}

void PhysicsWorld::FixedTick() {
    // A world without colliders has nothing to test; scripts stepping the world themselves
    // (SimulationMode::Script) call Step when they want.
    PhysicsWorld& world = Get();
    if (world.colliders_.empty() || Physics::simulationMode() != SimulationMode::FixedUpdate) return;
    world.Step();
}

}  // namespace stalwyn::physics
