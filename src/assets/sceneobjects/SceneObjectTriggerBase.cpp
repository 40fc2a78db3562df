/*
 * Keeps the list of range triggers that have this object inside and tells them when it goes away.
 * Register and UnRegister maintain the list while the object is present. Disabling or destroying
 * empties it through AnnounceDeparture, which sets a flag that closes the list until the next
 * OnEnable.
 */
#include "assets/sceneobjects/SceneObjectTriggerBase.h"

#include <algorithm>

#include "assets/sceneobjects/RangeTrigger.h"
#include "platform/engine/Node.h"
#include "platform/physics/Collider.h"

namespace stalwyn {

void SceneObjectTriggerBase::Register(const std::shared_ptr<RangeTrigger>& rangeTrigger) {
    if (_notified || !engine::IsAlive(rangeTrigger)) return;
    for (const auto& listed : entered_)
        if (listed.lock() == rangeTrigger) return;
    entered_.push_back(rangeTrigger);
}

void SceneObjectTriggerBase::UnRegister(const std::shared_ptr<RangeTrigger>& rangeTrigger) {
    if (_notified) return;
    // Entries whose range trigger no longer exists are swept out in the same pass.
    std::erase_if(entered_, [&](const std::weak_ptr<RangeTrigger>& listed) {
        auto locked = listed.lock();
        return !locked || locked == rangeTrigger;
    });
}

std::vector<std::shared_ptr<RangeTrigger>> SceneObjectTriggerBase::entered() const {
    std::vector<std::shared_ptr<RangeTrigger>> out;
    for (const auto& listed : entered_)
        if (auto locked = listed.lock()) out.push_back(std::move(locked));
    return out;
}

void SceneObjectTriggerBase::OnEnable() {
    _notified = false;
}

void SceneObjectTriggerBase::OnDisable() {
    AnnounceDeparture();
}

void SceneObjectTriggerBase::OnDestroy() {
    AnnounceDeparture();
}

void SceneObjectTriggerBase::AnnounceDeparture() {
    if (_notified) return;
    // Set before any exit fires, so calls to Register or UnRegister made during the walk return at
    // once, and a destroy that follows a disable announces nothing more.
    _notified = true;
    if (entered_.empty()) return;
    // Stays null when the node is gone or has no collider, and is handed to ForceExit like that.
    std::shared_ptr<physics::Collider> collider;
    if (node() != nullptr) collider = node()->GetComponent<physics::Collider>();
    // The range triggers unregister this object while they fire their exits: walk a snapshot.
    const auto listed = std::move(entered_);
    entered_.clear();
    for (const auto& weak : listed)
        if (auto rangeTrigger = weak.lock(); engine::IsAlive(rangeTrigger))
            rangeTrigger->ForceExit(collider);
}

}  // namespace stalwyn
