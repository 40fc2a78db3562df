/*
 * Gives effect code integer handles for shader values, so that materials are read and written by
 * id rather than by string. Code calls Get and picks the field it needs: fields starting with kw
 * are keyword ids, the rest are property ids, and the two kinds go to different Material calls.
 * The constants at the end hold the dissolve names, so the id lookup and other users share one
 * spelling.
 */
#pragma once
// The shader property and keyword ids of the effect groups, computed once from their names on
// first use and shared by every controller.
namespace stalwyn::effects {

// The members have no initialisers, so an instance declared without braces holds indeterminate
// values; take the filled one from Get. They must stay separate named ints, because MaterialBackup
// points at them through int ShaderIDs::*.
struct ShaderIDs {
    // Coat
    int UseCoatTex, CoatColor, BuffTex, BuffTex_ST, BuffFlowDir, CoatBaseSaturation,
        BuffNoiseIntensity, CoatColor2, ScreenFlowTex, ScreenFireFlowDir, CoatDissolveEdgeColor,
        CoatDissolveEdgeWidth, CoatDissolveIntensity, CoatDissolveFactor, CoatDissolveST;
    // Fresnel
    int UseFresnelLightPropertyID, FresnelPower, FresnelIntensity, FresnelColor, FresnelBlendMode;
    // Dissolve
    int DissolveMode, EnableDissolve, DitherOn, DissolveFactorID, DissolveEdgeWidth, DissolveMaskTex,
        DissolveNoiseSpeed, DissolveUVSet, DissolveRampTex, DissolveMultiply, DitherAlpha,
        DissolveDir, DissolvePosScale, DissolveMaskIntensity, DirectionDissolveIntensity, CutType,
        Cutoff;
    // Toon FX
    int ToonLightColor, ToonDarkColor, ShadowLineOffset, ToonMainTex, ToonMainTex_ST, ToonRange,
        UseCameraSpaceLight, vsLightDir, ToonFresnel, FresnelMainColor, FresnelLightColor,
        FresnelDarkColor, FresnelMainTex, FresnelMainTex_ST, FresnelRange, FresnelDarkPower,
        FresnelDarkOffset, ShadowLineMask, RevertMask, ShadowLineMaskTex, ShadowLineMaskTex_ST,
        ShadowSharpness, ShadowMaskStep, ShadowMaskFlow;
    // Stencil
    int StencilID, StencilComp, StencilOp;
    // Bathing fire and circle colour
    int UseBathingFire, BathingFireColor, BathingFireColorDark, BathingFireRamp,
        BathingFireLightDirOffset, UseCircleColor, CircleColorLight, CircleColorDark,
        CircleColorEdge, CircleFresnelScale, CircleFresnelPower, CircleFresnelSpeed,
        CircleColorLerp, CircleColorOffset;
    // Volume dissolve
    int UseVolumeDissolve, DissolveWidth, VolumeDissolveEdgeColor, ReverseDissolve,
        DissolveTexScale, PosOffset, DissolveTex, DissolveLenthScale, DissolveLerpID,
        DissolveLength;
    // Feature normal
    int FeatureNormal, FeatureNormalPart1, FeatureNormalPart2, FeatureNormalPart3,
        FeatureNormalPart4;
    // FX lighting
    int FXLightingEnableKeyword, FXLightPosWS, FXLightColor, FXLightData;
    // Groups nothing applies; the first two serve the controllable-material test
    int RimDiffuseCorrect, EnabelFresnelLine, RimColorIntensity, RimWidth, RimWidthSoft,
        ShadowLineSoftScale, FresnelCorrectColor, FresnelCorrectWidth, FresnelCorrectWidthSoft,
        SaturationCorrect, ValueCorrect, HueCorrect, RimDirection, FresnelLineColor,
        FresnelLineSmooth, FresnelLineRange;
    // Damaged
    int DamagedIntensity, UseDamagedColor;
    // Emission
    int UseEmissive, UseBreath, EmissiveColor, EnvEmissionIntensity, BreathSpeed, RandomRange,
        MinDark, EmissiveBlendMode;
    // Keywords
    int kwUseCoatTex, kwEnableDissolve, kwDissolveOff, kwDissolveDissolve, kwDissolveDither,
        kwToonFresnel, kwShadowLineMask, kwFeatureNormal, kwFXAdditionalLight, kwDepthFog;

    // The ids do not change after the first call and the reference stays valid until static
    // destruction, so callers may hold on to it.
    static const ShaderIDs& Get();
};

// A property name, resolved with PropertyToID; the four constants after it are keyword names and
// need KeywordToID.
inline constexpr const char* DissolveMaskTexName = "_DissolveMaskTex";
// Off has a keyword of its own, so a backup can tell it from a material with no mode keyword on.
inline constexpr const char* DissolveModeOffKeyword = "_DISSOLVEMODE_OFF";
inline constexpr const char* DissolveModeDissolveKeyword = "_DISSOLVEMODE_DISSOLVE";
inline constexpr const char* DissolveModeDitherKeyword = "_DISSOLVEMODE_DITHER";
// Resolved into kwEnableDissolve, which has its own bit in a backup beside the three mode
// keywords.
inline constexpr const char* LegacyEnableDissolveKeyword = "_ENABLEDISSOLVE_ON";

}  // namespace stalwyn::effects
