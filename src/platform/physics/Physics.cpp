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

std::vector<engine::RaycastHit> CastAll(const Ray& ray, float maxDistance, int layerMask,
                                        QueryTriggerInteraction triggers) {
    std::vector<engine::RaycastHit> hits;
    const float length = glm::length(ray.direction);
    if (!(maxDistance >= 0.0f) || !(length > 1e-12f) || !std::isfinite(length)) return hits;
    const Vector3 direction = ray.direction / length;
    const bool hitTriggers =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && gQueriesHitTriggers);
    for (const auto& collider : PhysicsWorld::Get().colliders()) {
        const engine::Node* node = collider->node();
        if (node == nullptr) continue;
        if ((static_cast<unsigned>(layerMask) & (1u << (node->layer() & 31))) == 0) continue;
        if (collider->isTrigger && !hitTriggers) continue;
        auto shapeHit = RaycastShape(collider->worldShape(), ray.origin, direction, maxDistance);
        if (!shapeHit) continue;
        engine::RaycastHit hit;
        hit.point = shapeHit->point;
        hit.normal = shapeHit->normal;
        hit.distance = shapeHit->distance;
        hit.collider = collider;
        hits.push_back(std::move(hit));
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, engine::RaycastHit& hit,
                      QueryTriggerInteraction triggers) {
    auto hits = CastAll(ray, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    hit = std::move(hits.front());
    return true;
}

std::vector<engine::RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance,
                                                    int layerMask,
                                                    QueryTriggerInteraction triggers) {
    return CastAll(ray, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<engine::RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    auto hits = CastAll(ray, maxDistance, layerMask, triggers);
    const size_t count = std::min(hits.size(), results.size());
    for (size_t i = 0; i < count; ++i) results[i] = std::move(hits[i]);
    return static_cast<int>(count);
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
    if (gSimulationMode != SimulationMode::Script || !(step > 0.0f)) return;
    ++gScriptSteps;
    PhysicsWorld::Get().Step();
}

uint64_t Physics::scriptSteps() {
    return gScriptSteps;
}

}  // namespace stalwyn::physics
