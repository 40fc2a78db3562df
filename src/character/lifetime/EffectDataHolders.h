#pragma once
// Two components effect templates carry for their authoring tools: nothing at run time reads
// them, they only keep what the template was given.
#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Renderer.h"
#include "platform/render/lighting/Light.h"

namespace stalwyn::character {

/// Holds a list of lights; it has no behaviour.
class LightScanner : public engine::Component {
public:
    LightScanner() : Component("LightScanner") {}
    std::vector<std::shared_ptr<render::Light>> lights;
};

/// Marks an effect drawn between a character and the ground, with the renderers concerned and
/// the ids of the stencil and depth-test values such an effect is set up with; no behaviour.
class BattleEffectBetweenCharacterAndGroundBehaviour : public engine::Component {
public:
    BattleEffectBetweenCharacterAndGroundBehaviour() : Component("BattleEffectBetweenCharacterAndGroundBehaviour") {}

    static constexpr const char* postfix = "_Sten";
    /// "_StencilRef", "_StencilOp", "_StencilComp" and "_ZTest", in that order.
    static const std::array<int, 4>& ShaderValueIds();

    std::vector<std::shared_ptr<render::Renderer>> _rendererList;
};

/// Registers both for content loading, their lists as fields (idempotent).
void RegisterEffectDataHolderTypes();

}  // namespace stalwyn::character
