/*
 * Makes scene nodes and UI objects shown in the scene clickable by giving them a collider and a
 * click component. The UI form reads the object's node and size, passes them to the node form, and
 * that prepares a child with a fitted box before handing it to GetSceneObjectClick.
 */
#include "assets/sceneobjects/SceneObjectClick.h"

#include "platform/engine/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn {

std::shared_ptr<SceneObjectClick> SceneObjectClick::GetSceneObjectClick(
    const std::shared_ptr<engine::Node>& node, int layer) {
    if (!engine::IsAlive(node)) return nullptr;
    if (node->layer() != layer) node->setLayer(layer);
    if (!node->GetComponent<physics::Collider>()) node->AddComponent<physics::BoxCollider>();
    if (auto click = node->GetComponent<SceneObjectClick>()) return click;
    return node->AddComponent<SceneObjectClick>();
}

std::vector<std::shared_ptr<SceneObjectClick>> SceneObjectClick::GetObjectClicksInChildren(
    const std::shared_ptr<engine::Node>& node) {
    if (!engine::IsAlive(node)) return {};
    // The false leaves inactive descendants out of the search.
    return node->GetComponentsInChildren<SceneObjectClick>(false);
}

std::shared_ptr<SceneObjectClick> SceneObjectClick::Get3DuiClick(
    const std::shared_ptr<engine::Node>& displayNode, float width, float height, int layer) {
    if (!engine::IsAlive(displayNode)) return nullptr;
    auto child = displayNode->Find(kColliderChildName);
    if (!child) child = engine::Node::Create(kColliderChildName, displayNode);
    child->SetParent(displayNode, false);
    // A reused child may have been moved, turned or scaled, so all three are reset before the box
    // is measured from its origin.
    child->setLocalPosition(Vector3(0.0f));
    child->setLocalRotation(math::Identity());
    child->setLocalScale(Vector3(1.0f));
    auto box = child->AddComponent<physics::BoxCollider>();
    box->size = Vector3(width, height, 1.0f);
    // A box is placed by its middle: 200 x 100 gives the centre (100, -50, 0), covering x from 0
    // to 200 and y from -100 to 0.
    box->center = Vector3(width * 0.5f, -height * 0.5f, 0.0f);
    // The child has its box by now, so this call adds no second one.
    return GetSceneObjectClick(child, layer);
}

std::shared_ptr<SceneObjectClick> SceneObjectClick::Get3DuiClick(const std::shared_ptr<ui::GObject>& uiObject,
                                                                 int layer) {
    if (!uiObject || uiObject->isDisposed() || !uiObject->displayObject()) return nullptr;
    return Get3DuiClick(uiObject->displayObject()->node(), uiObject->width(), uiObject->height(), layer);
}

}  // namespace stalwyn
