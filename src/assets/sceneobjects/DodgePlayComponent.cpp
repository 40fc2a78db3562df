/*
 * Awake makes the node's collider a trigger and tags the node, and the first trigger contact,
 * whatever touches it, disables that collider. A node without a collider is still tagged.
 */
#include "assets/sceneobjects/DodgePlayComponent.h"

#include "assets/sceneobjects/SceneLayers.h"
#include "platform/engine/Node.h"
#include "platform/physics/Collider.h"

namespace stalwyn {

void DodgePlayComponent::Awake() {
    selfCollider = node()->GetComponent<physics::Collider>();
    if (selfCollider) selfCollider->isTrigger = true;
    node()->setTag(SceneLayers::DodgeTag);
}

void DodgePlayComponent::OnTriggerEnter(physics::Collider& other) {
    (void)other;
    if (engine::IsAlive(selfCollider)) selfCollider->setEnabled(false);
}

}  // namespace stalwyn
