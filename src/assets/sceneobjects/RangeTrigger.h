#pragma once
// Sits on a moving node with a trigger collider (typically the player's character) and tells the
// scripts which scene objects enter, stay in and leave its range. Colliders on the layer "Player"
// are never reported. Everything inside is reported leaving when the range trigger is switched
// off, so the scripts never keep an object that is no longer tracked.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/TriggerReceiver.h"

namespace stalwyn::engine {
class Node;
}
namespace stalwyn::physics {
class Collider;
}

namespace stalwyn {

class SceneObjectTriggerBase;
class SceneObjectClick;

class RangeTrigger : public engine::Component, public physics::TriggerReceiver {
public:
    /// Receives the object's scene-object trigger; null when the object has none.
    using LuaEvent = std::function<void(const std::shared_ptr<SceneObjectTriggerBase>&)>;
    /// Receives the object's click component; null when the object has none.
    using ObjectClickLuaEvent = std::function<void(const std::shared_ptr<SceneObjectClick>&)>;

    RangeTrigger() : Component("RangeTrigger") {}

    /// The node's range trigger, added when missing; null for a null or destroyed node.
    static std::shared_ptr<RangeTrigger> AddRangeTrigger(const std::shared_ptr<engine::Node>& node);
    /// The same, with the node's capsule collider made a trigger of `radius`. Throws
    /// std::invalid_argument, adding nothing, when the node carries no capsule collider.
    static std::shared_ptr<RangeTrigger> AddRangeTrigger(const std::shared_ptr<engine::Node>& node,
                                                         int32_t radius);
    /// Destroys the node's range trigger, if any.
    static void RemoveRangeTrigger(const std::shared_ptr<engine::Node>& node);

    void SetOnEnter(LuaEvent callback) { onEnter = std::move(callback); }
    void SetOnExit(LuaEvent callback) { onExit = std::move(callback); }
    void SetOnStay(LuaEvent callback) { onStay = std::move(callback); }
    void SetOnEnter2(ObjectClickLuaEvent callback) { onEnter2 = std::move(callback); }
    void SetOnExit2(ObjectClickLuaEvent callback) { onExit2 = std::move(callback); }
    /// Drops onEnter2 and onExit2.
    void clearLuaEvent2();

    /// Switches every collider inside off and on again, so each is reported leaving and then, at
    /// the next physics step, entering again.
    void RefreshOverlaps();
    /// Reports the collider leaving now when it still exists and is inside.
    void ForceExit(const std::shared_ptr<physics::Collider>& collider);

    /// The colliders inside, in the order they entered.
    std::vector<std::shared_ptr<physics::Collider>> overlaps() const;

    LuaEvent onEnter, onExit, onStay;
    ObjectClickLuaEvent onEnter2, onExit2;

    void OnTriggerEnter(physics::Collider& other) override;
    void OnTriggerStay(physics::Collider& other) override;
    void OnTriggerExit(physics::Collider& other) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Removes the collider from the overlaps; false when it was not inside.
    bool Remove(const physics::Collider& collider);
    void FireExit(physics::Collider& collider);
    void ForceExitAll();

    std::vector<std::weak_ptr<physics::Collider>> _overlaps;
};

}  // namespace stalwyn
