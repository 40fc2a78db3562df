/*
 * Each animation player found below the given node is handled by way of the node it sits on, so a
 * bone lying under two nested players is set twice, to the same value.
 */
#include "character/animation/TimelineDynamicBones.h"

#include <stdexcept>

#include "character/animation/TavroAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Node.h"
#include "platform/physics/DynamicBone.h"

namespace stalwyn::character {

void SetTimelineDynamicBones(const std::shared_ptr<engine::Node>& node, bool enable) {
    if (!engine::IsAlive(node)) throw std::invalid_argument("SetTimelineDynamicBones: node is null or destroyed");
    for (const auto& player : node->GetComponentsInChildren<TavroAnim::TavroAnimation>(true)) {
        player->setEnabled(false);
        engine::Node* owner = player->node();
        // The player is already off here; without an owner there is nowhere to look for bones or
        // an animator.
        if (owner == nullptr) continue;
        for (const auto& bone : owner->GetComponentsInChildren<physics::DynamicBone>(false)) bone->setEnabled(enable);
        if (auto animator = owner->GetComponent<engine::Animator>()) animator->runtimeAnimatorController = nullptr;
    }
}

}  // namespace stalwyn::character
