// Quality-hidden lists, render orders, the overdraw monitor's numbers and text, and the
// planar-shadow feature switch of the light-state component.
#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RawImage.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "rendering/light/PlanarShadowCtl.h"
#include "rendering/quality/AddRenderOrder.h"
#include "rendering/quality/CameraToRenderTextureForMaterial.h"
#include "rendering/quality/CameraToRenderTextureForRawImage.h"
#include "rendering/debug/CaptureScreenInEditor.h"
#include "rendering/functions/BrokenScreenEffectFunction.h"
#include "rendering/quality/OverdrawMonitor.h"
#include "rendering/quality/QualityTestSupport.h"
#include "rendering/quality/SceneQualityHiddenCtl.h"

namespace stalwyn::test {
namespace {

using render::QualitySettings;
using namespace rendering;

using QualityComponentsTest = QualityTest;

// Each list is hidden from its own level upwards: HighHidden from 1, MediumHidden from 2 and
// LowHidden from 3. The effect adds up, so level 2 hides the first two lists and leaves the third,
// while level 4 behaves like 3.
TEST_F(QualityComponentsTest, HiddenListsFollowTheQualityLevel) {
    QualitySettings::SetLevels({"L0", "L1", "L2", "L3", "L4"});
    QualitySettings::SetQualityLevel(0);
    auto root = engine::Node::Create("Scene");
    nodes.push_back(root);
    auto high = engine::Node::Create("High", root);
    auto medium = engine::Node::Create("Medium", root);
    auto low = engine::Node::Create("Low", root);
    auto ctl = root->AddComponent<SceneQualityHiddenCtl>();
    ctl->HighHidden = {high};
    ctl->MediumHidden = {medium, std::weak_ptr<engine::Node>()};  // a missing entry is skipped
    ctl->LowHidden = {low};
    // The lists were filled after the component was added. Turning it off and on makes it start
    // again with the lists in place.
    ctl->setEnabled(false);
    ctl->setEnabled(true);
    struct Row {
        int level;
        bool high, medium, low;
    };
    // The last row goes back to level 0 to show that nodes hidden earlier become active again.
    for (auto row : {Row{0, true, true, true}, Row{1, false, true, true}, Row{2, false, false, true},
                     Row{3, false, false, false}, Row{4, false, false, false}, Row{0, true, true, true}}) {
        QualitySettings::SetQualityLevel(row.level);  // followed through the change event
        EXPECT_EQ(high->activeSelf(), row.high) << row.level;
        EXPECT_EQ(medium->activeSelf(), row.medium) << row.level;
        EXPECT_EQ(low->activeSelf(), row.low) << row.level;
    }
    ctl->setEnabled(false);
    // Level 3 would hide all three lists, so a node that stays active proves that a disabled
    // component no longer follows the change event.
    QualitySettings::SetQualityLevel(3);
    EXPECT_TRUE(high->activeSelf());
}

TEST_F(QualityComponentsTest, RenderOrdersAreOffsetFromTheRecordedOrdersWithoutAccumulating) {
    auto root = engine::Node::Create("Effect");
    nodes.push_back(root);
    auto a = engine::Node::Create("A", root)->AddComponent<render::MeshRenderer>();
    auto b = engine::Node::Create("B", root)->AddComponent<render::MeshRenderer>();
    a->sortingOrder = 3;
    b->sortingOrder = -1;
    AddRenderOrder::AddOrder(root, 5);
    AddRenderOrder::AddOrder(root, 2);
    // The recorded orders are 3 and -1, so an offset of 2 gives 5 and 1. Had it been added on top
    // of the earlier offset of 5, the results would be 10 and 6.
    EXPECT_EQ(a->sortingOrder, 5);
    EXPECT_EQ(b->sortingOrder, 1);
    engine::Object::DestroyImmediate(b->node()->shared());
    b.reset();
    AddRenderOrder::AddOrder(root, 0);  // a destroyed renderer is skipped
    // An offset of 0 brings back the recorded order, which makes it the way to undo an earlier
    // call.
    EXPECT_EQ(a->sortingOrder, 3);
    AddRenderOrder::AddOrder(nullptr, 1);
}

TEST_F(QualityComponentsTest, TheOverdrawFeatureBuildsItsPassesFromItsShaders) {
    OverdrawMonitorFeature none;
    none.opaqueShader = "Opaque";
    none.computeShader = "Sum";
    none.Create();
    // Without the transparent shader even the opaque pass is left out, and the compute shader
    // alone does not bring in the analysis pass. Counting needs both geometry shaders, and the
    // analysis builds on the counting.
    EXPECT_FALSE(none._opaquePass);
    EXPECT_FALSE(none._analysePass);

    OverdrawMonitorFeature counting;
    counting.opaqueShader = "Opaque";
    counting.transparentShader = "Transparent";
    counting.Create();
    ASSERT_TRUE(counting._opaquePass && counting._transparentPass);
    EXPECT_FALSE(counting._analysePass);
    EXPECT_FALSE(counting._displayPass);
    EXPECT_EQ(counting._opaquePass->renderPassEvent, 400);
    EXPECT_EQ(counting._transparentPass->renderPassEvent, 500);
    // The transparent pass holds a plain pointer to the opaque pass, which the feature owns, so
    // the opaque pass must live at least as long as the transparent one.
    EXPECT_EQ(counting._transparentPass->_opaquePass, counting._opaquePass.get());
    // A mask of -1 has every bit set, so no layer is left out of the count.
    EXPECT_EQ(counting._opaquePass->layerMask, -1);
    EXPECT_EQ(counting._opaquePass->queueMax, 2999);

    OverdrawMonitorFeature full;
    full.opaqueShader = "Opaque";
    full.transparentShader = "Transparent";
    full.computeShader = "Sum";
    full.displayShader = "Show";
    full.Create();
    ASSERT_TRUE(full._analysePass && full._displayPass);
    // The events rise in the order in which the passes depend on each other: opaque at 400,
    // transparent at 500, analysis at 1005 and display at 1010.
    EXPECT_EQ(full._analysePass->renderPassEvent, 1005);
    EXPECT_EQ(full._displayPass->renderPassEvent, 1010);
}

TEST_F(QualityComponentsTest, ReadbacksGiveTheLayersPerPixelAndRaiseTheEvent) {
    std::vector<float> seen;
    OverdrawMonitor::AddOverdrawUpdate([&](float v) { seen.push_back(v); });
    OverdrawMonitor::OnReadback(false, 0, 100, 100);
    OverdrawMonitor::OnReadback(false, 20000, 100, 100);
    OverdrawMonitor::OnReadback(false, 15000, 100, 100);
    OverdrawMonitor::OnReadback(true, 90000, 100, 100);  // an error changes nothing
    OverdrawMonitor::OnReadback(false, 5, 0, 100);       // nor does an empty target
    // The value is one plus the count divided by the pixels. On 100 by 100 pixels, 0 gives 1,
    // 20000 gives 1 + 2 = 3 and 15000 gives 2.5. The failed readback and the zero width raise no
    // event, so the list has three entries and the last good value stays.
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 3.0f, 2.5f}));
    EXPECT_EQ(OverdrawMonitor::OverdrawInGame, 2.5f);
    OverdrawMonitor::MaxLayers = 1.0f;
    EXPECT_EQ(OverdrawMonitor::DisplayMaxLayers(), 1.0f);
    OverdrawMonitor::MaxLayers = 16.0f;
    // The display holds the setting to at most 15: a value of 1 passes unchanged, and 16 comes out
    // as 15.
    EXPECT_EQ(OverdrawMonitor::DisplayMaxLayers(), 15.0f);
}

TEST_F(QualityComponentsTest, TheOverdrawHistoryStaysAtTheTextureWidthAndTheTextColoursCounts) {
    OverDrawDataDisplay display;
    for (int i = 0; i < 300; ++i) {
        size_t before = display.ODNum.size();
        display.UpdateODNum(float(i));
        EXPECT_LE(display.ODNum.size(), 256u);
        // Below 256 entries each update adds exactly one. At 256 the oldest entry makes room, so
        // the size stays there.
        if (before < 256) { EXPECT_EQ(display.ODNum.size(), before + 1); }
    }
    EXPECT_EQ(display.ODNum.back().x, 299.0f);
    // The values 0 to 299 went in and 256 remain, so the oldest one left is 300 - 256 = 44.
    EXPECT_EQ(display.ODNum.front().x, 44.0f);
    struct Row {
        int emitters, particles;
        const char* text;
    };
    // The rows sit on both sides of each limit, and the limits are strict. 20 emitters and 300
    // particles are plain, one more of each turns yellow, 30 and 500 are still yellow, and one
    // more turns red. The text is compared whole, so its spelling and line order count too.
    const Row rows[] = {
        {20, 300, "Particles:300\n----------------\nEmmiters:20\n----------------\nOverDrawNum:1.5"},
        {21, 301, "Particles:<color=#ffff00>301</color>\n----------------\nEmmiters:<color=#ffff00>21</color>\n----------------\nOverDrawNum:1.5"},
        {30, 500, "Particles:<color=#ffff00>500</color>\n----------------\nEmmiters:<color=#ffff00>30</color>\n----------------\nOverDrawNum:1.5"},
        {31, 501, "Particles:<color=#ff0000>501</color>\n----------------\nEmmiters:<color=#ff0000>31</color>\n----------------\nOverDrawNum:1.5"},
    };
    for (const auto& row : rows) {
        display.UpdateDataInfo(row.emitters, row.particles, 1.5f);
        EXPECT_EQ(display.ODInfo, row.text);
    }
}

TEST_F(QualityComponentsTest, PlanarShadowSwitchesTheMainCamerasPlanarShadowFeature) {
    struct Feature final : render::RendererFeature {
        Feature(std::string n) : RendererFeature(std::move(n), "Feature") {}
        void AddRenderPasses(render::PipelineRenderer&, render::RenderingData&) override {}
    };
    auto asset = render::GraphicsSettings::currentRenderPipeline();
    auto planar = std::make_shared<Feature>("PlanarShadow");
    auto other = std::make_shared<Feature>("Other");
    asset->renderers.front()->AddFeature(planar);
    asset->renderers.front()->AddFeature(other);
    PlanarShadowCtl ctl;
    ctl.UsePlannarShadow = true;
    // The feature is reached through the main camera, so without one the call returns with the
    // feature as it was.
    ctl.SetFeature(false);  // no main camera: nothing
    EXPECT_TRUE(planar->isActive);
    MakeMainCamera();
    ctl.SetFeature(false);
    EXPECT_FALSE(planar->isActive);
    ctl.SetFeature(true);
    EXPECT_TRUE(planar->isActive);
    ctl.UsePlannarShadow = false;
    // The component's own switch wins: the feature was active, and asking for it with
    // UsePlannarShadow off turns it off.
    ctl.SetFeature(true);
    EXPECT_FALSE(planar->isActive);
    // Both features have the same type, so it is the name that decides which one is switched.
    EXPECT_TRUE(other->isActive);
    // The features were added to the globally active pipeline asset, so they are taken out again
    // to keep them from the tests that follow.
    asset->renderers.front()->RemoveFeature(*planar);
    asset->renderers.front()->RemoveFeature(*other);
}

TEST_F(QualityComponentsTest, ACameraRendersIntoTheListedMaterialsWhileEnabled) {
    auto camNode = engine::Node::Create("RTCamera");
    nodes.push_back(camNode);
    auto camera = camNode->AddComponent<engine::Camera>();
    auto m = std::make_shared<render::Material>("Unlit", "Screen");
    auto holder = engine::Node::Create("Holder");
    // The holder stays inactive while the fields are filled, so the component is first enabled
    // with its camera and materials already set.
    holder->SetActive(false);
    nodes.push_back(holder);
    auto c = holder->AddComponent<CameraToRenderTextureForMaterial>();
    c->_camera = camera;
    c->_materials = {m};
    holder->SetActive(true);
    ASSERT_TRUE(c->texture());
    EXPECT_EQ(camera->targetTexture, c->texture());
    EXPECT_EQ(c->texture()->width(), camera->pixelWidth());
    EXPECT_EQ(c->texture()->depth(), 0);
    // The camera's target is set at activation, but the materials are checked only after a frame
    // has run.
    Step();
    EXPECT_EQ(m->GetTexture("_MainTex"), c->texture());
    holder->SetActive(false);
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_FALSE(c->texture());
}

// The raw-image target follows the screen: made at the first frame with a camera, made again
// (the old one released) when the screen's size changes, kept otherwise; disabling clears the
// image's texture and the camera's target.
TEST_F(QualityComponentsTest, ARawImageShowsTheCameraAtTheScreensSize) {
    auto camera = engine::Node::Create("Cam")->AddComponent<engine::Camera>();
    nodes.push_back(camera->nodeShared());
    auto holder = engine::Node::Create("Portrait");
    nodes.push_back(holder);
    auto image = holder->AddComponent<render::RawImage>();
    auto c = holder->AddComponent<CameraToRenderTextureForRawImage>();
    // The screen size is global, so it is saved here and restored at the end for the other tests.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Screen::SetResolution(800, 600, false);
    Step();
    EXPECT_FALSE(c->texture()) << "no camera yet";
    c->_camera = camera;
    Step();
    auto first = c->texture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 800);
    EXPECT_EQ(first->height(), 600);
    EXPECT_EQ(first->depth(), 0);
    EXPECT_EQ(first->format(), engine::RenderTextureFormat::RGB111110Float);
    EXPECT_EQ(camera->targetTexture, first);
    EXPECT_EQ(image->texture, first);
    Step();
    EXPECT_EQ(c->texture(), first) << "same size: kept";
    engine::Screen::SetResolution(1024, 768, false);
    Step();
    ASSERT_NE(c->texture(), first);
    // The test's own handle keeps the old texture object alive after the component has let go of
    // it, so the release can be seen on the object itself.
    EXPECT_FALSE(first->IsCreated()) << "the old one is released";
    EXPECT_EQ(image->texture, c->texture());
    c->setEnabled(false);
    EXPECT_EQ(image->texture, nullptr);
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_FALSE(c->texture());
    engine::Screen::SetResolution(width, height, false);
}

TEST_F(QualityComponentsTest, TheEditorCaptureHidesTheMeshForTheGrabAndLeavesItsReleaseToTheEffect) {
    MakeMainCamera();
    auto mesh = engine::Node::Create("BrokenMesh");
    nodes.push_back(mesh);
    auto node = engine::Node::Create("Capture");
    nodes.push_back(node);
    auto c = node->AddComponent<CaptureScreenInEditor>();
    c->m_BrokenMesh = mesh;
    c->Capture();
    // The mesh is hidden at the call, before the grab has begun, so that it cannot appear in the
    // captured picture. It must stay hidden until the capture exists, and only then comes back.
    EXPECT_FALSE(mesh->activeSelf());
    EXPECT_TRUE(StepUntil([&] { return CameraCapture::capturing(); }));
    EXPECT_FALSE(mesh->activeSelf());
    EXPECT_TRUE(StepUntil([&] { return mesh->activeSelf(); }));
    c->setEnabled(false);
    EXPECT_TRUE(CameraCapture::capturing());  // its own capture stays for the broken-screen effect
    // The capture state is static, so it is let go by hand before the second half, which starts a
    // capture that its component did not ask for.
    CameraCapture::ReleaseCapture();

    auto other = engine::Node::Create("Other")->AddComponent<CaptureScreenInEditor>();
    nodes.push_back(other->node()->shared());
    CameraCapture::Capture();
    other->setEnabled(false);  // never captured itself: releases
    EXPECT_FALSE(CameraCapture::capturing());
}

}  // namespace
}  // namespace stalwyn::test
