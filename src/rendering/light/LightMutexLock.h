#pragma once
// Keeps one light of a named group on: every enabled lock registers the lights under its node in
// its group; the light registered first stays on and all the others are off, and when it leaves
// the next one in registration order comes on.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace stalwyn::render {
class Light;
}

namespace stalwyn::rendering {

class LightMutexLock : public engine::Component {
public:
    LightMutexLock() : Component("LightMutexLock") {}

    /// The light group's name.
    std::string tag = "default";

    /// Appends every light under the node (lights on inactive nodes are not found) that the group
    /// does not hold yet, then switches the group.
    static void RegLight(LightMutexLock& lock);
    /// Takes every light under the node out of its group, then switches the group.
    static void UnRegLight(LightMutexLock& lock);
    /// Disables every light of the group, then enables the one at the front.
    static void SwitchLight(const std::string& tag);

    /// The group's lights in registration order (gone ones left out).
    static std::vector<std::shared_ptr<render::Light>> GroupLights(const std::string& tag);
    /// Forgets every group (the rendering module's shutdown).
    static void ClearGroups();

protected:
    void OnEnable() override { RegLight(*this); }
    void OnDisable() override { UnRegLight(*this); }
};

void RegisterLightMutexLockType();

}  // namespace stalwyn::rendering
