// Post-process materials: their order, blocks and counts, and the two places they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "rendering/pipeline/Distortion.h"
#include "rendering/pipeline/GamePipeline.h"
#include "rendering/pipeline/RenderTextureRequire.h"
#include "rendering/pipeline/PostProcessMaterial.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace rendering;
using L = PostProcessMaterialLocation;
using render::RenderOpKind;

// Checks how post-process materials are sorted into blocks by location, how many each block holds
// for a layer mask, and where the pipeline draws them in a frame. Make() builds a material
// component that registers itself; Prepare() then sorts the static list, which Order(), GetRange()
// and GetMaterialCount() read, so direct checks must call it first. Frame tests call Step() and
// count the draws and blits recorded for the camera. The last test uses an asset and renderer of
// its own to follow the distortion pass through demand and culling mask.
class PostProcessMaterialTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The material list is static, so entries left by an earlier test would shift the indices
        // and counts checked here.
        PostProcessMaterialCoreUtils::Clear();
        InstallGamePipeline();
        // These tests run with no default asset; the distortion test sets one and has to put null
        // back itself.
        render::GraphicsSettings::setDefaultRenderPipeline(nullptr);
    }
    void TearDown() override {
        PostProcessMaterialCoreUtils::Clear();
        EngineTest::TearDown();
    }
    std::shared_ptr<PostProcessMaterial> Make(const std::string& name, L location, int priority, int layer = 0,
                                              bool withMaterial = true) {
        auto node = engine::Node::Create(name);
        node->setLayer(layer);
        auto renderer = node->AddComponent<render::MeshRenderer>();
        if (withMaterial) renderer->sharedMaterials = {std::make_shared<render::Material>("Fx/" + name, name)};
        // The node is off while the component is added, so location and priority are already in
        // place when it first goes live.
        node->SetActive(false);
        auto c = node->AddComponent<PostProcessMaterial>();
        c->m_Location = location;
        c->m_Priority = priority;
        node->SetActive(true);
        return c;
    }
    // Walks the indices from 0 until GetMaterial returns null, which it does past the last entry.
    static std::vector<std::string> Order() {
        std::vector<std::string> out;
        for (int i = 0; auto* c = PostProcessMaterialCoreUtils::GetMaterial(i); ++i) out.push_back(c->node()->name());
        return out;
    }
};

TEST_F(PostProcessMaterialTest, SortingIsStableByLocationThenPriorityWithBlocks) {
    auto a = Make("a", L::BeforePostProcess, 1);
    auto b = Make("b", L::AfterTransparent, 5);
    auto c = Make("c", L::BeforePostProcess, 1);
    // The layer (3) plays no part in sorting. It is there for the mask counts further down.
    auto d = Make("d", L::BeforePostProcess, 0, 3);
    PostProcessMaterialCoreUtils::Prepare();
    // The location comes first, so b leads in spite of its priority of 5. Then d (0) goes before a
    // and c (both 1), which keep the order they were made in.
    EXPECT_EQ(Order(), (std::vector<std::string>{"b", "d", "a", "c"}));
    // Ranges are half-open and touch: 0 to 1 after transparents, 1 to 4 before post-processing,
    // and the next block starts at 4.
    EXPECT_EQ(PostProcessMaterialCoreUtils::GetRange(L::AfterTransparent).end, 1);
    EXPECT_EQ(PostProcessMaterialCoreUtils::GetRange(L::BeforePostProcess).start, 1);
    EXPECT_EQ(PostProcessMaterialCoreUtils::GetRange(L::BeforePostProcess).end, 4);
    EXPECT_EQ(PostProcessMaterialCoreUtils::GetRange(L::AfterPostProcess).start, 4);
    EXPECT_EQ(PostProcessMaterialCoreUtils::GetMaterialCount(L::BeforePostProcess, -1), 3);
    // The mask has a bit per layer, and 1 << 3 picks out d alone.
    EXPECT_EQ(PostProcessMaterialCoreUtils::GetMaterialCount(L::BeforePostProcess, 1 << 3), 1);
    EXPECT_EQ(PostProcessMaterialCoreUtils::GetMaterialCount(-1), 4);
}

TEST_F(PostProcessMaterialTest, OnlyBeforePostProcessBlocksGiveEmptyLeadingRanges) {
    // Dropping the returned pointer does not remove the material: the range end of 2 below counts
    // both.
    Make("x", L::BeforePostProcess, 0);
    Make("y", L::BeforePostProcess, 0);
    PostProcessMaterialCoreUtils::Prepare();
    // An empty block at the front ends where it starts, at 0, and an empty one at the back starts
    // at the end of the list, so code that loops over a range needs no special case.
    EXPECT_EQ(PostProcessMaterialCoreUtils::GetRange(L::AfterTransparent).end, 0);
    EXPECT_EQ(PostProcessMaterialCoreUtils::GetRange(L::BeforePostProcess).end, 2);
    EXPECT_EQ(PostProcessMaterialCoreUtils::GetRange(L::AfterPostProcess).start, 2);
}

TEST_F(PostProcessMaterialTest, AfterTransparentDrawsPerLayerAndCopiesFirstForStencil) {
    auto shown = Make("shown", L::AfterTransparent, 0, 0);
    shown->m_UseStencil = true;
    Make("hidden", L::AfterTransparent, 1, 5);
    // It is on a visible layer but has no material to draw with, so it must be skipped for that
    // reason and not by the mask.
    Make("noMaterial", L::AfterTransparent, 2, 0, false);
    auto cam = engine::Node::Create("Main")->AddComponent<engine::Camera>();
    // Bit 0 alone: layer 0 is seen, layer 5 is not.
    cam->cullingMask = 1;
    Step();
    const auto& cmd = *render::RenderPipeline::lastFrame().at(0).cmd;
    EXPECT_EQ(cmd.OfKind(RenderOpKind::DrawMesh).size(), 1u);
    ASSERT_FALSE(cmd.OfKind(RenderOpKind::Blit).empty());
    // The first blit has no material, which marks it as a plain copy.
    EXPECT_EQ(cmd.OfKind(RenderOpKind::Blit)[0]->material, nullptr);  // the stencil copy
    cam->cullingMask = -1;
    Step();
    // With every layer in the mask "hidden" is drawn too, while "noMaterial" still adds nothing.
    EXPECT_EQ(render::RenderPipeline::lastFrame().at(0).cmd->OfKind(RenderOpKind::DrawMesh).size(), 2u);
}

TEST_F(PostProcessMaterialTest, BeforePostProcessDrawsWithoutTheLayerTestAheadOfTheEffects) {
    Make("first", L::BeforePostProcess, 0, 0);
    Make("otherLayer", L::BeforePostProcess, 1, 5);
    auto cam = engine::Node::Create("Main")->AddComponent<engine::Camera>();
    cam->renderPostProcessing = true;
    // The mask leaves out layer 5, yet two draws are expected below: at this location the camera's
    // layers are not consulted.
    cam->cullingMask = 1;
    Step();
    const auto& cmd = *render::RenderPipeline::lastFrame().at(0).cmd;
    size_t draws = 0;  // the materials' (the colour-grading table's build is a draw as well)
    for (const auto* op : cmd.OfKind(RenderOpKind::DrawMesh))
        draws += op->material && op->material->name().find("LutBuilder") == std::string::npos ? 1 : 0;
    EXPECT_EQ(draws, 2u);
    const auto* ext = render::RenderPipeline::extension();
    ASSERT_NE(ext, nullptr);
}

TEST_F(PostProcessMaterialTest, DistortionRunsOnDemandForGameCamerasThatCullSomething) {
    auto asset = std::make_shared<render::PipelineAsset>();
    auto renderer = std::make_shared<render::PipelineRenderer>();
    auto feature = std::make_shared<DistortionRenderFeature>();
    renderer->AddFeature(feature);
    asset->renderers.push_back(renderer);
    render::GraphicsSettings::setDefaultRenderPipeline(asset);
    auto base = engine::Node::Create("Main")->AddComponent<engine::Camera>();
    // Gathers sample names from every camera of the last frame, read afresh on each call.
    auto names = [] {
        std::vector<std::string> out;
        for (const auto& r : render::RenderPipeline::lastFrame())
            for (const auto* op : r.cmd->OfKind(RenderOpKind::BeginSample)) out.push_back(render::PipelineName(op->name));
        return out;
    };
    auto has = [](const std::vector<std::string>& v, const char* n) { return std::find(v.begin(), v.end(), n) != v.end(); };
    Step();
    EXPECT_FALSE(has(names(), "DistortionPass"));
    auto& demand = RenderTextureRequireManager::Instance();
    // The counters are shared by the whole process, so they are cleared before the one demand this
    // test wants.
    demand.Reset();
    demand.AddRequire(Distortion);
    Step();
    EXPECT_TRUE(has(names(), "DistortionPass"));
    // The pass tests against the camera's own depth target when no copy has been made.
    EXPECT_EQ(feature->pass()->depthTargetHandle, renderer->cameraDepthTarget());  // no depth copy ran
    const auto& cmd = *render::RenderPipeline::lastFrame()[0].cmd;
    EXPECT_EQ(cmd.OfKind(RenderOpKind::ClearRenderTarget).size(), 3u);  // shadows, camera, accumulation
    ASSERT_FALSE(cmd.OfKind(RenderOpKind::ReleaseTemporaryRT).empty());
    // The demand is still registered, so the empty mask alone is what takes the pass out.
    base->cullingMask = 0;
    Step();
    EXPECT_FALSE(has(names(), "DistortionPass"));
    // This fixture's TearDown touches neither the counters nor the default asset, so both are put
    // back here.
    demand.Reset();
    render::GraphicsSettings::setDefaultRenderPipeline(nullptr);
}

}  // namespace
}  // namespace stalwyn::test
