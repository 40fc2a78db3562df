/*
 * Forwards a clip and a time to a ClipScrub when they differ from the last ones applied. Start
 * finds the animator that UpdateAni needs, and Clear drops both the graph and the remembered
 * values.
 */
#include "sequences/skill/units/RoleEditorAniSync.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/device/Application.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

void RoleEditorAniSync::Start() {
    _animator = node()->GetComponent<engine::Animator>();
    Clear();
}

void RoleEditorAniSync::OnDestroy() { Clear(); }

void RoleEditorAniSync::UpdateAni(const std::shared_ptr<engine::AnimationClip>& clip, double playTime, bool footIK,
                                  float timeScale) {
    if (engine::Application::isPlaying()) return;
    const auto animator = _animator.lock();
    if (!animator) return;
    const bool clipChanged = clip != _animationClip;
    // A change of footIK or timeScale alone does not get past this check.
    if (!clipChanged && std::fabs(playTime - _clipPlayTime) < 0.0001) return;
    _scrub.Apply(animator.get(), clip, clipChanged, playTime, footIK, timeScale);
    _animationClip = clip;
    _clipPlayTime = playTime;
}

void RoleEditorAniSync::Clear() {
    _scrub.Destroy();
    _animationClip.reset();
    // No time from 0 up lies within the tolerance of -1, so the next such UpdateAni always
    // applies.
    _clipPlayTime = -1.0;
}

void RegisterRoleEditorAniSyncType() {
    reflect::Class<RoleEditorAniSync>("RoleEditorAniSync").Base<engine::Component>();
}

}  // namespace stalwyn
