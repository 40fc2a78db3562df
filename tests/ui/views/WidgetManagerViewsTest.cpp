// Design-width layout, controllers, star lists and the coordinate conversions.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/widgets/states/Controller.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/scrolling/GList.h"
#include "platform/ui/widgets/scrolling/ScrollPane.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/states/Transition.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "ui/UiLayerFixture.h"
#include "ui/WidgetManager.h"

namespace stalwyn::test {
namespace {

// Tests the manager's view helpers on a second inline package: star lists, controllers,
// transitions, scroll culling, the design-width layout and the conversions between screen, stage
// and widget coordinates. Stars() loads the package once per test and keeps the Panel in the
// fixture, so the lists taken from it stay attached to a living parent. Layout results depend on
// the root size set by StartOn and on the static yScale, so tests that care about either set them
// before calling the manager. Time-driven behaviour is advanced by Step, not by waiting.
constexpr const char* kStars = R"({"id": "st1", "name": "Stars", "version": 3, "items": [
  {"type": "component", "id": "s0", "name": "Star", "width": 10, "height": 10, "controllers": [
     {"name": "c_state", "pages": ["0", "1", "2", "3", "4", "5"], "selected": 0}],
   "transitions": [{"name": "show", "items": []}]},
  {"type": "component", "id": "p0", "name": "Panel", "width": 100, "height": 20, "children": [
     {"type": "list", "name": "list", "defaultItem": "ui://st1s0"},
     {"type": "list", "name": "scroll", "width": 10, "height": 25, "defaultItem": "ui://st1s0"}]},
  {"type": "component", "id": "f0", "name": "Full", "width": 1920, "height": 1080}]})";

class WidgetManagerViewsTest : public UiLayerTest {
protected:
    // Adds the package without looking for an existing one, so it is meant to be called once in a
    // test. The list comes back empty until items are set; tests that need just the package ignore
    // the result.
    std::shared_ptr<ui::GList> Stars() {
        ui::UIPackage::AddPackage(ui::PackPackageSource(kStars), "Stars", nullptr);
        panel = std::dynamic_pointer_cast<ui::GComponent>(ui::UIPackage::CreateObject("Stars", "Panel"));
        return std::dynamic_pointer_cast<ui::GList>(panel->GetChild("list"));
    }
    // Reads the selected c_state page of each child. The results are not checked for null, so the
    // list must hold Star components.
    static std::vector<int> Pages(const std::shared_ptr<ui::GList>& list) {
        std::vector<int> pages;
        for (int i = 0; i < list->numChildren(); ++i)
            pages.push_back(std::dynamic_pointer_cast<ui::GComponent>(list->GetChildAt(i))->GetController("c_state")->selectedIndex());
        return pages;
    }
    std::shared_ptr<ui::GComponent> panel;
};

TEST_F(WidgetManagerViewsTest, StarListsShowTiersAndTheNextStar) {
    StartOn(1920, 1080);
    auto list = Stars();
    ASSERT_TRUE(list);
    struct Case {
        int cur;
        std::vector<int> pages;
    };
    // With five slots, counts up to 5 light slots with page 1, mark the next one with page 4 and
    // leave the rest on 0. Beyond 5 a second tier starts: 7 = 5 + 2 gives two slots on page 3, the
    // next on 5 and the others on 2. At 10 the second tier is full and nothing is marked as next.
    // The same list serves all cases, so stale pages must be overwritten.
    for (const auto& c : {Case{7, {3, 3, 5, 2, 2}}, Case{3, {1, 1, 1, 4, 0}}, Case{10, {3, 3, 3, 3, 3}}, Case{0, {4, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.cur);
        WidgetManager::SetStarMC(list, c.cur, true, 5);
        EXPECT_EQ(list->numChildren(), 5);
        EXPECT_EQ(Pages(list), c.pages);
    }
    // A null list is ignored, and a maximum of 0 leaves the five existing items in place.
    WidgetManager::SetStarMC(nullptr, 1, true, 5);
    WidgetManager::SetStarMC(list, 1, false, 0);
    EXPECT_EQ(list->numChildren(), 5);
}

TEST_F(WidgetManagerViewsTest, PageIndexOfAMissingControllerIsZeroAndLogged) {
    StartOn(1920, 1080);
    Stars();
    auto star = std::dynamic_pointer_cast<ui::GComponent>(ui::UIPackage::CreateObject("Stars", "Star"));
    star->name = "star";
    WidgetManager::setPageIndex(star.get(), "c_state", 2);
    EXPECT_EQ(WidgetManager::getPageIndex(star.get(), "c_state"), 2);
    // The text overload takes a page given as a string. The pages are named after their own
    // indices, so "4" selects index 4.
    WidgetManager::setPageIndex(star.get(), "c_state", std::string("4"));
    EXPECT_EQ(WidgetManager::getPageIndex(star.get(), "c_state"), 4);
    WidgetManager::setPageIndex(star.get(), "missing", 1);
    // The set before this has no controller to act on; reading falls back to 0, which looks the
    // same as a controller on its first page.
    EXPECT_EQ(WidgetManager::getPageIndex(star.get(), "missing"), 0);
}

TEST_F(WidgetManagerViewsTest, TransitionShortcutsAnswerWhetherTheTransitionExists) {
    StartOn(1920, 1080);
    auto list = Stars();
    list->setNumItems(2);
    auto star = std::dynamic_pointer_cast<ui::GComponent>(list->GetChildAt(0));
    int done = 0;
    EXPECT_FALSE(WidgetManager::gotoAndPlay(star.get(), "missing", [&] { ++done; }));
    // The extra bool decides whether the transition ignores the engine's time scale; the overload
    // without it turns that on, as the next call shows.
    EXPECT_TRUE(WidgetManager::gotoAndPlay(star.get(), "show", false, [&] { ++done; }));
    EXPECT_FALSE(star->GetTransition("show")->ignoreEngineTimeScale);
    EXPECT_TRUE(WidgetManager::gotoAndPlay(star.get(), "show", [&] { ++done; }));
    EXPECT_TRUE(star->GetTransition("show")->ignoreEngineTimeScale);
    EXPECT_TRUE(WidgetManager::gotoAndStop(star.get(), "show", true, true));
    EXPECT_FALSE(WidgetManager::gotoAndStop(nullptr, "show", true, true));
    WidgetManager::PlayListItemsTransition(list.get(), "show");
    // Child 1 was not touched by the direct calls above, so its flag can come only from the call
    // on the whole list.
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::GComponent>(list->GetChildAt(1))->invalidateBatchingEveryFrame);
    EXPECT_TRUE(WidgetManager::isWidgetComponent(star.get()));
    EXPECT_FALSE(WidgetManager::isWidgetComponent(nullptr));
}

TEST_F(WidgetManagerViewsTest, ViewsAtTheDesignWidthFillTheBand) {
    StartOn(1920, 1080);
    Stars();
    auto narrow = WidgetManager::loadView("Stars", "Panel");
    ASSERT_TRUE(narrow);
    EXPECT_FLOAT_EQ(narrow->width(), 100.0f);
    auto root = ui::GRoot::inst();
    auto full = WidgetManager::loadView("Stars", "Full");
    ASSERT_TRUE(full);
    // A view of the design width is stretched to the root but never past 2400; here the root
    // decides. The 100 wide Panel above keeps its own width.
    EXPECT_FLOAT_EQ(full->width(), std::min(root->width(), 2400.0f));
    EXPECT_FLOAT_EQ(full->height(), root->height() * ui::UIContentScaler::yScale);
    auto child = WidgetManager::loadChildView("Stars", "Star", narrow);
    ASSERT_TRUE(child);
    // A child view is appended, so it ends up on top of the children its parent already had.
    EXPECT_EQ(narrow->GetChildAt(narrow->numChildren() - 1), child);
}

TEST_F(WidgetManagerViewsTest, ScrollCullingHidesChildrenOutOfViewAndRestoresThem) {
    StartOn(1920, 1080);
    Stars();
    auto list = std::dynamic_pointer_cast<ui::GList>(panel->GetChild("scroll"));
    list->setNumItems(5);  // 10 high each, 25 in view
    // The pane takes its view from the list's size and its content from the laid-out items.
    ASSERT_TRUE(list->scrollPane());
    EXPECT_FLOAT_EQ(list->scrollPane()->viewHeight(), 25.0f);
    EXPECT_FLOAT_EQ(list->scrollPane()->contentHeight(), 50.0f);
    EXPECT_FLOAT_EQ(list->scrollPane()->contentWidth(), 10.0f);  // no wider than the view: never culled sideways
    // Hidden by hand before culling starts, so that culling has to tell its own hiding from the
    // caller's.
    list->GetChildAt(1)->setVisible(false);
    // The caller's own data on the list has to survive culling being switched on and off.
    list->data = std::string("mine");
    WidgetManager::SetScrollCulling(list, true);
    auto visible = [&] {
        std::vector<bool> v;
        for (int i = 0; i < list->numChildren(); ++i) v.push_back(list->GetChildAt(i)->visible());
        return v;
    };
    // The view covers 0..25. Item 2 spans 20..30 and stays because part of it shows; items 3 and 4
    // start at 30 and 40 and are hidden.
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, true, false, false}));
    list->scrollPane()->setPosY(20);
    // Scrolled to 20, the view covers 20..45, which brings in items 3 and 4 and drops item 0.
    // Moving the pane is enough; culling is not called again.
    EXPECT_EQ(visible(), (std::vector<bool>{false, false, true, true, true}));
    WidgetManager::SetScrollCulling(list, false);
    // Switching off brings item 0 back but not item 1, which the caller had hidden.
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, true, true, true}));
    EXPECT_EQ(*list->dataText(), "mine");
    WidgetManager::SetScrollCulling(list, false);  // nothing on: nothing changes
    EXPECT_EQ(*list->dataText(), "mine");
}

TEST_F(WidgetManagerViewsTest, ACoinFliesToItsTargetAndCallsBack) {
    StartOn(1920, 1080);
    auto root = ui::GRoot::inst();
    auto coin = ui::UIObjectFactory::NewObject(ui::ObjectType::Graph);
    auto target = ui::UIObjectFactory::NewObject(ui::ObjectType::Graph);
    root->AddChild(coin);
    root->AddChild(target);
    target->SetXY(200, 0);
    bool landed = false;
    WidgetManager::FlyCoin(coin, target, root, 0.5f, [&] { landed = true; });
    // The flight lasts 0.5 s, about ten steps of 0.05 s. The limit of 100 steps keeps a flight
    // that never lands from hanging the test.
    for (int i = 0; i < 100 && !landed; ++i) Step(1, 0.05f);
    ASSERT_TRUE(landed);
    EXPECT_NEAR(coin->x(), 200.0f, 1e-3f);
    EXPECT_NEAR(coin->y(), 0.0f, 1e-3f);
}

TEST_F(WidgetManagerViewsTest, WideRootsAreCappedAt2400AndCentred) {
    StartOn(2560, 1080);
    ui::GRoot::inst()->SetSize(2560, 1080);
    // yScale is static, so it is set explicitly and does not depend on what ran before.
    ui::UIContentScaler::yScale = 1.0f;
    float width = 0, x = 0;
    WidgetManager::GetWidthAndX(width, x);
    EXPECT_FLOAT_EQ(width, 2400.0f);
    // The bars share what the cap leaves over: (2560 - 2400) / 2 = 80 on each side.
    EXPECT_FLOAT_EQ(x, 80.0f);
    ui::UIContentScaler::yScale = 0.75f;
    WidgetManager::GetWidthAndX(width, x);
    // At a yScale of 0.75 the cap does not apply, so the full root width is used from x = 0.
    EXPECT_FLOAT_EQ(width, 2560.0f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(WidgetManager::OnDebugSafeZone(), -1.0f);
}

TEST_F(WidgetManagerViewsTest, ScreenAndRootPositionsConvertThroughASymmetricSafeArea) {
    StartOn(2400, 1080);
    // The rectangle is x, y, width, height: 60 is cut on the left and nothing on the right, since
    // 60 + 2340 = 2400. The reported width of 2280 equals the screen less 60 on both sides, which
    // keeps the area centred.
    engine::Screen::SetSafeArea(Rect{60, 0, 2340, 1080});
    const Vector2 safe = WidgetManager::GetSafeAreaSize();
    EXPECT_FLOAT_EQ(safe.x, 2280.0f);
    EXPECT_FLOAT_EQ(safe.y, 1080.0f);
    // Screen y runs upward, so the area's top left corner is (60, 1080), and it maps to the widget
    // origin.
    const Vector2 origin = WidgetManager::ScreenToWidgetPosition(60, 1080);
    EXPECT_NEAR(origin.x, 0.0f, 1e-4f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-4f);
    // Converting out and back must return the start, including for fractional points; the
    // tolerance covers float rounding.
    for (const Vector2 p : {Vector2(0, 0), Vector2(123.5f, 456.25f), Vector2(1900, 1000)}) {
        const Vector2 screen = WidgetManager::WidgetToScreenPosition(p.x, p.y);
        const Vector2 back = WidgetManager::ScreenToWidgetPosition(screen.x, screen.y);
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // Stage positions keep y downward.
    const Vector2 local = WidgetManager::GetGlobalToLocal(60, 0);
    EXPECT_NEAR(local.x, 0.0f, 1e-4f);
    EXPECT_NEAR(local.y, 0.0f, 1e-4f);
}

TEST_F(WidgetManagerViewsTest, BoundsAndCurves) {
    StartOn(1920, 1080);
    auto o = ui::UIObjectFactory::NewObject(ui::ObjectType::Graph);
    o->SetSize(50, 20);
    // The far edges count as inside, so (50, 20) belongs to a 50 x 20 object and 50.01 does not.
    EXPECT_TRUE(WidgetManager::IsLocalPositionInWidgetObject(50, 20, o.get()));
    EXPECT_TRUE(WidgetManager::IsLocalPositionInWidgetObject(0, 0, o.get()));
    EXPECT_FALSE(WidgetManager::IsLocalPositionInWidgetObject(50.01f, 20, o.get()));
    EXPECT_FALSE(WidgetManager::IsLocalPositionInWidgetObject(1, 1, nullptr));
    // The control point is the middle of the ends lifted by 100, so (100, -100). At t = 0.5 the
    // curve is p0/4 + p1/2 + p2/4 = (100, -50), half as high as the control point.
    const Vector2 p0(0, 0), p2(200, 0), p1 = (p0 + p2) * 0.5f + Vector2(0, -100);
    EXPECT_EQ(WidgetManager::Bezier2(p0, p1, p2, 0), p0);
    EXPECT_EQ(WidgetManager::Bezier2(p0, p1, p2, 1), p2);
    const Vector2 mid = WidgetManager::Bezier2(p0, p1, p2, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 100.0f);
    EXPECT_FLOAT_EQ(mid.y, -50.0f);
}

TEST_F(WidgetManagerViewsTest, WorldPositionsNeedAMainCamera) {
    StartOn(1920, 1080);
    engine::Object::DestroyImmediate(camera_);
    // Without a main camera both directions return zero vectors and do not fail.
    EXPECT_EQ(WidgetManager::GetWorldToSelfWidgetPos(1, 2, 3), Vector2(0, 0));
    EXPECT_EQ(WidgetManager::GetWidgetToWorldPos(1, 2, 3), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace stalwyn::test
