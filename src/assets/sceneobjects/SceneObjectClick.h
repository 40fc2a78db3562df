#pragma once
// A clickable scene object carrying the scripts' data for it; clicks find it through the
// collider on its node.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Node;
}
namespace stalwyn::ui {
class GObject;
}

namespace stalwyn {

class SceneObjectClick : public engine::Component {
public:
    SceneObjectClick() : Component("SceneObjectClick") {}

    static constexpr const char* kColliderChildName = "Collider_3DUI";

    std::string SceneName;
    int32_t IntData = 0;
    std::string StringData;

    /// Puts the node on `layer`, adds a box collider when it has no collider, and reuses or adds
    /// the click component. Null for a null or destroyed node.
    static std::shared_ptr<SceneObjectClick> GetSceneObjectClick(
        const std::shared_ptr<engine::Node>& node, int layer);
    /// The click components of the node and its active descendants; empty for a null node.
    static std::vector<std::shared_ptr<SceneObjectClick>> GetObjectClicksInChildren(
        const std::shared_ptr<engine::Node>& node);
    /// Makes a UI object shown in the 3-D scene clickable: on the child "Collider_3DUI" of the
    /// node that displays it (reused or created, reset to the display node's origin) it adds a box
    /// collider covering the object's `width` x `height` rectangle, which extends right and down
    /// from the origin, then applies GetSceneObjectClick. Every call adds another collider.
    static std::shared_ptr<SceneObjectClick> Get3DuiClick(
        const std::shared_ptr<engine::Node>& displayNode, float width, float height, int layer);
    /// The same for a UI object: its display object's scene node and its own width and height.
    /// Null for a null or disposed object.
    static std::shared_ptr<SceneObjectClick> Get3DuiClick(const std::shared_ptr<ui::GObject>& uiObject, int layer);
};

}  // namespace stalwyn
