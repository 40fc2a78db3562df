/*
 * Turns the first touch, or the mouse when nothing touches, into press and release calls on a
 * collider's node, with pressed_ remembering between frames that the press began here.
 */
#include "platform/eventsystem/ColliderMouseBehaviour.h"

#include "platform/render/pipeline/Camera.h"
#include "platform/device/Input.h"
#include "platform/engine/Node.h"
#include "platform/physics/Physics.h"

namespace stalwyn::eventsystem {

bool ColliderMouseBehaviour::IsNearestUnder(Vector2 screen) const {
    auto camera = engine::Camera::main();
    if (!camera || node() == nullptr) return false;
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    engine::RaycastHit hit;
    // Only colliders within the camera's far plane and culling mask count, so one it does not draw
    // by layer cannot block the pointer.
    if (!physics::Physics::Raycast(ray, camera->farClipPlane, camera->cullingMask, hit))
        return false;
    return hit.collider && hit.collider->node() == node();
}

void ColliderMouseBehaviour::Update() {
    bool pressed = false;
    bool released = false;
    Vector2 position{0.0f};
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        position = t.position;
        pressed = t.phase == engine::TouchPhase::Began;
        released = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    } else {
        const Vector3 m = engine::Input::mousePosition();
        position = {m.x, m.y};
        pressed = engine::Input::GetMouseButtonDown(0);
        released = engine::Input::GetMouseButtonUp(0);
    }
    if (pressed && IsNearestUnder(position)) {
        pressed_ = true;
        OnMouseDown();
        // The handler may have disabled this component, and OnDisable has then already cleared
        // pressed_.
        if (!isActiveAndEnabled()) return;
    }
    if (released && pressed_) {
        // Cleared before the handler runs, so one press gives at most one release.
        pressed_ = false;
        OnMouseUp();
        if (!isActiveAndEnabled()) return;
        if (IsNearestUnder(position)) OnMouseUpAsButton();
    }
}

}  // namespace stalwyn::eventsystem
