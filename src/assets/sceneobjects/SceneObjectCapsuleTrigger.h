#pragma once
// A scene object marked by the capsule collider the node already carries.
#include <memory>

#include "assets/sceneobjects/SceneObjectTriggerBase.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn {

class SceneObjectCapsuleTrigger : public SceneObjectTriggerBase {
public:
    SceneObjectCapsuleTrigger() : SceneObjectTriggerBase("SceneObjectCapsuleTrigger") {}

    /// Puts the node on `layer`, reuses or adds the capsule trigger and makes the node's capsule
    /// collider a trigger of `radius` that only interacts with the layer "Default". Throws
    /// std::invalid_argument, changing nothing, when the node carries no capsule collider; null
    /// for a null or destroyed node.
    static std::shared_ptr<SceneObjectCapsuleTrigger> GetSceneObjectTrigger(
        const std::shared_ptr<engine::Node>& node, float radius, int layer);
};

}  // namespace stalwyn
