#pragma once
// One-source constraints for the scripts and the effect pools: a node follows another through a
// parent, position or rotation constraint with exactly one source of weight 1, locked and active.
#include <memory>

#include "platform/constraints/Constraint.h"
#include "platform/engine/Node.h"

namespace stalwyn {

class ConstraintStaticFunction {
public:
    using NodePtr = std::shared_ptr<engine::Node>;

    static constraints::ConstraintSource CreateConstraintSource(const NodePtr& source);

    /// The offsets are accepted and not applied: the source gets zero offsets, so the target
    /// takes the motion node's pose.
    static std::shared_ptr<constraints::ParentConstraint> AddSingleParentConstraint(
        const NodePtr& target, const NodePtr& motion, Vector3 translationOffset,
        Vector3 rotationOffset);
    static std::shared_ptr<constraints::ParentConstraint> AddSingleParentConstraint(
        const NodePtr& target, const constraints::ConstraintSource& source,
        Vector3 translationOffset, Vector3 rotationOffset);
    static std::shared_ptr<constraints::PositionConstraint> AddSinglePositionConstraint(
        const NodePtr& target, const NodePtr& motion, Vector3 translationOffset);
    static std::shared_ptr<constraints::PositionConstraint> AddSinglePositionConstraint(
        const NodePtr& target, const constraints::ConstraintSource& source,
        Vector3 translationOffset, int translationAxis = constraints::Axis::All);
    /// Follows on X and Z only: the target keeps its own height.
    static std::shared_ptr<constraints::PositionConstraint> AddSinglePositionConstraintXZ(
        const NodePtr& target, const NodePtr& motion, Vector3 translationOffset);
    static std::shared_ptr<constraints::RotationConstraint> AddSingleRotationConstraint(
        const NodePtr& target, const NodePtr& motion, Vector3 rotationOffset);
    static std::shared_ptr<constraints::RotationConstraint> AddSingleRotationConstraint(
        const NodePtr& target, const constraints::ConstraintSource& source, Vector3 rotationOffset);

    /// Removes every source, last first, of every constraint on the node and its active
    /// descendants. A null node is an error.
    static void ClearAllSource(const NodePtr& node);
};

}  // namespace stalwyn
