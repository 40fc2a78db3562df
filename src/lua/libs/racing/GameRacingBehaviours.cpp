#include "lua/libs/racing/GameRacingBehaviours.h"

#include "lua/libs/racing/GameRacingStaticFunction.h"
#include "platform/math/LayerMask.h"
#include "platform/engine/Node.h"
#include "platform/physics/Collider.h"

namespace stalwyn {

void GameRacingItemBehaviour::OnTriggerEnter(physics::Collider& other) {
    if (other.node() == nullptr) return;
    const bool car = other.node()->GetComponent<GameRacingCarBehaviour>() != nullptr;
    // The car's own (magnet) trigger collects pick-ups; its real-size child hits obstacles.
    if (car != _isObstacle) GameRacingStaticFunction::TriggerCollision(_itemKey);
}

void GameDropItem::OnTriggerEnter(physics::Collider& other) {
    if (other.node() != nullptr && other.node()->layer() == engine::LayerMask::NameToLayer("Default"))
        GameRacingStaticFunction::TriggerCollision(_itemKey);
}

}  // namespace stalwyn
