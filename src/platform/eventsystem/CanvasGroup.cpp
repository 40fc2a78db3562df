/*
 * Answers what the groups above a node add up to, with one upward walk shared by the three static
 * queries, each passing a callback that gathers its result.
 */
#include "platform/eventsystem/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

namespace stalwyn::eventsystem {
namespace {

/// Calls fn on every enabled group from `node` upwards until fn returns false or a group ignores
/// its parents.
template <class Fn>
void WalkGroups(const engine::Node* node, Fn&& fn) {
    for (const engine::Node* n = node; n != nullptr; n = n->parent()) {
        bool stop = false;
        for (const auto& g : n->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!fn(*g)) return;
            // Noted rather than acted on at once, so the other groups on this node still count
            // before the walk ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::setAlpha(float alpha) {
    // std::clamp would let NaN through, and it would then spoil each product in EffectiveAlpha.
    alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const engine::Node* node) {
    float alpha = 1.0f;
    WalkGroups(node, [&](const CanvasGroup& g) {
        // Nested groups of 0.5 and 0.5 give 0.25.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::BlocksRaycasts(const engine::Node* node) {
    bool blocks = true;
    WalkGroups(node, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts;
        // The first group that is off settles the answer and ends the walk.
        return blocks;
    });
    return blocks;
}

bool CanvasGroup::IsInteractable(const engine::Node* node) {
    bool on = true;
    WalkGroups(node, [&](const CanvasGroup& g) {
        on = g.interactable;
        return on;
    });
    return on;
}

}  // namespace stalwyn::eventsystem
