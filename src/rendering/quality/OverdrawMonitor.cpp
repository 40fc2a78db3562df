/*
 * Turns a finished overdraw readback into a per-pixel figure, hands it to subscribers, and keeps
 * the history and coloured text of the debug panel. The readback enters through OnReadback, which
 * stores the result before calling the handlers. The passes are built separately in the feature's
 * Create, from shader names that must be set beforehand. The figure, the display options and the
 * handler table are static, so they are shared by the whole process until Reset.
 */
#include "rendering/quality/OverdrawMonitor.h"

#include <algorithm>

#include "platform/math/LayerMask.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/text/Format.h"

namespace stalwyn::rendering {

namespace {

// Ids count up from 1, so 0 is not handed out, and the ordered map runs handlers in the order they
// subscribed.
struct Handlers {
    uint64_t next = 1;
    std::map<uint64_t, OverdrawMonitor::Handler> map;
};
Handlers& H() {
    static Handlers handlers;
    return handlers;
}

class OverdrawMonitorAnalysePass final : public render::RenderPass {
public:
    OverdrawMonitorAnalysePass() : RenderPass("OverdrawMonitorAnalysePass", render::RenderPassEvent::AfterRendering + 5) {}
    void Execute(render::PipelineRenderer&, render::CommandBuffer&, const render::RenderingData&) override {}
};

// Its event offset of 10 lies after the analyse pass's 5, which keeps the display behind the
// analysis.
class OverdrawMonitorDisplayPass final : public render::RenderPass {
public:
    OverdrawMonitorDisplayPass() : RenderPass("OverdrawMonitorDisplayPass", render::RenderPassEvent::AfterRendering + 10) {}
    void Execute(render::PipelineRenderer&, render::CommandBuffer&, const render::RenderingData&) override {}
};

}  // namespace

uint64_t OverdrawMonitor::AddOverdrawUpdate(Handler handler) {
    auto id = H().next++;
    H().map.emplace(id, std::move(handler));
    return id;
}

void OverdrawMonitor::RemoveOverdrawUpdate(uint64_t id) { H().map.erase(id); }

void OverdrawMonitor::OnReadback(bool hasError, uint32_t count, int width, int height) {
    if (hasError || width <= 0 || height <= 0) return;
    // Doubles keep a large count exact and stop width * height from overflowing an int. A count of
    // 7500 over 100 x 50 pixels gives 1.5 + 1 = 2.5.
    OverdrawInGame = static_cast<float>(static_cast<double>(count) / (double(width) * double(height)) + 1.0);
    // The loop runs over a copy so that a handler may subscribe or unsubscribe while it is called.
    // A handler removed during the loop is still called this once.
    auto copy = H().map;
    for (auto& [id, handler] : copy)
        if (handler) handler(OverdrawInGame);
}

float OverdrawMonitor::DisplayMaxLayers() { return std::max(MaxLayers - 1.0f, 1.0f); }

void OverdrawMonitor::Reset() {
    OverdrawInGame = 0.0f;
    Level = AnalyzeLevel::None;
    EnableDisplay = false;
    MaxLayers = 16.0f;
    // Numbering restarts at 1, so ids from before the reset must not be used afterwards.
    H() = Handlers{};
}

OverdrawMonitorPass::OverdrawMonitorPass(std::string tag, int queueMin, int queueMax, std::string shader, bool isOpaque,
                                         int event, OverdrawMonitorPass* opaquePass)
    : RenderPass("OverdrawMonitorPass", event),
      profilerTag(std::move(tag)),
      queueMin(queueMin),
      queueMax(queueMax),
      // Kept as the game has it: a layer named "Everything" would give its index, not a mask.
      layerMask(engine::LayerMask::NameToLayer("Everything")),
      tagIdList{"UniversalForward", "LightweightForward", "SRPDefaultUnlit"},
      material(std::move(shader)),
      isOpaque(isOpaque),
      _opaquePass(opaquePass) {}

void OverdrawMonitorFeature::Create() {
    // All four go first, so a rebuild with a missing shader name leaves no pass made from the old
    // names.
    _opaquePass.reset();
    _transparentPass.reset();
    _analysePass.reset();
    _displayPass.reset();
    if (opaqueShader.empty() || transparentShader.empty()) return;
    _opaquePass = std::make_unique<OverdrawMonitorPass>("Overdraw Monitor Opaque", 0, 2999, opaqueShader, true,
                                                        render::RenderPassEvent::AfterRenderingSkybox);
    // The transparent pass keeps a plain pointer to the opaque pass, which the feature owns; the
    // two must be replaced together.
    _transparentPass = std::make_unique<OverdrawMonitorPass>("Overdraw Monitor Transparent", 3000, 5000,
                                                             transparentShader, false,
                                                             render::RenderPassEvent::AfterRenderingTransparents,
                                                             _opaquePass.get());
    if (!computeShader.empty()) _analysePass = std::make_unique<OverdrawMonitorAnalysePass>();
    if (!displayShader.empty()) _displayPass = std::make_unique<OverdrawMonitorDisplayPass>();
}

void OverdrawMonitorFeature::Dispose() { _analysePass.reset(); }

void OverDrawDataDisplay::UpdateODNum(float overDrawNum) {
    // With 256 entries this erases one, and the append brings the count back to 256.
    if (static_cast<int>(ODNum.size()) >= kWidth) ODNum.erase(ODNum.begin(), ODNum.end() - (kWidth - 1));
    ODNum.emplace_back(overDrawNum, 0.0f, 0.0f, 0.0f);
}

void OverDrawDataDisplay::UpdateDataInfo(int emitNum, int psNum, float OverDrawNum) {
    // Both limits are exclusive: 501 particles show red, 500 yellow and 300 plain.
    auto coloured = [](const char* label, int value, int red, int yellow) {
        std::string n = std::to_string(value);
        if (value > red) return std::string(label) + "<color=#ff0000>" + n + "</color>";
        if (value > yellow) return std::string(label) + "<color=#ffff00>" + n + "</color>";
        return std::string(label) + n;
    };
    ODInfo = coloured("Particles:", psNum, 500, 300) + "\n----------------\n" +
             coloured("Emmiters:", emitNum, 30, 20) + "\n----------------\n" +
             text::Format("OverDrawNum:{0}", OverDrawNum);
}

void RegisterOverDrawDataDisplayType() {
    // Its picture and text panel are UI elements the debug overlay builds; content places it bare.
    reflect::Class<OverDrawDataDisplay>("OverDrawDataDisplay").Base<engine::Component>();
    reflect::Class<OverDrawDebug>("OverDrawDebug").Base<engine::Component>();
}

}  // namespace stalwyn::rendering
