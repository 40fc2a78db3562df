/*
 * Makes the fields of the effect components known to reflection by name, and resets process-wide
 * effect state at shutdown. A single entry point runs the two registrations defined here together
 * with those of the related types, guarded by a once flag. Shutdown does not touch that flag, so
 * the registrations stay in place and a later call to the entry point does nothing.
 */
#include <mutex>

#include "character/effects/CacheUnitState.h"
#include "character/effects/CharacterEffect.h"
#include "core/easing/CurveAsset.h"
#include "character/effects/CharacterEffectControl.h"
#include "character/effects/CharacterEffectsLua.h"
#include "character/effects/CharacterTimelineFXCtrl.h"
#include "character/effects/FXLight.h"
#include "character/effects/MaterialAnimationData.h"
#include "character/effects/RenderFeatureDynamicActivator.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

void RegisterCharacterEffectControlType() {
    // The strings are the field names reflection knows, independent of the C++ identifiers.
    // "CircleColorPropery" is spelled the same way in the script binding, so a rename has to cover
    // both.
    reflect::Class<CharacterEffectControl>("CharacterEffectControl")
        .Base<engine::Component>()
        .Field("FeatureNormal", &CharacterEffectControl::FeatureNormal)
        .Field("FresnelProperty", &CharacterEffectControl::FresnelProperty)
        .Field("BathingFireProperty", &CharacterEffectControl::BathingFireProperty)
        .Field("CircleColorPropery", &CharacterEffectControl::CircleColorPropery)
        .Field("CoatProperty", &CharacterEffectControl::CoatProperty)
        .Field("DissolveProperty", &CharacterEffectControl::DissolveProperty)
        .Field("VolumeDissolveProperty", &CharacterEffectControl::VolumeDissolveProperty)
        .Field("toonfxData", &CharacterEffectControl::toonfxData)
        .Field("StencilProperty", &CharacterEffectControl::StencilProperty)
        .Field("FXLighting", &CharacterEffectControl::FXLighting)
        .Field("EmissionProperty", &CharacterEffectControl::EmissionProperty)
        .Field("DamagedPropertyData", &CharacterEffectControl::DamagedPropertyData)
        .Field("DepthFogProperty", &CharacterEffectControl::DepthFogProperty)
        .Field("BlackListName", &CharacterEffectControl::BlackListName);
}

void RegisterCharacterEffectType() {
    // Lists plain data members only. Values that scripts reach through getter and setter pairs,
    // such as DarkPercent or MeshActive, are not registered here.
    reflect::Class<CharacterEffect>("CharacterEffect")
        .Base<engine::Component>()
        .Field("DitherAlpha", &CharacterEffect::DitherAlpha)
        .Field("m_HighlightEnhancementTime", &CharacterEffect::m_HighlightEnhancementTime)
        .Field("m_HighlightEnhancementColorIntensity", &CharacterEffect::m_HighlightEnhancementColorIntensity)
        .Field("m_MinHighlightWidth", &CharacterEffect::m_MinHighlightWidth)
        .Field("m_HighlightSpeed", &CharacterEffect::m_HighlightSpeed)
        .Field("m_OutSideHighlightWidth", &CharacterEffect::m_OutSideHighlightWidth)
        .Field("m_OutSideHighlightColor", &CharacterEffect::m_OutSideHighlightColor)
        .Field("m_OutSideAdditionalHighlightWidth", &CharacterEffect::m_OutSideAdditionalHighlightWidth)
        .Field("m_OutSideAdditionalHighlightColor", &CharacterEffect::m_OutSideAdditionalHighlightColor)
        .Field("m_Opacity", &CharacterEffect::m_Opacity)
        .Field("m_OpacityCurve", &CharacterEffect::m_OpacityCurve);
}

void RegisterCharacterEffectTypes() {
    static std::once_flag once;
    // Concurrent callers wait until the first one has finished. If a registration throws, the flag
    // stays unset and the next call runs the whole list again from the top.
    std::call_once(once, [] {
        // The property group types go first, ahead of the controls whose fields are of those
        // types.
        effects::RegisterEffectPropertyGroupTypes();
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
    // This counter is a bare static with no shutdown function of its own here, so it is set back
    // directly between the two calls that reset their own classes.
    CharacterEffect::s_ScriptCount = 0;
    RenderFeatureDynamicActivator::Shutdown();
}

}  // namespace stalwyn
