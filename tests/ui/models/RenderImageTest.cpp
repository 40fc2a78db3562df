// Models rendered into textures inside UI: the texture size, the camera template's arrival, the
// per-frame render (layers during the render, the restored target), the turntable, the dialog
// light, the shared scene light, disposal before the camera came, the background quad, and the
// UI model's background textures.
#include <gtest/gtest.h>

#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/widgets/elements/GImage.h"
#include "ui/WidgetManager.h"
#include "ui/graph/SceneContentFixture.h"
#include "ui/models/RenderImageView.h"
#include "ui/models/UIModel3D.h"
#include "ui/models/WidgetRenderImage.h"

namespace stalwyn {
namespace {

using test::SceneContentTest;

// Drives render images on the fixture's graph frame by frame and reads back what they leave
// behind: texture, camera, layers, lights and meshes. The camera comes some frames after creation,
// so tests that need it pass the new image through Ready, which steps until it is there, and tests
// of early disposal or of asynchronous callbacks skip that helper. The post-processing query, the
// render observer and the active render texture are static state shared between tests, so a test
// that sets one puts it back before it ends. The UI model test at the end uses the plain scene
// fixture.
class RenderImageTest : public SceneContentTest {
protected:
    /// A render image whose camera has arrived.
    std::shared_ptr<WidgetRenderImage> Ready(std::shared_ptr<WidgetRenderImage> image) {
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
        // helper has to return the image.
        EXPECT_TRUE(StepUntil([&] { return image->ModelCamera() != nullptr; }));
        return image;
    }
};

// The holder's 300.7 x 200.2 is cut to 300 x 200 and then doubled, giving 600 x 400. Doubling
// before cutting would give 601 wide, so the odd fractions pin the order of the two steps.
TEST_F(RenderImageTest, TextureIsTwiceTheTruncatedHolderAndShownAtHalfScale) {
    graph_->SetSize(300.7f, 200.2f);
    auto image = Ready(WidgetManager::AddModelRT(graph_, "assets/res/models/hero.assetpack", "Hero", {0, 0, 0}, {0, 0, 0}, false));
    ASSERT_NE(image->renderTexture(), nullptr);
    EXPECT_EQ(image->renderTexture()->width(), 600);
    EXPECT_EQ(image->renderTexture()->height(), 400);
    EXPECT_EQ(image->renderTexture()->antiAliasing, 4);
    EXPECT_FALSE(image->renderTexture()->useMipMap);
    EXPECT_TRUE(image->renderTexture()->IsCreated());
    // Half scale undoes the doubled texture: 600 texels shown at 0.5 cover the holder's 300 units
    // again.
    EXPECT_EQ(image->image()->scaleX(), 0.5f);
    EXPECT_EQ(graph_->nativeObject(), image->image());
    EXPECT_EQ(image->image()->texture->nativeRenderTexture, image->renderTexture());
    auto camera = image->ModelCamera();
    EXPECT_EQ(camera->node()->position(), Vector3(0, 400, 0));
    // Mask 1 is bit 0, so the camera sees layer 0 and nothing on other layers.
    EXPECT_EQ(camera->cullingMask, 1);
    // The camera component stays disabled: the render image triggers its renders itself, which the
    // next test counts.
    EXPECT_FALSE(camera->enabled());
    EXPECT_TRUE(camera->renderPostProcessing);  // no quality switch installed: post-processing stays
}

TEST_F(RenderImageTest, RenderShowsTheRootOnLayerZeroOnlyAndRestoresTheTarget) {
    auto image = Ready(WidgetManager::AddModelRT(graph_, "assets/res/models/hero.assetpack", "Hero", {0, 0, 0}, {0, 0, 0}, true));
    auto model = image->model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->parent(), image->modelRoot().get());
    // A small target of its own stands for whatever was active before the render, so that a
    // restore to null would be noticed.
    auto screenTarget = std::make_shared<engine::RenderTexture>(8, 8);
    engine::RenderTexture::setActive(screenTarget);
    int renders = 0;
    // Layer, active target and camera target have to be checked from inside the render, because
    // after the step the model is hidden and the target restored.
    const auto id = engine::Camera::AddRenderObserver([&](engine::Camera& c) {
        // Observers hear about other cameras too; without this filter a foreign render would spoil
        // the count and the layer checks.
        if (&c != image->ModelCamera().get()) return;
        ++renders;
        EXPECT_EQ(model->Find("Body")->layer(), WidgetRenderImage::RENDER_LAYER);
        EXPECT_EQ(engine::RenderTexture::active(), image->renderTexture());
        EXPECT_EQ(c.targetTexture, image->renderTexture());
        EXPECT_EQ(c.VisibleNodes(*image->modelRoot()).size(), 3u);  // root, model and its child
    });
    // Three frames have to give exactly three renders, so neither a skipped nor a doubled render
    // passes.
    Step(3);
    // The observer captures locals of this test by reference, so it must be gone before they are.
    engine::Camera::RemoveRenderObserver(id);
    EXPECT_EQ(renders, 3);
    EXPECT_EQ(model->Find("Body")->layer(), WidgetRenderImage::HIDDEN_LAYER);
    EXPECT_EQ(engine::RenderTexture::active(), screenTarget);
    // The clear colour has alpha 0, which leaves the texture transparent wherever the model does
    // not draw.
    EXPECT_EQ(engine::RenderTexture::lastClear().a, 0.0f);
    // The active target is static; left set, it would carry over into the next test.
    engine::RenderTexture::setActive(nullptr);
}

TEST_F(RenderImageTest, TurntableTurnsEachRenderAndANewModelStopsIt) {
    auto image = Ready(WidgetManager::AddModelRT(graph_, "assets/res/models/hero.assetpack", "Hero", {0, 0, 0}, {0, 0, 0}, true));
    image->modelRoot()->setLocalEulerAngles({0, 359, 0});
    // The speed counts in degrees per rendered frame: two steps at 2 add 4 to the 359 set above.
    image->StartRotate(2);
    Step(2);
    EXPECT_NEAR(image->modelRoot()->localEulerAngles().y, 3.0f, 1e-3);  // 359 + 4 wraps into the positive range
    // The shared pointer keeps the C++ object in memory, so IsAlive can still be asked about it
    // after the engine has destroyed the node.
    auto old = image->model();
    // Loading a model into the same image replaces the old one and also resets the turntable, so
    // the new model does not inherit the spin.
    image->LoadModel("assets/res/models/hero.assetpack", "Hero", {1, 2, 3}, {0, 90, 0});
    EXPECT_EQ(image->rotating(), 0.0f);
    // The frame lets the old model's destruction take effect before it is checked.
    Step();
    EXPECT_FALSE(engine::IsAlive(old));
    EXPECT_EQ(image->model()->localPosition(), Vector3(1, 2, 3));
}

// The dialog light is decided anew at each load: off for the model that brings a light, on for the
// one without, and off again for a ready-made unit whose own node carries the light.
TEST_F(RenderImageTest, DialogLightOnlyForModelsWithoutALight) {
    auto image = Ready(WidgetManager::AddModelRT(graph_, "assets/res/models/lit.assetpack", "Lit", {0, 0, 0}, {0, 0, 0}, true));
    ASSERT_NE(image->diloagLight, nullptr);
    EXPECT_FALSE(image->diloagLight->activeSelf());
    image->LoadModel("assets/res/models/hero.assetpack", "Hero", {0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(image->diloagLight->activeSelf());

    // The second image gets a holder of its own, because a new image on graph_ would replace the
    // one already shown there.
    auto other = std::dynamic_pointer_cast<ui::GGraph>(ui::UIObjectFactory::NewObject(ui::ObjectType::Graph));
    other->SetSize(10, 10);
    ui::GRoot::inst()->AddChild(other);
    auto unit = engine::Node::Create("unit");
    unit->AddComponent<render::Light>();
    // This path takes an existing node instead of an asset location and hangs it under the model
    // root, with the given position applied as a local one.
    auto unitImage = Ready(WidgetManager::AddModerRTUnit(other, unit, {0, 1, 0}, {0, 45, 0}, false));
    EXPECT_EQ(unit->parent(), unitImage->modelRoot().get());
    EXPECT_EQ(unit->localPosition(), Vector3(0, 1, 0));
    EXPECT_FALSE(unitImage->diloagLight->activeSelf());
}

TEST_F(RenderImageTest, TheQualitySwitchTurnsPostProcessingOffOnlyWhenQualitySaysOff) {
    WidgetRenderImage::SetPostProcessingQuery([] { return false; });
    auto off = Ready(WidgetRenderImage::Create(graph_, false));
    EXPECT_FALSE(off->ModelCamera()->renderPostProcessing);
    WidgetRenderImage::SetPostProcessingQuery([] { return true; });
    // A separate holder keeps the first image in place while the second is made under the other
    // answer.
    auto holder = std::dynamic_pointer_cast<ui::GGraph>(ui::UIObjectFactory::NewObject(ui::ObjectType::Graph));
    auto on = Ready(WidgetRenderImage::Create(holder, false));
    EXPECT_TRUE(on->ModelCamera()->renderPostProcessing);  // as the camera template has it
    // Null removes the query, which puts back the state the first test relies on.
    WidgetRenderImage::SetPostProcessingQuery(nullptr);
    off->Dispose();
    on->Dispose();
}

TEST_F(RenderImageTest, SceneLightStaysOffUntilTheLastRenderImageGoes) {
    auto root = engine::Node::Create("Root");
    // The nested calls build the chain Root, Light, MixedLight, MaInLight from the outside in.
    // Nobody hands the light to the render image, so it has to find the node in the scene.
    auto light = engine::Node::Create("MaInLight", engine::Node::Create("MixedLight", engine::Node::Create("Light", root)));
    auto first = Ready(WidgetRenderImage::Create(graph_));
    EXPECT_FALSE(light->activeSelf());
    EXPECT_EQ(first->mainLight, light);
    auto other = std::dynamic_pointer_cast<ui::GGraph>(ui::UIObjectFactory::NewObject(ui::ObjectType::Graph));
    auto second = WidgetRenderImage::Create(other, true);
    WidgetRenderImage::SetPostProcessingQuery([] { return false; });
    Step(3);
    WidgetRenderImage::SetPostProcessingQuery(nullptr);
    // The image that switched the light off goes first. Were the light restored by whichever image
    // is disposed, it would come back here while the second still needs it.
    first->Dispose();
    EXPECT_FALSE(light->activeSelf());  // the second still shows a model
    second->Dispose();
    EXPECT_TRUE(light->activeSelf());
}

TEST_F(RenderImageTest, DisposalBeforeTheCameraCameDestroysItOnArrival) {
    auto image = WidgetRenderImage::Create(graph_);
    int inits = 0;
    // Registering after Create is early enough, since the camera does not arrive within that call.
    image->OnInitCompleted.push_back([&] { ++inits; });
    image->Dispose();
    // Ten frames give the pending camera load time to finish after the disposal; checking right
    // away would prove nothing.
    Step(10);
    EXPECT_EQ(inits, 0);
    // Counts nodes at the scene's root, so a camera that arrived and was left without an owner
    // would show up here.
    EXPECT_EQ(RootsNamed("RenderImageCamera"), 0);
}

TEST_F(RenderImageTest, LeavingTheStageDisposesAndFreesTheTexture) {
    auto image = Ready(WidgetRenderImage::Create(graph_));
    // Taken before the removal, as the image may no longer hand the texture out once it is
    // disposed.
    auto texture = image->renderTexture();
    ASSERT_NE(texture, nullptr);
    // Nobody calls Dispose here: taking the holder off the stage has to be enough to trigger it.
    graph_->RemoveFromParent();
    Step(2);
    EXPECT_TRUE(image->disposed());
    EXPECT_FALSE(engine::IsAlive(texture));
    EXPECT_EQ(RootsNamed("RenderImageCamera"), 0);
}

TEST_F(RenderImageTest, AsynchronousModelArrivesAfterTheCamera) {
    std::shared_ptr<WidgetRenderImage> got;
    // The callback's arrival ends the wait, and by then the model must already be loaded and hang
    // under the model root.
    WidgetManager::AddModelRTAsync(graph_, "assets/res/models/hero", {0, 0, 0}, {0, 0, 0},
                                   [&](auto image) { got = image; }, false);
    ASSERT_TRUE(StepUntil([&] { return got != nullptr; }));
    ASSERT_NE(got->model(), nullptr);
    EXPECT_EQ(got->model()->parent(), got->modelRoot().get());
}

TEST_F(RenderImageTest, TextureRectFollowsTheImageRegionAndNineSliceGrid) {
    ui::GImage image;
    image.Init();
    // Image and texture have the same size, so this part tests the region arithmetic without any
    // stretching.
    image.SetSize(100, 50);
    image.texture = std::make_shared<ui::NTexture>();
    image.texture->width = 100;
    image.texture->height = 50;
    image.texture->uvRect = Rect{0.5f, 0.0f, 0.5f, 0.5f};
    // The right half of the image, top half in y-down terms: the upper half in v.
    auto r = WidgetRenderImage::ComputeTextureRect(Rect{50, 0, 50, 25}, image);
    // u starts at 0.5 + 50/100 * 0.5 = 0.75 and spans 0.5 * 0.5 = 0.25. The region's top edge is
    // the texture rect's upper edge, v 0.5, and half of its height below that is 0.25.
    EXPECT_NEAR(r.rect.x, 0.75f, 1e-6);
    EXPECT_NEAR(r.rect.y, 0.25f, 1e-6);
    EXPECT_NEAR(r.rect.width, 0.25f, 1e-6);
    EXPECT_NEAR(r.rect.height, 0.25f, 1e-6);
    // The second corner is the upper left one: the smallest u with the largest v.
    EXPECT_EQ(r.uv[1], Vector2(0.75f, 0.5f));
    // Outside the image is cut off.
    auto cut = WidgetRenderImage::ComputeTextureRect(Rect{-50, -50, 300, 300}, image);
    // The region shrinks to the image's 100 x 50, so the full 0.5 width of the texture rect is
    // left.
    EXPECT_NEAR(cut.rect.width, 0.5f, 1e-6);
    // Nine-slice: the middle part stretched over the image (source 100 x 50, grid 10..90 x 10..40).
    image.texture->uvRect = Rect{0, 0, 1, 1};
    image.scale9Grid = Rect{10, 10, 80, 30};
    image.SetSize(200, 50);
    auto nine = WidgetRenderImage::ComputeTextureRect(Rect{10, 10, 180, 30}, image);
    // The 10-unit borders keep their size, so 10..190 on the 200-wide image maps to 10..90 in the
    // source, u 0.1 to 0.9. Plain scaling would give 10/200 = 0.05.
    EXPECT_NEAR(nine.rect.x, 0.1f, 1e-6);
    EXPECT_NEAR(nine.rect.width, 0.8f, 1e-6);
    // v runs upwards, so the lower edge at 40 of 50 becomes 1 - 40/50 = 0.2, and the upper edge at
    // 10 becomes 0.8.
    EXPECT_NEAR(nine.rect.y, 0.2f, 1e-6);
    EXPECT_NEAR(nine.rect.height, 0.6f, 1e-6);
}

TEST_F(RenderImageTest, BackgroundQuadSpansTheViewAtTheFarPlane) {
    auto image = Ready(WidgetRenderImage::Create(graph_, true));
    auto bg = std::dynamic_pointer_cast<ui::GImage>(ui::UIObjectFactory::NewObject(ui::ObjectType::Image));
    bg->SetSize(graph_->width() / 2, graph_->height() / 2);  // the image covers the render image's local size
    bg->texture = std::make_shared<ui::NTexture>(std::make_shared<engine::Texture2D>(4, 4));
    graph_->parent()->AddChild(bg);
    image->SetBackground(bg);
    auto node = image->background();
    // At the far plane the quad lies behind whatever else the camera draws.
    EXPECT_NEAR(node->position().z, image->ModelCamera()->farClipPlane, 1e-3);
    auto filter = node->GetComponent<render::MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh);
    const auto& v = filter->sharedMesh->vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], Vector3(-1, -1, 0));
    EXPECT_EQ(v[2], Vector3(1, 1, 0));
    // The two triangles share the diagonal from corner 0 to corner 2 and run round the quad in the
    // same direction.
    EXPECT_EQ(filter->sharedMesh->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    auto renderer = node->GetComponent<render::MeshRenderer>();
    EXPECT_EQ(renderer->shadowCastingMode, render::ShadowCastingMode::Off);
    EXPECT_FALSE(renderer->receiveShadows);
    EXPECT_EQ(renderer->sharedMaterial()->shader(), "Widget/WidgetRenderFullScreen");
    // The material takes the image's own native texture, not a copy.
    EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_MainTex"), bg->texture->nativeTexture());
}

TEST_F(SceneContentTest, UIModelKeepsOneBackgroundHandle) {
    std::shared_ptr<UIModel3D> model;
    // The flag tells a callback that brought null apart from one that never came, as model is null
    // in both cases.
    bool called = false;
    WidgetManager::AddUIModel3DAsync("assets/res/models/hero", [&](auto m) { called = true; model = m; });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_EQ(model, nullptr);  // the template carries no UI model component

    auto node = engine::Node::Create("ui model");
    model = node->AddComponent<UIModel3D>();
    model->modelPoint = engine::Node::Create("point", node);
    model->background = engine::Node::Create("bg", node);
    model->SetBackground("assets/res/bg/a");  // no material yet: nothing loads
    EXPECT_EQ(model->backgroundHandle(), nullptr);
    model->background->AddComponent<render::MeshRenderer>()->setSharedMaterial(std::make_shared<render::Material>("Unlit"));
    model->SetBackground("assets/res/bg/a");
    auto first = model->backgroundHandle();
    ASSERT_NE(first, nullptr);
    // A new background gives back the handle of the one before, so repeated changes do not pile up
    // loaded textures.
    model->SetBackground("assets/res/bg/b");
    EXPECT_FALSE(first->IsValid());
    EXPECT_NE(model->background->GetComponent<render::MeshRenderer>()->sharedMaterial()->GetTexture("_MainTex"), nullptr);
    // Held locally so that its validity can still be read after the component is gone.
    auto second = model->backgroundHandle();
    engine::Object::Destroy(node);
    Step();
    EXPECT_FALSE(second->IsValid());

    auto target = engine::Node::Create("target");
    target->setPosition({5, 0, 0});
    auto holder = engine::Node::Create("holder");
    auto m2 = holder->AddComponent<UIModel3D>();
    m2->modelPoint = engine::Node::Create("point", holder);
    m2->modelPoint->setPosition({1, 0, 0});
    // Taking the target in keeps its world position: x stays 5 under a point at x 1. Keeping the
    // local position instead would move it to 6.
    m2->SetModel(target);
    EXPECT_EQ(target->parent(), m2->modelPoint.get());
    EXPECT_NEAR(target->position().x, 5.0f, 1e-4);
}

}  // namespace
}  // namespace stalwyn
