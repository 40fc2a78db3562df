// The pipeline the rendering module installs when the content brings none: its features can run
// as they are installed (the reflection finds its compute shader and runs while a reflective
// plane is marked), and the client's requirement table makes the copies follow what is in view.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/device/Application.h"
#include "platform/math/LayerMask.h"
#include "platform/engine/Node.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/culling/CullingGroup.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "rendering/debug/RenderPipelineDebug.h"
#include "rendering/RenderingModule.h"
#include "rendering/features/FeatureSupport.h"
#include "rendering/features/SSPR.h"
#include "rendering/pipeline/RenderTextureCulling.h"
#include "rendering/pipeline/RenderTextureRequire.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

// Each test runs against a freshly installed pipeline. The default pipeline and the content path
// are process-wide, so both are saved first and put back afterwards.
class BuiltinPipelineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saved_ = render::GraphicsSettings::defaultRenderPipeline();
        // Has to precede init(): with a default already set, the module would have no reason to
        // install its own.
        render::GraphicsSettings::setDefaultRenderPipeline(nullptr);
        savedStreamingAssets_ = engine::Application::streamingAssetsPath();
        // The client's own content, where the built-in tables live.
        engine::Application::SetStreamingAssetsPath(STALWYN_SOURCE_DIR "/content/StreamingAssets");
        RenderingModule().init();
        asset = render::GraphicsSettings::defaultRenderPipeline();
        ASSERT_TRUE(asset);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // first renderer without checking for it.
        ASSERT_FALSE(asset->renderers.empty());
    }
    void TearDown() override {
        // The nodes go first, while the pipeline they were rendered with is still the installed
        // one.
        for (auto& node : nodes) engine::Object::DestroyImmediate(node);
        render::GraphicsSettings::setDefaultRenderPipeline(saved_);
        engine::Application::SetStreamingAssetsPath(savedStreamingAssets_);
        EngineTest::TearDown();
    }
    template <class F>
    std::shared_ptr<F> Feature() const {
        // Looks through the first renderer only and returns the first feature of the requested
        // type, or null when none matches.
        for (const auto& f : asset->renderers[0]->rendererFeatures())
            if (auto typed = std::dynamic_pointer_cast<F>(f)) return typed;
        return nullptr;
    }
    std::shared_ptr<engine::Camera> WorldCamera() {
        auto node = engine::Node::Create("WorldCamera");
        nodes.push_back(node);
        auto camera = node->AddComponent<engine::Camera>();
        // The inverted mask leaves every layer except the UI ones, making this a camera for the
        // world.
        camera->cullingMask = ~rendering::UILayerMask();
        return camera;
    }
    std::shared_ptr<render::PipelineAsset> asset;
    std::vector<std::shared_ptr<engine::Node>> nodes;

private:
    std::shared_ptr<render::PipelineAsset> saved_;
    std::string savedStreamingAssets_;
};

// Steps one scene through three states: no marked plane, an active one, then an inactive one. The
// camera exists from the start, so the pass missing in the first frame is down to the plane.
TEST_F(BuiltinPipelineTest, TheReflectionRunsWhileAPlaneIsMarked) {
    const auto sspr = Feature<rendering::SSPRRenderFeature>();
    ASSERT_TRUE(sspr);
    EXPECT_TRUE(sspr->IsSupported());
    ASSERT_TRUE(sspr->ssprPass);
    WorldCamera();
    Step();
    EXPECT_EQ(rendering::RenderPipelineDebug::FramePasses().find("SSPR"), std::string::npos);

    auto floor = engine::Node::Create("Floor");
    nodes.push_back(floor);
    floor->setPosition({0, 2, 0});
    floor->AddComponent<rendering::SSPRObject>();
    Step();
    EXPECT_NE(rendering::RenderPipelineDebug::FramePasses().find("SSPR"), std::string::npos)
        << rendering::RenderPipelineDebug::FramePasses();
    // The component stays on the node; deactivating the node is enough to drop the pass from the
    // next frame.
    floor->SetActive(false);
    Step();
    EXPECT_EQ(rendering::RenderPipelineDebug::FramePasses().find("SSPR"), std::string::npos);
}

TEST_F(BuiltinPipelineTest, TheClientsRequirementTableMakesTheDepthCopyFollowWhatIsInView) {
    auto* table = rendering::RenderTextureCullingManager::Instance().RenderTextureRequiredAsset();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->name(), "BuiltinRenderTextureRequired");
    uint32_t flags = 0;
    ASSERT_TRUE(table->TryGetRequired("Corvane/Environment/PlannarReflectGround", flags));
    // Equality, not a bit test: depth is the sole requirement listed for this shader, which is why
    // the opaque copy must stay off further down.
    EXPECT_EQ(flags, rendering::DepthTexture);

    auto camera = WorldCamera();
    camera->node()->setTag("MainCamera");
    auto ground = engine::Node::Create("Ground");
    nodes.push_back(ground);
    // Kept inactive until the position, the material and the culling behaviour are all in place,
    // so the behaviour first becomes active on a finished object.
    ground->SetActive(false);
    ground->setPosition({0, 0, 10});  // in front of the camera
    ground->AddComponent<render::MeshRenderer>()->setSharedMaterial(
        std::make_shared<render::Material>("Corvane/Environment/PlannarReflectGround"));
    ground->AddComponent<rendering::RenderTextureCullingBehaviour>();
    ground->SetActive(true);
    auto& demand = rendering::RenderTextureRequireManager::Instance();
    // The ground is active by now, yet nothing is demanded: that waits for the culling evaluation
    // to find it in view.
    EXPECT_FALSE(demand.useDepthTexture());
    render::CullingGroup::EvaluateAll();
    Step();
    EXPECT_TRUE(demand.useDepthTexture());
    EXPECT_FALSE(demand.useOpaqueTexture());
    engine::Object::DestroyImmediate(ground);
    // The ground was the last node added, so this removes its entry and TearDown does not destroy
    // it a second time.
    nodes.pop_back();
    // No frame runs after the destruction, so the demand has to be withdrawn by the destruction
    // itself.
    EXPECT_FALSE(demand.useDepthTexture());
}

}  // namespace
}  // namespace stalwyn::test
