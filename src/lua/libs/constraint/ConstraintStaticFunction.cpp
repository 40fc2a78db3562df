/*
 * Turns a target node into the follower of one other node, through a parent, position or rotation
 * constraint. The overloads that take a motion node first wrap it in a source and pass on to the
 * overload that takes a source. That one goes through a shared template, which finds or adds the
 * constraint component, empties it if it was in use, adds the single source, then locks and
 * activates it. Offsets and axes are written to the returned constraint after that step. Bad nodes
 * end in an exception, not a null result.
 */
#include "lua/libs/constraint/ConstraintStaticFunction.h"

#include <stdexcept>

namespace stalwyn {
namespace {

using constraints::ConstraintSource;

// A destroyed node can still be held by a shared pointer, so this tests liveness and not just
// null. The text in what names the offending argument in the message.
void Require(const std::shared_ptr<engine::Node>& node, const char* what) {
    if (!engine::IsAlive(node))
        throw std::invalid_argument(std::string("ConstraintStaticFunction: ") + what +
                                    " is null or destroyed");
}

/// Gets or adds the target's constraint of kind C and gives it the one source.
template <class C>
std::shared_ptr<C> SingleSource(const std::shared_ptr<engine::Node>& target,
                                const ConstraintSource& source) {
    Require(target, "target");
    auto constraint = target->GetComponent<C>();
    // Reusing an existing component keeps repeated calls from stacking constraints of one kind on
    // the target. One that exists but has no sources skips the clearing, so the target's other
    // constraints then keep theirs.
    if (!constraint)
        constraint = target->AddComponent<C>();
    else if (constraint->sourceCount() > 0)
        ConstraintStaticFunction::ClearAllSource(target);  // every constraint of the target
    // The source arrives by const reference, so the weight is forced to 1 on a copy and the
    // caller's object keeps its own value.
    ConstraintSource one = source;
    one.weight = 1.0f;
    constraint->AddSource(one);
    constraint->locked = true;
    constraint->constraintActive = true;
    return constraint;
}

// Runs while the caller's arguments are evaluated, so a bad motion node throws before the target
// has been changed.
ConstraintSource SourceOf(const std::shared_ptr<engine::Node>& motion) {
    Require(motion, "motion node");
    return ConstraintStaticFunction::CreateConstraintSource(motion);
}

}  // namespace

ConstraintSource ConstraintStaticFunction::CreateConstraintSource(const NodePtr& source) {
    Require(source, "source");
    return {source, 1.0f};
}

std::shared_ptr<constraints::ParentConstraint> ConstraintStaticFunction::AddSingleParentConstraint(
    const NodePtr& target, const NodePtr& motion, Vector3 translationOffset, Vector3 rotationOffset) {
    return AddSingleParentConstraint(target, SourceOf(motion), translationOffset, rotationOffset);
}

std::shared_ptr<constraints::ParentConstraint> ConstraintStaticFunction::AddSingleParentConstraint(
    const NodePtr& target, const ConstraintSource& source, Vector3, Vector3) {
    return SingleSource<constraints::ParentConstraint>(target, source);
}

std::shared_ptr<constraints::PositionConstraint>
ConstraintStaticFunction::AddSinglePositionConstraint(const NodePtr& target, const NodePtr& motion,
                                                      Vector3 translationOffset) {
    return AddSinglePositionConstraint(target, SourceOf(motion), translationOffset);
}

std::shared_ptr<constraints::PositionConstraint>
ConstraintStaticFunction::AddSinglePositionConstraint(const NodePtr& target,
                                                      const ConstraintSource& source,
                                                      Vector3 translationOffset,
                                                      int translationAxis) {
    auto constraint = SingleSource<constraints::PositionConstraint>(target, source);
    constraint->translationOffset = translationOffset;
    constraint->translationAxis = translationAxis;
    return constraint;
}

std::shared_ptr<constraints::PositionConstraint>
ConstraintStaticFunction::AddSinglePositionConstraintXZ(const NodePtr& target,
                                                        const NodePtr& motion,
                                                        Vector3 translationOffset) {
    // The combined bits leave Y out: with a motion node at (3, 8, 5) and a zero offset, only the 3
    // and the 5 are followed.
    return AddSinglePositionConstraint(target, SourceOf(motion), translationOffset,
                                       constraints::Axis::X | constraints::Axis::Z);
}

std::shared_ptr<constraints::RotationConstraint>
ConstraintStaticFunction::AddSingleRotationConstraint(const NodePtr& target, const NodePtr& motion,
                                                      Vector3 rotationOffset) {
    return AddSingleRotationConstraint(target, SourceOf(motion), rotationOffset);
}

std::shared_ptr<constraints::RotationConstraint>
ConstraintStaticFunction::AddSingleRotationConstraint(const NodePtr& target,
                                                      const ConstraintSource& source,
                                                      Vector3 rotationOffset) {
    auto constraint = SingleSource<constraints::RotationConstraint>(target, source);
    constraint->rotationOffset = rotationOffset;
    return constraint;
}

void ConstraintStaticFunction::ClearAllSource(const NodePtr& node) {
    Require(node, "node");
    // Sources are removed from the highest index down because a removal shifts the ones after it.
    // With three sources the order is 2, 1, 0, and each index is still valid when used. The
    // constraint components themselves stay on their nodes.
    for (const auto& constraint : node->GetComponentsInChildren<constraints::Constraint>(false))
        for (int i = constraint->sourceCount() - 1; i >= 0; --i) constraint->RemoveSource(i);
}

}  // namespace stalwyn
