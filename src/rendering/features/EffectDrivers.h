#pragma once
// Components that drive the effect volumes from the scene: the pause-and-grey switch and the
// glitch set-up with the stencil values of chosen scene nodes.
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Node;
}
namespace stalwyn::render {
class Volume;
}

namespace stalwyn::rendering {

/// Pauses the game and greys the screen (the ScreenEffectVolume of the first "PostProcess"
/// volume); the battle-state node and what lies under it keep playing over the grey.
class PauseAndGray : public engine::Component {
public:
    PauseAndGray() : Component("PauseAndGray") {}
    static constexpr const char* kBattleStateNode = "common_zhandouzhuangtai001 (1)";
    void SetPause(bool pause);

private:
    /// Layers the nodes had when the pause moved them, given back on resume.
    std::vector<std::pair<std::weak_ptr<engine::Node>, int>> savedLayers_;
};

enum class EGlitchMode { _PostProcess = 0, _Stencil = 1, _Disable = 2 };

class GlitchEffectControl : public engine::Component {
public:
    GlitchEffectControl() : Component("GlitchEffectControl") {}
    EGlitchMode m_Mode = EGlitchMode::_PostProcess;
    bool m_ActiveGlitchImageBlock = true;
    float m_GlitchImageBlockSpeed = 0.5f;
    float m_GlitchImageBlockAmout = 1.0f;
    float m_GlitchImageRGBSplitIndensity = 0.5f;
    bool m_ActiveGlitchAnalogNoise = true;
    int PostStencilRef = 0, PostStencilComp = 0, PostStencilPassOp = 0;
    std::vector<std::weak_ptr<render::Volume>> m_Volumes;
    int GoStencilRef = 0, GoStencilComp = 0, GoStencilPassOp = 0;
    std::vector<std::weak_ptr<engine::Node>> m_SceneNodes;

    void UpdateProperties();

protected:
    void OnEnable() override { UpdateProperties(); }
    void Update() override { UpdateProperties(); }
    void OnDisable() override;
};

void RegisterEffectDriverTypes();

}  // namespace stalwyn::rendering
