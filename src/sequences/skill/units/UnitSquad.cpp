/*
 * Finds the live squad behind a node or behind the squad component itself, and the object to bind
 * for a node.
 */
#include "sequences/skill/units/UnitSquad.h"

#include "platform/engine/Node.h"

namespace stalwyn::unit_squad {

std::shared_ptr<RoleUnitControl> Live(engine::Object* object) {
    if (object == nullptr || !object->IsAlive()) return nullptr;
    std::shared_ptr<RoleUnitControl> squad;
    if (auto* node = dynamic_cast<engine::Node*>(object))
        squad = node->GetComponent<RoleUnitControl>();
    else if (auto* component = dynamic_cast<RoleUnitControl*>(object))
        squad = std::static_pointer_cast<RoleUnitControl>(component->shared_from_this());
    // A living node may still carry a squad that is no longer alive.
    return squad && squad->IsAlive() ? squad : nullptr;
}

// Null when the node has no squad.
std::shared_ptr<engine::Object> Binding(engine::Node& node) { return node.GetComponent<RoleUnitControl>(); }

}  // namespace stalwyn::unit_squad
