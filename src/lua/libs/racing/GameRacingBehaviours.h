#pragma once
// The components of the racing mini-game. The car carries its own trigger box (enlarged by a
// magnet) and a child "obstacleCollider" of its real size; items are triggers that report to the
// game's collision callback: a pick-up when the car's own trigger touches it, an obstacle when
// the real-size child does. Dropped items report when anything on the layer "Default" enters.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/TriggerReceiver.h"

namespace stalwyn {

namespace physics {
class BoxCollider;
}

class GameRacingCarBehaviour : public engine::Component {
public:
    GameRacingCarBehaviour() : Component("GameRacingCarBehaviour") {}

    std::shared_ptr<physics::BoxCollider> _boxCollider;
    Vector3 _originalColliderSize{1.0f};
};

class GameRacingItemBehaviour : public engine::Component, public physics::TriggerReceiver {
public:
    GameRacingItemBehaviour() : Component("GameRacingItemBehaviour") {}

    int ItemKey() const { return _itemKey; }
    void setItemKey(int key) { _itemKey = key; }
    bool IsObstacle() const { return _isObstacle; }
    void setIsObstacle(bool obstacle) { _isObstacle = obstacle; }

    void OnTriggerEnter(physics::Collider& other) override;

private:
    int _itemKey = 0;
    bool _isObstacle = false;
};

class GameDropItem : public engine::Component, public physics::TriggerReceiver {
public:
    GameDropItem() : Component("GameDropItem") {}

    int ItemKey() const { return _itemKey; }
    void setItemKey(int key) { _itemKey = key; }

    void OnTriggerEnter(physics::Collider& other) override;

private:
    int _itemKey = 0;
};

/// Registers the three racing components for content: an item's `_itemKey` and `_isObstacle`, a
/// dropped item's `_itemKey` (the car's collider and set-up size are taken at set-up).
void RegisterGameRacingTypes();

}  // namespace stalwyn
