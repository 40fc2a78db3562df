#pragma once
// What the event system tells a handler about one pointer: where it is and went down, what it
// pressed and drags, and what the ray casts found under it. Positions are screen pixels, origin
// bottom left. Nodes are held weakly: a handler may destroy them.
#include <memory>
#include <vector>

#include "platform/math/MathTypes.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::eventsystem {

class BaseRaycaster;

struct RaycastResult {
    std::weak_ptr<engine::Node> node;
    std::weak_ptr<BaseRaycaster> module;
    float distance = 0.0f;
    /// Index among the hits of its raycaster, front first.
    int index = 0;
    Vector3 worldPosition{0.0f};
    Vector2 screenPosition{0.0f};

    bool isValid() const { return !node.expired(); }
};

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    /// -1 for the left mouse button, else the finger id.
    int pointerId = -1;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    InputButton button = InputButton::Left;
    int clickCount = 0;
    float clickTime = 0.0f;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    /// The node the pointer is over (first hit of the current ray cast).
    std::weak_ptr<engine::Node> pointerEnter;
    /// The handler node that received the press.
    std::weak_ptr<engine::Node> pointerPress;
    /// The first hit node at the press, handler or not.
    std::weak_ptr<engine::Node> rawPointerPress;
    /// The handler node being dragged.
    std::weak_ptr<engine::Node> pointerDrag;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace stalwyn::eventsystem
