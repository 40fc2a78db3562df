#include "character/lifetime/EffectLodBehaviour.h"

#include <string>
#include <vector>

#include "core/log/Log.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::character {

namespace {

void HideBelow(engine::Node& node) {
    // Over a copy: a component woken or put to sleep here may add or remove nodes.
    const std::vector<engine::Node::Ptr> children = node.children();
    for (const auto& child : children) {
        child->SetActive(false);
        HideBelow(*child);
    }
}

}  // namespace

void EffectLodBehaviour::Awake() {
    _currentLevel = -1;
    SwitchEffectLodLevel(render::RenderingLodState::effectLodLevel());
}

void EffectLodBehaviour::OnEnable() {
    SwitchEffectLodLevel(render::RenderingLodState::effectLodLevel());
    Unsubscribe();
    // The handler holds the component weakly: a destroyed effect never hears a change.
    std::weak_ptr<EffectLodBehaviour> weak = sharedAs<EffectLodBehaviour>();
    subscription_ = render::RenderingLodState::AddEffectLodLevelChanged([weak](int level) {
        if (auto self = weak.lock(); engine::IsAlive(self)) self->SwitchEffectLodLevel(level);
    });
}

// Also the way out when destroyed: the destroy step disables first.
void EffectLodBehaviour::OnDisable() { Unsubscribe(); }

void EffectLodBehaviour::Unsubscribe() {
    if (subscription_ == 0) return;
    render::RenderingLodState::RemoveEffectLodLevelChanged(subscription_);
    subscription_ = 0;
}

void EffectLodBehaviour::SwitchEffectLodLevel(int level) {
    if (level == _currentLevel) return;
    _currentLevel = level;
    if (node()) HideBelow(*node());
    const std::vector<std::shared_ptr<engine::Node>>* list = nullptr;
    switch (level) {
        case 1: list = &_effectGoList_L1; break;
        case 2: list = &_effectGoList_L2; break;
        case 3: list = &_effectGoList_L3; break;
        default:
            Log::LogError("SwitchEffectLodLevel", "The level " + std::to_string(level) + " is not supported.");
            return;
    }
    Show(*list);
}

void EffectLodBehaviour::Show(const std::vector<std::shared_ptr<engine::Node>>& nodes) {
    for (const auto& listed : nodes) {
        if (!engine::IsAlive(listed)) continue;
        // Up from the listed node until one is already shown in the hierarchy.
        for (engine::Node* n = listed.get(); n && !n->activeInHierarchy(); n = n->parent()) n->SetActive(true);
    }
}

void RegisterEffectLodBehaviourType() {
    reflect::Class<EffectLodBehaviour>("EffectLodBehaviour")
        .Base<engine::Component>()
        .Field("_effectGoList_L1", &EffectLodBehaviour::_effectGoList_L1)
        .Field("_effectGoList_L2", &EffectLodBehaviour::_effectGoList_L2)
        .Field("_effectGoList_L3", &EffectLodBehaviour::_effectGoList_L3);
}

}  // namespace stalwyn::character
