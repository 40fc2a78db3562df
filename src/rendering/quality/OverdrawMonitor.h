#pragma once
// A debugging aid that measures how often each screen pixel is drawn: a renderer feature with two
// counting passes (opaque and transparent geometry into a half-float target), a compute pass that
// sums the target and reads the sum back, and a display pass. The feature enqueues none of them
// for any camera: they are built and ready for a hook that asks for them. The readback result
// becomes OverdrawMonitor::OverdrawInGame. OverDrawDataDisplay keeps the measured history and
// the particle and emitter text panel.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/pipeline/RenderPass.h"

namespace stalwyn::rendering {

class OverdrawMonitor {
public:
    enum class AnalyzeLevel { None = 0, Medium = 1, High = 2 };

    static inline float OverdrawInGame = 0.0f;
    static inline AnalyzeLevel Level = AnalyzeLevel::None;
    static inline bool EnableDisplay = false;
    static inline float MaxLayers = 16.0f;

    using Handler = std::function<void(float)>;
    static uint64_t AddOverdrawUpdate(Handler handler);
    static void RemoveOverdrawUpdate(uint64_t id);
    /// A finished readback of the summed count over a width x height target: OverdrawInGame =
    /// count / pixels + 1 (in floating point), then the event. A readback with an error, or an
    /// empty target, changes nothing.
    static void OnReadback(bool hasError, uint32_t count, int width, int height);
    /// "_MaxLayers" the display sends: max(MaxLayers - 1, 1).
    static float DisplayMaxLayers();
    static void Reset();
};

/// A counting pass: draws the renderers of its queue range with its override material into the
/// shared count targets (the opaque pass owns and clears them; the transparent pass adds to them).
class OverdrawMonitorPass final : public render::RenderPass {
public:
    OverdrawMonitorPass(std::string profilerTag, int queueMin, int queueMax, std::string shader, bool isOpaque,
                        int event, OverdrawMonitorPass* opaquePass = nullptr);
    void Execute(render::PipelineRenderer&, render::CommandBuffer&, const render::RenderingData&) override {}

    std::string profilerTag;
    int queueMin, queueMax;
    /// The layer mask: the index of a layer named "Everything", -1 (every layer) without one.
    int layerMask;
    std::vector<std::string> tagIdList;
    std::string material;
    bool isOpaque;
    OverdrawMonitorPass* _opaquePass;
};

class OverdrawMonitorFeature final : public render::RendererFeature {
public:
    OverdrawMonitorFeature() : RendererFeature("OverdrawMonitor", "OverdrawMonitorFeature") {}

    std::string opaqueShader, transparentShader, computeShader, displayShader;

    void Create() override;
    /// Adds nothing: the passes run only when a hook enqueues them.
    void AddRenderPasses(render::PipelineRenderer&, render::RenderingData&) override {}
    void Dispose() override;

    std::unique_ptr<OverdrawMonitorPass> _opaquePass, _transparentPass;
    /// Events of the analyse and display passes when built.
    std::unique_ptr<render::RenderPass> _analysePass, _displayPass;
};

/// The overdraw history and the text panel of the debug overlay.
class OverDrawDataDisplay : public engine::Component {
public:
    static constexpr int kWidth = 256, kHeight = 128;
    OverDrawDataDisplay() : Component("OverDrawDataDisplay") {}

    /// One entry per texture column; x holds the value.
    std::vector<Vector4> ODNum = std::vector<Vector4>(kWidth, Vector4(0.0f));
    std::string ODInfo;

    /// Drops the oldest entries so one fewer than the width remains when full, then appends.
    void UpdateODNum(float overDrawNum);
    void UpdateDataInfo(int emitNum, int psNum, float OverDrawNum);
};

/// An empty marker component of the overdraw tools.
class OverDrawDebug : public engine::Component {
public:
    OverDrawDebug() : Component("OverDrawDebug") {}
};

/// Registers the display and the marker for content.
void RegisterOverDrawDataDisplayType();

}  // namespace stalwyn::rendering
