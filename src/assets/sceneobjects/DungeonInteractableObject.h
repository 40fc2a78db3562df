#pragma once
// An interactable dungeon object that reports its own trigger contacts to the scripts, but only
// while switched on and only for colliders on the layers it collides against.
#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/physics/TriggerReceiver.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn {

class DungeonInteractableObject : public engine::Component, public physics::TriggerReceiver {
public:
    using Callback = std::function<void()>;

    DungeonInteractableObject() : Component("DungeonInteractableObject") {}

    bool IsOn = false;
    /// Where the player stands to interact; kept for the scripts.
    std::shared_ptr<engine::Node> playerPoint;
    /// Bit n set: contacts with colliders on layer n are reported.
    int collideAgainst = 0;

    void SetOnTriggerEnter(Callback callback) { onEnter_ = std::move(callback); }
    void SetOnTriggerExit(Callback callback) { onExit_ = std::move(callback); }
    void SetOnTriggerStay(Callback callback) { onStay_ = std::move(callback); }
    /// Bit (layer mod 32) of collideAgainst.
    bool IsLayerInMask(int layer) const;

    void OnTriggerEnter(physics::Collider& other) override;
    void OnTriggerStay(physics::Collider& other) override;
    void OnTriggerExit(physics::Collider& other) override;

private:
    void Report(const physics::Collider& other, const Callback& callback) const;

    Callback onEnter_, onExit_, onStay_;
};

}  // namespace stalwyn
