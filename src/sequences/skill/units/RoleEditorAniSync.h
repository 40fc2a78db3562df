#pragma once
// Holds one unit's animator on a time of a clip in edit mode, for the skill editor's scrubbing.
#include <memory>

#include "platform/engine/Component.h"
#include "sequences/skill/units/ClipScrub.h"

namespace stalwyn::engine {
class AnimationClip;
class Animator;
}  // namespace stalwyn::engine

namespace stalwyn {

class RoleEditorAniSync : public engine::Component {
public:
    RoleEditorAniSync() : Component("RoleEditorAniSync") {}

    /// Edit mode only; nothing without an animator on the node.
    void UpdateAni(const std::shared_ptr<engine::AnimationClip>& clip, double playTime, bool footIK, float timeScale);
    void Clear();

    std::shared_ptr<engine::AnimationClip> _animationClip;
    double _clipPlayTime = -1.0;
    ClipScrub _scrub;
    std::weak_ptr<engine::Animator> _animator;

protected:
    void Start() override;
    void OnDestroy() override;
};

/// Registers the component for content (no fields: all it holds is the clip it last applied).
void RegisterRoleEditorAniSyncType();

}  // namespace stalwyn
