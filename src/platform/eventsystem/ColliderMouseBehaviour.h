#pragma once
// Press and release of the pointer on a scene node with a collider, as the engine reports them to
// that node's components. Each frame (in Update) the component casts the main camera's ray
// through the pointer (the first touch, else the mouse with its left button) and takes the
// nearest collider hit:
//   OnMouseDown         the pointer went down with this node's collider nearest under it
//   OnMouseUp           the pointer that went down on this node was released, wherever
//   OnMouseUpAsButton   ... and this node's collider is nearest under the release
#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::eventsystem {

class ColliderMouseBehaviour : public engine::Component {
public:
    /// Whether this node's collider is the nearest one under `screen` for the main camera.
    bool IsNearestUnder(Vector2 screen) const;

protected:
    using engine::Component::Component;
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    void Update() override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace stalwyn::eventsystem
