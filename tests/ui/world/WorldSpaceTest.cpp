// World-space UI: Widget3D's zoom and parent-circle modes, the 3D view operations, UI moved in
// front of the camera and back, and the scripts' gestures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/events/gestures/LongPressGesture.h"
#include "platform/ui/events/gestures/PinchGesture.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "ui/UiLayerFixture.h"
#include "ui/WidgetManager.h"
#include "ui/world/GestureManager.h"
#include "ui/world/UISpaceChangeBehaviour.h"
#include "ui/world/Widget3D.h"

namespace stalwyn {
namespace {

// Exercises UI that lives in the 3D world: Widget3D components that are placed and scaled from the
// camera on each frame, views moved in front of the camera and back, a component painted on a
// node, and gestures made by the gesture manager. Tests build bare components of a given size
// here, change a setting or the camera, call Step to run a frame, and then read the node's
// transform. A value changed without a Step is not yet visible in the placement. Expected sizes
// are derived from the camera's field of view and aspect.
std::shared_ptr<ui::GComponent> NewComponent(float w, float h) {
    auto c = std::dynamic_pointer_cast<ui::GComponent>(ui::UIObjectFactory::NewObject(ui::ObjectType::Component));
    c->SetSize(w, h);
    return c;
}

class WorldSpaceTest : public test::UiLayerTest {
protected:
    // Starts the screen here, so tests can use camera_ and the root at once; a test that needs
    // another width calls StartOn again.
    void SetUp() override {
        UiLayerTest::SetUp();
        StartOn(1920, 1080);
    }
};

TEST_F(WorldSpaceTest, ZoomScalesWithDistanceByTwoDivisorsNeverBelowTheStart) {
    camera_->node()->setPosition({0, 0, 0});
    auto node = engine::Node::Create("label");
    auto widget = node->AddComponent<Widget3D>();
    widget->SetIsUpdate(true);
    widget->SetIsZoom(true, 10, 5);
    struct Case {
        float distance, scale;
    };
    // At 50 and 20 the distance is divided by 100 (0.5 and 0.2), at 150 by 50, giving 3. The last
    // case leaves the scale at 0.2, which the check after switching off relies on.
    for (const Case c : {Case{50, 0.5f}, Case{150, 3.0f}, Case{20, 0.2f}}) {
        node->setPosition({0, 0, c.distance});
        Step();
        EXPECT_NEAR(node->localScale().x, c.scale, 1e-4) << c.distance;
    }
    camera_->node()->setEulerAngles({0, 30, 0});
    Step();
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(node->rotation(), camera_->node()->rotation())), 1.0f, 1e-5);
    widget->SetIsUpdate(false);
    node->setPosition({0, 0, 150});
    Step();
    EXPECT_NEAR(node->localScale().x, 0.2f, 1e-4);  // switched off: nothing moves
}

TEST_F(WorldSpaceTest, ParentCircleFollowsTheCameraAroundTheParent) {
    auto parent = engine::Node::Create("unit");
    parent->setPosition({10, 0, 10});
    auto node = engine::Node::Create("hp bar", parent);
    node->setLocalPosition({3, 2, 4});  // radius 5, height 2
    auto widget = node->AddComponent<Widget3D>();
    widget->SetIsUpdate(true);
    // Takes the circle from the node's present offset to its parent, so the local position must be
    // set before this call: sqrt(3 * 3 + 4 * 4) = 5.
    widget->SetKeepOnParentCameraPlaneXZ();
    EXPECT_FLOAT_EQ(widget->_radiusXZ, 5.0f);
    // The camera lies towards -z from the parent at (10, 0, 10), so the node goes to z = 10 - 5 =
    // 5. The camera's height of 50 plays no part; the node keeps its own height of 2.
    camera_->node()->setPosition({10, 50, 0});
    Step();
    EXPECT_NEAR(node->position().x, 10.0f, 1e-4);
    EXPECT_NEAR(node->position().y, 2.0f, 1e-4);
    EXPECT_NEAR(node->position().z, 5.0f, 1e-4);
    // The opposite side of the same circle: z = 10 + 5 = 15.
    widget->towardCamera = false;
    Step();
    EXPECT_NEAR(node->position().z, 15.0f, 1e-4);
    // Straight above the parent: no horizontal direction, the node stays.
    camera_->node()->setPosition({10, 50, 10});
    Step();
    EXPECT_NEAR(node->position().z, 15.0f, 1e-4);
}

TEST_F(WorldSpaceTest, ViewOperationsReachTheWidget3DAndIgnoreObjectsWithoutOne) {
    auto view = NewComponent(100, 100);
    auto node = view->displayObject()->node();
    auto widget = node->AddComponent<Widget3D>();
    widget->SetUI(view);
    // The flag is inverted on its way to the widget: not stopping means updating.
    WidgetManager::stopFaceCamera(view, false);
    EXPECT_TRUE(widget->_isUpdate);
    WidgetManager::set3DZoom(view, true, 8, 4);
    EXPECT_TRUE(widget->_isZoom);
    EXPECT_EQ(widget->_maxParam, 8);
    WidgetManager::set3DFullScreen(view, true);
    EXPECT_TRUE(widget->_isFull);
    WidgetManager::stopFaceCamera(view, true);
    EXPECT_FALSE(widget->_isUpdate);
    auto plain = NewComponent(10, 10);
    // A view without a Widget3D and a null view must pass through these calls without effect.
    WidgetManager::stopFaceCamera(plain, true);
    WidgetManager::set3DZoom(nullptr, true, 1, 1);
    WidgetManager::SetKeepOnParentCameraPlaneXZ(plain);
}

TEST_F(WorldSpaceTest, FullScreenSitsJustInsideTheFarPlane) {
    auto view = NewComponent(1920, 1080);
    auto node = view->displayObject()->node();
    auto widget = node->AddComponent<Widget3D>();
    widget->SetUI(view);
    widget->SetIsUpdate(true);
    widget->SetIsFull(true);
    // Changed after full-screen mode was switched on; the next frame must still use the new far
    // plane.
    camera_->farClipPlane = 100;
    Step();
    // The scale is worked out for the height of the view at the far plane, 100, while the node
    // itself sits one unit nearer, at depth 99, so that it is not clipped.
    const float hv = 2.0f * 100.0f * std::tan(glm::radians(camera_->effectiveFieldOfView()) * 0.5f);
    EXPECT_NEAR(view->scaleY(), hv / 1080.0f, 1e-4);
    EXPECT_NEAR(camera_->WorldToViewportPoint(node->position()).z, 99.0f, 1e-2);
    EXPECT_NEAR(camera_->WorldToViewportPoint(node->position()).y, 1.0f, 2e-3);  // top edge of the view
}

class SpaceChangeTest : public WorldSpaceTest {
protected:
    // A filler is added first and ui_ is then inserted at index 0, so a plain append on return
    // would give the wrong index. The odd position and the scale of 0.5 are there to be recognised
    // when they are restored.
    void SetUp() override {
        WorldSpaceTest::SetUp();
        parent_ = NewComponent(400, 400);
        ui::GRoot::inst()->AddChild(parent_);
        parent_->AddChild(NewComponent(1, 1));
        ui_ = NewComponent(1920, 1080);
        ui_->SetXY(30, 40);
        ui_->SetScale(0.5f, 0.5f);
        parent_->AddChildAt(ui_, 0);
    }
    std::shared_ptr<ui::GComponent> parent_, ui_;
};

TEST_F(SpaceChangeTest, WorldSpaceFillsTheCameraViewAtDistanceFive) {
    auto behaviour = UISpaceChangeBehaviour::Add(ui_, 9, 0);
    ASSERT_NE(behaviour, nullptr);
    // Each test lets a frame pass between adding the behaviour and moving the view, and another
    // before reading the placement.
    Step();
    behaviour->ToWorldSpace();
    Step();
    EXPECT_EQ(ui_->parent(), nullptr);
    auto node = ui_->displayObject()->node();
    EXPECT_EQ(node->parent(), camera_->node());
    EXPECT_EQ(node->layer(), 9);
    // View height at distance 5: 2 * 5 * tan(half the field of view), hence the 10.
    const float hv = 10.0f * std::tan(glm::radians(camera_->effectiveFieldOfView()) * 0.5f);
    const float wv = hv * camera_->aspect();
    EXPECT_NEAR(ui_->scaleX(), wv / 1920.0f, 1e-5);
    EXPECT_NEAR(ui_->scaleY(), hv / 1080.0f, 1e-5);
    // The component's origin is its top left corner, so it sits half a view left of the camera
    // axis and half a view above it.
    EXPECT_NEAR(node->localPosition().x, -wv * 0.5f, 1e-4);
    EXPECT_NEAR(node->localPosition().y, hv * 0.5f, 1e-4);
    EXPECT_NEAR(node->localPosition().z, 5.0f, 1e-5);
    EXPECT_GT(behaviour->_updateContext, 0);
    EXPECT_GT(ui_->displayObject()->renderingOrder(), 0);  // its own tree update, off the stage
}

TEST_F(SpaceChangeTest, WideRootNarrowsToTheBandAndOffsetsByTheBar) {
    StartOn(2600, 1080);
    ASSERT_FLOAT_EQ(ui::GRoot::inst()->width(), 2600.0f);
    auto behaviour = UISpaceChangeBehaviour::Add(ui_, 9, 0);
    Step();
    behaviour->ToWorldSpace();
    Step();
    const float hv = 10.0f * std::tan(glm::radians(camera_->effectiveFieldOfView()) * 0.5f);
    const float wv = hv * camera_->aspect();
    // The band is 2400 of 2600 units wide, so the scale shrinks by that ratio.
    EXPECT_NEAR(ui_->scaleX(), wv / 1920.0f * 2400.0f / 2600.0f, 1e-5);
    // The bar on the left is (2600 - 2400) / 2 = 100 units, which moves the left edge in from -wv
    // / 2 by wv * 100 / 2600.
    EXPECT_NEAR(ui_->displayObject()->node()->localPosition().x, wv * (100.0f / 2600.0f - 0.5f), 1e-4);
}

TEST_F(SpaceChangeTest, NarrowScreenPutsTheTopEdgeAtTheBand) {
    auto behaviour = UISpaceChangeBehaviour::Add(ui_, 9, 0);
    Step();
    behaviour->ToWorldSpace();
    // Set after the move to world space; the placement is computed again in each frame, so the
    // next Step picks it up.
    ui::UIContentScaler::yScale = 0.75f;
    Step();
    const float hv = 10.0f * std::tan(glm::radians(camera_->effectiveFieldOfView()) * 0.5f);
    // The top edge drops from half the view height to 0.5 * 0.75 = 0.375 of it.
    EXPECT_NEAR(ui_->displayObject()->node()->localPosition().y, hv * 0.375f, 1e-4);
}

TEST_F(SpaceChangeTest, BackToUISpaceRestoresPlaceAndOnlyTheKeywordsItSet) {
    auto behaviour = UISpaceChangeBehaviour::Add(ui_, 9, 0);
    auto node = ui_->displayObject()->node();
    // Two materials that differ in one point: the second has the keyword before the move. The way
    // back must remove it from the first and leave it on the second.
    auto plain = std::make_shared<render::Material>("UI");
    auto already = std::make_shared<render::Material>("UI");
    already->EnableKeyword("NOT_CLIPPED");
    auto a = engine::Node::Create("a", node);
    a->AddComponent<render::MeshRenderer>()->setSharedMaterial(plain);
    auto b = engine::Node::Create("b", node);
    b->AddComponent<render::MeshRenderer>()->setSharedMaterial(already);
    Step();
    behaviour->ToWorldSpace();
    // Keywords and sorting layers change at once within the call, with no frame in between.
    EXPECT_TRUE(plain->IsKeywordEnabled("NOT_CLIPPED"));
    EXPECT_EQ(a->GetComponent<render::MeshRenderer>()->sortingLayerName, "UI");
    Step(2);
    behaviour->ToUISpace();
    EXPECT_FALSE(plain->IsKeywordEnabled("NOT_CLIPPED"));
    EXPECT_TRUE(already->IsKeywordEnabled("NOT_CLIPPED"));
    EXPECT_EQ(a->GetComponent<render::MeshRenderer>()->sortingLayerName, "Default");
    EXPECT_EQ(ui_->parent(), parent_.get());
    EXPECT_EQ(parent_->GetChildIndex(ui_.get()), 0);
    EXPECT_EQ(ui_->x(), 30);
    EXPECT_EQ(ui_->y(), 40);
    EXPECT_EQ(ui_->scaleX(), 0.5f);
    EXPECT_EQ(node->layer(), 5);
    // Taken after the return and compared again a frame later, to show that the behaviour has let
    // go of the node.
    const float z = node->localPosition().z;
    Step();
    EXPECT_EQ(node->localPosition().z, z);  // no longer placed each frame
}

// Collects error lines as "tag: message" and drops information and warnings, so a test can compare
// the whole list exactly.
class ErrorLines : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view, std::string_view) override {}
    void LogWarning(const text::DateTime&, std::string_view, std::string_view) override {}
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        lines.push_back(std::string(tag) + ": " + std::string(message));
    }
    std::vector<std::string> lines;
};

TEST_F(WorldSpaceTest, CurveUIIsPaintedOnTheNodeAndFoundAgain) {
    ASSERT_TRUE(ui::UIPackage::AddPackage(ui::PackPackageSource(R"json({"name": "Paint", "id": "p1", "items": [
        {"type": "component", "id": "s", "name": "Screen", "width": 300, "height": 200}]})json"), "ui/", nullptr));
    // Opened before the calls under test. The later comparison expects one line, so the successful
    // load and lookup must log no error.
    auto errors = Log::OpenLogger<ErrorLines>();
    auto screen = engine::Node::Create("screen");
    auto painted = WidgetManager::loadCurveUI("Paint", "Screen", screen);
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->width(), 300);
    EXPECT_EQ(painted->displayObject()->node()->parent(), screen.get());
    EXPECT_EQ(WidgetManager::GetSceneUI_UIPainter(screen), painted);
    // A node with nothing painted on it gives null and logs the single expected error.
    EXPECT_EQ(WidgetManager::GetSceneUI_UIPainter(engine::Node::Create("bare")), nullptr);
    EXPECT_EQ(errors->lines, (std::vector<std::string>{"GetSceneUI: Cannot Find UIPainter"}));
    // Destruction takes effect with the following frame. The shared pointer keeps the component
    // alive so that its disposed state can still be asked for.
    engine::Object::Destroy(screen);
    Step();
    EXPECT_TRUE(painted->isDisposed());
    Log::CloseAll();
}

TEST_F(WorldSpaceTest, LongPressFromTheManagerFiresOnceAfterHalfASecond) {
    auto host = NewComponent(800, 600);
    ui::GRoot::inst()->AddChild(host);
    auto gesture = GestureManager::CreateLongPressGesture(host);
    ASSERT_NE(gesture, nullptr);
    int actions = 0;
    gesture->onAction()->Add([&]() { ++actions; });
    ui::Stage::inst().HandleTouch(0, ui::TouchPhase::Began, {100, 100});
    // The threshold is 0.5 s: 0.4 s is too short, and with the next 0.2 s the press reaches 0.6 s
    // and fires.
    Step(1, 0.4f);
    EXPECT_EQ(actions, 0);
    Step(1, 0.2f);
    EXPECT_EQ(actions, 1);
    // Five more seconds of holding must not raise the action again.
    Step(5, 1.0f);
    EXPECT_EQ(actions, 1);
    ui::Stage::inst().HandleTouch(0, ui::TouchPhase::Ended, {100, 100});
    EXPECT_NE(GestureManager::CreatePinchGesture(host), nullptr);
    EXPECT_NE(GestureManager::CreateSwipeGesture(host), nullptr);
    // Without a host there is no gesture, and the scale of a null pinch is the neutral 1.
    EXPECT_EQ(GestureManager::CreateLongPressGesture(nullptr), nullptr);
    EXPECT_EQ(GestureManager::GetScale(nullptr), 1.0f);
}

}  // namespace
}  // namespace stalwyn
