// The eight post-effect tracks over a real director and volume: each family blends its clips'
// values into its component from the values the component held at the mixer's first frame, with
// the family's own rules for switches, colours, centres and the depth-of-field mode.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientContext.h"
#include "core/quality/QualityConfigManager.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/volume/DepthOfField.h"
#include "platform/render/volume/Vignette.h"
#include "platform/render/volume/Volume.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "rendering/features/SmallComponents.h"
#include "rendering/pipeline/FilmTonemapping.h"
#include "rendering/tracks/PostEffectTracks.h"
#include "rendering/tracks/ShadowControlTrack.h"
#include "rendering/volumes/EffectVolumes.h"
#include "sequences/TimelineManager.h"
#include "sequences/scene/SceneActionTrack.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::PlayableDirector;
using render::VolumeProfile;

/// A sequence of one track (its JSON) four seconds long.
std::string Sequence(const std::string& track) {
    // The fixed length of 4 s outlasts the clips, so a test can evaluate after the last clip and
    // still be inside the sequence. The track text is pasted in unchanged, so several tracks may
    // be passed, separated by commas.
    return R"({"format": "stalwyn-timeline", "version": 1, "durationMode": "FixedLength", "duration": 4,
               "tracks": [)" + track + "]}";
}

/// A volume holding every component the eight families write.
std::shared_ptr<render::Volume> FullVolume() {
    // Components are added with their default values; tests that need other starting values set
    // them before the first evaluated frame.
    auto volume = engine::Node::Create("PostVolume")->AddComponent<render::Volume>();
    volume->profile = std::make_shared<VolumeProfile>();
    volume->profile->Add<rendering::CircleBlurVolume>();
    volume->profile->Add<render::DepthOfField>();
    volume->profile->Add<rendering::GlitchAnalogNoise>();
    volume->profile->Add<rendering::GlitchImageBlockVolume>();
    volume->profile->Add<rendering::Corvane_ChromaticAberration>();
    volume->profile->Add<rendering::RadialBlurV2Volume>();
    volume->profile->Add<rendering::ScreenEffectVolume>();
    volume->profile->Add<render::Vignette>();
    return volume;
}

// Drives a real director by hand: Load reads a one-track sequence and binds it to the volume, At
// sets a time and evaluates a single frame, and the result is read from the volume's profile. The
// first At after a Load matters, because that frame is where a mixer saves the values it later
// returns to.
class PostEffectTracksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The JSON names its tracks by type, so the types have to be registered before a sequence
        // is read.
        rendering::RegisterPostEffectTracks();
        volume = FullVolume();
        seq = engine::Node::Create("Seq");
        director = seq->AddComponent<PlayableDirector>();
        // Manual mode keeps engine frames from advancing the director, so At alone decides which
        // time is evaluated.
        director->timeUpdateMode = engine::DirectorUpdateMode::Manual;
    }
    void TearDown() override {
        // The active blur centres are held in statics, so a marker left by one test would move the
        // blur centre in the next.
        rendering::CircleBlurCenter::ResetStatics();
        rendering::RadialBlurCenter::ResetStatics();
        // The sequence, director and volume are released while the engine is still up, before the
        // base fixture takes it down.
        seq.reset();
        director.reset();
        volume.reset();
        EngineTest::TearDown();
    }
    /// Reads the sequence and binds its one track to the volume.
    void Load(const std::string& track) {
        // The asset must be set before the binding, because the binding's key is the track object
        // found in the asset's outputs. The volume bound is the one held at this moment, so a test
        // that replaces it has to do so before calling Load.
        director->setPlayableAsset(engine::ReadTimeline(Sequence(track), "post.playable"));
        director->SetGenericBinding(director->playableAsset()->outputs()[0].sourceObject, volume);
    }
    void At(double time) {
        director->setTime(time);
        director->Evaluate();
    }
    template <class T>
    T& Get() {
        // The component must be in the profile, since the result is dereferenced unchecked.
        return *volume->profile->Get<T>();
    }

    std::shared_ptr<render::Volume> volume;
    std::shared_ptr<engine::Node> seq;
    std::shared_ptr<PlayableDirector> director;
};

struct Probe {
    double time;
    float expected;
};

// One row of the blend table: a track, the starting values and a single value watched over several
// times. Switches and whole numbers are read as floats so that all rows share one comparison.
struct BlendCase {
    const char* what;
    const char* track;
    /// Sets the component's values before the first frame.
    std::function<void(VolumeProfile&)> prepare;
    /// The value under test.
    std::function<float(VolumeProfile&)> read;
    // The order matters because the first probe is the frame on which the mixer saves the
    // component's values. Times may go backwards, which shows that a frame's result depends on its
    // time and the saved values, not on the frame before it.
    std::vector<Probe> probes;  // evaluated in this order
};

// Besides plain blending, the rows pin rules that are easy to break. The depth-of-field mode comes
// from the last clip: at 0.5 s the Gaussian clip weighs, yet 2 (Bokeh) is written. High-quality
// sampling and the vignette's rounding are on if any clip sets them, weighing or not, as long as
// some clip weighs: at 2.5 s the second clip does not ask for them, but the first one's true still
// counts.
TEST_F(PostEffectTracksTest, EachFamilyBlendsItsClipsFromTheFirstFrameValues) {
    // The blended floats follow base + W · (Σ w·v − base), where base is the saved value and W the
    // sum of the weights w. A partly weighted clip is thus scaled twice: the radial blur at 0.5 s
    // gives 0.1 + 0.5 · (0.5 · 0.8 − 0.1) = 0.25, not the 0.45 of a linear blend. Two clips at 0.5
    // have W = 1, so the circle blur gives 0.5 · 0.2 + 0.5 · 0.4 = 0.3. With W = 0 the base
    // returns.
    const BlendCase cases[] = {
        {"a radial blur reads its clip at full weight, the quadratic blend-in, then the saved value",
         R"({"type": "RadialBlurTrackAsset", "clips": [{"start": 0, "duration": 2, "easeIn": 1,
             "asset": {"m_BlurRadius": 0.8}}]})",
         [](VolumeProfile& p) { p.Get<rendering::RadialBlurV2Volume>()->BlurRadius.value = 0.1f; },
         [](VolumeProfile& p) { return p.Get<rendering::RadialBlurV2Volume>()->BlurRadius.value; },
         {{1.5, 0.8f}, {0.5, 0.25f}, {3.0, 0.1f}}},
        {"two half-weight circle-blur clips sum to their mean",
         R"({"type": "CircleBlurTrackAsset", "clips": [
             {"start": 0, "duration": 2, "easeOut": 1, "asset": {"m_BlurRadian": 0.2}},
             {"start": 1, "duration": 2, "easeIn": 1, "asset": {"m_BlurRadian": 0.4}}]})",
         nullptr, [](VolumeProfile& p) { return p.Get<rendering::CircleBlurVolume>()->CircleBlurRadian.value; },
         {{1.5, 0.3f}, {0.5, 0.2f}, {3.5, 0.0f}}},
        {"the screen colour sum starts from opaque black, so a full clip writes alpha 2",
         R"({"type": "ScreenEffectTrackAsset", "clips": [{"start": 0, "duration": 2,
             "asset": {"m_FadeColor": [1, 1, 1, 1], "m_FadeFactor": 0.5}}]})",
         nullptr, [](VolumeProfile& p) { return p.Get<rendering::ScreenEffectVolume>()->FadeColor.value.a; },
         {{1.0, 2.0f}, {3.0, 1.0f}}},
        {"the screen colour's red follows the clip",
         R"({"type": "ScreenEffectTrackAsset", "clips": [{"start": 0, "duration": 2,
             "asset": {"m_FadeColor": [1, 1, 1, 1]}}]})",
         nullptr, [](VolumeProfile& p) { return p.Get<rendering::ScreenEffectVolume>()->FadeColor.value.r; },
         {{1.0, 1.0f}, {3.0, 0.0f}}},
        {"a depth-of-field track whose last clip is bokeh leaves the gaussian fields alone",
         R"({"type": "DepthOfFieldTrackAsset", "clips": [
             {"start": 0, "duration": 1, "asset": {"mode": "Gaussian", "gaussianStart": 7, "focusDistance": 4}},
             {"start": 2, "duration": 1, "asset": {"mode": "Bokeh", "focusDistance": 2}}]})",
         [](VolumeProfile& p) { p.Get<render::DepthOfField>()->gaussianStart.value = 3.0f; },
         [](VolumeProfile& p) { return p.Get<render::DepthOfField>()->gaussianStart.value; },
         {{0.5, 3.0f}}},
        {"… and blends the bokeh fields of whichever clip weighs",
         R"({"type": "DepthOfFieldTrackAsset", "clips": [
             {"start": 0, "duration": 1, "asset": {"mode": "Gaussian", "gaussianStart": 7, "focusDistance": 4}},
             {"start": 2, "duration": 1, "asset": {"mode": "Bokeh", "focusDistance": 2}}]})",
         nullptr, [](VolumeProfile& p) { return p.Get<render::DepthOfField>()->focusDistance.value; },
         {{0.5, 4.0f}, {2.5, 2.0f}, {1.5, 10.0f}}},
        {"… and writes the last clip's mode while a clip weighs, else the first-frame mode",
         R"({"type": "DepthOfFieldTrackAsset", "clips": [
             {"start": 0, "duration": 1, "asset": {"mode": "Gaussian"}},
             {"start": 2, "duration": 1, "asset": {"mode": "Bokeh"}}]})",
         [](VolumeProfile& p) { p.Get<render::DepthOfField>()->mode.value = 0; },
         [](VolumeProfile& p) { return static_cast<float>(p.Get<render::DepthOfField>()->mode.value); },
         {{0.5, 2.0f}, {1.5, 0.0f}}},
        {"the blade count blends as a float and is truncated",
         R"({"type": "DepthOfFieldTrackAsset", "clips": [{"start": 0, "duration": 2, "easeIn": 2,
             "asset": {"mode": "Bokeh", "bladeCount": 7}}]})",
         nullptr, [](VolumeProfile& p) { return static_cast<float>(p.Get<render::DepthOfField>()->bladeCount.value); },
         {{1.0, 4.0f}, {1.9, 6.0f}}},
        {"gaussian high-quality sampling is on while a clip weighs and any clip asks for it",
         R"({"type": "DepthOfFieldTrackAsset", "clips": [
             {"start": 0, "duration": 1, "asset": {"mode": "Gaussian", "highQualitySampling": true}},
             {"start": 2, "duration": 1, "asset": {"mode": "Gaussian"}}]})",
         nullptr, [](VolumeProfile& p) { return p.Get<render::DepthOfField>()->highQualitySampling.value ? 1.0f : 0.0f; },
         {{2.5, 1.0f}, {1.5, 0.0f}}},
        {"the vignette is rounded while a clip weighs and any clip is, the first-frame value between clips",
         R"({"type": "VignetteTrackAsset", "clips": [
             {"start": 0, "duration": 1, "asset": {"m_Rounded": true, "m_Intensity": 0.5}},
             {"start": 2, "duration": 1, "asset": {"m_Intensity": 0.25}}]})",
         nullptr, [](VolumeProfile& p) { return p.Get<render::Vignette>()->rounded.value ? 1.0f : 0.0f; },
         {{2.5, 1.0f}, {1.5, 0.0f}}},
        {"the vignette centre sum starts from the origin",
         R"({"type": "VignetteTrackAsset", "clips": [{"start": 0, "duration": 2, "easeIn": 2,
             "asset": {"m_Center": [0.8, 0.5]}}]})",
         nullptr, [](VolumeProfile& p) { return p.Get<render::Vignette>()->center.value.x; },
         // 0.5 + 0.5 · (0.5 · 0.8 − 0.5)
         {{1.0, 0.45f}, {3.0, 0.5f}}},
        {"the radial blur's aberration offset follows the last clip whatever its weight",
         R"({"type": "RadialBlurTrackAsset", "clips": [
             {"start": 0, "duration": 1, "asset": {"m_ChromaticAberrationOffsetEnable": false}},
             {"start": 2, "duration": 1, "asset": {"m_ChromaticAberrationOffsetEnable": true}}]})",
         nullptr,
         [](VolumeProfile& p) {
             // At 0.5 s the first clip weighs and says false, but the expected 1 comes from the
             // last clip, which has no weight there.
             return p.Get<rendering::RadialBlurV2Volume>()->ChromaticAberrationOffsetEnable.value ? 1.0f : 0.0f;
         },
         {{0.5, 1.0f}}},
        {"analog noise",
         R"({"type": "GlitchAnalogNoiseTrackAsset", "clips": [{"start": 0, "duration": 2,
             "asset": {"NoiseFading": 0.7, "NoiseSpeed": 0.2}}]})",
         nullptr, [](VolumeProfile& p) { return p.Get<rendering::GlitchAnalogNoise>()->NoiseFading.value; },
         {{1.0, 0.7f}, {3.0, 0.0f}}},
        {"image blocks keep the clip's defaults where the file names none",
         R"({"type": "GlitchImageBlockTrackAsset", "clips": [{"start": 0, "duration": 2, "asset": {"Fade": 1}}]})",
         [](VolumeProfile& p) { p.Get<rendering::GlitchImageBlockVolume>()->BlockLayer1_U.value = 20.0f; },
         [](VolumeProfile& p) { return p.Get<rendering::GlitchImageBlockVolume>()->BlockLayer1_U.value; },
         {{1.0, 9.0f}, {3.0, 20.0f}}},
        {"chromatic offset",
         R"({"type": "PostProcessTrackAsset", "clips": [{"start": 0, "duration": 2,
             "asset": {"m_ChromaticOffset": 0.02, "m_ChromaticOffsetY": -0.01}}]})",
         nullptr, [](VolumeProfile& p) { return p.Get<rendering::Corvane_ChromaticAberration>()->offsetY.value; },
         {{1.0, -0.01f}, {3.0, 0.0f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new volume for each row, because mixers leave their last values in the components; it
        // must exist before Load, which binds it.
        volume = FullVolume();
        // Runs before the first frame, so the prepared values are the ones the mixer saves. Rows
        // without a prepare function start from the component's defaults.
        if (c.prepare) c.prepare(*volume->profile);
        Load(c.track);
        for (const auto& probe : c.probes) {
            At(probe.time);
            EXPECT_NEAR(c.read(*volume->profile), probe.expected, 1e-5f) << "at " << probe.time;
        }
    }
}

TEST_F(PostEffectTracksTest, TheComponentIsSwitchedOnAndKeepsTheLastValuesAfterTheSequence) {
    // Switched off beforehand, so the check after the first frame shows that the mixer itself
    // turned the component on.
    Get<render::Vignette>().active = false;
    Load(R"({"type": "VignetteTrackAsset", "clips": [{"start": 0, "duration": 2, "asset": {"m_Intensity": 0.6}}]})");
    At(1.0);
    EXPECT_TRUE(Get<render::Vignette>().active);
    EXPECT_FLOAT_EQ(Get<render::Vignette>().intensity.value, 0.6f);
    // Stopping ends the writing but restores nothing: whoever needs the earlier look after a
    // sequence has to put it back. Between clips, by contrast, the saved values do return.
    director->Stop();
    EXPECT_FLOAT_EQ(Get<render::Vignette>().intensity.value, 0.6f) << "nothing is put back at the stop";
    EXPECT_TRUE(Get<render::Vignette>().active);
}

TEST_F(PostEffectTracksTest, ARebuiltGraphSavesTheValuesTheOldMixerLeft) {
    Get<rendering::RadialBlurV2Volume>().BlurRadius.value = 0.1f;
    Load(R"({"type": "RadialBlurTrackAsset", "clips": [{"start": 0, "duration": 2, "asset": {"m_BlurRadius": 0.8}}]})");
    // This frame leaves 0.8 in the component, in place of the prepared 0.1.
    At(1.0);
    // The new graph has a new mixer that knows nothing of the 0.1. Its first frame, at 3 s, saves
    // the 0.8 it finds, and as no clip weighs there it writes 0.8 back. Rebuilding in mid-sequence
    // therefore loses the original values.
    director->RebuildGraph();
    At(3.0);
    EXPECT_FLOAT_EQ(Get<rendering::RadialBlurV2Volume>().BlurRadius.value, 0.8f);
}

TEST_F(PostEffectTracksTest, WithoutAVolumeOrItsComponentNothingIsWrittenNorSaved) {
    const std::string track =
        R"({"type": "CircleBlurTrackAsset", "clips": [{"start": 0, "duration": 2, "asset": {"m_BlurRadian": 0.4}}]})";
    Load(track);
    // Replaces the binding made by Load. The bound object carries no volume, so the frame has
    // nothing to write to and must simply pass.
    director->SetGenericBinding(director->playableAsset()->outputs()[0].sourceObject, seq);  // a node, no volume
    At(1.0);
    EXPECT_FLOAT_EQ(Get<rendering::CircleBlurVolume>().CircleBlurRadian.value, 0.0f);

    // An empty profile is the second kind of missing target: the volume is found, but the
    // component is not.
    volume->profile = std::make_shared<VolumeProfile>();
    director->SetGenericBinding(director->playableAsset()->outputs()[0].sourceObject, volume);
    At(1.0);  // no circle-blur component: the mixer saves nothing yet
    auto circle = volume->profile->Add<rendering::CircleBlurVolume>();
    // Set before the next frame, so 0.3 is what the mixer saves once it finds the component. Had
    // the earlier frame without one counted as the first, the return to 0.3 at 3 s would fail.
    circle->CircleBlurRadian.value = 0.3f;
    At(1.0);
    EXPECT_FLOAT_EQ(circle->CircleBlurRadian.value, 0.4f);
    At(3.0);
    EXPECT_FLOAT_EQ(circle->CircleBlurRadian.value, 0.3f) << "saved on the first frame that found it";
}

TEST_F(PostEffectTracksTest, AComponentReplacedInTheProfileIsTheOneWritten) {
    Load(R"({"type": "CircleBlurTrackAsset", "clips": [{"start": 0, "duration": 2, "asset": {"m_BlurRadian": 0.4}}]})");
    At(1.0);
    // The mixer has already run with the old component, so one that held on to it would go on
    // writing to an object no longer in the profile. The replacement receives the 0.4, which
    // requires looking the component up again.
    volume->profile->Remove<rendering::CircleBlurVolume>();
    auto replacement = volume->profile->Add<rendering::CircleBlurVolume>();
    At(1.5);
    EXPECT_FLOAT_EQ(replacement->CircleBlurRadian.value, 0.4f);
}

TEST_F(PostEffectTracksTest, TheBlurCentreComesFromTheTargetThenTheMarkerThenTheClip) {
    auto cameraNode = engine::Node::Create("Cam");
    auto camera = cameraNode->AddComponent<engine::Camera>();
    auto target = engine::Node::Create("Target");
    // Target and marker stand at different points in front of the camera, so their viewport
    // positions differ from each other and show which one was used.
    target->setPosition(Vector3(1.0f, 0.5f, -10.0f));
    auto marker = engine::Node::Create("Marker");
    marker->setPosition(Vector3(-2.0f, 1.0f, -10.0f));
    // The expected centres come from the same camera the clip refers to; x and y of the viewport
    // point are compared, its depth is not.
    const Vector3 seenTarget = camera->WorldToViewportPoint(target->position());
    const Vector3 seenMarker = camera->WorldToViewportPoint(marker->position());
    // The three flags say which of the target, the clip's camera and the marker exist in a row; x
    // and y are the centre expected from them. A target without a camera cannot be projected, so
    // that row falls back to the clip's own 0.2 and 0.3.
    struct Case {
        const char* what;
        bool target, camera, marker;
        float x, y;
    };
    const Case cases[] = {
        {"target seen through the clip's camera", true, true, false, seenTarget.x, seenTarget.y},
        {"target with the marker on: the target wins", true, true, true, seenTarget.x, seenTarget.y},
        {"target without any camera: the clip's centre", true, false, false, 0.2f, 0.3f},
        {"no target, an active marker", false, true, true, seenMarker.x, seenMarker.y},
        {"neither: the clip's centre", false, true, false, 0.2f, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh volume keeps the centre written by the previous row from passing as this row's
        // result.
        volume = FullVolume();
        Load(R"({"type": "RadialBlurTrackAsset", "clips": [{"start": 0, "duration": 2, "asset": {
                 "m_Target": "target", "m_Camera": "camera", "m_RadialCenterX": 0.2, "m_RadialCenterY": 0.3}}]})");
        // The keys are the strings the clip gives for m_Target and m_Camera. One director serves
        // all rows, so an absent reference is cleared explicitly; otherwise the one set by an
        // earlier row could still resolve.
        if (c.target) director->SetReferenceValue("target", target);
        else director->ClearReferenceValue("target");
        if (c.camera) director->SetReferenceValue("camera", camera);
        else director->ClearReferenceValue("camera");
        std::shared_ptr<rendering::RadialBlurCenter> on;
        // The marker component is added before the frame, so it is already active when the mixer
        // looks for a centre.
        if (c.marker) on = marker->AddComponent<rendering::RadialBlurCenter>();
        At(1.0);
        EXPECT_NEAR(Get<rendering::RadialBlurV2Volume>().RadialCenterX.value, c.x, 1e-5f);
        EXPECT_NEAR(Get<rendering::RadialBlurV2Volume>().RadialCenterY.value, c.y, 1e-5f);
        // Destroyed immediately, so the marker is gone before the next row; in the last row it
        // would otherwise win over the clip's centre.
        if (on) engine::Object::DestroyImmediate(on);
    }
}

// A bad clip must stop the read with an error naming the file and the cause. The rows cover a
// misspelt key, a colour with two numbers, an unknown mode, a fractional blade count, a number
// that is too large, a reference that is not a string, and a blend setting this track refuses.
TEST_F(PostEffectTracksTest, ClipFilesWithBadValuesAreRefusedWithTheirPath) {
    struct Case {
        const char* track;
        const char* error;  // a part of the message
    };
    const Case cases[] = {
        {R"({"type": "VignetteTrackAsset", "clips": [{"asset": {"m_Intensty": 1}}]})", "m_Intensty"},
        {R"({"type": "VignetteTrackAsset", "clips": [{"asset": {"m_Color": [1, 1]}}]})", "[r, g, b, a]"},
        {R"({"type": "DepthOfFieldTrackAsset", "clips": [{"asset": {"mode": "Blurry"}}]})", "Off, Gaussian, Bokeh"},
        {R"({"type": "DepthOfFieldTrackAsset", "clips": [{"asset": {"bladeCount": 2.5}}]})", "bladeCount"},
        {R"({"type": "CircleBlurTrackAsset", "clips": [{"asset": {"m_BlurRadian": 1e30}}]})", "m_BlurRadian"},
        {R"({"type": "RadialBlurTrackAsset", "clips": [{"asset": {"m_Target": 3}}]})", "m_Target"},
        {R"({"type": "GlitchImageBlockTrackAsset", "clips": [{"blendIn": 0.5, "asset": {}}]})", "does not take it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.track);
        try {
            engine::ReadTimeline(Sequence(c.track), "bad.playable");
            // Reached if the file was accepted, which is itself the failure; without this line a
            // missing exception would pass unnoticed.
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            // The path has to come first, so that the message leads straight to the file to
            // correct.
            EXPECT_TRUE(std::string(e.what()).starts_with("bad.playable")) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST_F(PostEffectTracksTest, AFamilyWhoseQualityKeyHoldsZeroWritesNothing) {
    // The quality settings are used with a client context in place, so it is created first and
    // lives until the end of the test.
    ClientContext client;
    // The template switches the vignette family off with 0 and keeps the radial blur on with 1, so
    // one sequence shows both outcomes.
    QualityConfigManager::Instance().SetQualityTemplates({R"({"Vignette": 0, "RadialBlur": 1})"});
    QualityConfigManager::Instance().OverwriteCfg(1);
    director->setPlayableAsset(engine::ReadTimeline(Sequence(
        R"({"name": "Edge", "type": "VignetteTrackAsset", "clips": [{"start": 0, "duration": 2, "asset": {"m_Intensity": 0.6}}]},
           {"name": "Burst", "type": "RadialBlurTrackAsset", "clips": [{"start": 0, "duration": 2, "asset": {"m_BlurRadius": 0.8}}]})"),
        "gated.playable"));
    // Both tracks are bound to the same volume, so the missing vignette write cannot be blamed on
    // a missing binding.
    for (const auto& output : director->playableAsset()->outputs()) director->SetGenericBinding(output.sourceObject, volume);
    Get<render::Vignette>().intensity.value = 0.1f;
    // Off beforehand, because an ungated mixer would switch the component on even before its blend
    // could be judged.
    Get<render::Vignette>().active = false;
    // The sequence is started through the manager here, which the other tests in this fixture do
    // not do; they evaluate the director directly. It follows the asset and the bindings and
    // precedes the evaluated frame.
    TimelineManager::SetTimelineActive(seq, true);
    At(1.0);
    EXPECT_FLOAT_EQ(Get<render::Vignette>().intensity.value, 0.1f);
    EXPECT_FALSE(Get<render::Vignette>().active) << "a gated track does not even switch its component on";
    EXPECT_FLOAT_EQ(Get<rendering::RadialBlurV2Volume>().BlurRadius.value, 0.8f) << "an allowed family writes";
}

TEST_F(PostEffectTracksTest, ThePackagedSkillSequenceDarkensTheEdgesAndBurstsTheBlur) {
    // The sample also carries the skill's shadow and scene-action tracks.
    rendering::ShadowControlClip::RegisterTrack();
    SceneActionTrack::RegisterTrack();
    std::ifstream in(std::string(STALWYN_SOURCE_DIR) + "/content/packsrc/Main/assets/res/sequence/SkillPost.playable");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    director->setPlayableAsset(engine::ReadTimeline(text, "skillpost.playable"));
    for (const auto& output : director->playableAsset()->outputs()) director->SetGenericBinding(output.sourceObject, volume);
    // At 0.25 s the vignette is half-way through its ease-in, so w = 0.5 and 0.6 · 0.25 = 0.15,
    // while the blur has not begun. At 1.75 s both clips are over and the saved zeros return.
    struct Mark {
        double time;
        float intensity, blur;
    };
    // The vignette eases in over 0.5 s (0.6 · w²), the blur runs from 0.5 s to 1.5 s.
    const Mark marks[] = {{0.25, 0.15f, 0.0f}, {1.0, 0.6f, 0.8f}, {1.75, 0.0f, 0.0f}};
    for (const auto& m : marks) {
        SCOPED_TRACE(m.time);
        At(m.time);
        EXPECT_NEAR(Get<render::Vignette>().intensity.value, m.intensity, 1e-5f);
        EXPECT_NEAR(Get<rendering::RadialBlurV2Volume>().BlurRadius.value, m.blur, 1e-5f);
    }
}

}  // namespace
}  // namespace stalwyn::test
