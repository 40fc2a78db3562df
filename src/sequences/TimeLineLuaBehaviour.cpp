#include "sequences/TimeLineLuaBehaviour.h"

namespace stalwyn {

void TimeLineLuaBehaviour::CaptureInitialChildActiveStates() {
    if (captured_) return;
    captured_ = true;
    engine::Node* owner = node();
    if (owner == nullptr) return;
    childStates_.clear();
    for (const auto& child : owner->children())
        childStates_.push_back({child, child->activeSelf()});
}

void TimeLineLuaBehaviour::ClearAllCallback() {
    for (auto* list :
         {&playedCallbacks, &stoppedCallbacks, &pausedCallbacks, &timelineEventCallbacks})
        if (*list) (*list)->clear();
}

}  // namespace stalwyn
