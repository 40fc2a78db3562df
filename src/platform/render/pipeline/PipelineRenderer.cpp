#include "platform/render/pipeline/PipelineRenderer.h"

#include <algorithm>

#include "platform/render/pipeline/RenderPipeline.h"

namespace stalwyn::render {

namespace {
enum class Stock { Shadows, Opaque, Skybox, CopyColor, CopyDepth, Transparent, PostProcess, FinalBlit };

struct Ids {
    int srgbToLinear = PipelineId("_SRGB_TO_LINEAR_CONVERSION");
    int linearToSrgb = PipelineId("_LINEAR_TO_SRGB_CONVERSION");
    int forwardTag = PipelineId("UniversalForward");
    int isInUICamera = PipelineId("_IsInUICamera");
    RenderTargetId shadowMap = RenderTargetId::Named("_MainLightShadowmapTexture");
};
const Ids& K() {
    static const Ids ids;
    return ids;
}
}  // namespace

class PipelineRenderer::StockPass final : public RenderPass {
public:
    StockPass(const char* name, int event, Stock kind) : RenderPass(name, event), kind_(kind) {}

    void Execute(PipelineRenderer& r, CommandBuffer& cmd, const RenderingData& data) override {
        const CameraData& c = data.cameraData;
        const bool base = c.renderType == engine::Camera::RenderType::Base;
        switch (kind_) {
            case Stock::Shadows:
                cmd.SetRenderTarget(K().shadowMap, LoadAction::Clear, StoreAction::Store);
                cmd.ClearRenderTarget(true, false, Color{0, 0, 0, 0});
                cmd.DrawRenderers(c.cullingMask, RenderQueueRange::Opaque(), "ShadowCaster");
                break;
            case Stock::Opaque: {
                cmd.SetRenderTarget(r.cameraColorTarget(), base ? LoadAction::Clear : LoadAction::Load,
                                    StoreAction::Store, r.cameraDepthTarget(),
                                    base ? LoadAction::Clear : LoadAction::Load, StoreAction::Store);
                const auto flags = c.camera ? c.camera->clearFlags : engine::Camera::ClearFlags::Skybox;
                if (base || flags == engine::Camera::ClearFlags::Depth)
                    cmd.ClearRenderTarget(flags != engine::Camera::ClearFlags::Nothing,
                                          base && flags == engine::Camera::ClearFlags::SolidColor,
                                          c.camera ? c.camera->backgroundColor : Color{0, 0, 0, 1});
                cmd.DrawRenderers(c.cullingMask, RenderQueueRange::Opaque(), "UniversalForward");
                break;
            }
            case Stock::Skybox: cmd.DrawRenderers(c.cullingMask, RenderQueueRange::All(), "Skybox"); break;
            case Stock::CopyColor: cmd.Blit(r.cameraColorTarget(), r.opaqueTexture()); break;
            case Stock::CopyDepth:
                cmd.GetTemporaryRT(r.copiedDepthTexture(), r.copiedDepthDescriptor());
                cmd.Blit(r.cameraDepthTarget(), r.copiedDepthTexture(), &r.copyMaterial(), 0);
                cmd.SetGlobalTexture(r.copiedDepthTexture().id, r.copiedDepthTexture());
                break;
            case Stock::Transparent:
                cmd.SetGlobalFloat(K().isInUICamera, r.m_UIGammaSpace ? 1.0f : 0.0f);
                cmd.SetRenderTarget(r.cameraColorTarget(), LoadAction::Load, StoreAction::Store, r.cameraDepthTarget(),
                                    LoadAction::Load, StoreAction::Store);
                cmd.DrawRenderers(c.cullingMask, RenderQueueRange::Transparent(), "UniversalForward");
                break;
            case Stock::PostProcess: {
                PostProcessChain chain{r.cameraColorTarget(), r.backColorBuffer(), r.cameraDepthTarget(), 1};
                auto* ext = RenderPipeline::extension();
                if (ext) {
                    chain.remainingSteps += ext->CustomPostSteps(data);
                    ext->RunCustomPost(r, cmd, data, chain);
                    ext->SetupUber(r, cmd, data);
                }
                cmd.Blit(chain.source, chain.dest, &r.uberMaterial(), 0);
                chain.Swap();
                // The camera colour is where the chain left its last result.
                if (chain.source != r.cameraColorTarget()) r.SwapColorBuffer();
                break;
            }
            case Stock::FinalBlit:
                cmd.SetKeyword(K().srgbToLinear, !r.finalBlitIsLine, &r.finalBlitMaterial());
                cmd.SetKeyword(K().linearToSrgb, false, &r.finalBlitMaterial());
                cmd.Blit(r.cameraColorTarget(), RenderTargetId::CameraTarget(), &r.finalBlitMaterial(), 0);
                break;
        }
    }

private:
    Stock kind_;
};

PipelineRenderer::PipelineRenderer(std::string name) : name_(std::move(name)) {
    color_[0] = RenderTargetId::Named("_CameraColorAttachmentA");
    color_[1] = RenderTargetId::Named("_CameraColorAttachmentB");
    depth_ = RenderTargetId::Named("_CameraDepthAttachment");
    copiedDepth_ = RenderTargetId::Named("_CameraDepthTexture");
    opaque_ = RenderTargetId::Named("_CameraOpaqueTexture");
    stock_.push_back(std::make_unique<StockPass>("MainLightShadow", RenderPassEvent::BeforeRenderingShadows, Stock::Shadows));
    stock_.push_back(std::make_unique<StockPass>("DrawOpaqueObjects", RenderPassEvent::BeforeRenderingOpaques, Stock::Opaque));
    stock_.push_back(std::make_unique<StockPass>("DrawSkybox", RenderPassEvent::BeforeRenderingSkybox, Stock::Skybox));
    stock_.push_back(std::make_unique<StockPass>("CopyColor", RenderPassEvent::AfterRenderingSkybox, Stock::CopyColor));
    stock_.push_back(std::make_unique<StockPass>("CopyDepth", RenderPassEvent::AfterRenderingSkybox, Stock::CopyDepth));
    stock_.push_back(std::make_unique<StockPass>("DrawTransparentObjects", RenderPassEvent::BeforeRenderingTransparents, Stock::Transparent));
    stock_.push_back(std::make_unique<StockPass>("PostProcessing", RenderPassEvent::BeforeRenderingPostProcessing, Stock::PostProcess));
    stock_.push_back(std::make_unique<StockPass>("FinalBlit", RenderPassEvent::AfterRendering + 10, Stock::FinalBlit));
    queue_.reserve(32);
}

PipelineRenderer::~PipelineRenderer() {
    for (auto& f : features_) f->Dispose();
}

void PipelineRenderer::AddFeature(std::shared_ptr<RendererFeature> feature) {
    if (!feature) return;
    feature->Create();
    features_.push_back(std::move(feature));
}

void PipelineRenderer::RemoveFeature(const RendererFeature& feature) {
    for (auto it = features_.begin(); it != features_.end(); ++it)
        if (it->get() == &feature) {
            (*it)->Dispose();
            features_.erase(it);
            return;
        }
}

void PipelineRenderer::EnqueuePass(RenderPass* pass) {
    if (pass) queue_.push_back(pass);
}

void PipelineRenderer::ResetStatics() {
    sUISplitEnable = true;
    sMaxScreenSize = {2440, 1080};
    sMaxUISize = {2400, 1080};
    sHalfDepthCopy = false;
    sIsGammaCorrectEnable = true;
    sUIRGBA8 = false;
    BloomMaxStep = 6;
    BloomDownscaleMode = render::BloomDownscaleMode::Half;
    postProcessEnabled = true;
}

void PipelineRenderer::RenderCamera(RenderingData& data, CommandBuffer& cmd) {
    CameraData& c = data.cameraData;
    auto* ext = RenderPipeline::extension();
    queue_.clear();
    const bool base = c.renderType == engine::Camera::RenderType::Base;
    if (base) {
        front_ = 0;
        colorDescriptor_ = RenderTextureDescriptor{c.scaledWidth, c.scaledHeight, 0, GraphicsFormat::Default,
                                                   engine::FilterMode::Bilinear, c.msaaSamples};
        depthDescriptor_ = RenderTextureDescriptor{c.scaledWidth, c.scaledHeight, 32, GraphicsFormat::D32S8,
                                                   engine::FilterMode::Point, c.msaaSamples};
        depth_ = RenderTargetId::Named("_CameraDepthAttachment");
    }
    copiedDepthDescriptor_ = RenderTextureDescriptor{colorDescriptor_.width, colorDescriptor_.height, 32,
                                                     GraphicsFormat::D32S8, engine::FilterMode::Point, 1};
    if (sHalfDepthCopy) {
        copiedDepthDescriptor_.width /= 2;
        copiedDepthDescriptor_.height /= 2;
    }
    finalBlitIsLine = true;
    m_UIGammaSpace = false;
    postPassEnqueued = c.postProcessEnabled;
    requiresOpaqueCopyPass = c.requiresOpaqueTexture && (!ext || ext->AllowOpaqueCopy(data));
    requiresDepthCopyPass_Corvane = c.requiresDepthTexture && (!ext || ext->AllowDepthCopy(data));

    if (base && data.shadowData.supportsMainLightShadows) EnqueuePass(stock_[0].get());
    EnqueuePass(stock_[1].get());
    if (base && c.camera && c.camera->clearFlags == engine::Camera::ClearFlags::Skybox) EnqueuePass(stock_[2].get());
    if (requiresOpaqueCopyPass) EnqueuePass(stock_[3].get());
    if (requiresDepthCopyPass_Corvane) EnqueuePass(stock_[4].get());
    EnqueuePass(stock_[5].get());
    for (auto& feature : features_)
        if (feature->isActive) feature->AddRenderPasses(*this, data);
    for (auto& feature : features_)
        if (feature->isActive) feature->SetupRenderPasses(*this, data);
    if (ext) ext->SetupRenderer(*this, data);
    if (postPassEnqueued) EnqueuePass(stock_[6].get());
    if (c.isLastInStack) EnqueuePass(stock_[7].get());

    // Stable by event: an insertion sort keeps the enqueue order of equal events, allocation-free.
    for (size_t i = 1; i < queue_.size(); ++i)
        for (size_t j = i; j > 0 && queue_[j - 1]->renderPassEvent > queue_[j]->renderPassEvent; --j)
            std::swap(queue_[j - 1], queue_[j]);
    for (RenderPass* pass : queue_) {
        cmd.BeginSample(pass->nameId());
        pass->Execute(*this, cmd, data);
        cmd.EndSample(pass->nameId());
    }
}

}  // namespace stalwyn::render
