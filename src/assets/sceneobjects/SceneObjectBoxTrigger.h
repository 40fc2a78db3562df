#pragma once
// A scene object marked by a box trigger. With autoSize the box is fitted, when the component
// starts, around the renderers of the node and its active descendants, padded sideways only.
#include <cstdint>
#include <memory>

#include "assets/sceneobjects/SceneObjectTriggerBase.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn {

class SceneObjectBoxTrigger : public SceneObjectTriggerBase {
public:
    SceneObjectBoxTrigger() : SceneObjectTriggerBase("SceneObjectBoxTrigger") {}

    bool autoSize = false;
    int32_t padding = 3;

    /// Puts the node on `layer`, reuses or adds the box trigger, adds a fitted box collider when
    /// the node has no collider yet, and makes the node's collider a trigger that only interacts
    /// with the layer "Default". Null for a null or destroyed node.
    static std::shared_ptr<SceneObjectBoxTrigger> GetSceneObjectBoxTrigger(
        const std::shared_ptr<engine::Node>& node, int layer, int32_t padding);

    /// Fits the node's box collider around the renderers; nothing without renderers or without a
    /// box collider.
    void FitToRenderers();

protected:
    void Start() override;
};

}  // namespace stalwyn
