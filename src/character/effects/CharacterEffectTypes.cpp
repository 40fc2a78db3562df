#include <mutex>

#include "character/effects/CacheUnitState.h"
#include "character/effects/CharacterEffect.h"
#include "character/effects/CharacterEffectControl.h"
#include "character/effects/CharacterEffectsLua.h"
#include "character/effects/CharacterTimelineFXCtrl.h"
#include "character/effects/FXLight.h"
#include "character/effects/MaterialAnimationData.h"
#include "character/effects/RenderFeatureDynamicActivator.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

void RegisterCharacterEffectControlType() {
    reflect::Class<CharacterEffectControl>("CharacterEffectControl").Base<engine::Component>();
}

void RegisterCharacterEffectType() {
    reflect::Class<CharacterEffect>("CharacterEffect")
        .Base<engine::Component>()
        .Field("DitherAlpha", &CharacterEffect::DitherAlpha)
        .Field("m_Opacity", &CharacterEffect::m_Opacity);
}

void RegisterCharacterEffectTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterCharacterEffectControlType();
        RegisterCharacterEffectType();
        RegisterCharacterTimelineFXCtrlType();
        RegisterCacheUnitStateType();
        effects::RegisterFXLightType();
        RegisterMaterialAnimationDataType();
    });
}

void ShutdownCharacterEffects() {
    CharacterEffectControl::Shutdown();
    CharacterEffect::s_ScriptCount = 0;
    RenderFeatureDynamicActivator::Shutdown();
}

}  // namespace stalwyn
