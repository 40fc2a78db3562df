/*
 * Tracks the colliders inside a range and turns trigger contacts into script events. An enter is
 * recorded before anyone is told, and an exit is taken off the list before FireExit runs, so a
 * recorded entry gives at most one exit, whether it comes from physics, ForceExit or the component
 * being disabled or destroyed. In both directions the scene object's trigger is registered or
 * unregistered first, then the trigger callback runs, then the click callback. The list holds weak
 * pointers, so tracking a collider does not keep it alive.
 */
#include "assets/sceneobjects/RangeTrigger.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "assets/sceneobjects/SceneLayers.h"
#include "assets/sceneobjects/SceneObjectClick.h"
#include "assets/sceneobjects/SceneObjectTriggerBase.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"

namespace stalwyn {
namespace {

// One script's failing callback must not stop the others, nor leave the bookkeeping half done.
template <class Callback, class Arg>
void Raise(const Callback& callback, const Arg& arg) {
    if (!callback) return;
    try {
        callback(arg);
    } catch (const std::exception& e) {
        engine::Console::LogException(e);
    }
}

bool IsIgnored(const physics::Collider& collider) {
    return collider.node() == nullptr || collider.node()->layer() == SceneLayers::Player;
}

std::shared_ptr<SceneObjectTriggerBase> TriggerOf(const physics::Collider& collider) {
    return collider.node() ? collider.node()->GetComponent<SceneObjectTriggerBase>() : nullptr;
}

std::shared_ptr<SceneObjectClick> ClickOf(const physics::Collider& collider) {
    return collider.node() ? collider.node()->GetComponent<SceneObjectClick>() : nullptr;
}

}  // namespace

std::shared_ptr<RangeTrigger> RangeTrigger::AddRangeTrigger(
    const std::shared_ptr<engine::Node>& node) {
    if (!engine::IsAlive(node)) return nullptr;
    if (auto existing = node->GetComponent<RangeTrigger>()) return existing;
    return node->AddComponent<RangeTrigger>();
}

std::shared_ptr<RangeTrigger> RangeTrigger::AddRangeTrigger(
    const std::shared_ptr<engine::Node>& node, int32_t radius) {
    if (!engine::IsAlive(node)) return nullptr;
    auto capsule = node->GetComponent<physics::CapsuleCollider>();
    if (!capsule)
        throw std::invalid_argument("RangeTrigger.AddRangeTrigger: the node \"" + node->name() +
                                    "\" has no CapsuleCollider");
    auto rangeTrigger = AddRangeTrigger(node);
    capsule->radius = static_cast<float>(radius);
    capsule->isTrigger = true;
    return rangeTrigger;
}

void RangeTrigger::RemoveRangeTrigger(const std::shared_ptr<engine::Node>& node) {
    if (!engine::IsAlive(node)) return;
    if (auto rangeTrigger = node->GetComponent<RangeTrigger>())
        engine::Object::Destroy(rangeTrigger);
}

void RangeTrigger::clearLuaEvent2() {
    onEnter2 = nullptr;
    onExit2 = nullptr;
}

void RangeTrigger::RefreshOverlaps() {
    // overlaps() returns a new vector of owning pointers, so exits that change _overlaps during
    // the switching do not affect this loop.
    for (const auto& collider : overlaps()) {
        collider->setEnabled(false);
        collider->setEnabled(true);
    }
}

void RangeTrigger::ForceExit(const std::shared_ptr<physics::Collider>& collider) {
    // Once removed here, the collider's later physics exit finds nothing to remove and raises no
    // second event.
    if (!engine::IsAlive(collider) || !Remove(*collider)) return;
    FireExit(*collider);
}

std::vector<std::shared_ptr<physics::Collider>> RangeTrigger::overlaps() const {
    std::vector<std::shared_ptr<physics::Collider>> out;
    for (const auto& weak : _overlaps)
        if (auto collider = weak.lock(); engine::IsAlive(collider)) out.push_back(collider);
    return out;
}

void RangeTrigger::OnTriggerEnter(physics::Collider& other) {
    if (IsIgnored(other)) return;
    // A repeated enter for a recorded collider is dropped, which keeps registrations and callbacks
    // to one per stay.
    for (const auto& weak : _overlaps)
        if (weak.lock().get() == &other) return;
    _overlaps.push_back(other.sharedAs<physics::Collider>());
    auto trigger = TriggerOf(other);
    if (trigger) trigger->Register(sharedAs<RangeTrigger>());
    Raise(onEnter, trigger);
    Raise(onEnter2, ClickOf(other));
}

// Does not consult the list: after a ForceExit, stays are still raised for as long as physics
// reports the contact.
void RangeTrigger::OnTriggerStay(physics::Collider& other) {
    if (IsIgnored(other)) return;
    Raise(onStay, TriggerOf(other));
}

void RangeTrigger::OnTriggerExit(physics::Collider& other) {
    if (IsIgnored(other) || !Remove(other)) return;
    FireExit(other);
}

void RangeTrigger::OnDisable() {
    ForceExitAll();
}

void RangeTrigger::OnDestroy() {
    // Has to come before the callbacks are cleared, or the scripts would miss these last exits.
    // After an earlier OnDisable the list is already empty and nothing is reported twice.
    ForceExitAll();
    onEnter = onExit = onStay = nullptr;
    onEnter2 = onExit2 = nullptr;
}

bool RangeTrigger::Remove(const physics::Collider& collider) {
    // An expired entry locks to null and so never equals the collider's address; such entries stay
    // in the list until ForceExitAll empties it, and overlaps() passes over them.
    const auto it = std::find_if(_overlaps.begin(), _overlaps.end(),
                                 [&](const auto& weak) { return weak.lock().get() == &collider; });
    if (it == _overlaps.end()) return false;
    _overlaps.erase(it);
    return true;
}

void RangeTrigger::FireExit(physics::Collider& collider) {
    auto trigger = TriggerOf(collider);
    if (trigger) trigger->UnRegister(sharedAs<RangeTrigger>());
    Raise(onExit, trigger);
    Raise(onExit2, ClickOf(collider));
}

void RangeTrigger::ForceExitAll() {
    // The list is moved out before any callback runs, so a callback that calls ForceExit finds
    // nothing to remove, and an enter raised meanwhile goes into the fresh list without upsetting
    // this loop. The clear() makes the moved-from vector certain to be empty.
    const auto snapshot = std::move(_overlaps);
    _overlaps.clear();
    for (const auto& weak : snapshot)
        if (auto collider = weak.lock(); engine::IsAlive(collider)) FireExit(*collider);
}

}  // namespace stalwyn
