#pragma once
// Physics queries and stepping.
//
// Ray casts test the ray against the exact world shape of every enabled collider on an active
// node whose layer is in the mask; a collider the ray starts inside is not hit. Hits come back
// nearest first.
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/RaycastHit.h"

namespace stalwyn::physics {

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal = 0,  // as Physics::queriesHitTriggers says
    Ignore = 1,
    Collide = 2,
};

/// Who steps the simulation: the engine after each fixed update, or script code through
/// Physics::Simulate.
enum class SimulationMode {
    FixedUpdate = 0,
    Script = 1,
};

class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// The nearest hit within maxDistance; false (and `hit` left as it was) when there is none.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, engine::RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit within maxDistance, nearest first.
    static std::vector<engine::RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Writes the nearest hits, nearest first, into `results` (as many as fit) and returns how
    /// many it wrote; entries past that keep what they held.
    static int RaycastNonAlloc(
        const Ray& ray, std::span<engine::RaycastHit> results, float maxDistance = Infinity,
        int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Whether any collider on a layer of the mask overlaps the sphere (touching counts). A
    /// negative or NaN radius overlaps nothing.
    static bool CheckSphere(Vector3 center, float radius, int layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// The global setting behind QueryTriggerInteraction::UseGlobal; true at start.
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    static SimulationMode simulationMode();
    static void setSimulationMode(SimulationMode mode);
    /// Runs one step of the simulation (trigger events included) when the mode is Script;
    /// otherwise the engine steps it and this does nothing. The world has no motion to integrate,
    /// so the step length only has to be positive.
    static void Simulate(float step);
    /// Steps Simulate has run in script mode since the process started.
    static uint64_t scriptSteps();
};

}  // namespace stalwyn::physics
