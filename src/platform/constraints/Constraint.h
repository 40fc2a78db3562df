#pragma once
// Animation constraints: a node follows the weighted poses of source nodes. Every enabled
// constraint is evaluated once per frame after every LateUpdate, so scripts and animation of the
// frame have moved the sources first.
//
// A locked constraint drives its node; an unlocked one leaves the node where it is and instead
// takes its offsets from the node's current pose (the way one places a constrained object by
// hand). An inactive constraint does nothing. The constraint's weight blends between the node's
// own pose (0) and the constrained pose (1); sources whose node is gone, or whose weight is 0,
// count for nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/Node.h"

namespace stalwyn::constraints {


/// Axis flags of the constraints' axis masks.
enum Axis : int32_t { None = 0, X = 1, Y = 2, Z = 4, All = 7 };

struct ConstraintSource {
    std::weak_ptr<engine::Node> sourceTransform;
    float weight = 1.0f;
};

/// A source that counts this frame: its node, its weight normalised over the live sources, and
/// its index in the constraint's source list.
struct LiveSource {
    std::shared_ptr<engine::Node> node;
    float weight;
    int index;
};
using LiveSources = std::vector<LiveSource>;

class Constraint : public engine::Component {
public:
    bool constraintActive = false;
    bool locked = false;
    float weight = 1.0f;

    int sourceCount() const { return static_cast<int>(sources_.size()); }
    /// Adds the source and returns its index.
    int AddSource(const ConstraintSource& source);
    /// Out-of-range indexes are ignored.
    void RemoveSource(int index);
    ConstraintSource GetSource(int index) const;
    void SetSource(int index, const ConstraintSource& source);
    void SetSources(std::vector<ConstraintSource> sources);
    const std::vector<ConstraintSource>& sources() const { return sources_; }

    /// Moves the node to its constrained pose now (the frame pass calls this).
    void Evaluate();

    /// Evaluates every enabled constraint of the running engine (the frame hook calls this).
    static void EvaluateAll();

protected:
    explicit Constraint(std::string name) : engine::Component(std::move(name)) {}
    void OnEnable() override;
    void OnDisable() override;

    /// The sources that count, with their weights normalised to a sum of 1; empty when none.
    LiveSources Live() const;
    /// Applies the constraint to `node` with the constraint weight `w` in (0, 1].
    virtual void Apply(engine::Node& node,
                       const LiveSources& sources,
                       float w) = 0;
    /// An unlocked constraint re-derives its offsets from the node's current pose.
    virtual void TakeOffsets(engine::Node& node,
                             const LiveSources& sources) = 0;

    static Quaternion WeightedRotation(const LiveSources& sources);
    static Vector3 WeightedPosition(const LiveSources& sources);

private:
    std::vector<ConstraintSource> sources_;
};

/// Follows the weighted world position of its sources plus `translationOffset`, on the axes of
/// `translationAxis`; other axes keep the node's own value.
class PositionConstraint final : public Constraint {
public:
    PositionConstraint() : Constraint("PositionConstraint") {}
    Vector3 translationOffset{0.0f};
    Vector3 translationAtRest{0.0f};
    int32_t translationAxis = Axis::All;

protected:
    void Apply(engine::Node& node,
               const LiveSources& sources,
               float w) override;
    void TakeOffsets(engine::Node& node,
                     const LiveSources& sources) override;
};

/// Follows the weighted world rotation of its sources, turned further by the Euler angles
/// `rotationOffset`, on the Euler axes of `rotationAxis`.
class RotationConstraint final : public Constraint {
public:
    RotationConstraint() : Constraint("RotationConstraint") {}
    Vector3 rotationOffset{0.0f};
    Vector3 rotationAtRest{0.0f};
    int32_t rotationAxis = Axis::All;

protected:
    void Apply(engine::Node& node,
               const LiveSources& sources,
               float w) override;
    void TakeOffsets(engine::Node& node,
                     const LiveSources& sources) override;
};

/// Follows its sources as if it were their child: per source, a translation offset and a
/// rotation offset in the source's own space (zero by default: the node takes the source's
/// pose).
class ParentConstraint final : public Constraint {
public:
    ParentConstraint() : Constraint("ParentConstraint") {}
    int32_t translationAxis = Axis::All;
    int32_t rotationAxis = Axis::All;

    Vector3 GetTranslationOffset(int index) const;
    void SetTranslationOffset(int index, Vector3 offset);
    Vector3 GetRotationOffset(int index) const;
    void SetRotationOffset(int index, Vector3 offset);

protected:
    void Apply(engine::Node& node,
               const LiveSources& sources,
               float w) override;
    void TakeOffsets(engine::Node& node,
                     const LiveSources& sources) override;

private:
    void Fit();
    std::vector<Vector3> translationOffsets_;
    std::vector<Vector3> rotationOffsets_;
};

/// Registers the constraint classes for scripts (idempotent).
void RegisterConstraintTypes();

}  // namespace stalwyn::constraints
