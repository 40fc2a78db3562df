#pragma once
// The static entry to sequence instances. Switching a sequence off keeps its own node active (a
// pooled sequence stays where it is) and deactivates the children it was authored with; switching
// it on brings back exactly the children that were initially active.
#include <memory>

#include "platform/engine/Node.h"

namespace stalwyn {

class TimelineManager {
public:
    static void SetTimelineActive(const std::shared_ptr<engine::Node>& node, bool active);
    /// Lets go of every character bound to the effects of the sequence's own and enemy sides, so
    /// a pooled sequence hands its characters' materials back before it is reused.
    static void ClearAllBind(const std::shared_ptr<engine::Node>& node);
};

}  // namespace stalwyn
