#pragma once
// Switches its node's light off when played and back to the intensity it had at init when
// stopped, fading over `duration` seconds of unscaled time (at once when `duration` is 0 or less).
// Without a light every step does nothing.
#include <memory>
#include <string>

#include "platform/render/lighting/Light.h"
#include "sequences/scene/SceneActionBehaviour.h"

namespace stalwyn {

class SceneActionCloseLight : public SceneActionBehaviour {
public:
    SceneActionCloseLight() : SceneActionBehaviour("SceneActionCloseLight") {}

    std::shared_ptr<render::Light> binding;
    float duration = 0.0f;

    std::string FunctionDescription() const override {
        return "播放时关闭灯光，停止时恢复初始灯光强度，可配置渐变持续时间。";
    }
    void Init() override;
    void Play() override;
    void Stop() override;
    /// Shows the fade at `time` of `totalTime` (for previews).
    void StepPlay(float totalTime, float time);

protected:
    void Update() override;

private:
    void FadeTo(float end);
    render::Light* light() const { return engine::IsAlive(binding) ? binding.get() : nullptr; }

    float _srcIntensity = 0.0f;
    float _startIntensity = 0.0f;
    float _endIntensity = 0.0f;
    float _runDuration = 0.0f;
};

void RegisterSceneActionCloseLightType();

}  // namespace stalwyn
