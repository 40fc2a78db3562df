/*
 * Describes the anti-aliasing enums, the temporal anti-aliasing settings and the camera to the
 * reflection layer under fixed text names. A single function does it all in one chain of builder
 * calls, run at most once to completion per process. The engine's own types go in first, then the
 * enums, then the settings record, and last the camera class that holds them as fields.
 */
#include "platform/render/pipeline/PipelineTypes.h"

#include <mutex>

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/reflect/RecordBuilder.h"
#include "platform/render/pipeline/Camera.h"

namespace stalwyn::render {

// Callers need not agree on who registers first: a later call finds the flag set and returns, and
// one that arrives while another thread is registering waits until that thread is done.
void RegisterPipelineTypes() {
    static std::once_flag once;
    // If the lambda throws, the flag stays unset and the next call runs the whole list again from
    // the top. Nothing called from inside may call RegisterPipelineTypes, because re-entering
    // call_once on the same flag can deadlock.
    std::call_once(once, [] {
        reflect::RegisterEngineTypes();
        using engine::Component;
        using reflect::Class;
        using engine::Camera;
        // The strings are separate from the C++ names and may differ:
        // "FastApproximateAntialiasing" stands for FastApproximate. Renaming an enumerator leaves
        // the registered name alone, while editing a string changes the name itself.
        reflect::Enum<Camera::AntialiasingMode>("AntialiasingMode")
            .Value("None", Camera::AntialiasingMode::None)
            .Value("FastApproximateAntialiasing", Camera::AntialiasingMode::FastApproximate)
            .Value("SubpixelMorphologicalAntiAliasing", Camera::AntialiasingMode::SubpixelMorphological)
            .Value("TemporalAntiAliasing", Camera::AntialiasingMode::TemporalAntiAliasing);
        reflect::Enum<Camera::AntialiasingQuality>("AntialiasingQuality")
            .Value("Low", Camera::AntialiasingQuality::Low)
            .Value("Medium", Camera::AntialiasingQuality::Medium)
            .Value("High", Camera::AntialiasingQuality::High);
        reflect::Enum<TemporalAAMode>("TemporalAAMode")
            .Value("Legacy", TemporalAAMode::Legacy)
            .Value("TAAU", TemporalAAMode::TAAU);
        reflect::Enum<TemporalAAQuality>("TemporalAAQuality")
            .Value("VeryLow", TemporalAAQuality::VeryLow)
            .Value("Low", TemporalAAQuality::Low)
            .Value("Medium", TemporalAAQuality::Medium)
            .Value("High", TemporalAAQuality::High)
            .Value("VeryHigh", TemporalAAQuality::VeryHigh);
        reflect::Enum<TAAUScaleMode>("TAAUScaleMode")
            .Value("Performance", TAAUScaleMode::Performance)
            .Value("Balanced", TAAUScaleMode::Balanced)
            .Value("Quality", TAAUScaleMode::Quality)
            .Value("UltraQuality", TAAUScaleMode::UltraQuality);
        // The history's reset counter and jitter offset are run-time state, not content.
        reflect::Record<TemporalAA::Settings>("TemporalAA.Settings")
            .Field("mode", &TemporalAA::Settings::mode)
            .Field("quality", &TemporalAA::Settings::quality)
            .Field("taauScaleMode", &TemporalAA::Settings::taauScaleMode)
            .Field("frameInfluence", &TemporalAA::Settings::frameInfluence)
            .Field("jitterScale", &TemporalAA::Settings::jitterScale)
            .Field("mipBias", &TemporalAA::Settings::mipBias)
            .Field("varianceClampScale", &TemporalAA::Settings::varianceClampScale)
            .Field("contrastAdaptiveSharpening", &TemporalAA::Settings::contrastAdaptiveSharpening);
        // A member is part of this description only through a Field call. The pipeline also reads
        // renderType and volumeLayerMask from the camera, for example, and neither has an entry
        // here.
        Class<Camera>("Camera")
            .Base<Component>()
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("orthographic", &Camera::orthographic)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("depth", &Camera::depth)
            .Field("cullingMask", &Camera::cullingMask)
            .Field("backgroundColor", &Camera::backgroundColor)
            .Field("rect", &Camera::rect)
            .Field("renderPostProcessing", &Camera::renderPostProcessing)
            // The pipeline's camera data: anti-aliasing (temporal anti-aliasing upsamples with
            // the camera's settings) and the NaN stop.
            .Field("antialiasing", &Camera::antialiasing)
            .Field("antialiasingQuality", &Camera::antialiasingQuality)
            .Field("stopNaN", &Camera::stopNaN)
            .Field("taaSettings", &Camera::taaSettings);
    });
}

}  // namespace stalwyn::render
