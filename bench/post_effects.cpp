// Post-effect tracks per frame.
//
// Blend: one sequence holding the eight post-effect tracks (two overlapping, eased clips each),
// all bound to one volume holding the eight components, evaluated over 100 frames of 60 Hz per
// iteration. Reference: the same 100 frames computing each clip's weight from the same clip data
// and writing the same blended values into the same components directly (no director, graph,
// behaviours or bindings). The two end on identical component values, checked before timing.
// Goal: at most twice the reference; allocations per frame after a warm-up (goal: none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/volume/DepthOfField.h"
#include "platform/render/volume/Vignette.h"
#include "platform/render/volume/Volume.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "rendering/pipeline/FilmTonemapping.h"
#include "rendering/tracks/PostEffectTracks.h"
#include "rendering/volumes/EffectVolumes.h"
#include "support/CountAllocations.h"

using namespace stalwyn;

namespace {

// 100 frames of 1/60 s reach about 1.667 s, just short of the second clip's end at 0.6 + 1.07 =
// 1.67 s, so that clip still counts on the last frame. Raising this count without lengthening the
// clips would end the run on frames where no clip is active.
constexpr int kFrames = 100;
constexpr double kFrame = 1.0 / 60.0;

// Two clips per track: [0, 1.2) easing out over 0.6 s and [0.6, 1.67) easing in over 0.6 s, so
// the 100 frames see one clip, both blending, then the other.
std::string Track(const char* type, const std::string& first, const std::string& second) {
    // Both clip arguments are pasted in unquoted, so each must be a complete JSON object; the type
    // goes between quotes without escaping.
    return std::string(R"({"type": ")") + type + R"(", "clips": [
        {"start": 0, "duration": 1.2, "easeOut": 0.6, "asset": )" + first + R"(},
        {"start": 0.6, "duration": 1.07, "easeIn": 0.6, "asset": )" + second + "}]}";
}

// The order of the tracks here is a contract: Direct::Frame picks its clips by track number, 0 for
// circle blur up to 7 for vignette, and casts their assets accordingly. Inserting or moving a
// track means renumbering the blocks there. The fixed duration of 2 s leaves room after the last
// evaluated time of about 1.667 s.
std::string Sequence() {
    return R"({"format": "stalwyn-timeline", "version": 1, "durationMode": "FixedLength", "duration": 2, "tracks": [)" +
           Track("CircleBlurTrackAsset", R"({"m_BlurRadian": 0.2, "m_BlurStartRange": 1})",
                 R"({"m_BlurRadian": 0.4, "m_BlurStartRange": 2})") + "," +
           Track("DepthOfFieldTrackAsset", R"({"mode": "Gaussian", "gaussianStart": 5, "gaussianEnd": 20})",
                 R"({"mode": "Gaussian", "gaussianStart": 8, "gaussianEnd": 40, "highQualitySampling": true})") + "," +
           Track("GlitchAnalogNoiseTrackAsset", R"({"NoiseFading": 0.3, "NoiseSpeed": 0.2})",
                 R"({"NoiseFading": 0.6, "NoiseSpeed": 0.4, "LuminanceJitterThreshold": 0.5})") + "," +
           Track("GlitchImageBlockTrackAsset", R"({"Fade": 0.5})", R"({"Fade": 1, "Amount": 3})") + "," +
           Track("PostProcessTrackAsset", R"({"m_ChromaticOffset": 0.01})", R"({"m_ChromaticOffsetY": 0.02})") + "," +
           Track("RadialBlurTrackAsset", R"({"m_BlurRadius": 0.5})",
                 R"({"m_BlurRadius": 0.8, "m_ChromaticAberrationIntensity": 0.3})") + "," +
           Track("ScreenEffectTrackAsset", R"({"m_FadeFactor": 0.5, "m_FadeColor": [1, 0, 0, 1]})",
                 R"({"m_GrayFactor": 1})") + "," +
           Track("VignetteTrackAsset", R"({"m_Intensity": 0.4, "m_Rounded": true})",
                 R"({"m_Intensity": 0.7, "m_Color": [0.5, 0, 0, 1], "m_Center": [0.4, 0.6]})") + "]}";
}

struct Scene {
    // The engine is reset first, so every Scene starts from fresh global state, and building one
    // also resets the engine under any Scene still alive. The track types are registered before
    // the read, which meets them as names in the JSON.
    Scene() {
        engine::Engine::Reset();
        rendering::RegisterPostEffectTracks();
        timeline = engine::ReadTimeline(Sequence(), "bench.playable");
        volumeNode = engine::Node::Create("PostVolume");
        volume = volumeNode->AddComponent<render::Volume>();
        volume->profile = std::make_shared<render::VolumeProfile>();
        // Each component that Get is asked for must be added here, since Get dereferences the
        // lookup without checking it.
        volume->profile->Add<rendering::CircleBlurVolume>();
        volume->profile->Add<render::DepthOfField>();
        volume->profile->Add<rendering::GlitchAnalogNoise>();
        volume->profile->Add<rendering::GlitchImageBlockVolume>();
        volume->profile->Add<rendering::Corvane_ChromaticAberration>();
        volume->profile->Add<rendering::RadialBlurV2Volume>();
        volume->profile->Add<rendering::ScreenEffectVolume>();
        volume->profile->Add<render::Vignette>();
    }
    // The director goes first, before the volume it is bound to and the nodes, and the engine is
    // reset once these handles are released. In a Scene without MakeDirector, director and seq are
    // null and resetting them does nothing. The timeline handle is released after this body, when
    // the members are destroyed.
    ~Scene() {
        director.reset();
        volume.reset();
        seq.reset();
        volumeNode.reset();
        engine::Engine::Reset();
    }
    // Kept out of the constructor so that the direct variant can use the same Scene with no
    // director at all.
    void MakeDirector() {
        seq = engine::Node::Create("Seq");
        director = seq->AddComponent<engine::PlayableDirector>();
        director->setPlayableAsset(timeline);
        // Every track gets the same volume as its binding, keyed by the track object itself; all
        // bindings are in place before Play.
        for (const auto& output : timeline->outputs()) director->SetGenericBinding(output.sourceObject, volume);
        director->Play();
    }
    template <class T>
    T& Get() const {
        // Gives a mutable component even from a const Scene, because the constness of a shared_ptr
        // does not extend to what it points to. Snapshot relies on this to read through a const
        // reference.
        return *volume->profile->Get<T>();
    }
    std::shared_ptr<engine::TimelineAsset> timeline;
    std::shared_ptr<engine::Node> volumeNode, seq;
    std::shared_ptr<render::Volume> volume;
    std::shared_ptr<engine::PlayableDirector> director;
};

/// 100 frames through the director.
void RunTracks(Scene& scene) {
    // Rewinding to 0 lets each call replay the same 100 frames on one director, so iterations do
    // comparable work.
    scene.director->setTime(0.0);
    for (int f = 0; f < kFrames; ++f) scene.director->Tick(kFrame, kFrame);
}

/// The same 100 frames written directly: each clip's weight from its data, each field blended
/// from the values the components held before the first frame.
class Direct {
public:
    // Must run before anything has written to the components: the values copied here are the base
    // that every later frame blends from. Built after some frames had run, it would take blended
    // values for the originals.
    explicit Direct(Scene& scene) : s_(scene) {
        // Keeps raw pointers to the clip lists inside the timeline, in output order, so the Scene
        // must outlive this object and its clip lists must stay in place.
        for (const auto& output : scene.timeline->outputs()) clips_.push_back(&output.sourceObject->clips);
        auto& c = s_.Get<rendering::CircleBlurVolume>();
        // The position in each saved list is what Frame uses as index, here 0 radian, 1 and 2
        // centre, 3 range. Changing the order means changing the matching Mix calls.
        circle_ = {c.CircleBlurRadian.value, c.CircleBlurCenterX.value, c.CircleBlurCenterY.value, c.CircleBlurRange.value};
        auto& d = s_.Get<render::DepthOfField>();
        dof_ = {d.gaussianStart.value, d.gaussianEnd.value, d.gaussianMaxRadius.value};
        dofHq_ = d.highQualitySampling.value;
        // The mode, the flags and the colours are saved separately from the float lists because
        // Frame chooses between values or mixes channels for them instead of calling Mix.
        dofMode_ = d.mode.value;
        auto& n = s_.Get<rendering::GlitchAnalogNoise>();
        noise_ = {n.NoiseFading.value, n.NoiseSpeed.value, n.LuminanceJitterThreshold.value};
        auto& b = s_.Get<rendering::GlitchImageBlockVolume>();
        block_ = {b.Fade.value, b.Speed.value, b.Amount.value, b.BlockLayer1_U.value, b.BlockLayer1_V.value,
                  b.BlockLayer2_U.value, b.BlockLayer2_V.value, b.BlockLayer1_Indensity.value,
                  b.BlockLayer2_Indensity.value, b.RGBSplitIndensity.value};
        auto& a = s_.Get<rendering::Corvane_ChromaticAberration>();
        aberration_ = {a.offsetX.value, a.offsetY.value};
        auto& r = s_.Get<rendering::RadialBlurV2Volume>();
        radial_ = {r.BlurRadius.value, r.RadialCenterX.value, r.RadialCenterY.value, r.BlurStartRadius.value,
                   r.ChromaticAberrationIntensity.value};
        auto& e = s_.Get<rendering::ScreenEffectVolume>();
        screen_ = {e.FadeFactor.value, e.GrayFactor.value};
        screenColour_ = e.FadeColor.value;
        auto& v = s_.Get<render::Vignette>();
        vignette_ = {v.intensity.value, v.smoothness.value};
        vignetteColour_ = v.color.value;
        vignetteCentre_ = v.center.value;
        vignetteRounded_ = v.rounded.value;
    }

    void Run() {
        double time = 0.0;
        for (int f = 0; f < kFrames; ++f) {
            // Time advances before the frame is written, so the frames lie at 1/60 s to about
            // 1.667 s, not at 0 to 1.65 s. Run starts again from 0 on each call and can be
            // repeated.
            time += kFrame;
            Frame(time);
        }
    }

private:
    // Fills w_, W_ and Wc_ for one track. Mix, MixColour and the flag choices read them, so each
    // block in Frame calls this first; otherwise it would blend with the previous track's weights.
    void Weights(double time, int track) {
        const auto& clips = *clips_[track];
        W_ = 0.0f;
        // Exactly two clips per track are assumed, as Track writes them; a third would be ignored
        // and a missing one read out of bounds.
        for (int i = 0; i < 2; ++i) {
            const auto& c = clips[i];
            // The range includes the start and excludes the end: at 0.9 s both clips count, while
            // at 1.2 s the first gives 0 and the second stands alone.
            w_[i] = time >= c.start && time < c.end() ? c.WeightAt(time) : 0.0f;
            W_ += w_[i];
        }
        // The sum of the weights is limited to 0..1 for the blend against the saved value, while
        // w_ keeps the unclamped single weights.
        Wc_ = W_ < 0.0f ? 0.0f : (W_ > 1.0f ? 1.0f : W_);
    }
    // The weighted sum is not divided by the total weight. With saved 1, a 0.2 and weights 0.5 and
    // 0, the sum is 0.1 and the result 1 + 0.5 * (0.1 - 1) = 0.55. At total weight 0 the saved
    // value comes back unchanged.
    float Mix(float saved, float a, float b) const { return saved + Wc_ * (w_[0] * a + w_[1] * b - saved); }
    Color MixColour(Color saved, Color a, Color b) const {
        // The alpha sum starts from 1 while the other channels start from 0, so one opaque clip at
        // full weight gives alpha 2, with no clamp here. Snapshot compares the alpha of both
        // colours, so this start value has to agree with what the tracks write.
        Color sum{w_[0] * a.r + w_[1] * b.r, w_[0] * a.g + w_[1] * b.g, w_[0] * a.b + w_[1] * b.b,
                  1.0f + w_[0] * a.a + w_[1] * b.a};
        return {saved.r + Wc_ * (sum.r - saved.r), saved.g + Wc_ * (sum.g - saved.g), saved.b + Wc_ * (sum.b - saved.b),
                saved.a + Wc_ * (sum.a - saved.a)};
    }

    void Frame(double time);

    Scene& s_;
    std::vector<const std::vector<engine::TimelineClip>*> clips_;
    // Scratch for the track being written, overwritten by each Weights call.
    float w_[2] = {0, 0};
    float W_ = 0, Wc_ = 0;
    std::vector<float> circle_, dof_, noise_, block_, aberration_, radial_, screen_, vignette_;
    bool dofHq_ = false, vignetteRounded_ = false;
    int dofMode_ = 0;
    Color screenColour_, vignetteColour_;
    Vector2 vignetteCentre_;
};

template <class Asset>
const auto& TemplateOf(const engine::TimelineClip& clip) {
    // The cast is unchecked: Asset must be the real type of the clip's asset, which rests on the
    // track number passed by the caller. The result refers into the asset, so nothing is copied.
    return static_cast<const Asset&>(*clip.asset).template_;
}

void Direct::Frame(double time) {
    using namespace rendering;
    // The explicit return type keeps this a reference; a deduced one would copy a whole clip on
    // each lookup.
    auto clip = [&](int track, int i) -> const engine::TimelineClip& { return (*clips_[track])[i]; };
    {
        Weights(time, 0);
        const auto& a = TemplateOf<CircleBlurPlayableAsset>(clip(0, 0));
        const auto& b = TemplateOf<CircleBlurPlayableAsset>(clip(0, 1));
        auto& c = s_.Get<CircleBlurVolume>();
        c.active = true;
        c.CircleBlurRadian.Set(Mix(circle_[0], a.m_BlurRadian, b.m_BlurRadian));
        c.CircleBlurCenterX.Set(Mix(circle_[1], a.m_RadialCenterX, b.m_RadialCenterX));
        c.CircleBlurCenterY.Set(Mix(circle_[2], a.m_RadialCenterY, b.m_RadialCenterY));
        c.CircleBlurRange.Set(Mix(circle_[3], a.m_BlurStartRange, b.m_BlurStartRange));
    }
    {
        Weights(time, 1);
        const auto& a = TemplateOf<DepthOfFieldPlayableAsset>(clip(1, 0));
        const auto& b = TemplateOf<DepthOfFieldPlayableAsset>(clip(1, 1));
        auto& c = s_.Get<render::DepthOfField>();
        c.active = true;
        // A mode cannot be blended, so the second clip's mode applies as soon as the track has
        // weight, even while the first clip runs alone. Both clips are Gaussian here, so the
        // overlap brings no switch.
        c.mode.value = W_ > 0.0f ? static_cast<int>(b.mode) : dofMode_;
        c.gaussianStart.value = Mix(dof_[0], a.gaussianStart, b.gaussianStart);
        c.gaussianEnd.value = Mix(dof_[1], a.gaussianEnd, b.gaussianEnd);
        c.gaussianMaxRadius.value = Mix(dof_[2], a.gaussianMaxRadius, b.gaussianMaxRadius);
        // The flag turns on if either clip sets it and the track has weight, whichever clip is
        // running. The second clip sets it, so it is already on during the first. Otherwise the
        // saved value returns, not false.
        c.highQualitySampling.value = W_ > 0.0f && (a.highQualitySampling || b.highQualitySampling) ? true : dofHq_;
    }
    {
        Weights(time, 2);
        const auto& a = TemplateOf<GlitchAnalogNoisePlayableAsset>(clip(2, 0));
        const auto& b = TemplateOf<GlitchAnalogNoisePlayableAsset>(clip(2, 1));
        auto& c = s_.Get<GlitchAnalogNoise>();
        c.active = true;
        c.NoiseFading.Set(Mix(noise_[0], a.NoiseFading, b.NoiseFading));
        c.NoiseSpeed.Set(Mix(noise_[1], a.NoiseSpeed, b.NoiseSpeed));
        c.LuminanceJitterThreshold.Set(Mix(noise_[2], a.LuminanceJitterThreshold, b.LuminanceJitterThreshold));
    }
    {
        Weights(time, 3);
        const auto& a = TemplateOf<GlitchImageBlockPlayableAsset>(clip(3, 0));
        const auto& b = TemplateOf<GlitchImageBlockPlayableAsset>(clip(3, 1));
        auto& c = s_.Get<GlitchImageBlockVolume>();
        c.active = true;
        c.Fade.Set(Mix(block_[0], a.Fade, b.Fade));
        c.Speed.Set(Mix(block_[1], a.Speed, b.Speed));
        c.Amount.Set(Mix(block_[2], a.Amount, b.Amount));
        c.BlockLayer1_U.Set(Mix(block_[3], a.BlockLayer1_U, b.BlockLayer1_U));
        c.BlockLayer1_V.Set(Mix(block_[4], a.BlockLayer1_V, b.BlockLayer1_V));
        c.BlockLayer2_U.Set(Mix(block_[5], a.BlockLayer2_U, b.BlockLayer2_U));
        c.BlockLayer2_V.Set(Mix(block_[6], a.BlockLayer2_V, b.BlockLayer2_V));
        c.BlockLayer1_Indensity.Set(Mix(block_[7], a.BlockLayer1_Indensity, b.BlockLayer1_Indensity));
        c.BlockLayer2_Indensity.Set(Mix(block_[8], a.BlockLayer2_Indensity, b.BlockLayer2_Indensity));
        c.RGBSplitIndensity.Set(Mix(block_[9], a.RGBSplitIndensity, b.RGBSplitIndensity));
    }
    {
        Weights(time, 4);
        const auto& a = TemplateOf<PostProcessPlayableAsset>(clip(4, 0));
        const auto& b = TemplateOf<PostProcessPlayableAsset>(clip(4, 1));
        auto& c = s_.Get<Corvane_ChromaticAberration>();
        c.active = true;
        c.offsetX.Set(Mix(aberration_[0], a.m_ChromaticOffset, b.m_ChromaticOffset));
        c.offsetY.Set(Mix(aberration_[1], a.m_ChromaticOffsetY, b.m_ChromaticOffsetY));
    }
    {
        Weights(time, 5);
        const auto& a = TemplateOf<RadialBlurPlayableAsset>(clip(5, 0));
        const auto& b = TemplateOf<RadialBlurPlayableAsset>(clip(5, 1));
        auto& c = s_.Get<RadialBlurV2Volume>();
        c.active = true;
        c.BlurRadius.Set(Mix(radial_[0], a.m_BlurRadius, b.m_BlurRadius));
        c.RadialCenterX.Set(Mix(radial_[1], a.m_RadialCenterX, b.m_RadialCenterX));
        c.RadialCenterY.Set(Mix(radial_[2], a.m_RadialCenterY, b.m_RadialCenterY));
        c.BlurStartRadius.Set(Mix(radial_[3], a.m_BlurStartRadius, b.m_BlurStartRadius));
        c.ChromaticAberrationIntensity.Set(
            Mix(radial_[4], a.m_ChromaticAberrationIntensity, b.m_ChromaticAberrationIntensity));
        // Taken from the second clip on every frame regardless of weight, which is why the
        // constructor saves no value for it.
        c.ChromaticAberrationOffsetEnable.value = b.m_ChromaticAberrationOffsetEnable;
    }
    {
        Weights(time, 6);
        const auto& a = TemplateOf<ScreenEffectPlayableAsset>(clip(6, 0));
        const auto& b = TemplateOf<ScreenEffectPlayableAsset>(clip(6, 1));
        auto& c = s_.Get<ScreenEffectVolume>();
        c.active = true;
        c.FadeFactor.Set(Mix(screen_[0], a.m_FadeFactor, b.m_FadeFactor));
        c.FadeColor.value = MixColour(screenColour_, a.m_FadeColor, b.m_FadeColor);
        c.GrayFactor.Set(Mix(screen_[1], a.m_GrayFactor, b.m_GrayFactor));
    }
    {
        Weights(time, 7);
        const auto& a = TemplateOf<VignettePlayableAsset>(clip(7, 0));
        const auto& b = TemplateOf<VignettePlayableAsset>(clip(7, 1));
        auto& c = s_.Get<render::Vignette>();
        c.active = true;
        c.color.value = MixColour(vignetteColour_, a.m_Color, b.m_Color);
        const Vector2 centre = w_[0] * a.m_Center + w_[1] * b.m_Center;
        // The same formula as Mix, applied to both coordinates at once.
        c.center.value = vignetteCentre_ + Wc_ * (centre - vignetteCentre_);
        c.intensity.Set(Mix(vignette_[0], a.m_Intensity, b.m_Intensity));
        c.smoothness.Set(Mix(vignette_[1], a.m_Smoothness, b.m_Smoothness));
        // Follows the rule of the sampling flag above: the first clip is the one that sets it in
        // Sequence, yet it stays on after 1.2 s while the second clip has weight.
        c.rounded.value = W_ > 0.0f && (a.m_Rounded || b.m_Rounded) ? true : vignetteRounded_;
    }
}

/// Every written field of the eight components, for the same-output check.
std::vector<float> Snapshot(const Scene& s) {
    const auto& c = s.Get<rendering::CircleBlurVolume>();
    const auto& d = s.Get<render::DepthOfField>();
    const auto& n = s.Get<rendering::GlitchAnalogNoise>();
    const auto& b = s.Get<rendering::GlitchImageBlockVolume>();
    const auto& a = s.Get<rendering::Corvane_ChromaticAberration>();
    const auto& r = s.Get<rendering::RadialBlurV2Volume>();
    const auto& e = s.Get<rendering::ScreenEffectVolume>();
    const auto& v = s.Get<render::Vignette>();
    // Flags and the mode become floats so that one loop can compare everything. A field's position
    // in this list is the number SameOutput prints, so field 3 is the depth-of-field mode.
    return {c.CircleBlurRadian.value, c.CircleBlurCenterX.value, c.CircleBlurRange.value,
            static_cast<float>(d.mode.value), d.gaussianStart.value, d.gaussianEnd.value,
            d.highQualitySampling.value ? 1.0f : 0.0f, n.NoiseFading.value, n.NoiseSpeed.value,
            n.LuminanceJitterThreshold.value, b.Fade.value, b.Amount.value, b.RGBSplitIndensity.value,
            a.offsetX.value, a.offsetY.value, r.BlurRadius.value, r.ChromaticAberrationIntensity.value,
            r.ChromaticAberrationOffsetEnable.value ? 1.0f : 0.0f, e.FadeFactor.value, e.FadeColor.value.r,
            e.FadeColor.value.a, e.GrayFactor.value, v.color.value.r, v.color.value.a, v.center.value.x,
            v.intensity.value, v.smoothness.value, v.rounded.value ? 1.0f : 0.0f};
}

/// Whether both ways end on the same values after the 100 frames.
bool SameOutput() {
    Scene tracks;
    tracks.MakeDirector();
    RunTracks(tracks);
    // Copied out before the second Scene is built, because its constructor resets the engine that
    // the first one uses.
    const auto viaTracks = Snapshot(tracks);
    Scene direct;
    // This Scene has no director, so Direct saves the values the components were created with.
    Direct(direct).Run();
    const auto viaDirect = Snapshot(direct);
    // Both lists come from Snapshot and have equal length. The tolerance is absolute and covers
    // float rounding; a differing flag gives 1 and fails. The first mismatch is printed and ends
    // the check.
    for (size_t i = 0; i < viaTracks.size(); ++i)
        if (std::abs(viaTracks[i] - viaDirect[i]) > 1e-5f) {
            std::fprintf(stderr, "field %zu: tracks %g, direct %g\n", i, viaTracks[i], viaDirect[i]);
            return false;
        }
    return true;
}

void BM_PostEffectTracks(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count; the check then runs once. It also finishes before the Scene below exists,
    // so its engine resets cannot disturb that one.
    static const bool same = SameOutput();
    if (!same) {
        state.SkipWithError("the tracks and the direct writes end on different values");
        // SkipWithError does not leave the function, so the return is needed to avoid the set-up
        // and the loop.
        return;
    }
    Scene scene;
    scene.MakeDirector();
    RunTracks(scene);  // warm-up: every mixer made, first-frame values saved
    // Read after the warm-up, so one-time allocations stay out of the figure.
    const int64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        // One iteration is 100 frames, so the reported time is for 100 frames, whereas the counter
        // is per frame: 600 allocations in 3 iterations would show as 2.
        RunTracks(scene);
        frames += kFrames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_PostEffectTracks)->Unit(benchmark::kMicrosecond);

void BM_PostEffectDirect(benchmark::State& state) {
    Scene scene;
    // Saves the starting values, so it has to come before the first Run.
    Direct direct(scene);
    // Warm-up to match the tracks benchmark. It leaves later runs unaffected, since each frame
    // blends from the saved values and not from what the components now hold.
    direct.Run();
    const int64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        direct.Run();
        frames += kFrames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_PostEffectDirect)->Unit(benchmark::kMicrosecond);

}  // namespace
// Stands outside the unnamed namespace because it defines main, which must be a global function.
BENCHMARK_MAIN();
