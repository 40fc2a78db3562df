/*
 * Gives the engine one record through which it registers the pipeline's types, renders a frame in
 * the Render phase and, on shutdown, resets the static state of the frame loop, the renderer and
 * the quality settings.
 */
#include "platform/render/pipeline/PipelineLibrary.h"

#include "platform/render/pipeline/PipelineTypes.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPipeline.h"

namespace stalwyn::render {

namespace {
void Shutdown() {
    RenderPipeline::Reset();
    PipelineRenderer::ResetStatics();
    QualitySettings::Reset();
}
}  // namespace

const engine::Library& PipelineLibrary() {
    static const engine::Library library{
        .name = "render.pipeline",
        .registerTypes = &RegisterPipelineTypes,
        .ticks = {{engine::FramePhase::Render, &RenderPipeline::RenderFrame, "render pipeline"}},
        .shutdown = &Shutdown,
    };
    return library;
}

}  // namespace stalwyn::render
