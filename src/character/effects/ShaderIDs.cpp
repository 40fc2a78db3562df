/*
 * Fills the single table of shader ids through which the effect groups reach material values and
 * keywords. Build resolves the names, properties through PropertyToID and keywords through
 * KeywordToID, and Get keeps the result in a function-local static, so later calls only return a
 * reference. The names are plain strings that nothing here checks against a shader, so each
 * spelling must match the shader's own declaration exactly.
 */
#include "character/effects/ShaderIDs.h"

#include "platform/render/Shader.h"

namespace stalwyn::effects {
namespace {

// Follows the sections of the struct. Nothing links the two lists, so a field added to ShaderIDs
// also needs its own assignment here.
ShaderIDs Build() {
    auto id = [](const char* name) { return render::Shader::PropertyToID(name); };
    // Value-initialised, so a field left without an assignment would hold 0 rather than an
    // indeterminate number.
    ShaderIDs s{};
    s.UseCoatTex = id("_UseCoatTex"); s.CoatColor = id("_CoatColor"); s.BuffTex = id("_BuffTex");
    s.BuffTex_ST = id("_BuffTex_ST"); s.BuffFlowDir = id("_BuffFlowDir");
    s.CoatBaseSaturation = id("_CoatBaseSaturation"); s.BuffNoiseIntensity = id("_BuffNoiseIntensity");
    s.CoatColor2 = id("_CoatColor2"); s.ScreenFlowTex = id("_ScreenFlowTex");
    s.ScreenFireFlowDir = id("_ScreenFireFlowDir"); s.CoatDissolveEdgeColor = id("_CoatDissolveEdgeColor");
    s.CoatDissolveEdgeWidth = id("_CoatDissolveEdgeWidth");
    s.CoatDissolveIntensity = id("_CoatDissolveIntensity");
    s.CoatDissolveFactor = id("_CoatDissolveFactor"); s.CoatDissolveST = id("_CoatDissolveST");

    s.UseFresnelLightPropertyID = id("_UseFresnelLight"); s.FresnelPower = id("_FresnelPower");
    s.FresnelIntensity = id("_FresnelIntensity"); s.FresnelColor = id("_FresnelColor");
    s.FresnelBlendMode = id("_FresnelBlendMode");

    s.DissolveMode = id("_DissolveMode"); s.EnableDissolve = id("_EnableDissolve");
    s.DitherOn = id("_DitherOn"); s.DissolveFactorID = id("_DissolveFactor");
    // The mask texture's name comes from the header constant, so code that needs the string and
    // code that needs the id share one spelling.
    s.DissolveEdgeWidth = id("_DissolveEdgeWidth"); s.DissolveMaskTex = id(DissolveMaskTexName);
    s.DissolveNoiseSpeed = id("_DissolveNoiseSpeed"); s.DissolveUVSet = id("_DissolveUVSet");
    s.DissolveRampTex = id("_DissolveRampTex"); s.DissolveMultiply = id("_DissolveMultiply");
    s.DitherAlpha = id("_DitherAlpha"); s.DissolveDir = id("_DissolveDir");
    s.DissolvePosScale = id("_DissolvePosScale"); s.DissolveMaskIntensity = id("_DissolveMaskIntensity");
    s.DirectionDissolveIntensity = id("_DirectionDissolveIntensity");
    s.CutType = id("_CutType"); s.Cutoff = id("_Cutoff");

    s.ToonLightColor = id("_ToonLightColor"); s.ToonDarkColor = id("_ToonDarkColor");
    s.ShadowLineOffset = id("_ShadowLineOffset"); s.ToonMainTex = id("_ToonMainTex");
    s.ToonMainTex_ST = id("_ToonMainTex_ST"); s.ToonRange = id("_ToonRange");
    s.UseCameraSpaceLight = id("_UseCameraSpaceLight"); s.vsLightDir = id("_vsLightDir");
    s.ToonFresnel = id("_ToonFresnel"); s.FresnelMainColor = id("_FresnelMainColor");
    s.FresnelLightColor = id("_FresnelLightColor"); s.FresnelDarkColor = id("_FresnelDarkColor");
    s.FresnelMainTex = id("_FresnelMainTex"); s.FresnelMainTex_ST = id("_FresnelMainTex_ST");
    s.FresnelRange = id("_FresnelRange"); s.FresnelDarkPower = id("_FresnelDarkPower");
    s.FresnelDarkOffset = id("_FresnelDarkOffset"); s.ShadowLineMask = id("_ShadowLineMask");
    s.RevertMask = id("_RevertMask"); s.ShadowLineMaskTex = id("_ShadowLineMaskTex");
    s.ShadowLineMaskTex_ST = id("_ShadowLineMaskTex_ST"); s.ShadowSharpness = id("_ShadowSharpness");
    s.ShadowMaskStep = id("_ShadowMaskStep"); s.ShadowMaskFlow = id("_ShadowMaskFlow");

    // Field and shader name differ here: StencilID is looked up as _StencilRef, so a search of the
    // shader for the field's name will not find it.
    s.StencilID = id("_StencilRef"); s.StencilComp = id("_StencilComp"); s.StencilOp = id("_StencilOp");

    s.UseBathingFire = id("_UseBathingFire"); s.BathingFireColor = id("_BathingFireColor");
    s.BathingFireColorDark = id("_BathingFireColorDark"); s.BathingFireRamp = id("_BathingFireRamp");
    s.BathingFireLightDirOffset = id("_BathingFireLightDirOffset");
    s.UseCircleColor = id("_UseCircleColor"); s.CircleColorLight = id("_CircleColorLight");
    s.CircleColorDark = id("_CircleColorDark"); s.CircleColorEdge = id("_CircleColorEdge");
    s.CircleFresnelScale = id("_CircleFresnelScale"); s.CircleFresnelPower = id("_CircleFresnelPower");
    s.CircleFresnelSpeed = id("_CircleFresnelSpeed"); s.CircleColorLerp = id("_CircleColorLerp");
    s.CircleColorOffset = id("_CircleColorOffset");

    s.UseVolumeDissolve = id("_UseVolumeDissolve"); s.DissolveWidth = id("_DissolveWidth");
    s.VolumeDissolveEdgeColor = id("_VolumeDissolveEdgeColor"); s.ReverseDissolve = id("_ReverseDissolve");
    s.DissolveTexScale = id("_DissolveTexScale"); s.PosOffset = id("_PosOffset");
    s.DissolveTex = id("_DissolveTex"); s.DissolveLenthScale = id("_DissolveLenthScale");
    // DissolveLerpID stands for the short shader name _Lerp, another field that cannot be found by
    // its own name.
    s.DissolveLerpID = id("_Lerp"); s.DissolveLength = id("_DissolveLength");

    // The four parts map by number onto the masks, FeatureNormalPart1 to _FeatureMask1 and so on
    // up to 4.
    s.FeatureNormal = id("_FeatureNormal"); s.FeatureNormalPart1 = id("_FeatureMask1");
    s.FeatureNormalPart2 = id("_FeatureMask2"); s.FeatureNormalPart3 = id("_FeatureMask3");
    s.FeatureNormalPart4 = id("_FeatureMask4");

    // In spite of its field name, FXLightingEnableKeyword is a property id. The keyword for the
    // additional light is kwFXAdditionalLight, resolved further down.
    s.FXLightingEnableKeyword = id("_FXAdditionalLight"); s.FXLightPosWS = id("_FXLightPosWS");
    s.FXLightColor = id("_FXLightColor"); s.FXLightData = id("_FXLightData");

    s.RimDiffuseCorrect = id("_RimDiffuseCorrect"); s.EnabelFresnelLine = id("_EnabelFresnelLine");
    s.RimColorIntensity = id("_RimColorIntensity"); s.RimWidth = id("_RimWidth");
    s.RimWidthSoft = id("_RimWidthSoft"); s.ShadowLineSoftScale = id("_ShadowLineSoftScale");
    s.FresnelCorrectColor = id("_FresnelCorrectColor"); s.FresnelCorrectWidth = id("_FresnelCorrectWidth");
    s.FresnelCorrectWidthSoft = id("_FresnelCorrectWidthSoft");
    s.SaturationCorrect = id("_SaturationCorrect"); s.ValueCorrect = id("_ValueCorrect");
    s.HueCorrect = id("_HueCorrect"); s.RimDirection = id("_RimDirection");
    s.FresnelLineColor = id("_FresnelLineColor"); s.FresnelLineSmooth = id("_FresnelLineSmooth");
    s.FresnelLineRange = id("_FresnelLineRange");

    s.DamagedIntensity = id("_DamagedIntensity"); s.UseDamagedColor = id("_UseDamagedColor");

    s.UseEmissive = id("_UseEmissive"); s.UseBreath = id("_UseBreath");
    s.EmissiveColor = id("_EmissiveColor"); s.EnvEmissionIntensity = id("_EnvEmissionIntensity");
    s.BreathSpeed = id("_BreathSpeed"); s.RandomRange = id("_RandomRange"); s.MinDark = id("MinDark");
    s.EmissiveBlendMode = id("_EmissiveBlendMode");

    // Keyword ids come from a separate lookup and go to calls such as IsKeywordEnabled and
    // SetKeyword, as in MaterialBackup. Both kinds are plain int, so the compiler will not notice
    // a property id passed where a keyword id belongs.
    auto kw = [](const char* name) { return render::Shader::KeywordToID(name); };
    s.kwUseCoatTex = kw("_USECOATTEX_ON"); s.kwEnableDissolve = kw(LegacyEnableDissolveKeyword);
    // The dissolve mode is spread over three keywords, with the one from
    // LegacyEnableDissolveKeyword beside them. MaterialBackup tracks all four under the Dissolve
    // group, so they are restored together.
    s.kwDissolveOff = kw(DissolveModeOffKeyword); s.kwDissolveDissolve = kw(DissolveModeDissolveKeyword);
    s.kwDissolveDither = kw(DissolveModeDitherKeyword); s.kwToonFresnel = kw("_TOONFRESNEL_ON");
    s.kwShadowLineMask = kw("_SHADOWLINEMASK_ON"); s.kwFeatureNormal = kw("_FEATURENORMAL_ON");
    s.kwFXAdditionalLight = kw("_FXADDITIONALLIGHT_ON"); s.kwDepthFog = kw("_CHARACTERDEPTHFOG_ON");
    return s;
}

}  // namespace

const ShaderIDs& ShaderIDs::Get() {
    // The language makes concurrent first calls wait for a single Build. Waiting for the first
    // call also keeps the lookups out of static initialisation, whose order across source files is
    // not fixed.
    static const ShaderIDs ids = Build();
    return ids;
}

}  // namespace stalwyn::effects
