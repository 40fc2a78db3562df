/*
 * Blends post-effect clips into the volume components they drive, with one mixer per effect
 * family. Save copies the component's values into members, and Write combines those with weighted
 * sums over the current inputs. Write starts from the saved copies and not from what the component
 * holds, so writing again on the next frame does not compound. Save therefore has to run before
 * the first Write, and a field blended in Write needs its match in Save. Blur centres, colours and
 * depth of field need more than a float blend and have helpers or steps of their own.
 */
#include "rendering/tracks/PostEffectMixers.h"

#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/Camera.h"
#include "rendering/features/SmallComponents.h"

namespace stalwyn::rendering {

namespace {

// The parameter's type picks the overload: a clamped parameter goes through its own Set, a plain
// one takes the value as it is.
void Put(render::ClampedFloatParameter& p, float v) { p.Set(v); }
void Put(render::FloatParameter& p, float v) { p.value = v; }

// A reference may lead to the camera itself or to a node that carries one. A null object fails
// both casts and gives null.
std::shared_ptr<engine::Camera> CameraOf(const std::shared_ptr<engine::Object>& object) {
    if (auto camera = std::dynamic_pointer_cast<engine::Camera>(object)) return camera;
    if (auto node = std::dynamic_pointer_cast<engine::Node>(object)) return node->GetComponent<engine::Camera>();
    return nullptr;
}

/// A clip's blur centre: where its target (else the active centre marker) shows through its
/// camera (else the main camera); the clip's own centre without either.
template <class Marker, class Values>
Vector2 CentreOf(const Values& clip, const engine::PlayableDirector& director) {
    // The answer for both dead ends: nothing to follow, or no camera to see it through.
    const Vector2 fixed{clip.m_RadialCenterX, clip.m_RadialCenterY};
    Vector3 world;
    if (auto target = std::dynamic_pointer_cast<engine::Node>(clip.m_Target.Resolve(director))) world = target->position();
    else if (Marker::IsActive()) world = Marker::Position();
    else return fixed;
    auto camera = CameraOf(clip.m_Camera.Resolve(director));
    // Also reached when the clip's reference resolves to a node without a camera.
    if (!camera) camera = CameraStaticFunction::GetMainCamera();
    if (!camera) return fixed;
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    // Depth is dropped, and x and y are passed on without being limited to the screen.
    return {viewport.x, viewport.y};
}

/// Σ wᵢ · centreᵢ.
template <class Marker, class Inputs>
Vector2 CentreSum(const Inputs& inputs, const engine::PlayableDirector& director) {
    // Centres are resolved again on each call, so a moving target or camera is followed. The sum
    // is not divided by the total weight: weights 0.25 and 0.75 on x 0.2 and 0.6 give 0.5, while a
    // lone 0.6 at weight 0.5 gives 0.3.
    Vector2 sum{0.0f, 0.0f};
    for (const auto& in : inputs) sum += in.weight * CentreOf<Marker>(*in.values, director);
    return sum;
}

/// Opaque black plus Σ wᵢ · colourᵢ, in all four channels.
template <class Inputs, class Values>
Color ColourSum(const Inputs& inputs, Color Values::*field) {
    // The starting alpha of 1 counts on top of the clips' alphas: one clip of alpha 0.5 at weight
    // 1 sums to 1.5.
    Color sum{0, 0, 0, 1};
    for (const auto& in : inputs) {
        const Color& c = (*in.values).*field;
        sum.r += in.weight * c.r;
        sum.g += in.weight * c.g;
        sum.b += in.weight * c.b;
        sum.a += in.weight * c.a;
    }
    return sum;
}

Color BlendColour(Color saved, Color sum, float w) {
    return {saved.r + w * (sum.r - saved.r), saved.g + w * (sum.g - saved.g), saved.b + w * (sum.b - saved.b),
            saved.a + w * (sum.a - saved.a)};
}

}  // namespace

// --- circle blur ------------------------------------------------------------------------------

void CircleBlurMixerBehavior::Save(const CircleBlurVolume& c) {
    m_OldBlurRadian = c.CircleBlurRadian.value;
    m_OldCenterX = c.CircleBlurCenterX.value;
    m_OldCenterY = c.CircleBlurCenterY.value;
    m_OldBlurStartRange = c.CircleBlurRange.value;
}

void CircleBlurMixerBehavior::Write(CircleBlurVolume& c) {
    // Summed once for both axes, since it resolves each clip's target and camera.
    const Vector2 centre = CentreSum<CircleBlurCenter>(inputs(), director());
    Put(c.CircleBlurRadian, Blend(m_OldBlurRadian, Sum(&CircleBlurBehaviour::m_BlurRadian)));
    Put(c.CircleBlurCenterX, Blend(m_OldCenterX, centre.x));
    Put(c.CircleBlurCenterY, Blend(m_OldCenterY, centre.y));
    Put(c.CircleBlurRange, Blend(m_OldBlurStartRange, Sum(&CircleBlurBehaviour::m_BlurStartRange)));
}

// --- depth of field ---------------------------------------------------------------------------

void DepthOfFieldMixerBehavior::Save(const render::DepthOfField& c) {
    // Takes the fields of both modes, because the clips that decide which group gets written may
    // change later.
    _mode = c.mode.value;
    _gaussianStart = c.gaussianStart.value;
    _gaussianEnd = c.gaussianEnd.value;
    _gaussianMaxRadius = c.gaussianMaxRadius.value;
    _highQualitySampling = c.highQualitySampling.value;
    _focusDistance = c.focusDistance.value;
    _aperture = c.aperture.value;
    _focalLength = c.focalLength.value;
    _bladeCount = c.bladeCount.value;
    _bladeCurvature = c.bladeCurvature.value;
    _bladeRotation = c.bladeRotation.value;
}

void DepthOfFieldMixerBehavior::Write(render::DepthOfField& c) {
    using B = DepthOfFieldBehaviour;
    // The last clip decides the mode while any clip weighs, and which fields are written.
    const int lastMode = inputs().empty() ? _mode : static_cast<int>(inputs().back().values->mode);
    // With clips present but none weighing, the saved mode returns, while the branches below still
    // follow the last clip's mode.
    c.mode.value = totalWeight() > 0.0f ? lastMode : _mode;
    // Only the fields of the chosen mode are written; the other group stays as it is. With Off as
    // the last mode, neither branch runs and only the mode changes.
    if (lastMode == static_cast<int>(render::DepthOfFieldMode::Gaussian)) {
        Put(c.gaussianStart, Blend(_gaussianStart, Sum(&B::gaussianStart)));
        Put(c.gaussianEnd, Blend(_gaussianEnd, Sum(&B::gaussianEnd)));
        Put(c.gaussianMaxRadius, Blend(_gaussianMaxRadius, Sum(&B::gaussianMaxRadius)));
        // A flag cannot be blended, so the clips' flags and the saved one are resolved to a single
        // value.
        c.highQualitySampling.value = AnyWhileWeighted(&B::highQualitySampling, _highQualitySampling);
    } else if (lastMode == static_cast<int>(render::DepthOfFieldMode::Bokeh)) {
        Put(c.focusDistance, Blend(_focusDistance, Sum(&B::focusDistance)));
        Put(c.aperture, Blend(_aperture, Sum(&B::aperture)));
        Put(c.focalLength, Blend(_focalLength, Sum(&B::focalLength)));
        float blades = 0.0f;
        for (const auto& in : inputs()) blades += in.weight * static_cast<float>(in.values->bladeCount);
        // Blended as a float, then cut towards zero: 6.9 becomes 6 blades.
        c.bladeCount.value = static_cast<int>(Blend(static_cast<float>(_bladeCount), blades));
        Put(c.bladeCurvature, Blend(_bladeCurvature, Sum(&B::bladeCurvature)));
        Put(c.bladeRotation, Blend(_bladeRotation, Sum(&B::bladeRotation)));
    }
}

// --- glitches ---------------------------------------------------------------------------------

void GlitchAnalogNoiseMixerBehaviour::Save(const GlitchAnalogNoise& c) {
    oldNoiseFading = c.NoiseFading.value;
    oldNoiseSpeed = c.NoiseSpeed.value;
    oldLuminanceJitterThreshold = c.LuminanceJitterThreshold.value;
}

void GlitchAnalogNoiseMixerBehaviour::Write(GlitchAnalogNoise& c) {
    using B = GlitchAnalogNoiseBehaviour;
    Put(c.NoiseFading, Blend(oldNoiseFading, Sum(&B::NoiseFading)));
    Put(c.NoiseSpeed, Blend(oldNoiseSpeed, Sum(&B::NoiseSpeed)));
    Put(c.LuminanceJitterThreshold, Blend(oldLuminanceJitterThreshold, Sum(&B::LuminanceJitterThreshold)));
}

// Write blends from these members, so a field added there without a line here would start from the
// member's initial value and not the component's.
void GlitchImageBlockMixerBehaviour::Save(const GlitchImageBlockVolume& c) {
    oldFade = c.Fade.value;
    oldSpeed = c.Speed.value;
    oldAmount = c.Amount.value;
    oldBlockLayer1_U = c.BlockLayer1_U.value;
    oldBlockLayer1_V = c.BlockLayer1_V.value;
    oldBlockLayer2_U = c.BlockLayer2_U.value;
    oldBlockLayer2_V = c.BlockLayer2_V.value;
    oldBlockLayer1_Indensity = c.BlockLayer1_Indensity.value;
    oldBlockLayer2_Indensity = c.BlockLayer2_Indensity.value;
    oldRGBSplitIndensity = c.RGBSplitIndensity.value;
}

void GlitchImageBlockMixerBehaviour::Write(GlitchImageBlockVolume& c) {
    using B = GlitchImageBlockBehaviour;
    // A clip left at its defaults has Fade 0 but Speed 0.5 and layer sizes of 9 and 5, so it still
    // feeds non-zero values into the other blends.
    Put(c.Fade, Blend(oldFade, Sum(&B::Fade)));
    Put(c.Speed, Blend(oldSpeed, Sum(&B::Speed)));
    Put(c.Amount, Blend(oldAmount, Sum(&B::Amount)));
    Put(c.BlockLayer1_U, Blend(oldBlockLayer1_U, Sum(&B::BlockLayer1_U)));
    Put(c.BlockLayer1_V, Blend(oldBlockLayer1_V, Sum(&B::BlockLayer1_V)));
    Put(c.BlockLayer2_U, Blend(oldBlockLayer2_U, Sum(&B::BlockLayer2_U)));
    Put(c.BlockLayer2_V, Blend(oldBlockLayer2_V, Sum(&B::BlockLayer2_V)));
    Put(c.BlockLayer1_Indensity, Blend(oldBlockLayer1_Indensity, Sum(&B::BlockLayer1_Indensity)));
    Put(c.BlockLayer2_Indensity, Blend(oldBlockLayer2_Indensity, Sum(&B::BlockLayer2_Indensity)));
    Put(c.RGBSplitIndensity, Blend(oldRGBSplitIndensity, Sum(&B::RGBSplitIndensity)));
}

// --- chromatic aberration ---------------------------------------------------------------------

void PostProcessMixerBehavior::Save(const Corvane_ChromaticAberration& c) {
    m_OldChromaticOffset = c.offsetX.value;
    m_OldChromaticOffsetY = c.offsetY.value;
}

void PostProcessMixerBehavior::Write(Corvane_ChromaticAberration& c) {
    // The two offsets blend independently, so a clip that sets just one still draws the other
    // towards its default of 0.
    Put(c.offsetX, Blend(m_OldChromaticOffset, Sum(&PostProcessBehaviour::m_ChromaticOffset)));
    Put(c.offsetY, Blend(m_OldChromaticOffsetY, Sum(&PostProcessBehaviour::m_ChromaticOffsetY)));
}

// --- radial blur ------------------------------------------------------------------------------

void RadialBlurMixerBehavior::Save(const RadialBlurV2Volume& c) {
    m_OldBlurRadius = c.BlurRadius.value;
    m_OldCenterX = c.RadialCenterX.value;
    m_OldCenterY = c.RadialCenterY.value;
    m_OldBlurStartRadius = c.BlurStartRadius.value;
    m_OldChromaticAberrationIntensity = c.ChromaticAberrationIntensity.value;
    // Kept for when no inputs are left; while there are any, Write takes the flag from a clip.
    m_OldChromaticAberrationOffsetEnable = c.ChromaticAberrationOffsetEnable.value;
}

void RadialBlurMixerBehavior::Write(RadialBlurV2Volume& c) {
    using B = RadialBlurBehaviour;
    // Same steps as for circle blur, but with its own marker type, so an active marker of one
    // effect does not move the other's centre.
    const Vector2 centre = CentreSum<RadialBlurCenter>(inputs(), director());
    Put(c.BlurRadius, Blend(m_OldBlurRadius, Sum(&B::m_BlurRadius)));
    Put(c.RadialCenterX, Blend(m_OldCenterX, centre.x));
    Put(c.RadialCenterY, Blend(m_OldCenterY, centre.y));
    Put(c.BlurStartRadius, Blend(m_OldBlurStartRadius, Sum(&B::m_BlurStartRadius)));
    Put(c.ChromaticAberrationIntensity,
        Blend(m_OldChromaticAberrationIntensity, Sum(&B::m_ChromaticAberrationIntensity)));
    // The last clip's flag, whatever its weight.
    c.ChromaticAberrationOffsetEnable.value = inputs().empty() ? m_OldChromaticAberrationOffsetEnable
                                                               : inputs().back().values->m_ChromaticAberrationOffsetEnable;
}

// --- screen fade and grey ---------------------------------------------------------------------

void ScreenEffectMixerBehavior::Save(const ScreenEffectVolume& c) {
    m_OldFadeFactor = c.FadeFactor.value;
    m_OldFadeColor = c.FadeColor.value;
    m_OldGrayFactor = c.GrayFactor.value;
}

void ScreenEffectMixerBehavior::Write(ScreenEffectVolume& c) {
    using B = ScreenEffectBehaviour;
    Put(c.FadeFactor, Blend(m_OldFadeFactor, Sum(&B::m_FadeFactor)));
    // Colours bypass Put and Blend and are mixed per channel. Without inputs the sum is plain
    // opaque black, and it is a w of 0 that keeps the saved colour.
    c.FadeColor.value = BlendColour(m_OldFadeColor, ColourSum(inputs(), &B::m_FadeColor), clampedWeight());
    Put(c.GrayFactor, Blend(m_OldGrayFactor, Sum(&B::m_GrayFactor)));
}

// --- vignette ---------------------------------------------------------------------------------

void VignetteMixerBehavior::Save(const render::Vignette& c) {
    m_OldColor = c.color.value;
    m_OldCenter = c.center.value;
    m_OldIntensity = c.intensity.value;
    m_OldSmoothness = c.smoothness.value;
    m_OldRounded = c.rounded.value;
}

void VignetteMixerBehavior::Write(render::Vignette& c) {
    using B = VignetteBehaviour;
    // Colour and centre share this one weight, so both move away from their saved values at the
    // same rate.
    const float w = clampedWeight();
    c.color.value = BlendColour(m_OldColor, ColourSum(inputs(), &B::m_Color), w);
    // Uses the clips' own centres directly; unlike the blurs, no target or camera is looked up.
    Vector2 centre{0.0f, 0.0f};
    for (const auto& in : inputs()) centre += in.weight * in.values->m_Center;
    // At w 1 the saved centre drops out and the sum stands alone; at w 0 the saved centre is
    // returned unchanged.
    c.center.value = m_OldCenter + w * (centre - m_OldCenter);
    Put(c.intensity, Blend(m_OldIntensity, Sum(&B::m_Intensity)));
    Put(c.smoothness, Blend(m_OldSmoothness, Sum(&B::m_Smoothness)));
    // Weights matter here, unlike for radial blur's flag, which follows the last clip even at
    // weight 0.
    c.rounded.value = AnyWhileWeighted(&B::m_Rounded, m_OldRounded);
}

}  // namespace stalwyn::rendering
