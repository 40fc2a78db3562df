#pragma once
// The rigging extension: a rig builder on a character's node evaluates, in the Constraints phase,
// the rigs of its active layers; a rig's weight scales every constraint below its node; a
// multi-aim constraint turns its constrained node so that an aim axis points at the weighted
// position of its source nodes, within angle limits, blended by rig weight × its own weight.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/Node.h"

namespace stalwyn::constraints {

class Rig : public engine::Component {
public:
    Rig() : Component("Rig") {}
    /// Scales every constraint of the rig; held within 0..1 on evaluation.
    float weight = 1.0f;
};

struct RigLayer {
    std::weak_ptr<Rig> rig;
    bool active = true;
};

class RigBuilder : public engine::Component {
public:
    RigBuilder() : Component("RigBuilder") {}
    std::vector<RigLayer> layers;

    /// Evaluates the rigs of the active layers (the Constraints phase does so each frame).
    void Evaluate();
    /// Every enabled rig builder of the running engine, in the order they were enabled.
    static void EvaluateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

struct WeightedNode {
    std::weak_ptr<engine::Node> node;
    float weight = 1.0f;
};

class MultiAimConstraint : public engine::Component {
public:
    enum class Axis { X = 0, X_NEG = 1, Y = 2, Y_NEG = 3, Z = 4, Z_NEG = 5 };
    enum class WorldUpType { None = 0, SceneUp = 1, ObjectUp = 2, ObjectRotationUp = 3, Vector = 4 };

    MultiAimConstraint() : Component("MultiAimConstraint") {}

    float weight = 1.0f;
    /// The node turned; its own node when unset.
    std::weak_ptr<engine::Node> constrainedObject;
    std::vector<WeightedNode> sourceObjects;
    Axis aimAxis = Axis::Z;
    Axis upAxis = Axis::Y;
    WorldUpType worldUpType = WorldUpType::None;
    /// Limits of the turn away from the node's own rotation, in degrees.
    float minLimit = -180.0f;
    float maxLimit = 180.0f;

    /// Turns the constrained node, the constraint's weight scaled by `rigWeight`.
    void Evaluate(float rigWeight);

    static Vector3 AxisVector(Axis axis);
};

}  // namespace stalwyn::constraints
