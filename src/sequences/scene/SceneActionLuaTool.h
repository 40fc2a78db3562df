#pragma once
// The scripts' way to the scene actions: each operation takes the scene root first and does
// nothing when the root carries no SceneActionController.
#include <memory>

#include "platform/engine/Node.h"

namespace stalwyn {

class SceneActionLuaTool {
public:
    using NodePtr = std::shared_ptr<engine::Node>;

    static void Play(const NodePtr& root, int groupId);
    /// Stops the group, then plays the default group again.
    static void Stop(const NodePtr& root, int groupId);
    static void PlayOne(const NodePtr& root, int groupId);
    /// Stops every running action, forgets the remembered group and switches to the default group.
    static void PlayDefault(const NodePtr& root);
    /// Sets the fade duration of every light action in the group.
    static void SetLightParams(const NodePtr& root, int groupId, float duration);
    /// Darkens with every press-black action of group 5 that is not running yet.
    static void PlayPressBlack(const NodePtr& root, float black, float duration);
};

}  // namespace stalwyn
