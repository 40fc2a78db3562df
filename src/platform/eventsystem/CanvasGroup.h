#pragma once
// A group setting over a UI node and everything under it: alpha (multiplied down nested groups
// until one ignores its parents), whether the group takes input (interactable) and whether its
// elements stop ray casts (blocksRaycasts). The raycaster of a canvas skips elements a group
// makes transparent to ray casts.
#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::eventsystem {

class CanvasGroup : public engine::Component {
public:
    CanvasGroup() : engine::Component("CanvasGroup") {}

    /// Clamped to 0..1.
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// The alpha of `node` after every enabled group at or above it.
    static float EffectiveAlpha(const engine::Node* node);
    /// Whether ray casts may hit `node`: no enabled group at or above it (up to one that ignores
    /// its parents) has blocksRaycasts off.
    static bool BlocksRaycasts(const engine::Node* node);
    /// Whether `node` takes input: no enabled group at or above it has interactable off.
    static bool IsInteractable(const engine::Node* node);

private:
    float alpha_ = 1.0f;
};

}  // namespace stalwyn::eventsystem
