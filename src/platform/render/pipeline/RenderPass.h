#pragma once
// A render pass: issues its operations at a point of the camera's frame (its event); passes of
// one event run in the order they were enqueued.
#include <string>

#include "platform/render/pipeline/CommandBuffer.h"
#include "platform/render/pipeline/RenderingData.h"

namespace stalwyn::render {

class PipelineRenderer;

/// Where in a camera's frame a pass runs; values between the named ones are allowed.
namespace RenderPassEvent {
inline constexpr int BeforeRendering = 0;
inline constexpr int BeforeRenderingShadows = 50;
inline constexpr int AfterRenderingShadows = 100;
inline constexpr int BeforeRenderingPrePasses = 150;
inline constexpr int BeforeRenderingOpaques = 250;
inline constexpr int AfterRenderingOpaques = 300;
inline constexpr int BeforeRenderingSkybox = 350;
inline constexpr int AfterRenderingSkybox = 400;
inline constexpr int BeforeRenderingTransparents = 450;
inline constexpr int AfterRenderingTransparents = 500;
inline constexpr int BeforeRenderingPostProcessing = 550;
inline constexpr int AfterRenderingPostProcessing = 600;
inline constexpr int AfterRendering = 1000;
}  // namespace RenderPassEvent

class RenderPass {
public:
    RenderPass(std::string name, int event) : renderPassEvent(event), name_(std::move(name)), nameId_(PipelineId(name_)) {}
    virtual ~RenderPass() = default;

    const std::string& name() const { return name_; }
    int nameId() const { return nameId_; }
    int renderPassEvent;

    virtual void Execute(PipelineRenderer& renderer, CommandBuffer& cmd, const RenderingData& data) = 0;

private:
    std::string name_;
    int nameId_;
};

/// A feature of a renderer: named, switchable, and adding its passes to each camera.
class RendererFeature {
public:
    RendererFeature(std::string name, std::string typeName) : name(std::move(name)), typeName_(std::move(typeName)) {}
    virtual ~RendererFeature() = default;

    std::string name;
    /// Inactive features add nothing.
    bool isActive = true;
    /// The class name (what debug tools match kinds by).
    const std::string& typeName() const { return typeName_; }

    virtual void Create() {}
    virtual void AddRenderPasses(PipelineRenderer& renderer, RenderingData& data) = 0;
    virtual void SetupRenderPasses(PipelineRenderer&, const RenderingData&) {}
    virtual void Dispose() {}

private:
    std::string typeName_;
};

}  // namespace stalwyn::render
