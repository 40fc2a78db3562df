/*
 * Registers the eight post-effect track kinds with the sequencer and takes them out again. A kind
 * ties a track name to a lookup of the node's Volume, a reader that turns a clip's JSON fields
 * into an asset, and a factory for the family's mixer. The reader fills the asset's template_
 * through the Read overload for its type; the asset later copies those values into the clip's
 * behaviour, which the mixer casts back to the same type and blends.
 */
#include "rendering/tracks/PostEffectTracks.h"

#include "platform/engine/Node.h"
#include "platform/render/volume/Volume.h"
#include "platform/timeline/TrackTypes.h"
#include "rendering/tracks/ClipFields.h"
#include "rendering/tracks/PostEffectMixers.h"

namespace stalwyn::rendering {

namespace {

using Json = nlohmann::json;

// One Read overload serves one effect family, and ReadClip picks it by the type of template_. A
// new family's overload has to stand above ReadClip, since the template finds these file-local
// functions only if they are declared before it.
void Read(ClipFields& f, CircleBlurBehaviour& v) {
    f.Float("m_BlurRadian", v.m_BlurRadian);
    f.Float("m_BlurStartRange", v.m_BlurStartRange);
    f.Reference("m_Target", v.m_Target);
    f.Reference("m_Camera", v.m_Camera);
    f.Float("m_RadialCenterX", v.m_RadialCenterX);
    f.Float("m_RadialCenterY", v.m_RadialCenterY);
}

void Read(ClipFields& f, DepthOfFieldBehaviour& v) {
    // The result of Choice is cast straight to the enum, so the order of the names has to follow
    // the numbering of DepthOfFieldMode; moving a name here would change the mode of clips that
    // use it.
    v.mode = static_cast<render::DepthOfFieldMode>(f.Choice("mode", {"Off", "Gaussian", "Bokeh"}, 0));
    f.Float("gaussianStart", v.gaussianStart);
    f.Float("gaussianEnd", v.gaussianEnd);
    f.Float("gaussianMaxRadius", v.gaussianMaxRadius);
    f.Bool("highQualitySampling", v.highQualitySampling);
    f.Float("focusDistance", v.focusDistance);
    f.Float("aperture", v.aperture);
    f.Float("focalLength", v.focalLength);
    f.Int("bladeCount", v.bladeCount);
    f.Float("bladeCurvature", v.bladeCurvature);
    f.Float("bladeRotation", v.bladeRotation);
}

void Read(ClipFields& f, GlitchAnalogNoiseBehaviour& v) {
    f.Float("NoiseFading", v.NoiseFading);
    f.Float("NoiseSpeed", v.NoiseSpeed);
    f.Float("LuminanceJitterThreshold", v.LuminanceJitterThreshold);
}

void Read(ClipFields& f, GlitchImageBlockBehaviour& v) {
    f.Float("Fade", v.Fade);
    f.Float("Speed", v.Speed);
    f.Float("Amount", v.Amount);
    f.Float("BlockLayer1_U", v.BlockLayer1_U);
    f.Float("BlockLayer1_V", v.BlockLayer1_V);
    f.Float("BlockLayer2_U", v.BlockLayer2_U);
    f.Float("BlockLayer2_V", v.BlockLayer2_V);
    f.Float("BlockLayer1_Indensity", v.BlockLayer1_Indensity);
    f.Float("BlockLayer2_Indensity", v.BlockLayer2_Indensity);
    f.Float("RGBSplitIndensity", v.RGBSplitIndensity);
}

void Read(ClipFields& f, PostProcessBehaviour& v) {
    f.Float("m_ChromaticOffset", v.m_ChromaticOffset);
    f.Float("m_ChromaticOffsetY", v.m_ChromaticOffsetY);
}

void Read(ClipFields& f, RadialBlurBehaviour& v) {
    f.Float("m_BlurRadius", v.m_BlurRadius);
    f.Float("m_BlurStartRadius", v.m_BlurStartRadius);
    f.Reference("m_Target", v.m_Target);
    f.Reference("m_Camera", v.m_Camera);
    f.Float("m_RadialCenterX", v.m_RadialCenterX);
    f.Float("m_RadialCenterY", v.m_RadialCenterY);
    f.Float("m_ChromaticAberrationIntensity", v.m_ChromaticAberrationIntensity);
    f.Bool("m_ChromaticAberrationOffsetEnable", v.m_ChromaticAberrationOffsetEnable);
}

void Read(ClipFields& f, ScreenEffectBehaviour& v) {
    f.Float("m_FadeFactor", v.m_FadeFactor);
    f.Colour("m_FadeColor", v.m_FadeColor);
    f.Float("m_GrayFactor", v.m_GrayFactor);
}

void Read(ClipFields& f, VignetteBehaviour& v) {
    f.Colour("m_Color", v.m_Color);
    f.Vector("m_Center", v.m_Center);
    f.Float("m_Intensity", v.m_Intensity);
    f.Float("m_Smoothness", v.m_Smoothness);
    f.Bool("m_Rounded", v.m_Rounded);
}

// Done() runs after Read, once the overload has asked for its fields. A field added to a family
// must therefore be read in its overload, not after this call.
template <class Asset>
std::shared_ptr<engine::PlayableAsset> ReadClip(const Json& fields, std::string_view path) {
    auto asset = std::make_shared<Asset>();
    ClipFields reader(fields, path);
    Read(reader, asset->template_);
    reader.Done();
    return asset;
}

// The Volume is handed on as a plain Object and comes back to the mixer as playerData, where a
// dynamic_cast recovers it. The mixer skips the frame when the binding is null or no Volume.
std::shared_ptr<engine::Object> VolumeOn(engine::Node& node) { return node.GetComponent<render::Volume>(); }

// The mixer keeps references to the director and the track, not copies, so both must outlive it.
template <class Mixer>
std::shared_ptr<engine::PlayableBehaviour> MakeMixer(engine::PlayableDirector& director, const engine::TrackAsset& track) {
    return std::make_shared<Mixer>(director, track);
}

// Asset and Mixer must belong to the same family. A mismatched pair still compiles, but the
// mixer's cast of each clip's behaviour then gives null and the clips are left out of the blend.
template <class Asset, class Mixer>
void Register(const char* name) {
    engine::TrackType type;
    type.name = name;
    type.targetType = "Volume";
    type.bindingOn = &VolumeOn;
    type.readClip = &ReadClip<Asset>;
    type.makeMixer = &MakeMixer<Mixer>;
    engine::TrackTypes::Register(std::move(type));
}

// The position counts: RegisterPostEffectTracks picks names by index, so a name inserted in the
// middle would shift the later ones onto other families' readers and mixers.
constexpr const char* kNames[] = {"CircleBlurTrackAsset", "DepthOfFieldTrackAsset", "GlitchAnalogNoiseTrackAsset",
                                  "GlitchImageBlockTrackAsset", "PostProcessTrackAsset", "RadialBlurTrackAsset",
                                  "ScreenEffectTrackAsset", "VignetteTrackAsset"};

}  // namespace

void RegisterPostEffectTracks() {
    Register<CircleBlurPlayableAsset, CircleBlurMixerBehavior>(kNames[0]);
    Register<DepthOfFieldPlayableAsset, DepthOfFieldMixerBehavior>(kNames[1]);
    Register<GlitchAnalogNoisePlayableAsset, GlitchAnalogNoiseMixerBehaviour>(kNames[2]);
    Register<GlitchImageBlockPlayableAsset, GlitchImageBlockMixerBehaviour>(kNames[3]);
    Register<PostProcessPlayableAsset, PostProcessMixerBehavior>(kNames[4]);
    Register<RadialBlurPlayableAsset, RadialBlurMixerBehavior>(kNames[5]);
    Register<ScreenEffectPlayableAsset, ScreenEffectMixerBehavior>(kNames[6]);
    Register<VignettePlayableAsset, VignetteMixerBehavior>(kNames[7]);
}

// Walks the whole name table, so a name appended to it is unregistered without a change here,
// while its registration still needs a line above.
void UnregisterPostEffectTracks() {
    for (const char* name : kNames) engine::TrackTypes::Unregister(name);
}

}  // namespace stalwyn::rendering
