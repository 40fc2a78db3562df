#pragma once
// Enables its animator when played, optionally switching layer 0 to a named state from its
// beginning (otherwise the animator is rebound and applied at once); when stopped it puts layer 0
// back on the state and time recorded at init and restores the enabled flag. The animator is
// `binding`, or the one on the node when none is set; without one every step does nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "sequences/scene/SceneActionBehaviour.h"

namespace stalwyn {

class SceneActionAnimator : public SceneActionBehaviour {
public:
    SceneActionAnimator() : SceneActionBehaviour("SceneActionAnimator") {}

    std::shared_ptr<engine::Animator> binding;
    std::string SwitchStateName;

    std::string FunctionDescription() const override {
        return "播放时启用 Animator，并可切换到指定动画状态；停止时禁用 Animator。";
    }
    void Init() override;
    void Play() override;
    void Stop() override;

private:
    /// `binding` while it lives.
    engine::Animator* Target() const { return engine::IsAlive(binding) ? binding.get() : nullptr; }

    bool _originalEnabled = false;
    int32_t _originalStateHash = 0;
    float _originalNormalizedTime = 0.0f;
    bool _isInit = false;
};

void RegisterSceneActionAnimatorType();

}  // namespace stalwyn
