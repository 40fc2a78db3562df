#pragma once
// Keeps a node's world z within [zMin, zMax] late in every frame: first down to zMax, then up to
// zMin, so a range with zMin above zMax leaves the node at zMin.
#include <limits>
#include <memory>

#include "platform/engine/Component.h"

namespace stalwyn {

namespace engine {
class Node;
}

class DisplacementLimitBehaviour : public engine::Component {
public:
    DisplacementLimitBehaviour() : Component("DisplacementLimitBehaviour") {}

    float zMin = std::numeric_limits<float>::lowest();
    float zMax = std::numeric_limits<float>::max();

    void SetZRange(float min, float max) {
        zMin = min;
        zMax = max;
    }

    /// Adds a new limit to the node (null for a null node).
    static std::shared_ptr<DisplacementLimitBehaviour> Add(const std::shared_ptr<engine::Node>& node);
    /// Destroys the node's limit when it has one; nothing for a null node.
    static void Remove(const std::shared_ptr<engine::Node>& node);

protected:
    void LateUpdate() override;
};

}  // namespace stalwyn
