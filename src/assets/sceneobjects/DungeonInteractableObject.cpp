/*
 * Filters the node's trigger contacts: each handler passes its own callback to Report, which calls
 * it only while IsOn is set and the other collider's node is on a layer in collideAgainst.
 */
#include "assets/sceneobjects/DungeonInteractableObject.h"

#include "platform/engine/Node.h"
#include "platform/physics/Collider.h"

namespace stalwyn {

bool DungeonInteractableObject::IsLayerInMask(int layer) const {
    // The & 31 keeps the shift within the 32 bits of the mask: layer 33 tests bit 1, the same as
    // layer 1.
    const unsigned bit = 1u << (static_cast<unsigned>(layer) & 31u);
    return (static_cast<unsigned>(collideAgainst) & bit) != 0;
}

void DungeonInteractableObject::OnTriggerEnter(physics::Collider& other) {
    Report(other, onEnter_);
}

void DungeonInteractableObject::OnTriggerStay(physics::Collider& other) {
    Report(other, onStay_);
}

void DungeonInteractableObject::OnTriggerExit(physics::Collider& other) {
    Report(other, onExit_);
}

void DungeonInteractableObject::Report(const physics::Collider& other,
                                       const Callback& callback) const {
    if (!IsOn || other.node() == nullptr || !IsLayerInMask(other.node()->layer())) return;
    if (callback) callback();
}

}  // namespace stalwyn
