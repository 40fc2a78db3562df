/*
 * Turns a pointer position into a ray through the camera on its own node and appends one result
 * for each collider hit that still has a node, in the order the physics query returns them.
 */
#include "platform/eventsystem/PhysicsRaycaster.h"

#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/physics/Physics.h"

namespace stalwyn::eventsystem {

void PhysicsRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& results) {
    if (node() == nullptr) return;
    auto camera = node()->GetComponent<engine::Camera>();
    if (!camera || !camera->isActiveAndEnabled()) return;
    const Ray ray =
        camera->ScreenPointToRay({eventData.position.x, eventData.position.y, 0.0f});
    // A bit must be set in both masks to count.
    const auto hits = physics::Physics::RaycastAll(ray, camera->farClipPlane,
                                                   camera->cullingMask & eventMask);
    int index = 0;
    for (const auto& hit : hits) {
        if (!hit.collider || hit.collider->node() == nullptr) continue;
        RaycastResult r;
        r.node = hit.collider->nodeShared();
        r.module = sharedAs<BaseRaycaster>();
        r.distance = hit.distance;
        // Skipped hits take no index: with the second of three skipped, the others get 0 and 1.
        r.index = index++;
        r.worldPosition = hit.point;
        r.screenPosition = eventData.position;
        results.push_back(std::move(r));
    }
}

}  // namespace stalwyn::eventsystem
