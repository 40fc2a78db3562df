/*
 * Registers the volume component classes of the effects, each under its C++ type together with a
 * list of its parameter names. It covers the eight components of the showcase profile plus the two
 * chromatic aberrations and the sphere scan.
 */
#include "rendering/pipeline/EffectVolumeTypes.h"

#include "platform/render/volume/VolumeComponentTypes.h"
#include "rendering/features/SphereScan.h"
#include "rendering/pipeline/FilmTonemapping.h"
#include "rendering/volumes/EffectVolumes.h"

namespace stalwyn::rendering {

// The names are plain strings that the compiler cannot check against the classes, so one left
// behind after a member is renamed still compiles. Each call goes through the whole list again, as
// nothing here remembers an earlier one.
void RegisterEffectVolumeTypes() {
    using render::RegisterVolumeComponentType;
    RegisterVolumeComponentType<CircleBlurVolume>(
        {"QualityLevel", "CircleBlurRadian", "CircleBlurCenterX", "CircleBlurCenterY", "CircleBlurRange"});
    RegisterVolumeComponentType<RadialBlurV2Volume>({"QualityLevel", "BlurRadius", "RadialCenterX", "RadialCenterY",
                                                     "BlurStartRadius", "ChromaticAberrationIntensity",
                                                     "ChromaticAberrationOffsetEnable"});
    RegisterVolumeComponentType<DualKawaseBlurVolume>({"BlurRadius", "Iteration", "RTDownScaling"});
    RegisterVolumeComponentType<GlitchImageBlockVolume>(
        {"Fade", "Speed", "Amount", "BlockLayer1_U", "BlockLayer1_V", "BlockLayer2_U", "BlockLayer2_V",
         "BlockLayer1_Indensity", "BlockLayer2_Indensity", "RGBSplitIndensity", "StencilRef", "StencilComp",
         "StencilPassOp", "BlockVisualizeDebug"});
    // Shares its three stencil names with the image-block glitch above; each list belongs to its
    // own type, so names need only be distinct within one list.
    RegisterVolumeComponentType<GlitchAnalogNoise>(
        {"NoiseFading", "NoiseSpeed", "LuminanceJitterThreshold", "StencilRef", "StencilComp", "StencilPassOp"});
    RegisterVolumeComponentType<ScreenEffectVolume>({"FadeFactor", "FadeColor", "GrayFactor"});
    RegisterVolumeComponentType<UniqueSkillVolume>({"Progress", "TargetColor"});
    // A separate type from the ChromaticAberration below: this one lists an offset per axis, the
    // other a single intensity.
    RegisterVolumeComponentType<Corvane_ChromaticAberration>({"offsetX", "offsetY"});
    RegisterVolumeComponentType<ChromaticAberration>({"intensity"});
    RegisterVolumeComponentType<SphereScanVolume>({"Center", "Radius", "OutterSphereEdgeRatio", "MiddleSphereEdgeRatio",
                                                   "InnerSphereEdgeRatio", "Strength", "Luminace", "EdgeTex_ST",
                                                   "EdgeColor", "EdgeFlickerTimeScale", "EdgeBlendData"});
    // "mode" is the parameter the showcase profile sets to select the custom curve.
    RegisterVolumeComponentType<Tonemapping>({"mode", "preExposure", "filmWhitePoint", "filmSaturation",
                                              "filmChannelMixerRed", "filmChannelMixerGreen", "filmChannelMixerBlue",
                                              "filmContrast", "filmDynamicRange", "filmToeAmount", "filmHealAmount",
                                              "filmShadowTint", "filmShadowTintBlend", "filmShadowTintAmount"});
}

}  // namespace stalwyn::rendering
