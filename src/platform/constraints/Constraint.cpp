/*
 * Keeps a list of enabled constraints for the current engine and, on each pass, turns the sources
 * of each active one into a weighted pose for its node. Evaluate filters and normalises the
 * sources through Live, then hands them to TakeOffsets while unlocked or to Apply while locked.
 * The subclasses decide which parts of the pose are blended and which offsets are kept, working on
 * the nodes' world positions and rotations. Enabling a constraint adds it to the list and
 * disabling removes it.
 */
#include "platform/constraints/Constraint.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace stalwyn::constraints {
namespace {

/// The enabled constraints of the running engine, evaluated in the order they were enabled.
struct Registry {
    uint64_t generation = 0;
    std::vector<std::weak_ptr<Constraint>> enabled;
};

// The static list outlives a single engine run, so the first access under a new generation empties
// it and entries of the earlier run are not evaluated again.
Registry& TheRegistry() {
    static Registry registry;
    const uint64_t generation = engine::Engine::Get().generation();
    if (registry.generation != generation) {
        registry.generation = generation;
        registry.enabled.clear();
    }
    return registry;
}

// Picks each axis by its bit: mask 5 (X and Z) with constrained (1, 2, 3) and own (7, 8, 9) gives
// (1, 8, 3).
Vector3 Masked(Vector3 constrained, Vector3 own, int32_t mask) {
    return {(mask & Axis::X) ? constrained.x : own.x, (mask & Axis::Y) ? constrained.y : own.y,
            (mask & Axis::Z) ? constrained.z : own.z};
}

Quaternion MaskedRotation(Quaternion constrained, Quaternion own, int32_t mask) {
    // With all axes driven, the quaternion is passed through whole; the Euler round trip below
    // costs precision and is ambiguous near gimbal lock.
    if ((mask & Axis::All) == Axis::All) return constrained;
    const Vector3 c = math::ToEuler(constrained);
    const Vector3 o = math::ToEuler(own);
    return math::Euler(Masked(c, o, mask));
}

}  // namespace

int Constraint::AddSource(const ConstraintSource& source) {
    sources_.push_back(source);
    return static_cast<int>(sources_.size()) - 1;
}

// Sources behind the removed one move down by one, so an index returned by AddSource holds only
// until an earlier source is removed.
void Constraint::RemoveSource(int index) {
    if (index < 0 || index >= sourceCount()) return;
    sources_.erase(sources_.begin() + index);
}

ConstraintSource Constraint::GetSource(int index) const {
    // A bad index yields a default source: no node, weight 1.
    if (index < 0 || index >= sourceCount()) return {};
    return sources_[static_cast<size_t>(index)];
}

void Constraint::SetSource(int index, const ConstraintSource& source) {
    if (index < 0 || index >= sourceCount()) return;
    sources_[static_cast<size_t>(index)] = source;
}

void Constraint::SetSources(std::vector<ConstraintSource> sources) { sources_ = std::move(sources); }

void Constraint::OnEnable() {
    TheRegistry().enabled.push_back(std::static_pointer_cast<Constraint>(shared_from_this()));
}

void Constraint::OnDisable() {
    auto& enabled = TheRegistry().enabled;
    std::erase_if(enabled, [this](const std::weak_ptr<Constraint>& c) {
        auto locked = c.lock();
        // Entries whose constraint has died are swept out in the same pass.
        return !locked || locked.get() == this;
    });
}

void Constraint::EvaluateAll() {
    // A snapshot: a constraint's node may be destroyed or re-enabled meanwhile.
    auto snapshot = TheRegistry().enabled;
    for (auto& weak : snapshot)
        if (auto c = weak.lock(); c && c->isActiveAndEnabled()) c->Evaluate();
}

LiveSources Constraint::Live() const {
    LiveSources live;
    float total = 0.0f;
    for (size_t i = 0; i < sources_.size(); ++i) {
        auto node = sources_[i].sourceTransform.lock();
        // The negated comparison also drops a NaN weight, which a test for `<= 0` would let
        // through.
        if (!node || !node->IsAlive() || !(sources_[i].weight > 0.0f)) continue;
        live.push_back({std::move(node), sources_[i].weight, static_cast<int>(i)});
        total += sources_[i].weight;
    }
    // Each kept weight is positive, so total is above 0 whenever this loop runs. Weights 1 and 3
    // become 0.25 and 0.75.
    for (auto& s : live) s.weight /= total;
    return live;
}

void Constraint::Evaluate() {
    engine::Node* target = node();
    if (target == nullptr || !constraintActive) return;
    const LiveSources live = Live();
    // Without a live source neither the node nor the stored offsets change, and the weighted sums
    // below may rely on at least one entry.
    if (live.empty()) return;
    if (!locked) {
        TakeOffsets(*target, live);
        return;
    }
    const float w = std::clamp(weight, 0.0f, 1.0f);
    if (w > 0.0f) Apply(*target, live, w);
}

Vector3 Constraint::WeightedPosition(const LiveSources& sources) {
    Vector3 p(0.0f);
    for (const auto& s : sources) p += s.node->position() * s.weight;
    return p;
}

Quaternion Constraint::WeightedRotation(const LiveSources& sources) {
    // Normalised weighted sum, each rotation on the same side as the first.
    const Quaternion first = sources.front().node->rotation();
    Quaternion sum(0.0f, 0.0f, 0.0f, 0.0f);
    for (const auto& s : sources) {
        Quaternion q = s.node->rotation();
        // q and -q are the same rotation, but summed with opposite signs they would cancel,
        // leaving nothing to normalise.
        if (glm::dot(q, first) < 0.0f) q = -q;
        sum += q * s.weight;
    }
    return glm::normalize(sum);
}

// --- position ------------------------------------------------------------------------------------

void PositionConstraint::Apply(engine::Node& node, const LiveSources& sources, float w) {
    const Vector3 own = node.position();
    const Vector3 constrained = WeightedPosition(sources) + translationOffset;
    // The blend comes first and the mask second: own x 0, constrained x 10 and w 0.25 give 2.5, or
    // 0 when X is masked off.
    node.setPosition(Masked(glm::mix(own, constrained, w), own, translationAxis));
}

void PositionConstraint::TakeOffsets(engine::Node& node, const LiveSources& sources) {
    // This is Apply solved for the offset at full weight, so locking the constraint while the
    // sources stand still keeps the node in place.
    translationOffset = node.position() - WeightedPosition(sources);
    translationAtRest = node.localPosition();
}

// --- rotation ------------------------------------------------------------------------------------

void RotationConstraint::Apply(engine::Node& node, const LiveSources& sources, float w) {
    const Quaternion own = node.rotation();
    const Quaternion constrained = WeightedRotation(sources) * math::Euler(rotationOffset);
    node.setRotation(MaskedRotation(glm::slerp(own, constrained, w), own, rotationAxis));
}

void RotationConstraint::TakeOffsets(engine::Node& node, const LiveSources& sources) {
    // The inverse goes on the left because Apply multiplies the offset on the right of the source
    // rotation.
    rotationOffset = math::ToEuler(glm::inverse(WeightedRotation(sources)) * node.rotation());
    rotationAtRest = node.localEulerAngles();
}

// --- parent --------------------------------------------------------------------------------------

void ParentConstraint::Fit() {
    const size_t n = sources().size();
    if (translationOffsets_.size() < n) translationOffsets_.resize(n, Vector3(0.0f));
    if (rotationOffsets_.size() < n) rotationOffsets_.resize(n, Vector3(0.0f));
}

Vector3 ParentConstraint::GetTranslationOffset(int index) const {
    return index >= 0 && static_cast<size_t>(index) < translationOffsets_.size()
               ? translationOffsets_[static_cast<size_t>(index)]
               : Vector3(0.0f);
}

void ParentConstraint::SetTranslationOffset(int index, Vector3 offset) {
    if (index < 0 || index >= sourceCount()) return;
    Fit();
    translationOffsets_[static_cast<size_t>(index)] = offset;
}

Vector3 ParentConstraint::GetRotationOffset(int index) const {
    return index >= 0 && static_cast<size_t>(index) < rotationOffsets_.size()
               ? rotationOffsets_[static_cast<size_t>(index)]
               : Vector3(0.0f);
}

void ParentConstraint::SetRotationOffset(int index, Vector3 offset) {
    if (index < 0 || index >= sourceCount()) return;
    Fit();
    rotationOffsets_[static_cast<size_t>(index)] = offset;
}

void ParentConstraint::Apply(engine::Node& node, const LiveSources& sources, float w) {
    Vector3 position(0.0f);
    const Quaternion firstRotation = sources.front().node->rotation();
    Quaternion rotationSum(0.0f, 0.0f, 0.0f, 0.0f);
    for (const auto& s : sources) {
        const Quaternion sr = s.node->rotation();
        // The offset turns with its source: a source at the origin turned 180 degrees about Y with
        // offset (0, 0, 2) places the node at (0, 0, -2).
        position += (s.node->position() + sr * GetTranslationOffset(s.index)) * s.weight;
        Quaternion q = sr * math::Euler(GetRotationOffset(s.index));
        if (glm::dot(q, firstRotation) < 0.0f) q = -q;
        rotationSum += q * s.weight;
    }
    // Both own values are read before either is written, so the two blends start from the same
    // pose.
    const Vector3 ownPosition = node.position();
    const Quaternion ownRotation = node.rotation();
    node.setPosition(Masked(glm::mix(ownPosition, position, w), ownPosition, translationAxis));
    node.setRotation(
        MaskedRotation(glm::slerp(ownRotation, glm::normalize(rotationSum), w), ownRotation, rotationAxis));
}

void ParentConstraint::TakeOffsets(engine::Node& node, const LiveSources& sources) {
    Fit();
    for (const auto& s : sources) {
        const Quaternion inv = glm::inverse(s.node->rotation());
        // The slot comes from s.index, not from the place in the live list, because skipped
        // sources leave gaps between the two. Offsets of skipped sources keep their values.
        translationOffsets_[static_cast<size_t>(s.index)] = inv * (node.position() - s.node->position());
        rotationOffsets_[static_cast<size_t>(s.index)] = math::ToEuler(inv * node.rotation());
    }
}

}  // namespace stalwyn::constraints
