// The game's full-screen features as the frame records them: the unique-skill effect and its
// stencil marks, the dual-Kawase blur in place, the sphere scan, ambient occlusion and the
// screen-space reflection's compute dispatches.
#include <cmath>

#include "rendering/features/FeatureFixture.h"
#include "platform/math/LayerMask.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/volume/VolumeProfile.h"
#include "rendering/features/DualKawaseBlurFeature.h"
#include "rendering/features/HBAO.h"
#include "rendering/features/SSPR.h"
#include "rendering/features/SphereScan.h"
#include "rendering/features/UniqueSkill.h"
#include "rendering/volumes/EffectVolumes.h"

namespace stalwyn::test {
namespace {

using namespace rendering;
using render::RenderOpKind;

// Each layer but those in the UI mask. The features tested here skip a game camera that draws the
// UI, so a test gives its camera this mask to make it count as a world camera; if the UI mask were
// 1 << 5, the result would be ~32.
int NoUIMask() { return ~rendering::UILayerMask(); }

// --- unique skill ----------------------------------------------------------------------------------

class UniqueSkillTest : public FeatureTest {};

TEST_F(UniqueSkillTest, MarksSetAndClearBitZeroOnTheRenderersOwnMaterials) {
    auto root = engine::Node::Create("Hero");
    auto child = engine::Node::Create("Body");
    child->SetParent(root);
    child->SetActive(false);  // inactive renderers are marked as well
    auto renderer = child->AddComponent<render::MeshRenderer>();
    auto shared = std::make_shared<render::Material>("Character");
    shared->SetInt("_StencilRef", 4);
    auto onlyStencil = std::make_shared<render::Material>("Hair");
    onlyStencil->SetInt("_Stencil", 2);
    auto plain = std::make_shared<render::Material>("Plain");
    // Three kinds of material on one renderer: one with "_StencilRef", one with "_Stencil" alone,
    // and one with neither, which has to be left out.
    renderer->sharedMaterials = {shared, onlyStencil, plain};

    UniqueSkillHelper::BeginSetUniqueSkillEffect(root);
    // Fetched once, after the marking. The later calls are checked through these same pointers, so
    // the helper has to go on writing to these instances and must not clone them again.
    auto own = renderer->materials();
    // Bit zero is added and the other bits stay: 4 (binary 100) becomes 5 (101), and the hair's 2
    // (10) becomes 3 (11).
    EXPECT_EQ(own[0]->GetInt("_StencilRef"), 5);
    EXPECT_EQ(own[0]->GetInt("_Stencil"), 5);
    EXPECT_EQ(own[0]->GetInt("_StencilComp"), 6);
    EXPECT_EQ(own[0]->GetInt("_StencilOp"), 0);
    EXPECT_EQ(own[1]->GetInt("_StencilRef"), 3);  // read through "_Stencil", written through both
    EXPECT_FALSE(own[2]->HasProperty("_Stencil"));
    EXPECT_EQ(shared->GetInt("_StencilRef"), 4);  // the shared asset stays as it was

    UniqueSkillHelper::EndSetUniqueSkillEffect(root);
    // Clearing bit zero turns 5 back into 4. The comparison goes to 8, not to a remembered value:
    // nothing in this test had set one before the marking wrote 6.
    EXPECT_EQ(own[0]->GetInt("_StencilRef"), 4);
    EXPECT_EQ(own[0]->GetInt("_StencilComp"), 8);

    // Puts the mark back by hand, with a comparison that neither helper call has written, so that
    // a change to it would show.
    own[0]->SetInt("_StencilRef", 5);
    own[0]->SetInt("_StencilComp", 3);
    UniqueSkillHelper::BeginSetHitEffect(root);
    // The hit effect clears bit zero as the end of the skill does, 5 to 4, but unlike it leaves
    // the comparison alone.
    EXPECT_EQ(own[0]->GetInt("_StencilRef"), 4);
    EXPECT_EQ(own[0]->GetInt("_StencilComp"), 3);  // kept

    UniqueSkillHelper::BeginSetUniqueSkillEffect(nullptr);  // nothing to do
    // The -1 is a marker: when a material has no stencil property, GetStencil returns false and
    // must not touch the output.
    int value = -1;
    EXPECT_FALSE(UniqueSkillHelper::GetStencil(plain.get(), value));
    EXPECT_EQ(value, -1);

    // The editor copy is made once per renderer, not on every call.
    auto other = engine::Node::Create("Other")->AddComponent<render::MeshRenderer>();
    other->setSharedMaterial(shared);
    UniqueSkillHelper::SetEditorMaterial(other);
    const auto copy = other->sharedMaterial();
    EXPECT_NE(copy, shared);
    // The second call finds the copy already in place and keeps it; cloning again would lose
    // changes made to the first copy and pile up materials.
    UniqueSkillHelper::SetEditorMaterial(other);
    EXPECT_EQ(other->sharedMaterial(), copy);
}

TEST_F(UniqueSkillTest, ThePassDrawsOnlyWhileTheEffectHasProgress) {
    auto feature = Add<UniqueSkillRenderFeature>();
    const auto& idle = Frame();
    EXPECT_FALSE(HasSample(idle, "UniqueSkill"));
    // Counted over the whole buffer and not within the pass's scope, so that an allocation made
    // outside the scope by an idle feature would be found too.
    size_t temporaries = 0;
    for (const auto* op : idle.OfKind(RenderOpKind::GetTemporaryRT))
        if (N(op->target) == "_SourceTex") ++temporaries;
    EXPECT_EQ(temporaries, 0u);

    auto effect = profile_->Add<UniqueSkillVolume>();
    effect->Progress.Override(0.5f);
    effect->TargetColor.Override(Color{1, 0, 0, 1});
    const auto& cmd = Frame();
    const auto ops = Scope(cmd, "UniqueSkill");
    const auto temp = Of(ops, RenderOpKind::GetTemporaryRT);
    ASSERT_EQ(temp.size(), 1u);
    EXPECT_EQ(N(temp[0]->target), "_SourceTex");
    // The copy of the picture has the camera's full size, so point filtering reads it texel for
    // texel, and it needs no depth buffer of its own.
    EXPECT_EQ(temp[0]->descriptor.width, camera_->pixelWidth());
    EXPECT_EQ(temp[0]->descriptor.filter, engine::FilterMode::Point);
    EXPECT_EQ(temp[0]->descriptor.depthBufferBits, 0);
    const auto draws = Of(ops, RenderOpKind::DrawMesh);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->pass, -1);
    EXPECT_EQ(draws[0]->material, feature->renderPass->material.get());
    EXPECT_FLOAT_EQ(feature->renderPass->material->GetFloat("_Progress"), 0.5f);
    // A read mask of 1 looks at bit zero alone, the bit the helper sets and clears: a reference of
    // 5 reads as 1, a reference of 4 as 0, whatever the higher bits hold.
    EXPECT_FLOAT_EQ(feature->renderPass->material->GetFloat("_StencilReadMask"), 1.0f);
    EXPECT_EQ(feature->renderPass->material->GetColor("_TargetColor").r, 1.0f);
    EXPECT_EQ(Of(ops, RenderOpKind::ReleaseTemporaryRT).size(), 1u);
    const auto targets = Of(ops, RenderOpKind::SetRenderTarget);
    ASSERT_EQ(targets.size(), 1u);
    // Loading keeps the picture drawn so far under the effect. The camera's own depth attachment
    // is bound because a stencil test reads the marks from there.
    EXPECT_EQ(targets[0]->colorLoad, render::LoadAction::Load);
    EXPECT_EQ(N(targets[0]->depth), "_CameraDepthAttachment");
}

TEST_F(UniqueSkillTest, TheAnimationDrivesTheFirstPostProcessVolumeWithinItsRange) {
    // The driver is given no volume; it finds one by this layer, so the layer must have its name
    // before the volume's node is put on it.
    int layer = engine::LayerMask::NameToLayer("PostProcess");
    if (layer < 0) {
        layer = 20;  // a free user layer of the test project
        ASSERT_TRUE(engine::LayerMask::SetLayerName(layer, "PostProcess"));
    }
    auto node = engine::Node::Create("Post");
    node->setLayer(layer);
    auto volume = node->AddComponent<render::Volume>();
    volume->profile = std::make_shared<render::VolumeProfile>();
    auto component = volume->profile->Add<UniqueSkillVolume>();
    auto driver = engine::Node::Create("Driver")->AddComponent<UniqueSkillAnimation>();
    // Beyond the range on purpose: the volume must receive 1, not 3.
    driver->progress = 3.0f;
    driver->targetColor = Color{0, 1, 0, 1};
    Step();
    EXPECT_FLOAT_EQ(component->Progress.value, 1.0f);
    EXPECT_FALSE(component->Progress.overrideState);  // only the value is driven
    EXPECT_EQ(component->TargetColor.value.g, 1.0f);
}

// --- dual-Kawase blur ----------------------------------------------------------------------------------

TEST_F(FeatureTest, TheDualKawaseFeatureBlursTheCameraInPlaceDownAndUpThePyramid) {
    auto feature = Add<DualKawaseBlurRenderFeature>();
    EXPECT_FALSE(HasSample(Frame(), "DualKawaseBlur"));  // BlurRadius 0 by default

    auto blur = profile_->Add<DualKawaseBlurVolume>();
    // A radius above zero switches the pass on. Three iterations give three levels, and the
    // down-scaling sets the size of the first.
    blur->BlurRadius.Override(2.0f);
    blur->Iteration.Override(3);
    blur->RTDownScaling.Override(2.0f);
    const auto& cmd = Frame();
    const auto ops = Scope(cmd, "DualKawaseBlur");
    std::vector<std::string> sizes;
    for (const auto* op : Of(ops, RenderOpKind::GetTemporaryRT))
        sizes.push_back(N(op->target) + " " + std::to_string(op->descriptor.width) + "x" +
                        std::to_string(op->descriptor.height));
    // Level 0 is the 1920x1080 screen divided by the down-scaling of 2; each further level halves
    // the one before, 960x540, 480x270, 240x135. A level takes a down and an up texture of equal
    // size, in that order.
    EXPECT_EQ(sizes, (std::vector<std::string>{"_BlurMipDown0 960x540", "_BlurMipUp0 960x540", "_BlurMipDown1 480x270",
                                               "_BlurMipUp1 480x270", "_BlurMipDown2 240x135", "_BlurMipUp2 240x135"}));
    std::vector<std::string> blits;
    for (const auto* op : Of(ops, RenderOpKind::Blit))
        blits.push_back(N(op->source) + ">" + N(op->target) + ":" + std::to_string(op->pass));
    // The camera's colour goes down through the three levels, then from the smallest back up
    // through levels 1 and 0 into the texture it came from, which is what makes the blur work in
    // place. Each step reads what the one before wrote, so the order is part of the check.
    EXPECT_EQ(blits, (std::vector<std::string>{
                         "_CameraColorAttachmentA>_BlurMipDown0:-1", "_BlurMipDown0>_BlurMipDown1:-1",
                         "_BlurMipDown1>_BlurMipDown2:-1", "_BlurMipDown2>_BlurMipUp1:-1", "_BlurMipUp1>_BlurMipUp0:-1",
                         "_BlurMipUp0>_CameraColorAttachmentA:1"}));
    std::vector<std::string> released;
    for (const auto* op : Of(ops, RenderOpKind::ReleaseTemporaryRT)) released.push_back(N(op->target));
    EXPECT_EQ(released, (std::vector<std::string>{"_BlurMipDown0", "_BlurMipDown1", "_BlurMipUp1", "_BlurMipDown2",
                                                  "_BlurMipUp2"}));
    // The radius goes to the shader as it is, without scaling by level or screen size.
    EXPECT_FLOAT_EQ(feature->m_Pass->m_Material->GetFloat("_Offset"), 2.0f);
    EXPECT_EQ(feature->m_Pass->renderPassEvent, 0);
}

// --- sphere scan ----------------------------------------------------------------------------------

TEST_F(FeatureTest, TheSphereScanVolumeIsActiveWithARadiusAndAStrength) {
    struct Case {
        float radius, strength;
        bool active;
    };
    // Either value at zero is enough to turn the volume off, so both must be tested: the first
    // case has a radius without strength, the last a strength without radius.
    for (const Case c : {Case{10, 0, false}, Case{10, 0.5f, true}, Case{0, 0.5f, false}}) {
        SphereScanVolume v;
        v.Radius.value = c.radius;
        v.Strength.value = c.strength;
        EXPECT_EQ(v.IsActive(), c.active) << c.radius << " " << c.strength;
    }
}

TEST_F(FeatureTest, TheSphereScanDrawsForWorldCamerasAndItsFlickerFollowsGameTime) {
    auto feature = Add<SphereScanRenderFeature>();
    auto scan = profile_->Add<SphereScanVolume>();
    // The radius is not overridden: the strength alone activates the scan, and the 10 checked in
    // "_SphereData" below is the volume's default.
    scan->Strength.Override(0.5f);
    scan->Center.Override(Vector4{1, 2, 3, 0});
    scan->EdgeFlickerTimeScale.Override(2.0f);
    camera_->cullingMask = -1;  // draws "UI": no scan
    EXPECT_FALSE(HasSample(Frame(), "Sphere Scan"));

    camera_->cullingMask = NoUIMask();
    const auto& cmd = Frame();
    const auto ops = Scope(cmd, "Sphere Scan");
    ASSERT_FALSE(ops.empty());
    const auto& m = *feature->renderPass->material;
    EXPECT_EQ(m.GetVector("_SphereData"), (Vector4{1, 2, 3, 10}));
    EXPECT_EQ(m.GetVector("_EdgeRatioData"), (Vector4{0, 0.1f, 0, 0}));
    EXPECT_EQ(m.GetVector("_EdgeBlendData"), (Vector4{0, 0, 2, 0}));
    EXPECT_FLOAT_EQ(m.GetVector("_EffectData").x, 0.3f);
    EXPECT_FLOAT_EQ(m.GetVector("_EffectData").y, 0.5f);
    const auto target = Of(ops, RenderOpKind::SetRenderTarget);
    ASSERT_EQ(target.size(), 1u);
    // The old colour may be dropped, which holds only as long as the draw covers the whole target.
    // The depth is loaded, so the scene's values are still there during the scan.
    EXPECT_EQ(target[0]->colorLoad, render::LoadAction::DontCare);
    EXPECT_EQ(target[0]->depthLoad, render::LoadAction::Load);
    const float timer = feature->renderPass->edgeFlickerTimer;
    EXPECT_GT(timer, 0.0f);

    // With time stopped a frame is still rendered, but the timer must not advance. The scale is
    // put back to 1 at the end.
    engine::Time::setTimeScale(0.0f);
    Frame();
    EXPECT_FLOAT_EQ(feature->renderPass->edgeFlickerTimer, timer);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(FeatureTest, SphereScanComponentsWriteTheirNodesSphereIntoTheirMaterial) {
    auto node = engine::Node::Create("Scan");
    node->setPosition({4, 5, 6});
    auto renderer = node->AddComponent<render::MeshRenderer>();
    auto shared = std::make_shared<render::Material>("Scan");
    renderer->setSharedMaterial(shared);
    auto config = node->AddComponent<SphereScanConfig>();
    // The fields change after the component was added, so finding them in the material shows that
    // the frame's update writes them, not just the enabling.
    config->sphereRadius = 7.0f;
    config->edgeBlendOp = 1;
    Step();
    // The node's position fills the first three values and the radius the fourth.
    EXPECT_EQ(shared->GetVector("_SphereData"), (Vector4{4, 5, 6, 7}));
    EXPECT_EQ(shared->GetVector("_EdgeBlendData"), (Vector4{1, 0, 2, 0}));
    EXPECT_GT(shared->GetVector("_EffectData").z, 0.0f);
    // The edge texture's projection goes to the material with the rest.
    auto projector = engine::Node::Create("Projector")->AddComponent<engine::Camera>();
    // Moved off the origin so that its view matrix carries a translation; the comparison with the
    // identity below then rules out a matrix that was never written.
    projector->node()->setPosition({0, 10, 0});
    config->camera = projector;
    // Takes the projector's matrix; the material is checked after the next frame. The view matrix
    // stands on the right of the product because it is applied to a point first.
    config->SetVPMatrix();
    Step();
    EXPECT_EQ(shared->GetMatrix("_SphereScanEdgeTexVPMatrix"),
              projector->projectionMatrix() * projector->worldToCameraMatrix());
    EXPECT_NE(shared->GetMatrix("_SphereScanEdgeTexVPMatrix"), Matrix4x4(1.0f));

    auto other = engine::Node::Create("Scan2");
    auto r2 = other->AddComponent<render::MeshRenderer>();
    auto shared2 = std::make_shared<render::Material>("Scan");
    r2->setSharedMaterial(shared2);
    // Unlike SphereScanConfig above, which writes the shared material, this component writes the
    // renderer's own instance, so other renderers using the shared material keep their values.
    other->AddComponent<SphereScanSettings>();
    Step();
    EXPECT_FALSE(shared2->HasProperty("_SphereData"));  // the instance takes the writes
    EXPECT_TRUE(r2->material()->HasProperty("_SphereData"));
}

// --- ambient occlusion ----------------------------------------------------------------------------------

TEST_F(FeatureTest, AmbientOcclusionGlobalsFollowTheTargetAndTheSettings) {
    HBAOSettings s;
    const auto g = HBAOGlobals::Of(s, 1280, 720, 60.0f);
    // The limit is 128 pixels at 1920x1080 and shrinks with the screen: 128 * 1280 / 1920 =
    // 85.333. At 160x90 that would be about 10.7, so the floor of 16 takes over.
    EXPECT_NEAR(g.maxRadiusPixelCount, 85.333f, 0.01f);
    EXPECT_NEAR(g.aoMultiplier, 2.0f / 0.95f, 1e-4f);
    // The world radius 1.2 in pixels of the half-size target: half of 720 is 360, and half the
    // field of view is 30 degrees, so 0.6 * 360 / (2 * 0.577) is about 187. The factor 0.017453292
    // turns degrees into radians.
    EXPECT_NEAR(g.radius, 1.2f * 0.5f * (360.0f / (2.0f * std::tan(30.0f * 0.017453292f))), 1e-3f);
    EXPECT_NEAR(g.negativeInverseSquareRadius, -1.0f / (1.2f * 1.2f), 1e-5f);
    EXPECT_FLOAT_EQ(HBAOGlobals::Of(s, 160, 90, 60.0f).maxRadiusPixelCount, 16.0f);  // the floor
    // A bias of 1 and a radius of 0 would each put a zero under one of the fractions above; both
    // results must still be finite numbers.
    s.angleBias = 1.0f;
    s.radius = 0.0f;
    const auto edge = HBAOGlobals::Of(s, 1280, 720, 60.0f);
    EXPECT_TRUE(std::isfinite(edge.aoMultiplier));
    EXPECT_TRUE(std::isfinite(edge.negativeInverseSquareRadius));
}

TEST_F(FeatureTest, AmbientOcclusionRunsAtHalfSizeForPostProcessingWorldCameras) {
    engine::Screen::SetResolution(1280, 720, true);
    auto feature = Add<HBAORendererFeature>();
    camera_->cullingMask = NoUIMask();
    // The two conditions are tested one at a time: first post-processing is off while the mask is
    // fine, then it is on while the mask includes the UI.
    camera_->renderPostProcessing = false;
    EXPECT_FALSE(HasSample(Frame(), "HBAO"));
    camera_->renderPostProcessing = true;
    camera_->cullingMask = -1;
    EXPECT_FALSE(HasSample(Frame(), "HBAO"));  // a game camera that draws "UI"

    camera_->cullingMask = NoUIMask();
    const auto& cmd = Frame();
    const auto ops = Scope(cmd, "HBAO");
    std::vector<std::string> blits;
    for (const auto* op : Of(ops, RenderOpKind::Blit))
        blits.push_back(N(op->source) + ">" + N(op->target) + ":" + std::to_string(op->pass));
    ASSERT_EQ(blits.size(), 3u);
    // The first blit is held to its target and pass and the last to its source and pass. Their
    // other ends, where the pass meets the camera's own textures, are left open.
    EXPECT_EQ(blits[0].substr(blits[0].find('>')), ">_TempHBAOTexture:0");
    EXPECT_EQ(blits[1], "_TempHBAOTexture>_HBAOTexture:1");
    EXPECT_EQ(blits[2].substr(0, blits[2].find('>')), "_HBAOTexture");
    EXPECT_EQ(blits[2].substr(blits[2].find(':')), ":2");
    EXPECT_EQ(feature->hbaoPass->targetDescriptor.width, 640);
    EXPECT_EQ(feature->hbaoPass->targetDescriptor.height, 360);
    EXPECT_EQ(feature->hbaoPass->targetDescriptor.format, render::GraphicsFormat::RG16);
    // The inverse matrices go to the pass's material.
    const auto& m = *feature->hbaoPass->material;
    // The pass inverts the projection alone and the projection times view, here computed the same
    // way for an exact comparison. The check against the identity shows that a real matrix
    // arrived.
    const Matrix4x4 p = camera_->projectionMatrix();
    EXPECT_EQ(m.GetMatrix("_InversedPMatrix"), glm::inverse(p));
    EXPECT_EQ(m.GetMatrix("_InversedVPMatrix"), glm::inverse(p * camera_->worldToCameraMatrix()));
    EXPECT_NE(m.GetMatrix("_InversedPMatrix"), Matrix4x4(1.0f));
    Frame();
    EXPECT_EQ(feature->hbaoPass->allocations, 1);  // kept across frames
    // A new screen size is what makes the pass allocate again: the count goes from 1 to 2 and the
    // width to half of 1920. Allocating per frame would have raised the count before this.
    engine::Screen::SetResolution(1920, 1080, true);
    Frame();
    EXPECT_EQ(feature->hbaoPass->allocations, 2);
    EXPECT_EQ(feature->hbaoPass->targetDescriptor.width, 960);
}

// The occlusion pass's globals reach the shader state through the executed buffer: at the design
// screen with a 45-degree camera, and at half render scale half the radius.
TEST_F(FeatureTest, AmbientOcclusionGlobalsReachTheShaderState) {
    // Shader globals outlive a test, so they are cleared to make sure the values read below come
    // from this frame.
    render::Shader::ClearGlobals();
    Add<HBAORendererFeature>();
    camera_->cullingMask = NoUIMask();
    camera_->fieldOfView = 45.0f;
    Frame();
    const float t = std::tan(22.5f * 0.017453292f);
    EXPECT_EQ(camera_->pixelHeight(), 1080);
    // The target is half of 1080 high, and the tangent of 22.5 degrees is about 0.414: 0.6 * 540 /
    // 0.828 = 391.1.
    EXPECT_NEAR(render::Shader::GetGlobalFloat("_Radius"), 1.2f * 0.5f * 540.0f / (2.0f * t), 1e-2f);  // 391.1
    EXPECT_NEAR(render::Shader::GetGlobalFloat("_MaxRadiusPixelCount"), 128.0f, 1e-3f);
    // The same fractions as in the calculation above: 2 / 0.95 = 2.105, and -1 / (1.2 * 1.2) =
    // -0.694 in the next line.
    EXPECT_NEAR(render::Shader::GetGlobalFloat("_AOMultiplier"), 2.105f, 1e-3f);
    EXPECT_NEAR(render::Shader::GetGlobalFloat("_NegativeInverseSquareRadius"), -0.694f, 1e-3f);
    EXPECT_FLOAT_EQ(render::Shader::GetGlobalFloat("_Intensity"), 1.0f);
    EXPECT_FLOAT_EQ(render::Shader::GetGlobalFloat("_BlurSharpness"), 8.0f);
    EXPECT_FLOAT_EQ(render::Shader::GetGlobalFloat("_MaxDistance"), 150.0f);

    // The render scale halves the camera's target before the pass halves it again: 1080 to 540 to
    // 270. The pixel radius falls to about 195.5 and the limit from 128 to 64.
    asset_->renderScale = 0.5f;
    Frame();
    EXPECT_NEAR(render::Shader::GetGlobalFloat("_Radius"), 1.2f * 0.5f * 270.0f / (2.0f * t), 1e-2f);
    EXPECT_NEAR(render::Shader::GetGlobalFloat("_MaxRadiusPixelCount"), 64.0f, 1e-3f);
}

// --- screen-space reflection ---------------------------------------------------------------------------

class SSPRTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // The count of planes and their height are static, and so are the device's abilities that
        // tests of this class change. Both are reset here, and the device once more in TearDown,
        // so that no test inherits them.
        SSPRObject::ResetStatics();
        render::GraphicsDevice::Reset();
        cs_ = std::make_shared<render::ComputeShader>("SSPR");
        // The kernel names are what the feature looks for, and the 8x8 group sizes are what the
        // dispatch counts are worked out from.
        cs_->kernels = {{"SSPR", {8, 8, 1}}, {"FillHoles", {8, 8, 1}}};
        camera_->cullingMask = NoUIMask();
    }
    void TearDown() override {
        render::GraphicsDevice::Reset();
        FeatureTest::TearDown();
    }
    // Used in place of the fixture's Add because the shader must be set before the renderer takes
    // the feature: that is when the feature decides whether it gets a pass.
    std::shared_ptr<SSPRRenderFeature> Feature() {
        auto f = std::make_shared<SSPRRenderFeature>();
        f->cs = cs_;
        renderer_->AddFeature(f);
        return f;
    }
    static std::vector<const render::RenderOp*> Dispatches(const render::CommandBuffer& cmd) {
        return cmd.OfKind(RenderOpKind::DispatchCompute);
    }
    std::shared_ptr<render::ComputeShader> cs_;
};

TEST_F(SSPRTest, TheMostRecentPlaneGivesTheHeightAndAnyEnabledOneKeepsItRunning) {
    auto feature = Feature();
    EXPECT_FALSE(HasSample(Frame(), "SSPR"));  // no plane
    auto low = engine::Node::Create("Low");
    low->AddComponent<SSPRObject>();
    auto high = engine::Node::Create("High");
    high->setPosition({0, 2, 0});
    auto second = high->AddComponent<SSPRObject>();
    EXPECT_EQ(SSPRObject::Counter(), 2);
    EXPECT_FLOAT_EQ(SSPRObject::GlobalPlaneHeight(), 2.0f);
    // The plane at height 2 is switched off and the one at 0 stays enabled. The count falls to 1,
    // which keeps the pass running, but the height does not go back to 0.
    second->setEnabled(false);
    EXPECT_EQ(SSPRObject::Counter(), 1);
    EXPECT_FLOAT_EQ(SSPRObject::GlobalPlaneHeight(), 2.0f);
    const auto& cmd = Frame();
    EXPECT_TRUE(HasSample(cmd, "SSPR"));
    // Each write of the height overwrites the flag, so the last one recorded decides.
    bool height = false;
    for (const auto* op : cmd.OfKind(RenderOpKind::SetComputeParam))
        if (N(op->name) == "_PlaneHeight") height = op->value.x == 2.0f;
    EXPECT_TRUE(height);
    const auto draws = cmd.OfKind(RenderOpKind::DrawRenderers);
    EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [](const auto* op) { return N(op->name) == "SSPRObject"; }));
}

TEST_F(SSPRTest, TheReflectionKeepsItsRowsAndDispatchesByTheKernelsGroups) {
    engine::Screen::SetResolution(2400, 1080, true);
    engine::Node::Create("Plane")->AddComponent<SSPRObject>();
    auto feature = Feature();
    const auto& cmd = Frame();
    // The height is fixed at 512 rows and the width follows the screen's shape: 512 * 2400 / 1080
    // = 1137.8, rounded up to 1138.
    EXPECT_EQ(feature->ssprPass->rtSize, (render::Int2{1138, 512}));
    const auto d = Dispatches(cmd);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(N(d[0]->name), "SSPR");
    // Groups are rounded up so that the last columns are covered: 1138 / 8 = 142.25 gives 143, and
    // 512 / 8 = 64.
    EXPECT_EQ(d[0]->value, (Vector4{143, 64, 1, 0}));
    EXPECT_EQ(N(d[1]->name), "FillHoles");
    // Filling holes takes half as many groups in each direction: 1138 / 16 = 71.1 gives 72, and
    // 512 / 16 = 32.
    EXPECT_EQ(d[1]->value, (Vector4{72, 32, 1, 0}));
    for (const auto* op : cmd.OfKind(RenderOpKind::GetTemporaryRT)) {
        if (N(op->target) == "_ReflectionTex") {
            // A compute kernel writes this texture, so it needs random write, which sRGB formats
            // do not generally allow.
            EXPECT_TRUE(op->descriptor.enableRandomWrite);
            EXPECT_FALSE(op->descriptor.sRGB);
        }
        if (N(op->target) == "_ReflectionHeightBuffer") {
            EXPECT_EQ(op->descriptor.format, render::GraphicsFormat::R16_SFloat);
        }
    }

    feature->settings.NeedFillHoles = false;
    // The device now refuses random writes to the 16-bit format, so the height buffer has to fall
    // back to the 32-bit one. The same frame also shows that switching off the hole filling leaves
    // a single dispatch.
    render::GraphicsDevice::noRandomWriteFormats = {render::GraphicsFormat::R16_SFloat};
    const auto& only = Frame();
    ASSERT_EQ(Dispatches(only).size(), 1u);
    EXPECT_EQ(N(Dispatches(only)[0]->name), "SSPR");
    for (const auto* op : only.OfKind(RenderOpKind::GetTemporaryRT))
        if (N(op->target) == "_ReflectionHeightBuffer") {
            EXPECT_EQ(op->descriptor.format, render::GraphicsFormat::R32_SFloat);
        }
}

TEST_F(SSPRTest, WithoutComputeOrItsKernelTheFeatureStaysInert) {
    // A plane is enabled throughout, so a missing plane cannot be the reason why nothing is
    // recorded.
    engine::Node::Create("Plane")->AddComponent<SSPRObject>();
    render::GraphicsDevice::supportsComputeShaders = false;
    EXPECT_FALSE(Feature()->ssprPass);
    render::GraphicsDevice::supportsComputeShaders = true;
    // The shader is there and compute is supported again, but the kernel the feature needs is
    // missing.
    cs_->kernels = {{"Other", {8, 8, 1}}};
    EXPECT_FALSE(Feature()->ssprPass);
    // A feature with no shader at all. It joins the two above on the same renderer, so the final
    // frame checks the three together.
    auto none = std::make_shared<SSPRRenderFeature>();
    renderer_->AddFeature(none);
    EXPECT_FALSE(none->IsSupported());
    EXPECT_FALSE(HasSample(Frame(), "SSPR"));
}

}  // namespace
}  // namespace stalwyn::test
