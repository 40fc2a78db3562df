/*
 * Drives an animator for a scene action and brings it back to the pose it had before. Init records
 * the enabled flag and the state and time of layer 0, Play changes them, and Stop replays the
 * record. Stop runs Init itself if it has not succeeded yet.
 */
#include "sequences/scene/SceneActionAnimator.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/engine/Node.h"

namespace stalwyn {

void SceneActionAnimator::Init() {
    if (!Target()) {
        engine::Node* own = node();
        binding = own != nullptr ? own->GetComponent<engine::Animator>() : nullptr;
    }
    engine::Animator* animator = Target();
    // Returning here leaves _isInit false, so Stop can try again once a binding exists.
    if (animator == nullptr) return;
    _originalEnabled = animator->enabled();
    // Enabled for a moment, so that layer 0 has entered its state.
    animator->setEnabled(true);
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    _originalStateHash = info.fullPathHash;
    _originalNormalizedTime = info.normalizedTime;
    animator->setEnabled(_originalEnabled);
    _isInit = true;
}

void SceneActionAnimator::Play() {
    engine::Animator* animator = Target();
    if (animator == nullptr) return;
    animator->setEnabled(true);
    if (!SwitchStateName.empty()) {
        animator->Play(SwitchStateName, 0, 0.0f);
        return;
    }
    // With no state named, the animator starts over from its defaults; the zero-length update
    // applies the pose now without advancing time.
    animator->Rebind();
    animator->Update(0.0f);
}

void SceneActionAnimator::Stop() {
    if (Target() == nullptr) return;
    if (!_isInit) Init();
    engine::Animator* animator = Target();
    if (animator == nullptr) return;
    animator->setEnabled(true);
    animator->Play(_originalStateHash, 0, _originalNormalizedTime);
    // Evaluates the restored state while the animator is still enabled. It has to precede the next
    // line, which may disable the animator and so leave the old pose showing.
    animator->Update(0.0f);
    animator->setEnabled(_originalEnabled);
}

void RegisterSceneActionAnimatorType() {
    reflect::Class<SceneActionAnimator>("SceneActionAnimator")
        .Base<SceneActionBehaviour>()
        .Field("binding", &SceneActionAnimator::binding)
        .Field("SwitchStateName", &SceneActionAnimator::SwitchStateName);
}

}  // namespace stalwyn
