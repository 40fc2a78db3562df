/*
 * Supplies the shader ids of the ground effect component and registers both component types with
 * their list fields.
 */
#include "character/lifetime/EffectDataHolders.h"

#include <mutex>

#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Shader.h"

namespace stalwyn::character {

// Resolved on the first call, then shared. Callers pick ids by position, so 0 must stay
// _StencilRef and 3 _ZTest.
const std::array<int, 4>& BattleEffectBetweenCharacterAndGroundBehaviour::ShaderValueIds() {
    static const std::array<int, 4> ids{render::Shader::PropertyToID("_StencilRef"),
                                        render::Shader::PropertyToID("_StencilOp"),
                                        render::Shader::PropertyToID("_StencilComp"),
                                        render::Shader::PropertyToID("_ZTest")};
    return ids;
}

void RegisterEffectDataHolderTypes() {
    static std::once_flag once;
    // Repeated or concurrent calls register the classes once; if the registration throws, the next
    // call tries again.
    std::call_once(once, [] {
        reflect::Class<LightScanner>("LightScanner").Base<engine::Component>().Field("lights", &LightScanner::lights);
        reflect::Class<BattleEffectBetweenCharacterAndGroundBehaviour>("BattleEffectBetweenCharacterAndGroundBehaviour")
            .Base<engine::Component>()
            .Field("_rendererList", &BattleEffectBetweenCharacterAndGroundBehaviour::_rendererList);
    });
}

}  // namespace stalwyn::character
