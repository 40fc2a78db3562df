// Object utilities, placement over the world, the card panel, the canvas touch arbitration and
// the gestures' touch count on their host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/ui/display/Filter.h"
#include "platform/ui/events/CanvasEventSystem.h"
#include "platform/ui/events/gestures/PinchGesture.h"
#include "platform/ui/events/gestures/SwipeGesture.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/GGroup.h"
#include "platform/ui/widgets/elements/GImage.h"
#include "platform/ui/widgets/elements/GLoader.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "platform/ui/widgets/windows/UIPanel.h"
#include "ui/UiLayerFixture.h"
#include "ui/WidgetManager.h"

namespace stalwyn::test {
namespace {

// Runs the widget manager's helpers on live toolkit objects built from one small inline package,
// in which "free" sits between the two members of group g so that group membership and child order
// can be told apart. Kit() hands out a new Main component, the tests put it on the shared root
// where drawing or hits matter, and drawing results are read after a Stage tick. Touches go
// through the shared Stage, so gestures and hit tests take the same path as real input. Selection,
// hooks and root outlive a single object, which is why the fixture resets the first two after each
// test.
constexpr const char* kKit = R"({"id": "kt1", "name": "Kit", "version": 3, "items": [
  {"type": "image", "id": "i0", "name": "dot", "file": "atlas0.png", "width": 4, "height": 4},
  {"type": "component", "id": "m0", "name": "Main", "width": 400, "height": 200, "children": [
     {"type": "image", "src": "i0", "name": "pic"},
     {"type": "loader", "name": "load", "width": 10, "height": 10},
     {"type": "group", "name": "g"},
     {"type": "graph", "name": "a", "width": 10, "height": 10, "group": "g"},
     {"type": "graph", "name": "free", "width": 10, "height": 10},
     {"type": "graph", "name": "b", "width": 10, "height": 10, "group": "g"}]},
  {"type": "component", "id": "c0", "name": "Card", "width": 1920, "height": 1080}]})";

class WidgetManagerUtilitiesTest : public UiLayerTest {
protected:
    void SetUp() override {
        UiLayerTest::SetUp();
        // The callback captures this and keeps only messages of type Error, so logs and warnings
        // never disturb the exact comparisons on errors.
        consoleId_ = engine::Console::Subscribe([this](const std::string& c, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors.push_back(c);
        });
    }
    // Unsubscribes first, because the callback writes into this fixture. The hooks and the canvas
    // selection are static state and would otherwise change hit tests in whichever test runs next;
    // the base fixture is torn down last.
    void TearDown() override {
        engine::Console::Unsubscribe(consoleId_);
        WidgetManager::UninstallToolkitHooks();
        ui::CanvasEventSystem::ClearSelection();
        ui::CanvasEventSystem::SetExists(false);
        UiLayerTest::TearDown();
    }
    // Loads the package on first use and reuses it afterwards, so a test may call this repeatedly.
    // After RemoveAllPackages the lookup by name fails and the next call loads it again. The cast
    // gives null if Main were not a component.
    std::shared_ptr<ui::GComponent> Kit() {
        if (!ui::UIPackage::GetByName("Kit")) ui::UIPackage::AddPackage(ui::PackPackageSource(kKit), "Kit", nullptr);
        return std::dynamic_pointer_cast<ui::GComponent>(ui::UIPackage::CreateObject("Kit", "Main"));
    }
    // Reports one finger to the stage. A finger id must go through Began before Moved or Ended,
    // and tests end what they began so that no finger stays down.
    static void Touch(int id, ui::TouchPhase phase, float x, float y) { ui::Stage::inst().HandleTouch(id, phase, Vector2(x, y)); }
    std::vector<std::string> errors;
    engine::Console::SubscriptionId consoleId_ = 0;
};

TEST_F(WidgetManagerUtilitiesTest, ColoursParseHtmlTextsAndFailToTransparentBlack) {
    struct Case {
        const char* text;
        Color color;
    };
    // Two digits make one channel, so 80 gives an alpha of 128/255. In the short forms each digit
    // is doubled: the last 8 of #F008 becomes 88 in hex, which is 136/255. Without alpha digits
    // the colour is opaque. Five digits, a non-hex digit, a missing # and an empty text all end as
    // {0, 0, 0, 0}.
    for (const Case& c : {Case{"#FF0000", {1, 0, 0, 1}}, Case{"#00ff0080", {0, 1, 0, 128 / 255.0f}}, Case{"#00F", {0, 0, 1, 1}},
                          Case{"#F008", {1, 0, 0, 136 / 255.0f}}, Case{"Grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
                          Case{"white", {1, 1, 1, 1}}, Case{"#12345", {0, 0, 0, 0}}, Case{"#GG0000", {0, 0, 0, 0}},
                          Case{"FF0000", {0, 0, 0, 0}}, Case{"", {0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.text);
        const Color got = WidgetManager::GetColor(c.text);
        EXPECT_FLOAT_EQ(got.r, c.color.r);
        EXPECT_FLOAT_EQ(got.g, c.color.g);
        EXPECT_FLOAT_EQ(got.b, c.color.b);
        EXPECT_FLOAT_EQ(got.a, c.color.a);
    }
}

TEST_F(WidgetManagerUtilitiesTest, ABlurFilterOnlyLogsThatPaintingModeIsOff) {
    StartOn(1920, 1080);
    auto view = Kit();
    // The name is set because the expected message is built from it: a fixed text followed by the
    // display object's name.
    view->displayObject()->setName("KitMain");
    WidgetManager::CreateBlur(view.get(), 8);
    EXPECT_EQ(errors, std::vector<std::string>{"进入绘画模式KitMain"});
    auto* blur = dynamic_cast<ui::BlurFilter*>(view->displayObject()->filter().get());
    ASSERT_TRUE(blur);
    EXPECT_FLOAT_EQ(blur->blurSize, 8.0f);
    EXPECT_EQ(blur->target(), view->displayObject().get());
    // The message speaks of entering painting mode, yet the mode stays 0; the filter is attached
    // and the error line is the sole trace.
    EXPECT_EQ(view->displayObject()->paintingMode(), 0);
    // A second blur replaces the first, which lets its target go.
    auto first = view->displayObject()->filter();
    WidgetManager::CreateBlur(view.get(), 2);
    EXPECT_EQ(first->target(), nullptr);
    EXPECT_EQ(errors.size(), 2u);
    // A null object must be accepted and simply return.
    WidgetManager::CreateBlur(nullptr, 2);
}

TEST_F(WidgetManagerUtilitiesTest, GlowSetsTheAlphaMaskValueOnEachGraphicsUpdate) {
    StartOn(1920, 1080);
    auto view = Kit();
    ui::GRoot::inst()->AddChild(view);
    auto pic = view->GetChild("pic");
    auto loader = std::dynamic_pointer_cast<ui::GLoader>(view->GetChild("load"));
    ASSERT_TRUE(pic && loader);
    // Where the flag lands depends on the object: an image carries it on its own display object, a
    // loader on its content, and a graph does not take it at all.
    WidgetManager::SetGlow(pic.get(), true);
    WidgetManager::SetGlow(loader.get(), true);
    WidgetManager::SetGlow(view->GetChild("free").get(), true);
    WidgetManager::SetGlow(nullptr, true);
    EXPECT_TRUE(pic->displayObject()->Glow());
    EXPECT_TRUE(loader->content()->Glow());
    EXPECT_FALSE(view->GetChild("free")->displayObject()->Glow());
    // The material value is read after a tick because the graphics update writes it: 0.99 with
    // glow, 0.01 without. The graph was asked to glow but still reports 0.01.
    ui::Stage::inst().Tick(0);
    EXPECT_FLOAT_EQ(pic->displayObject()->materialValues().GetFloat("_AlphaMaskThread"), 0.99f);
    EXPECT_FLOAT_EQ(view->GetChild("free")->displayObject()->materialValues().GetFloat("_AlphaMaskThread"), 0.01f);
    WidgetManager::SetGlow(pic.get(), false);
    // Switching glow off needs another tick before the material shows 0.01 again.
    ui::Stage::inst().Tick(0);
    EXPECT_FLOAT_EQ(pic->displayObject()->materialValues().GetFloat("_AlphaMaskThread"), 0.01f);
}

TEST_F(WidgetManagerUtilitiesTest, NineSliceGroupsDrawingOrdersAndRootBounds) {
    StartOn(1920, 1080);
    auto view = Kit();
    auto loader = std::dynamic_pointer_cast<ui::GLoader>(view->GetChild("load"));
    WidgetManager::SetScale9Grid(loader.get(), 1, 2, 30, 40);
    EXPECT_TRUE(loader->scale9Enabled);
    EXPECT_EQ(loader->scale9GridRaw, (Rect{1, 2, 30, 40}));

    auto group = std::dynamic_pointer_cast<ui::GGroup>(view->GetChild("g"));
    // Members come back in child order, and "free", which lies between a and b in the component,
    // is left out because it names no group.
    EXPECT_EQ(WidgetManager::FindChildNodes(group.get()), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(WidgetManager::FindChildNodes(nullptr).empty());

    ui::GRoot::inst()->AddChild(view);
    // Ticks first so that rendering orders reflect the latest setting, then sorts the children by
    // that order and returns their names, lowest order first. Pairs compare the number before the
    // name, so a name would decide only between equal orders.
    auto order = [&] {
        ui::Stage::inst().Tick(0);
        std::vector<std::string> names(static_cast<size_t>(view->numChildren()));
        std::vector<std::pair<int, std::string>> drawn;
        for (const auto& child : view->children()) drawn.emplace_back(child->displayObject()->renderingOrder(), child->name);
        std::sort(drawn.begin(), drawn.end());
        for (size_t i = 0; i < drawn.size(); ++i) names[i] = drawn[i].second;
        return names;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"pic", "load", "g", "a", "free", "b"}));
    WidgetManager::SetChildrenRenderOrder(view.get(), true);
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "free", "a", "g", "load", "pic"}));
    // Arch order with apex index 2, which is g: the children before it keep ascending order (pic,
    // load), then the rest run backwards from the end (b, free, a), so g gets the highest order.
    WidgetManager::SetChildrenRenderOrderArch(view.get(), 2);
    EXPECT_EQ(order(), (std::vector<std::string>{"pic", "load", "b", "free", "a", "g"}));
    WidgetManager::SetChildrenRenderOrder(view.get(), false);
    EXPECT_EQ(order().front(), "pic");

    view->SetXY(100, 50);
    view->SetScale(0.5f, 2.0f);
    // The size is scaled and the position is not: 400 * 0.5 = 200 wide and 200 * 2 = 400 high, at
    // (100, 50).
    EXPECT_EQ(WidgetManager::GetWidgetComponentSize(view.get()), (Rect{100, 50, 200, 400}));
    EXPECT_EQ(WidgetManager::GetWidgetComponentSize(nullptr), Rect{});
}

TEST_F(WidgetManagerUtilitiesTest, ObjectsPinnedOverTheWorldFollowTheProjection) {
    StartOn(1920, 1080);
    auto o = ui::UIObjectFactory::NewObject(ui::ObjectType::Graph);
    const Vector3 world(1, 2, 20);
    // The world offset is added before projecting, so y = 2 with an offset of 0.5 must land where
    // a plain projection of y = 2.5 does.
    const Vector2 projected = WidgetManager::GetWorldToSelfWidgetPos(1, 2.5f, 20);
    WidgetManager::SetWorldPosToUI(o.get(), world, Vector3(0, 0.5f, 0));
    EXPECT_FLOAT_EQ(o->x(), projected.x);
    EXPECT_FLOAT_EQ(o->y(), projected.y);

    auto target = engine::Node::Create("target");
    target->setPosition(Vector3(1, 2, 20));
    WidgetManager::SetWorldPosToTarget(o.get(), target.get(), Vector3(0, 0.5f, 0));
    EXPECT_FLOAT_EQ(o->x(), projected.x);

    const Vector2 plain = WidgetManager::GetWorldToSelfWidgetPos(1, 2, 20);
    WidgetManager::SetWorldPosToUIWithUIOffset(o.get(), world, Vector2(10, 10));
    // A UI offset is added after projecting. Its y points up while toolkit y runs down, so an
    // offset of +10 lowers y by 10.
    EXPECT_FLOAT_EQ(o->x(), plain.x + 10);
    EXPECT_FLOAT_EQ(o->y(), plain.y - 10);

    // With the main camera gone there is nothing to project through, and the object goes to (0, 0)
    // instead of keeping its last place.
    engine::Object::DestroyImmediate(camera_);
    WidgetManager::SetWorldPosToUI(o.get(), world, Vector3(0));
    EXPECT_EQ(o->x(), 0.0f);
    EXPECT_EQ(o->y(), 0.0f);
}

TEST_F(WidgetManagerUtilitiesTest, ACardPanelFillsTheViewAtItsDistance) {
    WidgetManager::InstallToolkitHooks();
    struct Case {
        int w, h;
        float rootWidth;
        float narrow, x0;
    };
    // On the 2600 root the content band is capped at 2400, so the card's width shrinks by
    // 2400/2600 and its left edge moves in by (2600 - 2400) / 2 = 100. At 1920 the band is the
    // whole width, giving factor 1 and edge 0.
    for (const Case& c : {Case{1920, 1080, 1920, 1, 0}, Case{2600, 1080, 2600, 2400.0f / 2600.0f, 100}}) {
        SCOPED_TRACE(c.w);
        StartOn(c.w, c.h);
        ui::GRoot::inst()->SetSize(c.rootWidth, 1080);
        // Called for its side effect of loading the package; the component it returns is dropped.
        Kit();
        auto node = engine::Node::Create("card");
        auto uiNode = engine::Node::Create("cardUi");
        auto panel = uiNode->AddComponent<ui::UIPanel>();
        panel->packageName = "Kit";
        panel->componentName = "Card";
        WidgetManager::SetCardUIPos(node.get(), uiNode.get(), 100);
        EXPECT_EQ(panel->renderMode, ui::UIPanel::RenderMode::WorldSpace);
        EXPECT_EQ(panel->fitScreen, ui::UIPanel::FitScreen::FitWidthAndSetMiddle);
        EXPECT_EQ(panel->renderCamera.lock(), camera_);
        // Height of the camera's view at distance 100: twice the distance times the tangent of
        // half the field of view. The last factor turns degrees into radians.
        const float h = 2 * 100 * std::tan(camera_->fieldOfView * 0.5f * 0.017453292f);
        // Scales map the 1920 x 1080 card onto the view rectangle at that distance, width and
        // height independently; z is flattened to 0.
        EXPECT_FLOAT_EQ(node->localScale().x, h * camera_->aspect() / 1920 * c.narrow);
        EXPECT_FLOAT_EQ(node->localScale().y, h / 1080);
        EXPECT_FLOAT_EQ(node->localScale().z, 0);
        // The card hangs from its top left corner. Screen y grows upward, so the screen height is
        // the top edge.
        const Vector3 corner = camera_->ScreenToWorldPoint(Vector3(c.x0, static_cast<float>(c.h), 100));
        EXPECT_NEAR(glm::distance(node->position(), corner), 0.0f, 1e-3f);
        // Clears the package so that the next pass loads it afresh through Kit().
        ui::UIPackage::RemoveAllPackages();
    }
    auto bare = engine::Node::Create("bare");
    // A node without a UIPanel and a null node must both be tolerated.
    WidgetManager::SetCardUIPos(bare.get(), bare.get(), 100);
    WidgetManager::SetCardUIPos(nullptr, bare.get(), 100);
}

// Covers both directions of the arbitration: a toolkit object asks whether a canvas element covers
// it, and a canvas element asks whether the current touch target covers it. The asker has to be
// strictly higher, so equal orders are refused in either direction.
TEST_F(WidgetManagerUtilitiesTest, ToolkitHitsYieldToACanvasAboveThem) {
    StartOn(1920, 1080);
    WidgetManager::InstallToolkitHooks();
    auto view = Kit();
    ui::GRoot::inst()->AddChild(view);
    ui::Stage::inst().Tick(0);
    auto* pic = view->GetChild("pic")->displayObject().get();
    const int order = pic->effectiveSortingOrder();
    // Makes sure the tick has given pic a real drawing order, since the cases below are placed
    // relative to it.
    ASSERT_GT(order, 0);
    auto canvas = engine::Node::Create("canvas");
    auto element = engine::Node::Create("button", canvas);

    EXPECT_TRUE(WidgetManager::IsRaycastLocationValid(pic));  // no event system
    ui::CanvasEventSystem::SetExists(true);
    EXPECT_TRUE(WidgetManager::IsRaycastLocationValid(pic));  // nothing selected
    ui::CanvasEventSystem::Select(element, nullptr, 0);
    EXPECT_TRUE(WidgetManager::IsRaycastLocationValid(pic));  // no canvas above the element
    ui::CanvasEventSystem::Select(element, canvas, order - 1);
    EXPECT_TRUE(WidgetManager::IsRaycastLocationValid(pic));
    ui::CanvasEventSystem::Select(element, canvas, order);
    EXPECT_FALSE(WidgetManager::IsRaycastLocationValid(pic));
    // Hiding the parent is enough to invalidate pic after a tick, even against a canvas far below
    // at -100.
    view->displayObject()->setVisible(false);
    ui::Stage::inst().Tick(0);
    ui::CanvasEventSystem::Select(element, canvas, -100);
    EXPECT_FALSE(WidgetManager::IsRaycastLocationValid(pic));  // nothing of it drawn
    view->displayObject()->setVisible(true);
    ui::Stage::inst().Tick(0);

    // The stage's hit test goes through it: a canvas above turns the hit into the stage.
    ui::CanvasEventSystem::Select(element, canvas, 1000);
    // With the hit refused, the stage itself is returned in place of the object under the point.
    EXPECT_EQ(ui::Stage::inst().HitTestStage(Vector2(1, 1)), &ui::Stage::inst());

    // A canvas element against the toolkit's current touch target.
    EXPECT_FALSE(WidgetManager::IsRaycastLocationValid(nullptr, 5));
    EXPECT_TRUE(WidgetManager::IsRaycastLocationValid(canvas, -100));  // no touch target yet
    // The selection at order 1000 has to go first, or the touch below would be turned into a hit
    // on the stage instead of reaching the view.
    ui::CanvasEventSystem::ClearSelection();
    Touch(0, ui::TouchPhase::Began, 1, 1);
    const ui::DisplayObject* target = ui::Stage::inst().touchTarget();
    ASSERT_TRUE(target && target->IsDescendantOf(view->displayObject().get()));
    const int targetOrder = target->effectiveSortingOrder();
    EXPECT_TRUE(WidgetManager::IsRaycastLocationValid(canvas, targetOrder + 1));
    EXPECT_FALSE(WidgetManager::IsRaycastLocationValid(canvas, targetOrder));
    Touch(0, ui::TouchPhase::Ended, 1, 1);
}

TEST_F(WidgetManagerUtilitiesTest, APinchCountsOnlyTouchesOnTheHostItself) {
    StartOn(1920, 1080);
    WidgetManager::InstallToolkitHooks();
    auto host = Kit();
    // Opaque makes the empty area of the host take hits itself, which the touches at (50, 50) and
    // beyond rely on.
    host->setOpaque(true);
    ui::GRoot::inst()->AddChild(host);
    auto child = host->GetChild("free");
    // Moves the 10 x 10 graph to x 300..310, away from the other fingers, so that (305, 5) hits
    // the child and not the host.
    child->SetXY(300, 0);
    auto pinch = ui::PinchGesture::Create(host);
    std::vector<std::string> log;
    pinch->onBegin()->Add([&] { log.push_back("begin"); });
    pinch->onMove()->Add([&] { log.push_back("move"); });

    Touch(0, ui::TouchPhase::Began, 305, 5);  // on the child
    Touch(1, ui::TouchPhase::Began, 50, 50);
    EXPECT_TRUE(log.empty());
    Touch(2, ui::TouchPhase::Began, 100, 50);
    ASSERT_EQ(log, std::vector<std::string>{"begin"});
    EXPECT_EQ(WidgetManager::GetTouchCount(host.get()), 2);
    // The two counted fingers started 50 apart and are now 100 apart, so the scale is 100 / 50 =
    // 2.
    Touch(2, ui::TouchPhase::Moved, 150, 50);
    EXPECT_FLOAT_EQ(pinch->scale, 2.0f);
    // Three fingers on the host stop the pinch from following: the next move would give 200 / 50 =
    // 4, but the scale stays 2 and no further move event is raised.
    Touch(3, ui::TouchPhase::Began, 200, 150);  // a third finger on the host
    Touch(2, ui::TouchPhase::Moved, 250, 50);
    EXPECT_FLOAT_EQ(pinch->scale, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "move"}));
    for (int id : {0, 1, 2, 3}) Touch(id, ui::TouchPhase::Ended, 0, 0);
}

TEST_F(WidgetManagerUtilitiesTest, ASwipeIgnoresMovesWhileTwoTouchesAreOnItsHost) {
    StartOn(1920, 1080);
    WidgetManager::InstallToolkitHooks();
    auto host = Kit();
    host->setOpaque(true);
    ui::GRoot::inst()->AddChild(host);
    auto swipe = ui::SwipeGesture::Create(host);
    std::vector<std::string> log;
    swipe->onBegin()->Add([&] { log.push_back("begin"); });
    swipe->onMove()->Add([&] { log.push_back("move"); });
    swipe->onEnd()->Add([&] { log.push_back("end"); });

    Touch(0, ui::TouchPhase::Began, 50, 50);
    // The swipe does not begin on touch down; this first 10 unit move raises both begin and move.
    Touch(0, ui::TouchPhase::Moved, 60, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "move"}));
    Touch(2, ui::TouchPhase::Began, 100, 100);  // a second touch on the host ends it
    EXPECT_EQ(log.back(), "end");
    for (int id : {0, 2}) Touch(id, ui::TouchPhase::Ended, 0, 0);

    log.clear();
    Touch(0, ui::TouchPhase::Began, 50, 50);
    Touch(1, ui::TouchPhase::Began, 100, 50);  // before the swipe started: nothing to end
    Touch(0, ui::TouchPhase::Moved, 60, 50);   // two on the host: ignored
    EXPECT_TRUE(log.empty());
    // Lifting the second finger leaves one on the host, and the next move may start the swipe that
    // the earlier one could not.
    Touch(1, ui::TouchPhase::Ended, 100, 50);
    Touch(0, ui::TouchPhase::Moved, 70, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "move"}));
    Touch(0, ui::TouchPhase::Ended, 70, 50);
}

}  // namespace
}  // namespace stalwyn::test
