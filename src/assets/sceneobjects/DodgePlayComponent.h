#pragma once
// Lets a node pass through the first thing it touches: its collider becomes a trigger tagged
// "Dodge" and is switched off at the first trigger contact.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/physics/TriggerReceiver.h"

namespace stalwyn::physics {
class Collider;
}

namespace stalwyn {

class DodgePlayComponent : public engine::Component, public physics::TriggerReceiver {
public:
    DodgePlayComponent() : Component("DodgePlayComponent") {}

    /// The node's collider, taken when the component wakes.
    std::shared_ptr<physics::Collider> selfCollider;
    /// Kept for content; nothing reads it.
    bool isTrigger = false;

    void OnTriggerEnter(physics::Collider& other) override;

protected:
    void Awake() override;
};

}  // namespace stalwyn
