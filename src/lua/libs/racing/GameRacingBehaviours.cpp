/*
 * Decides which trigger contacts of the racing game count and passes the item's key to
 * GameRacingStaticFunction::TriggerCollision, which calls the script. Both item kinds judge the
 * node of the entering collider: track items by whether it carries the car component, dropped
 * items by its layer. The registration exposes the same keys and the obstacle flag as properties.
 */
#include "lua/libs/racing/GameRacingBehaviours.h"

#include "lua/libs/racing/GameRacingStaticFunction.h"
#include "platform/math/LayerMask.h"
#include "platform/engine/Node.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

void GameRacingItemBehaviour::OnTriggerEnter(physics::Collider& other) {
    if (other.node() == nullptr) return;
    // The component sits on the car's root node and not on its child, which tells the two
    // colliders apart. A pick-up reports when `car` is true, an obstacle when it is false; the
    // other two pairs are ignored.
    const bool car = other.node()->GetComponent<GameRacingCarBehaviour>() != nullptr;
    // The car's own (magnet) trigger collects pick-ups; its real-size child hits obstacles.
    if (car != _isObstacle) GameRacingStaticFunction::TriggerCollision(_itemKey);
}

void GameDropItem::OnTriggerEnter(physics::Collider& other) {
    if (other.node() != nullptr && other.node()->layer() == engine::LayerMask::NameToLayer("Default"))
        GameRacingStaticFunction::TriggerCollision(_itemKey);
}

void RegisterGameRacingTypes() {
    reflect::Class<GameRacingCarBehaviour>("GameRacingCarBehaviour").Base<engine::Component>();
    reflect::Class<GameRacingItemBehaviour>("GameRacingItemBehaviour")
        .Base<engine::Component>()
        .Property("_itemKey", &GameRacingItemBehaviour::ItemKey, &GameRacingItemBehaviour::setItemKey)
        .Property("_isObstacle", &GameRacingItemBehaviour::IsObstacle,
                  &GameRacingItemBehaviour::setIsObstacle);
    reflect::Class<GameDropItem>("GameDropItem")
        .Base<engine::Component>()
        .Property("_itemKey", &GameDropItem::ItemKey, &GameDropItem::setItemKey);
}

}  // namespace stalwyn
