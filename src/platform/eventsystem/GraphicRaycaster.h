#pragma once
// The raycaster of a UI canvas: hit tests the UI toolkit's display tree at the pointer and reports
// the scene node of the deepest touchable object hit, when that node is the canvas's node or lies
// under it, unless a canvas group above it does not block ray casts or its image is no ray-cast
// target. Screen-space UI: it sorts above the 3-D scene.
#include "platform/eventsystem/BaseRaycaster.h"

namespace stalwyn::eventsystem {

class GraphicRaycaster : public BaseRaycaster {
public:
    GraphicRaycaster() : BaseRaycaster("GraphicRaycaster") {}

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    int sortOrderPriority() const override { return 1; }
};

}  // namespace stalwyn::eventsystem
