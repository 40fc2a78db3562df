#pragma once
// A component that finds what lies under a pointer for the event system. Every enabled raycaster
// on an active node takes part in EventSystem::RaycastAll; the results of all of them are sorted
// by sort order (higher first), then by distance (nearer first).
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/eventsystem/PointerEventData.h"

namespace stalwyn::eventsystem {

class BaseRaycaster : public engine::Component {
public:
    /// Appends the hits under eventData.position, front first.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    /// Raycasters with a higher order come first (screen-space UI above the 3-D scene).
    virtual int sortOrderPriority() const { return 0; }

    /// Every enabled raycaster, in the order they were enabled.
    static std::vector<std::shared_ptr<BaseRaycaster>> All();

protected:
    using engine::Component::Component;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace stalwyn::eventsystem
