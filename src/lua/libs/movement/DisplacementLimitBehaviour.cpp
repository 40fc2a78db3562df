/*
 * Attaches, removes and runs a clamp on a node's world z. It works in LateUpdate, so it corrects
 * the position that movement in Update has left.
 */
#include "lua/libs/movement/DisplacementLimitBehaviour.h"

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

namespace stalwyn {

std::shared_ptr<DisplacementLimitBehaviour> DisplacementLimitBehaviour::Add(
    const std::shared_ptr<engine::Node>& node) {
    if (!engine::IsAlive(node)) return nullptr;
    return node->AddComponent<DisplacementLimitBehaviour>();
}

void DisplacementLimitBehaviour::Remove(const std::shared_ptr<engine::Node>& node) {
    if (!engine::IsAlive(node)) return;
    if (auto limit = node->GetComponent<DisplacementLimitBehaviour>()) engine::Object::Destroy(limit);
}

void DisplacementLimitBehaviour::LateUpdate() {
    engine::Node* n = node();
    if (n == nullptr) return;
    Vector3 p = n->position();
    const float z = p.z;
    if (p.z > zMax) p.z = zMax;
    if (p.z < zMin) p.z = zMin;
    // Writes the position back only when the clamp changed it: with zMax 5, z 7 becomes 5, while z
    // 4 causes no write.
    if (p.z != z) n->setPosition(p);
}

}  // namespace stalwyn
