/*
 * Builds the library record on the first call and returns that same instance afterwards, with the
 * type registration and two ticks in the Constraints phase, constraints listed ahead of rigs.
 */
#include "platform/constraints/ConstraintsLibrary.h"

#include "platform/constraints/Constraint.h"
#include "platform/constraints/Rig.h"

namespace stalwyn::constraints {

const engine::Library& ConstraintsLibrary() {
    static const engine::Library library{
        .name = "constraints",
        .registerTypes = &RegisterConstraintTypes,
        // After every late update, before rendering.
        .ticks = {{engine::FramePhase::Constraints, &Constraint::EvaluateAll, "constraints"},
                  {engine::FramePhase::Constraints, &RigBuilder::EvaluateAll, "rigs"}},
    };
    return library;
}

}  // namespace stalwyn::constraints
