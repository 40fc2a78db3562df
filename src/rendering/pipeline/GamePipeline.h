#pragma once
// The game's frame on the headless pipeline: per camera it evaluates the volumes, caps the render
// scale, classifies UI cameras' multisampling and anti-aliasing, gates the copies on demand, puts
// the UI split blit (after the final post pass when the camera needs one) in, runs the effect
// volumes at the head of post-processing, gives the stock bloom its capped pyramid, and replaces
// the colour-grading lookup table by the film curve while tonemapping is Custom.
#include <memory>

#include "platform/render/pipeline/PipelineRenderer.h"
#include "rendering/pipeline/PipelineSwitches.h"
#include "rendering/pipeline/PostProcessMaterial.h"
#include "rendering/volumes/VolumeRenderer.h"

namespace stalwyn::rendering {

/// The pipeline's post-process data: the effect renderers to run (may be empty).
struct PostProcessData {
    std::shared_ptr<VolumeRendererDataBase> volumeRendererData;
};

class GamePipeline final : public render::PipelineExtension {
public:
    GamePipeline();

    PostProcessData postProcessData;
    /// The split blit's material (from the renderer data's blit shader); null logs and skips.
    BlitPass& blitPass() { return blitPass_; }

    void BeginCamera(render::RenderingData& data) override;
    bool AllowOpaqueCopy(const render::RenderingData& data) override;
    bool AllowDepthCopy(const render::RenderingData& data) override;
    bool ConfigureColorGrading(render::PipelineRenderer& renderer, render::CommandBuffer& cmd,
                               const render::RenderingData& data) override;
    void SetupRenderer(render::PipelineRenderer& renderer, render::RenderingData& data) override;
    void SetupStockPost(const render::RenderingData& data, render::StockPostSettings& out) override;
    bool SetupBloom(const render::RenderingData& data, int width, int height, render::BloomSettings& out) override;
    int CustomPostSteps(const render::RenderingData& data) override;
    void RunCustomPost(render::PipelineRenderer& renderer, render::CommandBuffer& cmd, const render::RenderingData& data,
                       render::PostProcessChain& chain) override;
    void SetupUber(render::PipelineRenderer& renderer, render::CommandBuffer& cmd, const render::RenderingData& data) override;

private:
    BlitPass blitPass_;
    FullScreenEffectPass fullScreenEffects_;
};

/// Makes the effect shaders available (they ship with the client), builds the game's frame with
/// its effect renderer data and installs it on the pipeline, with the executor that makes each
/// camera's buffer take effect as it renders.
std::shared_ptr<GamePipeline> InstallGamePipeline();

}  // namespace stalwyn::rendering
