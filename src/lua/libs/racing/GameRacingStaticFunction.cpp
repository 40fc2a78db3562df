/*
 * Sets up the racing game's nodes and carries its collisions to the script. AddCar must run before
 * HaveMagnet and LoseMagnet, because it attaches the component holding the collider and the size
 * they work from. AddItem attaches the component whose trigger events end in TriggerCollision.
 * Those reports share one stored callback, which can be replaced, emptied of its function or
 * dropped altogether. The collider removal, length and screen-shake functions do not touch that
 * callback.
 */
#include "lua/libs/racing/GameRacingStaticFunction.h"

#include <stdexcept>

#include "core/log/Log.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "lua/libs/racing/GameRacingBehaviours.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Bounds.h"
#include "platform/render/Renderer.h"
#include "platform/vcam/Brain.h"
#include "platform/vcam/Impulse.h"
#include "platform/vcam/VirtualCamera.h"

namespace stalwyn {

namespace {

// Built on first use and returned by reference, so the setters overwrite the one shared instance
// in place.
lua::LuaCallback& Callback() {
    static lua::LuaCallback callback;
    return callback;
}

// `what` is the name of the calling function; it opens the message so that an error shows which
// call failed.
void RequireNode(const std::shared_ptr<engine::Node>& node, const char* what) {
    if (!engine::IsAlive(node)) throw std::invalid_argument(std::string(what) + ": the node is null");
}

// Gate for the magnet functions: it throws for a dead node and for one that has no car component
// or no stored collider, so callers can use _boxCollider unchecked.
std::shared_ptr<GameRacingCarBehaviour> CarOf(const std::shared_ptr<engine::Node>& car, const char* what) {
    RequireNode(car, what);
    auto behaviour = car->GetComponent<GameRacingCarBehaviour>();
    if (!behaviour || !behaviour->_boxCollider) throw std::runtime_error(std::string(what) + ": not a car");
    return behaviour;
}

}  // namespace

void GameRacingStaticFunction::AddItem(const std::shared_ptr<engine::Node>& item, int itemKey,
                                       bool isObstacle, const std::shared_ptr<engine::Node>& parent,
                                       float x, float y, float z, float rx, float ry, float rz) {
    RequireNode(item, "AddItem");
    item->AddComponent<physics::BoxCollider>()->isTrigger = true;
    auto behaviour = item->AddComponent<GameRacingItemBehaviour>();
    behaviour->setItemKey(itemKey);
    behaviour->setIsObstacle(isObstacle);
    item->setPosition({x, y, z});
    item->setLocalEulerAngles({rx, ry, rz});
    // A null or destroyed parent is not an error; the item then ends up without a parent.
    item->SetParent(engine::IsAlive(parent) ? parent : nullptr, true);
}

void GameRacingStaticFunction::AddCar(const std::shared_ptr<engine::Node>& car,
                                      const std::shared_ptr<engine::Node>& parent, float x, float y,
                                      float z) {
    RequireNode(car, "AddCar");
    auto own = car->GetComponent<physics::BoxCollider>();
    if (!own) throw std::runtime_error("AddCar: the car has no box collider");
    auto child = engine::Node::Create("obstacleCollider", car);
    child->setLocalPosition(Vector3(0.0f));
    // The child's box copies the car's centre and size at set-up and is not made a trigger here.
    // It is a separate collider, so later magnet changes to the car's own box leave the obstacle
    // size alone.
    auto solid = child->AddComponent<physics::BoxCollider>();
    solid->center = own->center;
    solid->size = own->size;
    own->isTrigger = true;
    auto behaviour = car->AddComponent<GameRacingCarBehaviour>();
    car->setPosition({x, y, z});
    car->SetParent(engine::IsAlive(parent) ? parent : nullptr, true);
    // The physics here raises trigger events without bodies: a kinematic body adds nothing.
    behaviour->_boxCollider = own;
    // This is the unscaled size that HaveMagnet multiplies and LoseMagnet puts back, so it has to
    // be taken before any magnet is applied.
    behaviour->_originalColliderSize = own->size;
}

void GameRacingStaticFunction::HaveMagnet(const std::shared_ptr<engine::Node>& car, float xScale,
                                          float zScale) {
    auto behaviour = CarOf(car, "HaveMagnet");
    // Scales from the stored size and not the current one, so repeated calls do not compound. A
    // width of 2 with xScale 3 gives 6 however often it is called, and a later call with 1.5 gives
    // 3. The height is left as it was at set-up.
    const Vector3 s = behaviour->_originalColliderSize;
    behaviour->_boxCollider->size = {s.x * xScale, s.y, s.z * zScale};
}

void GameRacingStaticFunction::LoseMagnet(const std::shared_ptr<engine::Node>& car) {
    auto behaviour = CarOf(car, "LoseMagnet");
    behaviour->_boxCollider->size = behaviour->_originalColliderSize;
}

void GameRacingStaticFunction::SetCollisionCallback(lua::LuaCallback callback) {
    Callback() = std::move(callback);
}

void GameRacingStaticFunction::ClearCollisionCallback() {
    // The function goes; the table stays.
    Callback() = lua::LuaCallback(Callback().table(), lua::LuaFunction{});
}

void GameRacingStaticFunction::TriggerCollision(int itemKey) {
    // Raises a local copy, so a script that sets or clears the callback from inside it does not
    // replace the object being run.
    const lua::LuaCallback callback = Callback();
    if (!callback) return;
    try {
        callback.Raise(itemKey);
    } catch (const std::exception& e) {
        // A std::exception from the script ends here as a log entry and does not travel back into
        // the trigger event that reported the collision.
        engine::Console::LogException(e);
    }
}

void GameRacingStaticFunction::RemoveItemCollider(const std::shared_ptr<engine::Node>& item) {
    RequireNode(item, "RemoveItemCollider");
    // Asks for the base collider type, so the shape does not matter; one call removes one
    // collider.
    auto collider = item->GetComponent<physics::Collider>();
    if (!collider) throw std::runtime_error("RemoveItemCollider: the item has no collider");
    collider->setEnabled(false);
    engine::Object::Destroy(collider);
}

float GameRacingStaticFunction::GetObjectLength(const std::shared_ptr<engine::Node>& node) {
    RequireNode(node, "GetObjectLength");
    // The box starts with no size at the node's position, so that point always counts and a node
    // without active renderers measures 0. With the node at z 10 and one renderer spanning z 12 to
    // 15, the result is 5, not 3.
    render::Bounds box(node->position(), Vector3(0.0f));
    for (const auto& renderer : node->GetComponentsInChildren<render::Renderer>(false))
        if (renderer->isActiveAndEnabled()) box.Encapsulate(renderer->bounds());
    return box.size().z;
}

void GameRacingStaticFunction::InpulseScreen() {
    // The shake comes from the impulse source on the live virtual camera of the base camera's rig.
    const auto base = CameraStaticFunction::GetBaseCamera();
    // A missing link in this chain yields null for the next, so the single check below covers the
    // camera, its node, the brain and the live virtual camera.
    const auto brain = engine::IsAlive(base) && base->node() != nullptr
                           ? base->node()->GetComponent<vcam::CameraRigBrain>()
                           : nullptr;
    const auto live = brain ? brain->ActiveVirtualCamera() : nullptr;
    if (!engine::IsAlive(live) || live->node() == nullptr) {
        Log::LogError(kTag, "no alive virtual camera");
        return;
    }
    const auto source = live->node()->GetComponent<vcam::CameraRigImpulseSource>();
    if (!source) {
        Log::LogError(kTag, "no CameraRigImpulseSource");
        return;
    }
    source->GenerateImpulse();
}

void GameRacingStaticFunction::Reset() {
    Callback().reset();
}

}  // namespace stalwyn
