#include "sequences/TimelineManager.h"

#include "character/effects/CharacterEffectControl.h"
#include "platform/timeline/PlayableDirector.h"
#include "sequences/TimeLineLuaBehaviour.h"

namespace stalwyn {

void TimelineManager::SetTimelineActive(const std::shared_ptr<engine::Node>& node, bool active) {
    if (!engine::IsAlive(node)) return;
    auto behaviour = node->GetComponent<TimeLineLuaBehaviour>();
    if (!behaviour) return;
    // The first switch-off must see the children as authored, before it changes them.
    if (!active) behaviour->CaptureInitialChildActiveStates();
    if (!active)
        if (auto director = node->GetComponent<engine::PlayableDirector>()) director->Pause();
    for (const auto& state : behaviour->initialChildActiveStates()) {
        auto child = state.child.lock();
        if (!engine::IsAlive(child)) continue;
        if (!active)
            child->SetActive(false);
        else if (state.activeSelf)
            child->SetActive(true);
    }
}

void TimelineManager::ClearAllBind(const std::shared_ptr<engine::Node>& node) {
    if (!engine::IsAlive(node)) return;
    for (const char* side : {"OwnEffect", "EnemeyEffect"}) {
        auto child = node->Find(side);
        if (!engine::IsAlive(child)) continue;
        if (auto control = child->GetComponent<CharacterEffectControl>())
            control->ClearAllCharacter();
    }
}

}  // namespace stalwyn
