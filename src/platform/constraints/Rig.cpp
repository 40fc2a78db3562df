/*
 * Runs the rigs of each enabled builder: the builder walks its layers in order, and each usable
 * rig passes its weight to the aim constraints found from its node. An aim constraint averages its
 * live sources and turns its node along the shortest arc towards that point, limited and scaled by
 * both weights. Later layers start from the rotations that earlier ones have written.
 */
#include "platform/constraints/Rig.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace stalwyn::constraints {
namespace {

struct Builders {
    uint64_t generation = 0;
    std::vector<std::weak_ptr<RigBuilder>> enabled;
};

Builders& TheBuilders() {
    static Builders builders;
    const uint64_t generation = engine::Engine::Get().generation();
    if (builders.generation != generation) {
        builders.generation = generation;
        builders.enabled.clear();
    }
    return builders;
}

// NaN and both infinities count as 0, so a broken weight switches the effect off; std::clamp alone
// would hand NaN on.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

void RigBuilder::OnEnable() { TheBuilders().enabled.push_back(sharedAs<RigBuilder>()); }

void RigBuilder::OnDisable() {
    std::erase_if(TheBuilders().enabled, [this](const std::weak_ptr<RigBuilder>& b) {
        auto locked = b.lock();
        return !locked || locked.get() == this;
    });
}

void RigBuilder::EvaluateAll() {
    auto snapshot = TheBuilders().enabled;  // a rig's node may be destroyed meanwhile
    for (auto& weak : snapshot)
        if (auto b = weak.lock(); b && b->isActiveAndEnabled()) b->Evaluate();
}

void RigBuilder::Evaluate() {
    // Loops over a copy, so changing layers during evaluation does not invalidate the iteration.
    for (const auto& layer : std::vector(layers)) {
        auto rig = layer.rig.lock();
        if (!layer.active || !rig || !rig->isActiveAndEnabled() || rig->node() == nullptr) continue;
        const float w = Clamp01(rig->weight);
        if (w <= 0.0f) continue;
        for (const auto& aim : rig->node()->GetComponentsInChildren<MultiAimConstraint>(false))
            if (aim->isActiveAndEnabled()) aim->Evaluate(w);
    }
}

Vector3 MultiAimConstraint::AxisVector(Axis axis) {
    switch (axis) {
        case Axis::X: return {1, 0, 0};
        case Axis::X_NEG: return {-1, 0, 0};
        case Axis::Y: return {0, 1, 0};
        case Axis::Y_NEG: return {0, -1, 0};
        case Axis::Z: return {0, 0, 1};
        case Axis::Z_NEG: return {0, 0, -1};
    }
    return {0, 0, 1};
}

void MultiAimConstraint::Evaluate(float rigWeight) {
    const float w = Clamp01(weight) * Clamp01(rigWeight);
    if (w <= 0.0f) return;
    std::shared_ptr<engine::Node> target = constrainedObject.lock();
    if (!target && node()) target = node()->shared();
    if (!target || !target->IsAlive()) return;
    Vector3 aimAt(0.0f);
    float total = 0.0f;
    for (const auto& s : sourceObjects) {
        auto source = s.node.lock();
        if (!source || !source->IsAlive() || !(s.weight > 0.0f)) continue;
        aimAt += source->position() * s.weight;
        total += s.weight;
    }
    if (total <= 0.0f) return;
    // Sources at x 0 with weight 1 and x 4 with weight 3 give 12 / 4 = 3.
    aimAt /= total;
    const Vector3 to = aimAt - target->position();
    // A target point on the node itself gives no direction to normalise; the negated test stops
    // NaN as well.
    if (!(glm::length(to) > 1e-6f)) return;
    const Quaternion own = target->rotation();
    const Vector3 from = own * AxisVector(aimAxis);
    const Vector3 a = glm::normalize(from), b = glm::normalize(to);
    // Rounding can push the dot product slightly past 1, where acos returns NaN.
    const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    float angle = glm::degrees(std::acos(cosine));
    Vector3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        if (cosine > 0.0f) return;  // already aimed
        // Opposite directions have no unique turning axis, so any perpendicular one will do. Y
        // replaces X when a lies nearly along X, where that cross product would vanish.
        axis = glm::cross(a, std::abs(a.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
    }
    axis = glm::normalize(axis);
    const float lo = std::min(minLimit, maxLimit), hi = std::max(minLimit, maxLimit);
    // The angle from acos is never negative, so a negative lower limit acts as 0. Limits 10 and 45
    // turn 60 into 45 and 5 into 10.
    angle = std::clamp(angle, std::max(lo, 0.0f), hi);
    if (!std::isfinite(angle) || angle <= 0.0f) return;
    const Quaternion turn = glm::angleAxis(glm::radians(angle * w), axis);
    // The axis was computed from world directions, so the turn multiplies the rotation from the
    // left.
    target->setRotation(turn * own);
}

}  // namespace stalwyn::constraints
