/*
 * Groups are kept in one map shared by every lock and keyed by tag, each a list of weak light
 * references in registration order. Registering and unregistering both edit that list and then
 * hand over to SwitchLight, which alone turns lights on or off. Because the references are weak, a
 * group never keeps a light alive, and dead entries are dropped at the next switch.
 */
#include "rendering/light/LightMutexLock.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/lighting/Light.h"

namespace stalwyn::rendering {

namespace {

constexpr size_t kActiveLightIndex = 0;

using Group = std::vector<std::weak_ptr<render::Light>>;

std::map<std::string, Group>& Groups() {
    static std::map<std::string, Group> groups;
    return groups;
}

void DropGone(Group& group) {
    std::erase_if(group, [](const auto& light) { return light.expired(); });
}

/// Whether every node from the light's up to the lock's own is switched on. The lock may be
/// enabled while its subtree is still being switched on, so the flags are read, not the
/// hierarchy state.
bool OnBelow(const render::Light& light, const engine::Node& top) {
    // The walk reads each node's own flag and includes the lock's node itself. Running out of
    // parents before reaching it counts as not below.
    for (const engine::Node* n = light.node(); n != nullptr; n = n->parent()) {
        if (!n->activeSelf()) return false;
        if (n == &top) return true;
    }
    return false;
}

bool Holds(const Group& group, const render::Light* light) {
    return std::any_of(group.begin(), group.end(),
                       [&](const auto& held) { return held.lock().get() == light; });
}

}  // namespace

void LightMutexLock::RegLight(LightMutexLock& lock) {
    // Indexing creates the group on first use; the other methods use find, so an unknown tag
    // leaves no empty entry behind.
    Group& group = Groups()[lock.tag];
    if (group.empty()) group.reserve(3);
    for (const auto& light : lock.node()->GetComponentsInChildren<render::Light>(true))
        if (OnBelow(*light, *lock.node()) && !Holds(group, light.get())) group.push_back(light);
    SwitchLight(lock.tag);
}

void LightMutexLock::UnRegLight(LightMutexLock& lock) {
    auto found = Groups().find(lock.tag);
    if (found == Groups().end()) return;
    // No OnBelow test here, so a light whose node was switched off after registration still leaves
    // the group.
    for (const auto& light : lock.node()->GetComponentsInChildren<render::Light>(true))
        std::erase_if(found->second, [&](const auto& held) { return held.lock() == light; });
    SwitchLight(lock.tag);
}

void LightMutexLock::SwitchLight(const std::string& tag) {
    auto found = Groups().find(tag);
    if (found == Groups().end()) return;
    Group& group = found->second;
    // Must come before the front is picked: with A, B, C and A destroyed, B moves to index 0 and
    // is enabled. Otherwise the dead front entry would leave the whole group dark.
    DropGone(group);
    for (const auto& held : group)
        if (auto light = held.lock()) light->setEnabled(false);
    if (group.size() > kActiveLightIndex)
        if (auto light = group[kActiveLightIndex].lock()) light->setEnabled(true);
}

std::vector<std::shared_ptr<render::Light>> LightMutexLock::GroupLights(const std::string& tag) {
    std::vector<std::shared_ptr<render::Light>> lights;
    auto found = Groups().find(tag);
    if (found == Groups().end()) return lights;
    for (const auto& held : found->second)
        if (auto light = held.lock()) lights.push_back(std::move(light));
    return lights;
}

void LightMutexLock::ClearGroups() {
    Groups().clear();
}

void RegisterLightMutexLockType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<LightMutexLock>("LightMutexLock")
            .Base<engine::Component>()
            .Field("tag", &LightMutexLock::tag);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::rendering
