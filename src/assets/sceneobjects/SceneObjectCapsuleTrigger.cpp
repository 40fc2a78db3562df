/*
 * Turns a node that already carries a capsule collider into a scene object trigger, checking
 * everything that can fail before it changes anything.
 */
#include "assets/sceneobjects/SceneObjectCapsuleTrigger.h"

#include <stdexcept>

#include "assets/sceneobjects/SceneLayers.h"
#include "platform/engine/Node.h"
#include "platform/physics/CapsuleCollider.h"

namespace stalwyn {

std::shared_ptr<SceneObjectCapsuleTrigger> SceneObjectCapsuleTrigger::GetSceneObjectTrigger(
    const std::shared_ptr<engine::Node>& node, float radius, int layer) {
    if (!engine::IsAlive(node)) return nullptr;
    auto capsule = node->GetComponent<physics::CapsuleCollider>();
    if (!capsule)
        throw std::invalid_argument("SceneObjectCapsuleTrigger.GetSceneObjectTrigger: the node \"" +
                                    node->name() + "\" has no CapsuleCollider");
    // Comes after the throw, so a node without a capsule keeps its old layer.
    if (node->layer() != layer) node->setLayer(layer);
    auto trigger = node->GetComponent<SceneObjectCapsuleTrigger>();
    if (!trigger) trigger = node->AddComponent<SceneObjectCapsuleTrigger>();
    capsule->radius = radius;
    capsule->isTrigger = true;
    // The shift turns the layer's index into a mask with that single bit set.
    capsule->includeLayers = 1 << SceneLayers::Default;
    return trigger;
}

}  // namespace stalwyn
