// Captures handed to their owners and the UI-camera blur: the camera capture's states, the
// broken-screen capture into the shared half-screen target, and the UI camera's live and frozen
// blur against the UI layer's blur state.
#include "rendering/features/FeatureFixture.h"
#include "platform/render/Shader.h"
#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/display/DisplayObjectInfo.h"
#include "rendering/features/Capture.h"
#include "rendering/features/UICameraBlur.h"
#include "ui/UIManager.h"
#include "ui/blur/UIBlurManager.h"

namespace stalwyn::test {
namespace {

using namespace rendering;
using render::RenderOpKind;

class CaptureTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        RtManager::Reset();
        UIBlurManager::Reset();
        cameraNode_->setTag("MainCamera");
        camera_->cullingMask = ~UILayerMask();
        uiNode_ = engine::Node::Create("UICamera");
        uiCamera_ = uiNode_->AddComponent<engine::Camera>();
        uiCamera_->depth = 10;
        uiCamera_->cullingMask = UILayerMask();
        UIManager::Init(uiNode_);
    }
    void TearDown() override {
        CameraCapture::ReleaseCapture();
        RtManager::Reset();
        UIBlurManager::Reset();
        UIManager::Init(nullptr);
        FeatureTest::TearDown();
    }
    std::shared_ptr<engine::Node> uiNode_;
    std::shared_ptr<engine::Camera> uiCamera_;
};

TEST_F(CaptureTest, TheCameraCaptureCopiesTheMainCameraOnceThenKeepsThePicture) {
    Add<CaptureRendererFeature>();
    CameraCapture::ReleaseCapture();  // without a capture: only the state and the global
    EXPECT_EQ(CameraCapture::captureState(), ECaptureState::_NONE);
    EXPECT_EQ(render::Shader::GetGlobalTexture(CameraCapture::kGlobalTexture), nullptr);
    EXPECT_FALSE(HasSample(Frame(), "CapturePass"));

    CameraCapture::Capture();
    const auto first = CameraCapture::renderTexture();
    ASSERT_TRUE(first);
    const size_t held = render::RenderPipeline::pool().inUse();
    CameraCapture::Capture();  // the first goes back to the pool, a new one is taken
    EXPECT_EQ(render::RenderPipeline::pool().inUse(), held);
    EXPECT_EQ(CameraCapture::captureState(), ECaptureState::_CAPTURE);
    const auto texture = std::dynamic_pointer_cast<render::PooledTexture>(CameraCapture::renderTexture());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->descriptor.format, render::GraphicsFormat::B10G11R11);
    EXPECT_EQ(texture->width(), camera_->pixelWidth());
    EXPECT_EQ(render::Shader::GetGlobalTexture(CameraCapture::kGlobalTexture), texture);

    Step();
    const auto* main = FrameOf(*camera_);
    ASSERT_NE(main, nullptr);
    const auto ops = Scope(*main, "CapturePass");
    ASSERT_EQ(Of(ops, RenderOpKind::Blit).size(), 1u);
    EXPECT_EQ(N(Of(ops, RenderOpKind::Blit)[0]->target), "_CaptureColorTexture");
    EXPECT_FALSE(HasSample(*FrameOf(*uiCamera_), "CapturePass"));
    EXPECT_EQ(CameraCapture::captureState(), ECaptureState::_USING);
    Step();
    EXPECT_FALSE(HasSample(*FrameOf(*camera_), "CapturePass"));  // taken once
    EXPECT_EQ(CameraCapture::captureState(), ECaptureState::_USING);

    CameraCapture::ReleaseCapture();
    EXPECT_FALSE(CameraCapture::renderTexture());
    EXPECT_EQ(render::RenderPipeline::pool().inUse(), held - 1);
}

TEST_F(CaptureTest, TheBrokenScreenCapturesTheMainCameraOnceIntoTheSharedTarget) {
    Add<ScreenBrokenCaptureRenderFeature>();
    auto material = std::make_shared<render::Material>("Broken");
    auto behaviour = engine::Node::Create("Broken")->AddComponent<ScreenBrokenBehaviour>();
    behaviour->setEnabled(false);
    behaviour->_brokenMaterial = material;
    behaviour->setEnabled(true);
    EXPECT_TRUE(RtManager::NeedRenderScreenBroken());
    auto handle = RtManager::cached();
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->rt()->width(), 960);
    EXPECT_EQ(handle->rt()->height(), 540);
    EXPECT_EQ(material->GetTexture("_MainTex"), handle->rt());

    Step();
    EXPECT_FALSE(RtManager::NeedRenderScreenBroken());
    const auto ops = Scope(*FrameOf(*camera_), "ScreenBrokenCapturePass");
    ASSERT_EQ(Of(ops, RenderOpKind::Blit).size(), 1u);
    EXPECT_EQ(N(Of(ops, RenderOpKind::Blit)[0]->target), "_CachedRt_HalfScreen");
    EXPECT_FALSE(HasSample(*FrameOf(*uiCamera_), "ScreenBrokenCapturePass"));
    Step();
    EXPECT_FALSE(HasSample(*FrameOf(*camera_), "ScreenBrokenCapturePass"));

    behaviour->setEnabled(false);
    EXPECT_FALSE(RtManager::cached());
    RtManager::ReleaseCachedRt_HalfScreen();  // none: nothing
}

TEST_F(CaptureTest, TheUIBlurRunsLiveOnTheUICameraThenDrawsTheCachedPicture) {
    auto feature = Add<UICameraBlurRenderFeature>();
    auto material = std::make_shared<render::Material>("Broken");
    auto behaviour = engine::Node::Create("Broken")->AddComponent<ScreenBrokenBehaviour>();
    behaviour->setEnabled(false);
    behaviour->_brokenMaterial = material;
    behaviour->setEnabled(true);

    Frame();
    EXPECT_FALSE(HasSample(*FrameOf(*uiCamera_), "UICameraBlurPass"));  // blur off
    UIBlurManager::setIsOn(true);
    auto window = std::make_shared<ui::DisplayObject>();
    window->SetSize(100, 50);
    auto link = ui::DisplayObjectInfo::Of(window);
    UIBlurManager::AddWillBlurDisplayObjectInfo(link);
    Step();
    EXPECT_FALSE(HasSample(*FrameOf(*camera_), "UICameraBlurPass"));
    const auto live = Scope(*FrameOf(*uiCamera_), "UICameraBlurPass");
    ASSERT_FALSE(live.empty());
    EXPECT_EQ(feature->_blurPass->lastMarks, (std::vector<int>{2}));  // the window's own rectangle
    std::vector<std::string> blits;
    for (const auto* op : Of(live, RenderOpKind::Blit))
        blits.push_back(N(op->source) + ">" + N(op->target) + ":" + std::to_string(op->pass));
    EXPECT_EQ(blits, (std::vector<std::string>{"_CameraColorAttachmentA>_BlurMipDown0:0", "_BlurMipDown0>_BlurMipDown1:0",
                                               "_BlurMipDown1>_BlurMipUp0:1", "_BlurMipUp0>_CachedRt_HalfScreen:0"}));
    for (const auto* op : Of(live, RenderOpKind::GetTemporaryRT))
        if (N(op->target) == "_BlurMipDown1") { EXPECT_EQ(op->descriptor.width, 480); }
    const auto draws = Of(live, RenderOpKind::DrawMesh);
    ASSERT_EQ(draws.size(), 2u);  // the mark, then the composite
    EXPECT_EQ(draws[0]->material, feature->_blurPass->stencilMaterial.get());
    EXPECT_EQ(draws[1]->pass, 2);
    EXPECT_EQ(feature->_blurPass->m_Material->GetInt("_StencilComp"), 3);
    EXPECT_EQ(feature->_blurPass->stencilMaterial->GetInt("_Stencil"), 4);
    EXPECT_TRUE(feature->_blurPass->_hasGeneratedCacheRT);
    // The broken-screen material shows the target the blur took again.
    ASSERT_TRUE(RtManager::cached());
    EXPECT_EQ(material->GetTexture("_MainTex"), RtManager::cached()->rt());

    UIBlurManager::setUseCachedRt(true);
    Step();
    const auto cached = Scope(*FrameOf(*uiCamera_), "UICameraBlurPass");
    EXPECT_TRUE(Of(cached, RenderOpKind::Blit).empty());
    const auto composite = Of(cached, RenderOpKind::DrawMesh);
    ASSERT_EQ(composite.size(), 2u);
    EXPECT_EQ(composite[1]->pass, 2);
    const auto bound = Of(cached, RenderOpKind::SetGlobalTexture);
    ASSERT_FALSE(bound.empty());
    EXPECT_EQ(N(bound.back()->source), "_CachedRt_HalfScreen");
    UIBlurManager::RemoveWillBlurDisplayObjectInfo(link);
}

TEST_F(CaptureTest, TheThreeDInUISnapshotWaitsForTheUICameraAndRunsOncePerRequest) {
    Add<UICameraBlurJustOnceRenderFeature>();
    uiCamera_->setEnabled(false);
    UIBlurManager::setNeed3DInUI(true);
    Step();
    EXPECT_TRUE(UIBlurManager::Need3DInUI());  // no UI camera this frame
    uiCamera_->setEnabled(true);
    Step();
    EXPECT_FALSE(UIBlurManager::Need3DInUI());
    EXPECT_TRUE(HasSample(*FrameOf(*uiCamera_), "UICameraBlurJustOnceRenderFeature"));
    const auto first = UIBlurManager::RtFor3DInUI();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 960);
    Step();
    EXPECT_FALSE(HasSample(*FrameOf(*uiCamera_), "UICameraBlurJustOnceRenderFeature"));
    UIBlurManager::setNeed3DInUI(true);
    Step();
    EXPECT_NE(UIBlurManager::RtFor3DInUI(), first);  // replaced at every request
    EXPECT_FALSE(first->IsCreated());
}

}  // namespace
}  // namespace stalwyn::test
