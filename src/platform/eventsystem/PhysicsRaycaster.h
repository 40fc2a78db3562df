#pragma once
// The raycaster of a camera over the 3-D scene: casts the camera's ray through the pointer and
// reports the nodes of the colliders it hits, nearest first, within the far clip plane and the
// camera's culling mask (and the event mask).
#include "platform/eventsystem/BaseRaycaster.h"

namespace stalwyn::eventsystem {

class PhysicsRaycaster : public BaseRaycaster {
public:
    PhysicsRaycaster() : BaseRaycaster("PhysicsRaycaster") {}

    int eventMask = ~0;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
};

}  // namespace stalwyn::eventsystem
