/*
 * Describes the constraint and rig classes to the reflection layer, so that their fields and
 * properties can be reached by name. Plain values are bound straight to members, while axes, node
 * references and lists go through accessor pairs that convert between the stored form and the
 * exposed one. Weak pointers are locked on reading and stored weakly again on writing, so a
 * property does not keep a rig or node alive in the component.
 */
#include <mutex>

#include "platform/constraints/Constraint.h"
#include "platform/constraints/Rig.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::constraints {

void RegisterConstraintTypes() {
    static std::once_flag once;
    // Repeated or concurrent calls run the body once; a caller arriving during the first run waits
    // until it has finished.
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
        reflect::Class<Rig>("Rig").Base<engine::Component>().Field("weight", &Rig::weight);
        // Content lists a builder's rigs; each becomes an active layer.
        reflect::Class<RigBuilder>("RigBuilder")
            .Base<engine::Component>()
            .Property(
                "rigs",
                [](RigBuilder& b) {
                    std::vector<std::shared_ptr<Rig>> rigs;
                    // A rig that is gone is listed as null instead of being skipped, so positions
                    // in the result match positions in layers.
                    for (const auto& l : b.layers) rigs.push_back(l.rig.lock());
                    return rigs;
                },
                [](RigBuilder& b, std::vector<std::shared_ptr<Rig>> rigs) {
                    // Assigning replaces the whole list, and each new layer is active. Writing
                    // back a list just read therefore turns inactive layers on.
                    b.layers.clear();
                    for (auto& r : rigs) b.layers.push_back({r, true});
                });
        reflect::Class<MultiAimConstraint>("MultiAimConstraint")
            .Base<engine::Component>()
            .Field("weight", &MultiAimConstraint::weight)
            .Field("minLimit", &MultiAimConstraint::minLimit)
            .Field("maxLimit", &MultiAimConstraint::maxLimit)
            .Property(
                "aimAxis", [](MultiAimConstraint& c) { return static_cast<int32_t>(c.aimAxis); },
                [](MultiAimConstraint& c, int32_t v) {
                    // A number without an enumerator is ignored and the current axis stays: 5
                    // selects Z_NEG, while 6 or -1 changes nothing.
                    if (v >= 0 && v <= 5) c.aimAxis = static_cast<MultiAimConstraint::Axis>(v);
                })
            .Property(
                "upAxis", [](MultiAimConstraint& c) { return static_cast<int32_t>(c.upAxis); },
                [](MultiAimConstraint& c, int32_t v) {
                    if (v >= 0 && v <= 5) c.upAxis = static_cast<MultiAimConstraint::Axis>(v);
                })
            .Property(
                "constrainedObject", [](MultiAimConstraint& c) { return c.constrainedObject.lock(); },
                [](MultiAimConstraint& c, std::shared_ptr<engine::Node> n) { c.constrainedObject = n; })
            // Content gives the sources at weight 1.
            .Property(
                "sourceObjects",
                [](MultiAimConstraint& c) {
                    std::vector<std::shared_ptr<engine::Node>> nodes;
                    // As with rigs, a node that is gone shows up as null and keeps its place.
                    for (const auto& s : c.sourceObjects) nodes.push_back(s.node.lock());
                    return nodes;
                },
                [](MultiAimConstraint& c, std::vector<std::shared_ptr<engine::Node>> nodes) {
                    // Weights are not part of the exposed list, so assigning it resets any weight
                    // set elsewhere to 1.
                    c.sourceObjects.clear();
                    for (auto& n : nodes) c.sourceObjects.push_back({n, 1.0f});
                });
    });
}

}  // namespace stalwyn::constraints
