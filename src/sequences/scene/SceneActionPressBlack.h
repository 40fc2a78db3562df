#pragma once
// Darkens the "_Tint" of the skinned meshes under its node with a skill: over `duration` seconds
// of game time the colour goes from its initial value to initial × (1 − black), always starting
// from the initial colours. Stopping or destroying the action ends a running darkening and puts
// the initial colours back; a finished darkening stays until then.
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "sequences/scene/SceneActionBehaviour.h"

namespace stalwyn {

class SceneActionPressBlack : public SceneActionBehaviour {
public:
    SceneActionPressBlack() : SceneActionBehaviour("SceneActionPressBlack") { GroupIds = {5}; }

    /// How dark the end colour is, 0 to 1.
    float black = 0.0f;
    float duration = 0.0f;

    static int TintID();

    std::string FunctionDescription() const override {
        return "随技能压暗子节点 SkinnedMeshRenderer 的 _Tint，停止或销毁时恢复原始颜色。";
    }
    void Init() override;
    void Play() override;
    void Stop() override;
    bool isBlackening() const { return _isBlackening; }

protected:
    void OnDestroy() override;

private:
    using RendererKey = std::weak_ptr<render::SkinnedMeshRenderer>;
    static engine::Routine Darken(std::weak_ptr<SceneActionPressBlack> self);
    /// Sets every stored renderer's tint to its initial colour times `factor`.
    void ApplyFactor(float factor);

    std::map<RendererKey, render::MaterialPropertyBlock, std::owner_less<>> _propertyBlocks;
    std::map<RendererKey, Color, std::owner_less<>> _initialBlackAmounts;
    bool _isBlackening = false;
    engine::RoutineHandle _darkening{};
};

void RegisterSceneActionPressBlackType();

}  // namespace stalwyn
