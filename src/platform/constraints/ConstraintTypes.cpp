#include <mutex>

#include "platform/constraints/Constraint.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::constraints {

void RegisterConstraintTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        reflect::Class<Constraint>("IConstraint")
            .Base<engine::Component>()
            .Field("constraintActive", &Constraint::constraintActive)
            .Field("locked", &Constraint::locked)
            .Field("weight", &Constraint::weight)
            .Property("sourceCount", [](Constraint& c) { return c.sourceCount(); });
        reflect::Class<PositionConstraint>("PositionConstraint")
            .Base<Constraint>()
            .Field("translationOffset", &PositionConstraint::translationOffset)
            .Field("translationAtRest", &PositionConstraint::translationAtRest)
            .Field("translationAxis", &PositionConstraint::translationAxis);
        reflect::Class<RotationConstraint>("RotationConstraint")
            .Base<Constraint>()
            .Field("rotationOffset", &RotationConstraint::rotationOffset)
            .Field("rotationAtRest", &RotationConstraint::rotationAtRest)
            .Field("rotationAxis", &RotationConstraint::rotationAxis);
        reflect::Class<ParentConstraint>("ParentConstraint")
            .Base<Constraint>()
            .Field("translationAxis", &ParentConstraint::translationAxis)
            .Field("rotationAxis", &ParentConstraint::rotationAxis);
    });
}

}  // namespace stalwyn::constraints
