/*
 * Builds an asset, a renderer, a camera and a volume before a test, lets the test plug features
 * into the renderer, then steps the engine and hands back what was recorded. Scope cuts one pass
 * out of a buffer, Of narrows the result by kind, and N turns ids into strings that can be
 * compared. Pipeline state lives in statics, so SetUp resets it before installing the pipeline,
 * and TearDown drops the default asset again.
 */
#pragma once
// A frame of the game's pipeline with one renderer whose features a test adds, a world camera and
// a global volume; the recorded command buffers are read back per camera.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeManager.h"
#include "rendering/pipeline/GamePipeline.h"
#include "rendering/pipeline/RenderTextureRequire.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

class FeatureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        render::PipelineRenderer::ResetStatics();
        rendering::RenderTextureRequireManager::Instance().Reset();
        render::VolumeManager::instance().stack().Reset();
        engine::Screen::SetResolution(1920, 1080, true);
        rendering::InstallGamePipeline();
        asset_ = std::make_shared<render::PipelineAsset>();
        renderer_ = std::make_shared<render::PipelineRenderer>();
        asset_->renderers.push_back(renderer_);
        render::GraphicsSettings::setDefaultRenderPipeline(asset_);
        cameraNode_ = engine::Node::Create("World");
        camera_ = cameraNode_->AddComponent<engine::Camera>();
        camera_->renderPostProcessing = true;
        auto volume = engine::Node::Create("Volume")->AddComponent<render::Volume>();
        // The volume shares profile_, so an override a test adds to profile_ later needs no
        // further wiring to reach the camera.
        volume->profile = profile_;
    }
    void TearDown() override {
        render::GraphicsSettings::setDefaultRenderPipeline(nullptr);
        EngineTest::TearDown();
    }
    template <class F>
    std::shared_ptr<F> Add() {
        auto f = std::make_shared<F>();
        renderer_->AddFeature(f);
        return f;
    }
    /// One frame; the buffer of the camera rendered `index`-th.
    const render::CommandBuffer& Frame(size_t index = 0) {
        // Stepping comes first, so the record belongs to the new frame; at() throws for an index
        // beyond the cameras rendered.
        Step();
        return *render::RenderPipeline::lastFrame().at(index).cmd;
    }
    // Looks into the last frame without stepping, and gives null when the camera did not render in
    // it.
    const render::CommandBuffer* FrameOf(const engine::Camera& camera) const {
        for (const auto& r : render::RenderPipeline::lastFrame())
            if (r.camera == &camera) return r.cmd;
        return nullptr;
    }
    /// Whether the pass (or profiling scope) of that name recorded anything.
    static bool HasSample(const render::CommandBuffer& cmd, const std::string& name) { return !Scope(cmd, name).empty(); }
    /// The operations between the first BeginSample of `name` and its EndSample.
    static std::vector<const render::RenderOp*> Scope(const render::CommandBuffer& cmd, const std::string& name) {
        // The two markers are left out, but scopes nested under other names stay in with their own
        // markers: Begin A, x, Begin B, y, End B, End A gives x, Begin B, y, End B for A. Without
        // an EndSample the rest of the buffer is taken. The pointers refer into cmd and are valid
        // only as long as its operations are.
        std::vector<const render::RenderOp*> out;
        bool in = false;
        for (const auto& op : cmd.ops()) {
            if (!in && op.kind == render::RenderOpKind::BeginSample && render::PipelineName(op.name) == name) {
                in = true;
                continue;
            }
            if (in && op.kind == render::RenderOpKind::EndSample && render::PipelineName(op.name) == name) break;
            if (in) out.push_back(&op);
        }
        return out;
    }
    static std::vector<const render::RenderOp*> Of(const std::vector<const render::RenderOp*>& ops,
                                                    render::RenderOpKind kind) {
        std::vector<const render::RenderOp*> out;
        for (const auto* op : ops)
            if (op->kind == kind) out.push_back(op);
        return out;
    }
    static std::string N(int id) { return render::PipelineName(id); }
    static std::string N(render::RenderTargetId id) {
        if (id == render::RenderTargetId::CameraTarget()) return "<camera>";
        return render::PipelineName(id.id);
    }

    std::shared_ptr<render::PipelineAsset> asset_;
    std::shared_ptr<render::PipelineRenderer> renderer_;
    std::shared_ptr<engine::Node> cameraNode_;
    std::shared_ptr<engine::Camera> camera_;
    // Created with the fixture object, so it already exists when SetUp hands it to the volume.
    std::shared_ptr<render::VolumeProfile> profile_ = std::make_shared<render::VolumeProfile>();
};

}  // namespace stalwyn::test
