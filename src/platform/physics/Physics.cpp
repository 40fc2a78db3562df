/*
 * Answers ray and sphere queries by testing the world's colliders one after another through their
 * cached shapes. A ray query first passes Prepare, which rejects unusable input and resolves the
 * trigger rule; ForEachHit then filters by layer and trigger flag and hands each hit to the query,
 * which keeps one, all or as many as fit. The global trigger setting and the simulation mode are
 * process-wide variables that later calls read.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace stalwyn::physics {

namespace {

bool gQueriesHitTriggers = true;
SimulationMode gSimulationMode = SimulationMode::FixedUpdate;

/// A checked ray: unit direction and the trigger rule resolved.
struct Cast {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f};
    float maxDistance = 0.0f;
    unsigned layerMask = 0;
    bool hitTriggers = false;
};

/// False for a ray that cannot hit anything (no direction, a negative or NaN distance).
bool Prepare(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
             Cast& cast) {
    const float length = glm::length(ray.direction);
    // The comparisons are negated so that NaN fails them too, while an infinite distance passes. A
    // direction of (0, 0, 4) has length 4 and becomes (0, 0, 1) below, so the caller's vector
    // length does not scale the distances.
    if (!(maxDistance >= 0.0f) || !(length > 1e-12f) || !std::isfinite(length)) return false;
    cast.origin = ray.origin;
    cast.direction = ray.direction / length;
    cast.maxDistance = maxDistance;
    cast.layerMask = static_cast<unsigned>(layerMask);
    cast.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && gQueriesHitTriggers);
    return true;
}

/// Calls `found(collider, shapeHit)` for every collider the ray hits, in the order the colliders
/// joined the world. Queries run no callbacks, so no collider goes away while this walks them.
template <class Found>
void ForEachHit(const Cast& cast, Found&& found) {
    PhysicsWorld::Get().ForEachCollider([&](Collider& collider) {
        const engine::Node* node = collider.node();
        if (node == nullptr) return;
        // Layer 3 is tested as 1 << 3 = 8, so a mask of 9 admits layers 0 and 3. These filters
        // come before the shape is fetched because fetching may rebuild it.
        if ((cast.layerMask & (1u << (node->layer() & 31))) == 0) return;
        if (collider.isTrigger && !cast.hitTriggers) return;
        if (auto shapeHit = RaycastShape(collider.cachedWorldShape(), cast.origin, cast.direction, cast.maxDistance))
            found(collider, *shapeHit);
    });
}

engine::RaycastHit MakeHit(Collider& collider, const ShapeHit& shapeHit) {
    engine::RaycastHit hit;
    hit.point = shapeHit.point;
    hit.normal = shapeHit.normal;
    hit.distance = shapeHit.distance;
    hit.collider = collider.sharedAs<Collider>();
    return hit;
}

/// Keeps the `capacity` nearest hits in `out`, nearest first; among equal distances the collider
/// that joined first comes first. Only the first `count` entries are written.
class NearestHits {
public:
    explicit NearestHits(std::span<engine::RaycastHit> out) : out_(out) {}

    void Offer(Collider& collider, const ShapeHit& shapeHit) {
        const size_t capacity = out_.size();
        if (capacity == 0) return;
        // A full list takes only a strictly nearer hit, so at equal distance the earlier collider
        // stays.
        if (count_ == capacity && !(shapeHit.distance < out_[count_ - 1].distance)) return;
        size_t at = count_ < capacity ? count_ : capacity - 1;
        // Insertion from the back: with capacity 3 and distances 2, 5, 9, a hit at 4 drops the 9,
        // moves 5 to index 2 and lands at index 1. Equal distances do not move, which keeps the
        // join order.
        while (at > 0 && out_[at - 1].distance > shapeHit.distance) {
            out_[at] = std::move(out_[at - 1]);
            --at;
        }
        out_[at] = MakeHit(collider, shapeHit);
        if (count_ < capacity) ++count_;
    }
    size_t count() const { return count_; }

private:
    std::span<engine::RaycastHit> out_;
    size_t count_ = 0;
};

}  // namespace

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    if (!(radius >= 0.0f)) return false;
    const unsigned mask = static_cast<unsigned>(layerMask);
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && gQueriesHitTriggers);
    const WorldShape sphere = WorldSphere{center, radius};
    bool found = false;
    PhysicsWorld::Get().ForEachCollider([&](Collider& collider) {
        // The walk is not told to stop, so later colliders return here; without this a miss would
        // overwrite the hit already found.
        if (found) return;
        const engine::Node* node = collider.node();
        if (node == nullptr) return;
        if ((mask & (1u << (node->layer() & 31))) == 0) return;
        if (collider.isTrigger && !hitTriggers) return;
        found = ShapesOverlap(collider.cachedWorldShape(), sphere);
    });
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, engine::RaycastHit& hit,
                      QueryTriggerInteraction triggers) {
    Cast cast;
    if (!Prepare(ray, maxDistance, layerMask, triggers, cast)) return false;
    Collider* nearest = nullptr;
    ShapeHit nearestHit;
    ForEachHit(cast, [&](Collider& collider, const ShapeHit& shapeHit) {
        // Strictly nearer, so of two hits at the same distance the collider that joined first
        // wins. The full RaycastHit is built once, for the winner, after the walk.
        if (nearest == nullptr || shapeHit.distance < nearestHit.distance) {
            nearest = &collider;
            nearestHit = shapeHit;
        }
    });
    if (nearest == nullptr) return false;
    hit = MakeHit(*nearest, nearestHit);
    return true;
}

std::vector<engine::RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance,
                                                    int layerMask,
                                                    QueryTriggerInteraction triggers) {
    std::vector<engine::RaycastHit> hits;
    Cast cast;
    if (!Prepare(ray, maxDistance, layerMask, triggers, cast)) return hits;
    ForEachHit(cast, [&](Collider& collider, const ShapeHit& shapeHit) {
        hits.push_back(MakeHit(collider, shapeHit));
    });
    // The sort is stable so that hits at equal distance keep the join order, the same tie rule as
    // in NearestHits.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<engine::RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Cast cast;
    if (!Prepare(ray, maxDistance, layerMask, triggers, cast)) return 0;
    NearestHits nearest(results);
    ForEachHit(cast, [&](Collider& collider, const ShapeHit& shapeHit) { nearest.Offer(collider, shapeHit); });
    return static_cast<int>(nearest.count());
}

bool Physics::queriesHitTriggers() {
    return gQueriesHitTriggers;
}
void Physics::setQueriesHitTriggers(bool hit) {
    gQueriesHitTriggers = hit;
}

namespace {
// Main thread only, like the rest of the simulation.
uint64_t gScriptSteps = 0;
}  // namespace

SimulationMode Physics::simulationMode() {
    return gSimulationMode;
}
void Physics::setSimulationMode(SimulationMode mode) {
    gSimulationMode = mode;
}

void Physics::Simulate(float step) {
    // Zero, negative and NaN lengths are refused and not counted.
    if (gSimulationMode != SimulationMode::Script || !(step > 0.0f)) return;
    // Counted before stepping, so trigger callbacks that read scriptSteps already see the running
    // step.
    ++gScriptSteps;
    PhysicsWorld::Get().Step();
}

uint64_t Physics::scriptSteps() {
    return gScriptSteps;
}

}  // namespace stalwyn::physics
