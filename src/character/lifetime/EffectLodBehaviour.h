#pragma once
// Shows the nodes an effect template lists for the current effect LOD level (1, 2 or 3) and hides
// the rest of the effect below its root; follows the level's change event while enabled and
// catches up when enabled again.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/render/RenderingLodState.h"

namespace stalwyn::character {

class EffectLodBehaviour : public engine::Component {
public:
    EffectLodBehaviour() : Component("EffectLodBehaviour") {}

    // Set on the template.
    std::vector<std::shared_ptr<engine::Node>> _effectGoList_L1;
    std::vector<std::shared_ptr<engine::Node>> _effectGoList_L2;
    std::vector<std::shared_ptr<engine::Node>> _effectGoList_L3;

    /// Hides everything below the root, then shows the listed nodes of the level and the nodes
    /// above them; nothing when the level is the current one. Other levels are logged and leave
    /// everything below hidden.
    void SwitchEffectLodLevel(int level);
    /// Show one level's nodes without hiding anything or changing the current level.
    void SwitchToL1() { Show(_effectGoList_L1); }
    void SwitchToL2() { Show(_effectGoList_L2); }
    void SwitchToL3() { Show(_effectGoList_L3); }

    int currentLevel() const { return _currentLevel; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Show(const std::vector<std::shared_ptr<engine::Node>>& nodes);
    void Unsubscribe();

    int _currentLevel = -1;
    render::RenderingLodState::SubscriptionId subscription_ = 0;
};

/// Registers the component for content, its three level lists as fields.
void RegisterEffectLodBehaviourType();

}  // namespace stalwyn::character
