// The small render components and the effect drivers: the text glow's own pass, the near-plane
// quad, the blur-centre markers, the login scene's values, the scene fade target, the particles
// that ignore the time scale, and the glitch and pause drivers of the effect volumes.
#include <cfloat>
#include <cmath>

#include "platform/math/LayerMask.h"
#include "platform/engine/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/volume/VolumeProfile.h"
#include "rendering/features/EffectDrivers.h"
#include "rendering/features/FeatureFixture.h"
#include "rendering/features/ScreenEffect.h"
#include "rendering/features/SmallComponents.h"
#include "rendering/features/TextGlow.h"
#include "rendering/volumes/EffectVolumes.h"

namespace stalwyn::test {
namespace {

using namespace rendering;
using render::RenderOpKind;

TEST_F(FeatureTest, TheTextGlowDrawsItsTextThroughItsOwnPassAndReplacesItsTexture) {
    auto node = engine::Node::Create("Text");
    auto renderer = node->AddComponent<render::MeshRenderer>();
    renderer->setSharedMaterial(std::make_shared<render::Material>("Text"));
    auto glow = node->AddComponent<TextGlow>();
    Step();
    EXPECT_FALSE(HasSample(Frame(), "TextGlow"));  // not initialised yet

    glow->RenderGlow();
    EXPECT_FALSE(renderer->enabled());
    // The handle is kept so that the check after the second RenderGlow can tell a destroyed
    // texture from one that was merely replaced.
    const auto first = glow->renderTexture;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 1024);
    const auto& cmd = Frame();
    // RenderGlow has just disabled the renderer, yet the pass still names it in one explicit draw,
    // so the pass does not depend on the enabled flag.
    const auto draws = Of(Scope(cmd, "TextGlow"), RenderOpKind::DrawRenderer);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->object, renderer.get());
    EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_MainTex"), first);

    glow->RenderGlow();
    EXPECT_FALSE(engine::IsAlive(first));
    Frame();
    EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_MainTex"), glow->renderTexture);
    // Clears the bit of the text's layer alone; for layer 0 the mask would be ~1, with the other
    // layers still visible.
    camera_->cullingMask = ~(1 << node->layer());
    EXPECT_FALSE(HasSample(Frame(), "TextGlow"));  // a camera that does not see the text
}

TEST_F(FeatureTest, TheScreenEffectQuadStandsOnePercentIntoTheCamerasDepth) {
    camera_->nearClipPlane = 0.3f;
    camera_->farClipPlane = 1000.0f;
    camera_->fieldOfView = 60.0f;
    const auto c = ScreenEffect::QuadCorners(*camera_);
    // The distance is the near plane plus one percent of the range: 0.3 + 0.01 * (1000 - 0.3) =
    // 10.297. The 60-degree field of view is vertical, so half the height is d * tan(30 degrees),
    // about 5.945, and the aspect widens that to half the width.
    const float d = 10.297f, hh = d * std::tan(30.0f * 3.14159265f / 180.0f), hw = hh * camera_->aspect();
    EXPECT_NEAR(c[0].z, d, 1e-3f);
    EXPECT_NEAR(c[0].x, -hw, 1e-3f);
    EXPECT_NEAR(c[0].y, -hh, 1e-3f);
    EXPECT_NEAR(c[2].x, hw, 1e-3f);
    EXPECT_NEAR(c[2].y, hh, 1e-3f);

    auto node = engine::Node::Create("Quad");
    node->AddComponent<render::MeshFilter>();
    node->AddComponent<render::MeshRenderer>();
    auto a = node->AddComponent<SphereScanScreenEffect>();
    auto other = engine::Node::Create("Quad2");
    auto b = other->AddComponent<SphereScanScreenEffect>();
    EXPECT_EQ(ScreenEffect::instanceCount, 2);
    // Both triangles share the diagonal from corner 0, bottom left, to corner 2, top right; corner
    // 1 is on the upper edge and corner 3 on the right one.
    EXPECT_EQ(a->mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    Step();
    EXPECT_NEAR(a->mesh->vertices()[1].y, hh, 1e-3f);
    EXPECT_NEAR(b->mesh->vertices()[3].x, hw, 1e-3f);  // every enabled quad follows the camera
    EXPECT_EQ(a->material->GetVector("_SphereData"), (Vector4{0, 0, 0, 10}));
    // The effect is disabled first and its node destroyed afterwards, and that must lower the
    // count once, not twice: with the second quad disabled too, the count ends at 0 and not at -1.
    a->setEnabled(false);
    engine::Object::DestroyImmediate(node);
    Step();  // the destroyed quad's callback went with it
    b->setEnabled(false);
    EXPECT_EQ(ScreenEffect::instanceCount, 0);
}

TEST_F(FeatureTest, BlurCentreMarkersKeepTheLastEnabledNode) {
    // The marked node is static state, so it is cleared before the test and again at its end.
    RadialBlurCenter::ResetStatics();
    auto first = engine::Node::Create("A");
    first->AddComponent<RadialBlurCenter>();
    auto second = engine::Node::Create("B");
    second->setPosition({1, 2, 3});
    auto marker = second->AddComponent<RadialBlurCenter>();
    // Disabling the marker neither ends the effect nor hands the centre back to A; the position
    // stays that of B.
    marker->setEnabled(false);
    EXPECT_TRUE(RadialBlurCenter::IsActive());
    EXPECT_EQ(RadialBlurCenter::Position(), (Vector3{1, 2, 3}));
    EXPECT_FALSE(CircleBlurCenter::IsActive());
    engine::Object::DestroyImmediate(second);
    EXPECT_EQ(RadialBlurCenter::Position(), (Vector3{0, 0, 0}));  // a gone node is no centre
    RadialBlurCenter::ResetStatics();
}

TEST_F(FeatureTest, TheLoginCharacterBoundsStartFromTheLargestFloats) {
    auto behaviour = engine::Node::Create("Login")->AddComponent<LoginCharacterBehaviour>();
    auto material = std::make_shared<render::Material>("Login");
    behaviour->materialList = {material};
    Step();
    // An empty box: the first pair starts above and the second below other finite values, so a min
    // and max with a first point (2, 3) would give (2, 3, 2, 3). Starting from zeros would pull
    // the origin into the box.
    EXPECT_EQ(material->GetVector("_LoginCharacterBound"), (Vector4{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX}));
}

TEST_F(FeatureTest, OnlyTheFirstSceneFadeRedirectsItsCamera) {
    auto first = engine::Node::Create("Fade1")->AddComponent<SceneFade>();
    EXPECT_EQ(SceneFade::Instance(), first.get());
    auto second = engine::Node::Create("Fade2")->AddComponent<SceneFade>();
    EXPECT_EQ(SceneFade::Instance(), first.get());
    second->m_Camera = camera_;
    // The component was already enabled when it was added, before it had a camera, so it is
    // switched off and on to run its enabling again. It still redirects nothing, because the first
    // fade holds the instance.
    second->setEnabled(false);
    second->setEnabled(true);
    EXPECT_FALSE(camera_->targetTexture);
    first->m_Camera = camera_;
    first->setEnabled(false);
    first->setEnabled(true);
    ASSERT_TRUE(first->fadingRenderTarget());
    EXPECT_EQ(camera_->targetTexture, first->fadingRenderTarget());
    EXPECT_EQ(first->fadingRenderTarget()->descriptor.format, render::GraphicsFormat::R8G8B8A8_UNorm);
    first->setEnabled(false);
    EXPECT_FALSE(camera_->targetTexture);
    engine::Object::DestroyImmediate(first->node()->shared());
    // The second fade is still there but does not move up when the instance is destroyed.
    EXPECT_EQ(SceneFade::Instance(), nullptr);
}

TEST_F(FeatureTest, GlitchModesSetTheVolumesAndTheNodesStencils) {
    auto volumeNode = engine::Node::Create("Glitch");
    auto volume = volumeNode->AddComponent<render::Volume>();
    volume->profile = std::make_shared<render::VolumeProfile>();
    auto block = volume->profile->Add<GlitchImageBlockVolume>();
    auto noise = volume->profile->Add<GlitchAnalogNoise>();
    auto target = engine::Node::Create("Marked");
    auto renderer = target->AddComponent<render::MeshRenderer>();
    renderer->setSharedMaterial(std::make_shared<render::Material>("M"));

    auto control = engine::Node::Create("Control")->AddComponent<GlitchEffectControl>();
    // Switched off while the fields are filled, so that enabling it applies the whole set at once,
    // without a frame in between.
    control->setEnabled(false);
    control->m_Mode = EGlitchMode::_Stencil;
    control->m_Volumes = {volume};
    control->m_SceneNodes = {target};
    control->PostStencilRef = 2;
    control->PostStencilComp = 3;
    control->GoStencilRef = 2;
    control->GoStencilComp = 8;
    control->GoStencilPassOp = 2;
    control->m_GlitchImageBlockSpeed = 0.25f;
    control->setEnabled(true);
    EXPECT_TRUE(block->active);
    EXPECT_EQ(block->StencilRef.value, 2);
    // The volumes take the Post values and the nodes the Go values: comparison 3 here, 8 on the
    // renderer's material.
    EXPECT_EQ(noise->StencilComp.value, 3);
    EXPECT_FLOAT_EQ(block->Speed.value, 0.25f);
    EXPECT_EQ(renderer->material()->GetInt("_StencilComp"), 8);

    // A mode changed while the component is enabled takes effect with the next frame, and this
    // mode sets the stencil reference to 0 on volumes and nodes alike.
    control->m_Mode = EGlitchMode::_PostProcess;
    Step();
    EXPECT_EQ(block->StencilRef.value, 0);
    EXPECT_EQ(renderer->material()->GetInt("_StencilRef"), 0);

    control->setEnabled(false);
    EXPECT_FALSE(block->active);
    EXPECT_FALSE(noise->active);

    // _Disable with no volumes touches nothing, not even the nodes.
    renderer->material()->SetInt("_StencilRef", 7);
    // The control is disabled by now, so its update is called by hand. The 7 written just before
    // is a marker: any write to the nodes would replace it.
    control->m_Mode = EGlitchMode::_Disable;
    control->m_Volumes.clear();
    control->UpdateProperties();
    EXPECT_EQ(renderer->material()->GetInt("_StencilRef"), 7);
}

TEST_F(FeatureTest, PauseAndGrayGreysStopsTimeAndGivesTheLayersBack) {
    // A negative result means the layer name is not defined yet. It is then given a fixed index,
    // 20 here and 21 below, so the two layers stay distinct.
    int post = engine::LayerMask::NameToLayer("PostProcess");
    if (post < 0) {
        post = 20;
        ASSERT_TRUE(engine::LayerMask::SetLayerName(post, "PostProcess"));
    }
    int after = engine::LayerMask::NameToLayer("TransparentAfterScreenEffect");
    if (after < 0) {
        after = 21;
        ASSERT_TRUE(engine::LayerMask::SetLayerName(after, "TransparentAfterScreenEffect"));
    }
    auto volumeNode = engine::Node::Create("Post");
    volumeNode->setLayer(post);
    auto volume = volumeNode->AddComponent<render::Volume>();
    volume->profile = std::make_shared<render::VolumeProfile>();
    auto screen = volume->profile->Add<ScreenEffectVolume>();
    auto battle = engine::Node::Create(PauseAndGray::kBattleStateNode);
    auto child = engine::Node::Create("fx", battle);
    // A layer other than the default 0, so that finding 3 again after the pause proves the old
    // layer was remembered and not just reset.
    child->setLayer(3);
    auto ignore = child->AddComponent<ParticleIgnoreTimeScale>();
    // Starts disabled, so that the pause has to switch it on. At a time scale of 0 a particle
    // system running on scaled time would stand still.
    ignore->setEnabled(false);
    auto pause = engine::Node::Create("Pause")->AddComponent<PauseAndGray>();

    pause->SetPause(true);
    EXPECT_FLOAT_EQ(screen->GrayFactor.value, 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(child->layer(), after);
    EXPECT_TRUE(ignore->enabled());
    pause->SetPause(false);
    EXPECT_FLOAT_EQ(screen->GrayFactor.value, 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(child->layer(), 3);
    EXPECT_FALSE(ignore->enabled());
}

}  // namespace
}  // namespace stalwyn::test
