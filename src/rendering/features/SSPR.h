#pragma once
// Screen-space planar reflection: a compute pass after the sky box projects the camera image
// about one horizontal plane into "_ReflectionTex", then the renderers tagged "SSPRObject" draw.
// SSPRObject markers on the reflective planes switch it on and give the plane height.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/pipeline/ComputeShader.h"
#include "platform/render/pipeline/PipelineRenderer.h"

namespace stalwyn::rendering {

class SSPRObject : public engine::Component {
public:
    SSPRObject() : Component("SSPRObject") {}
    static inline int counter = 0;
    /// The height of the most recently enabled plane (disabling one leaves it).
    static inline float globalPlaneHeight = 0.0f;
    static int Counter() { return counter; }
    static float GlobalPlaneHeight() { return globalPlaneHeight; }
    static void ResetStatics() {
        counter = 0;
        globalPlaneHeight = 0.0f;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class SSPRRenderFeature final : public render::RendererFeature {
public:
    struct Settings {
        bool NeedFillHoles = true;
        int ResolutionHeight = 512;
    };

    class SSPRPass final : public render::RenderPass {
    public:
        static constexpr const char* fillHolesKernelName = "FillHoles";
        SSPRPass(std::shared_ptr<render::ComputeShader> cs, const Settings& settings);
        /// Sizes the reflection for the camera target and takes its two temporaries.
        void Prepare(render::CommandBuffer& cmd, const render::RenderTextureDescriptor& cameraTarget);
        void Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) override;

        std::shared_ptr<render::ComputeShader> cs;
        int kernelIndex = -1;
        const Settings& settings;
        render::Int2 rtSize{};
    };

    SSPRRenderFeature() : RendererFeature("SSPR", "SSPRRenderFeature") {}
    std::shared_ptr<render::ComputeShader> cs;
    Settings settings;
    std::unique_ptr<SSPRPass> ssprPass;

    bool IsSupported() const { return cs && render::GraphicsDevice::supportsComputeShaders; }
    /// No pass unless supported and the shader has the kernel "SSPR".
    void Create() override;
    void AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) override;
};

void RegisterSSPRObjectType();

}  // namespace stalwyn::rendering
