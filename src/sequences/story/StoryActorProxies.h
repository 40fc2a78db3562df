#pragma once
// Stand-ins the story editor places for scene actors. A SceneActorProxy drives the real actor it
// names: each late frame the target takes the proxy's world position and rotation. The weapon
// proxy and the node selector only mark nodes for the editor.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn {

class SceneActorProxy : public engine::Component {
public:
    SceneActorProxy() : Component("SceneActorProxy") {}

    std::weak_ptr<engine::Node> targetObject;

    /// The target's world position when it is set, else the proxy's own.
    Vector3 Position() const;
    /// Moves the target; nothing without one.
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    void SetActive(bool active);
    /// Plays the state on the target's animator, when both are there.
    void PlayAnimation(const std::string& stateName);

protected:
    void LateUpdate() override;
};

class WeaponActorProxy : public engine::Component {
public:
    WeaponActorProxy() : Component("WeaponActorProxy") {}
};

class ActorNodeSelector : public engine::Component {
public:
    ActorNodeSelector() : Component("ActorNodeSelector") {}
};

/// Registers the three for content: the scene-actor proxy's `targetObject` (a node reference).
void RegisterStoryActorProxyTypes();

}  // namespace stalwyn
