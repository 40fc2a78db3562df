// The decal projector drawn after the opaque objects (and what keeps a projector out), the decal
// animator writing its fields into the projector's material, and the forward/deferred switch of
// a renderer as the frame records it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/DecalProjector.h"
#include "rendering/features/FeatureFixture.h"
#include "rendering/features/SmallComponents.h"

namespace stalwyn::test {
namespace {

using render::RenderOpKind;

class DecalAndDeferredTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        Add<render::DecalRendererFeature>();
        decalNode_ = engine::Node::Create("Decal");
        decalNode_->setPosition({0, 0, 10});
        projector_ = decalNode_->AddComponent<render::DecalProjector>();
        projector_->material = material_;
    }
    std::vector<const render::RenderOp*> Decals(const render::CommandBuffer& cmd) {
        return Of(Scope(cmd, "DrawDecals"), RenderOpKind::DrawRenderer);
    }
    std::vector<std::string> Passes(const render::CommandBuffer& cmd) {
        std::vector<std::string> out;
        for (const auto* op : cmd.OfKind(RenderOpKind::BeginSample)) out.push_back(N(op->name));
        return out;
    }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    std::shared_ptr<render::Material> material_ = std::make_shared<render::Material>("Decal", "Decal");
    std::shared_ptr<engine::Node> decalNode_;
    std::shared_ptr<render::DecalProjector> projector_;
};

TEST_F(DecalAndDeferredTest, EnabledProjectorsTheCameraSeesDrawAfterTheOpaqueObjects) {
    const auto& cmd = Frame();
    const auto draws = Decals(cmd);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->object, projector_.get());
    EXPECT_EQ(draws[0]->material, material_.get());
    EXPECT_EQ(draws[0]->pass, 0);
    const auto passes = Passes(cmd);
    EXPECT_LT(std::find(passes.begin(), passes.end(), "DrawOpaqueObjects"),
              std::find(passes.begin(), passes.end(), "DrawDecals"));

    struct Case {
        const char* what;
        std::function<void(render::DecalProjector&)> apply, undo;
    };
    const Case cases[] = {
        {"disabled", [](auto& p) { p.setEnabled(false); }, [](auto& p) { p.setEnabled(true); }},
        {"no material", [](auto& p) { p.material.reset(); }, [this](auto& p) { p.material = material_; }},
        {"faded out", [](auto& p) { p.fadeFactor = 0.0f; }, [](auto& p) { p.fadeFactor = 1.0f; }},
        {"beyond its draw distance", [](auto& p) { p.drawDistance = 5.0f; }, [](auto& p) { p.drawDistance = 1000.0f; }},
        {"on a layer the camera hides", [](auto& p) { p.node()->setLayer(7); }, [](auto& p) { p.node()->setLayer(0); }},
    };
    camera_->cullingMask = ~(1 << 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.apply(*projector_);
        EXPECT_TRUE(Decals(Frame()).empty());
        c.undo(*projector_);
        EXPECT_EQ(Decals(Frame()).size(), 1u);
    }
    engine::Object::DestroyImmediate(decalNode_);
    EXPECT_FALSE(HasSample(Frame(), "DrawDecals"));
}

TEST_F(DecalAndDeferredTest, EachDecalInTheSceneAsksForTheDepthCopy) {
    auto counted = std::make_shared<int>(0);
    render::DecalProjector::SetDemandHook([counted](bool added) { *counted += added ? 1 : -1; });
    auto second = engine::Node::Create("Second")->AddComponent<render::DecalProjector>();
    EXPECT_EQ(*counted, 1);
    projector_->setEnabled(false);
    EXPECT_EQ(*counted, 0);
    engine::Object::DestroyImmediate(second->node()->shared());
    EXPECT_EQ(*counted, -1);
    render::DecalProjector::SetDemandHook(nullptr);
}

TEST_F(DecalAndDeferredTest, TheDecalAnimatorWritesItsFieldsIntoTheProjectorsMaterialEveryFrame) {
    auto animation = decalNode_->AddComponent<rendering::DecalWithAnimation>();
    EXPECT_EQ(animation->material, material_);  // the projector's own, shared
    Step();
    EXPECT_FLOAT_EQ(material_->GetFloat("_Threshold"), 0.5f);
    EXPECT_FLOAT_EQ(material_->GetFloat("_Smoothness"), 0.2f);
    EXPECT_EQ(material_->GetColor("_ColorTint"), (Color{1, 1, 1, 1}));
    animation->threshold = 0.8f;
    animation->smoothness = 0.05f;
    animation->colorTint = Color{1, 0, 0, 0.5f};
    Step();
    EXPECT_FLOAT_EQ(material_->GetFloat("_Threshold"), 0.8f);
    EXPECT_FLOAT_EQ(material_->GetFloat("_Smoothness"), 0.05f);
    EXPECT_EQ(material_->GetColor("_ColorTint"), (Color{1, 0, 0, 0.5f}));
    // Without a projector there is nothing to animate.
    auto bare = engine::Node::Create("Bare")->AddComponent<rendering::DecalWithAnimation>();
    EXPECT_FALSE(bare->material);
    Step();
}

TEST_F(DecalAndDeferredTest, TheActivatorSwitchesItsRendererBetweenForwardAndDeferred) {
    auto activator = engine::Node::Create("Deferred")->AddComponent<rendering::DeferredRenderingActivator>();
    EXPECT_EQ(renderer_->renderingMode, render::PipelineRenderer::RenderingMode::Forward);  // no asset named yet
    activator->setEnabled(false);
    activator->_renderPipelineData = renderer_;
    activator->setEnabled(true);
    EXPECT_EQ(renderer_->renderingMode, render::PipelineRenderer::RenderingMode::Deferred);
    const auto& cmd = Frame();
    const auto passes = Passes(cmd);
    EXPECT_FALSE(Has(passes, "DrawOpaqueObjects"));
    ASSERT_TRUE(Has(passes, "GBuffer"));
    ASSERT_TRUE(Has(passes, "DeferredLighting"));
    EXPECT_LT(std::find(passes.begin(), passes.end(), "GBuffer"), std::find(passes.begin(), passes.end(), "DeferredLighting"));
    const auto gbuffer = Of(Scope(cmd, "GBuffer"), RenderOpKind::GetTemporaryRT);
    ASSERT_EQ(gbuffer.size(), 3u);
    EXPECT_EQ(N(gbuffer[2]->target), "_GBuffer2");
    EXPECT_EQ(gbuffer[0]->descriptor.width, 1920);
    EXPECT_EQ(N(Of(Scope(cmd, "GBuffer"), RenderOpKind::DrawRenderers).at(0)->name), "UniversalGBuffer");
    const auto lit = Of(Scope(cmd, "DeferredLighting"), RenderOpKind::DrawRenderers);
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(N(lit[0]->name), "UniversalForwardOnly");

    activator->setEnabled(false);
    EXPECT_EQ(renderer_->renderingMode, render::PipelineRenderer::RenderingMode::Forward);
    const auto forward = Passes(Frame());
    EXPECT_TRUE(Has(forward, "DrawOpaqueObjects"));
    EXPECT_FALSE(Has(forward, "GBuffer"));
}

}  // namespace
}  // namespace stalwyn::test
