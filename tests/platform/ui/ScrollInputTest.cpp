// Input that changes widgets over frames: lists scrolled by touch (threshold, inertia, bounce,
// page mode, animated positions, virtual rendering), sliders dragged and pressed, and combo
// boxes choosing from their pop-up list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/widgets/controls/GComboBox.h"
#include "platform/ui/widgets/scrolling/GList.h"
#include "platform/ui/widgets/controls/GSlider.h"

namespace stalwyn::test {
namespace {

using namespace ui;

/// Rows 50 high, 60 apart, in 400-high lists at (100, 100); a 300-long slider at (600, 100)
/// whose grip is centred on the bar's end; a 200 x 40 combo box at (600, 300).
constexpr const char* kInputSource = R"json({
  "id": "inp1", "name": "Input", "version": 3,
  "items": [
    {"type": "component", "id": "r0", "name": "Row", "extension": "button", "width": 200, "height": 50,
     "children": [{"type": "text", "name": "title", "format": {"autoSize": "none"}, "width": 200, "height": 50}]},
    {"type": "component", "id": "s0", "name": "Slider", "extension": "slider", "width": 300, "height": 30,
     "children": [{"type": "graph", "name": "bar", "y": 5, "width": 300, "height": 20},
                  {"type": "graph", "name": "grip", "x": 290, "width": 20, "height": 30}]},
    {"type": "component", "id": "c0", "name": "Combo", "extension": "combobox", "width": 200, "height": 40,
     "children": [{"type": "text", "name": "title", "format": {"autoSize": "none"}, "width": 200, "height": 40}]},
    {"type": "component", "id": "m0", "name": "Screen", "width": 1920, "height": 1080,
     "children": [
       {"type": "list", "name": "list", "x": 100, "y": 100, "width": 200, "height": 400, "lineGap": 10,
        "defaultItem": "ui://inp1r0"},
       {"type": "list", "name": "vlist", "x": 1200, "y": 100, "width": 200, "height": 400, "lineGap": 10,
        "defaultItem": "ui://inp1r0", "virtual": true},
       {"type": "slider", "src": "s0", "name": "slider", "x": 600, "y": 100, "min": 0, "max": 100, "value": 0},
       {"type": "combobox", "src": "c0", "name": "combo", "x": 600, "y": 300,
        "items": [{"title": "Low", "name": "low"}, {"title": "Mid", "name": "mid"}, {"title": "High", "name": "high"}]}
     ]}
  ]
})json";

class ScrollInputTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AddSource(kInputSource);
        screen_ = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("Input", "Screen"));
        ASSERT_TRUE(screen_);
        GRoot::inst()->AddChild(screen_);
        list_ = std::dynamic_pointer_cast<GList>(screen_->GetChild("list"));
        ASSERT_TRUE(list_ && list_->scrollPane());
        list_->setNumItems(20);  // content 20 x 60 - 10 = 1190 high, 790 to scroll
        pane_ = list_->scrollPane();
        list_->AddEventListener(events::kScroll, [this] { ++scrolls_; });
    }

    /// A touch that goes down at (x, y0), moves to y1 in `steps` moves one frame apart, then
    /// lifts (after `holdFrames` more frames).
    void Drag(float x, float y0, float y1, int steps, int holdFrames = 0) {
        Touch(0, TouchPhase::Began, x, y0);
        for (int i = 1; i <= steps; ++i) {
            Step();
            Touch(0, TouchPhase::Moved, x, y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(steps));
        }
        Step(holdFrames);
        Touch(0, TouchPhase::Ended, x, y1);
    }
    bool SettleScroll() {
        return StepUntil([this] { return !pane_->isMoving(); });
    }

    std::shared_ptr<GComponent> screen_;
    std::shared_ptr<GList> list_;
    ScrollPane* pane_ = nullptr;
    int scrolls_ = 0;
};

TEST_F(ScrollInputTest, TheViewAndContentComeFromTheListAndItsItems) {
    EXPECT_FLOAT_EQ(pane_->viewWidth(), 200);
    EXPECT_FLOAT_EQ(pane_->viewHeight(), 400);
    EXPECT_FLOAT_EQ(pane_->contentHeight(), 1190);
    list_->setNumItems(5);
    EXPECT_FLOAT_EQ(pane_->contentHeight(), 290);
    list_->setNumItems(20);
    list_->SetSize(200, 500);
    EXPECT_FLOAT_EQ(pane_->viewHeight(), 500);
    EXPECT_FLOAT_EQ(pane_->scrollingRangeY(), 690);
}

TEST_F(ScrollInputTest, PositionsAndPercentagesClampAndMoveTheItems) {
    pane_->SetPos(0, 395);
    EXPECT_FLOAT_EQ(pane_->posY(), 395);
    EXPECT_FLOAT_EQ(pane_->percY(), 0.5f);
    EXPECT_EQ(scrolls_, 1);
    // Item 7 (at 420 in the content) now shows 25 below the list's top edge.
    const Vector2 at = list_->GetChildAt(7)->LocalToGlobal({0, 0});
    EXPECT_FLOAT_EQ(at.y, 100 + 420 - 395);
    pane_->SetPos(0, 5000);
    EXPECT_FLOAT_EQ(pane_->posY(), 790);
    pane_->setPercY(0.25f);
    EXPECT_FLOAT_EQ(pane_->posY(), 197.5f);
    pane_->SetPos(0, 197.5f);  // unchanged: no event
    EXPECT_EQ(scrolls_, 3);
    pane_->ScrollTop();
    pane_->SetPosX(50, false);  // a vertical list never moves sideways
    EXPECT_FLOAT_EQ(pane_->posX(), 0);
    list_->ScrollToView(10);  // bottom edge 650 to the view's bottom
    EXPECT_FLOAT_EQ(pane_->posY(), 250);
    list_->ScrollToView(2);
    EXPECT_FLOAT_EQ(pane_->posY(), 120);
}

TEST_F(ScrollInputTest, AnAnimatedPositionMovesOnTheFrameClock) {
    pane_->SetPos(0, 300, true);
    EXPECT_FLOAT_EQ(pane_->posY(), 0);
    Step();
    EXPECT_GT(pane_->posY(), 0);
    EXPECT_LT(pane_->posY(), 300);
    Step(30);  // half a second: past the 0.3 s animation
    EXPECT_FLOAT_EQ(pane_->posY(), 300);
    EXPECT_FALSE(pane_->isMoving());
    pane_->SetPercY(1, true);
    Step(30);
    EXPECT_FLOAT_EQ(pane_->posY(), 790);
}

TEST_F(ScrollInputTest, ADragPastTheThresholdScrollsAndTakesTheClickAway) {
    int clicked = 0;
    list_->onClickItem()->Add([&clicked] { ++clicked; });
    Touch(0, TouchPhase::Began, 200, 400);
    Touch(0, TouchPhase::Moved, 200, 385);  // 15: under the threshold
    EXPECT_FALSE(pane_->isDragged());
    EXPECT_FLOAT_EQ(pane_->posY(), 0);
    Touch(0, TouchPhase::Moved, 200, 370);  // 30: the drag starts here, without a jump
    EXPECT_TRUE(pane_->isDragged());
    EXPECT_FLOAT_EQ(pane_->posY(), 0);
    Step(10);  // a slow drag: no speed left at the release
    Touch(0, TouchPhase::Moved, 200, 270);
    EXPECT_FLOAT_EQ(pane_->posY(), 100);
    Step(10);
    Touch(0, TouchPhase::Ended, 200, 270);
    ASSERT_TRUE(SettleScroll());
    EXPECT_FLOAT_EQ(pane_->posY(), 100);
    EXPECT_EQ(clicked, 0);
    // A tap still clicks the item under it: item 3 at 180..230 in the content, scrolled by 100.
    Tap(0, 200, 100 + 200 - 100);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(list_->selectedIndex(), 3);
}

TEST_F(ScrollInputTest, AFlickKeepsScrollingWithInertiaAndSlowsToAStop) {
    Drag(200, 450, 250, 5);  // 200 up in five frames: 40 a frame
    const float released = pane_->posY();
    Step();
    const float next = pane_->posY();
    EXPECT_GT(next, released);
    Step();
    EXPECT_GT(pane_->posY(), next);
    EXPECT_LT(pane_->posY() - next, next - released + 0.01f);  // slowing
    ASSERT_TRUE(SettleScroll());
    EXPECT_GT(pane_->posY(), released + 100);
    EXPECT_LE(pane_->posY(), 790);

    // Without inertia the content stops where the finger left it.
    pane_->ScrollTop();
    pane_->inertiaDisabled = true;
    Drag(200, 450, 250, 5);
    ASSERT_TRUE(SettleScroll());
    EXPECT_NEAR(pane_->posY(), 160, 0.01);  // 200 less the first move of 40 that began the drag
}

TEST_F(ScrollInputTest, PullingPastAnEdgeStretchesAndSpringsBack) {
    Drag(200, 150, 350, 4, 10);  // down at the top: 170 past the threshold, half of it shows
    // Nothing yet: the release is after the hold, so only the spring back runs.
    ASSERT_TRUE(SettleScroll());
    EXPECT_FLOAT_EQ(pane_->posY(), 0);

    Touch(0, TouchPhase::Began, 200, 150);
    Touch(0, TouchPhase::Moved, 200, 180);
    Touch(0, TouchPhase::Moved, 200, 280);
    EXPECT_FLOAT_EQ(pane_->posY(), -50);
    Step(10);
    Touch(0, TouchPhase::Ended, 200, 280);
    Step();
    EXPECT_LT(pane_->posY(), 0);
    EXPECT_GT(pane_->posY(), -50);
    ASSERT_TRUE(SettleScroll());
    EXPECT_FLOAT_EQ(pane_->posY(), 0);

    // Without the effect the content stops at the edge.
    pane_->bouncebackEffect = false;
    Touch(0, TouchPhase::Began, 200, 150);
    Touch(0, TouchPhase::Moved, 200, 180);
    Touch(0, TouchPhase::Moved, 200, 280);
    EXPECT_FLOAT_EQ(pane_->posY(), 0);
    Touch(0, TouchPhase::Ended, 200, 280);
}

TEST_F(ScrollInputTest, PageModeSettlesOnWholePages) {
    pane_->pageMode = true;
    Drag(200, 480, 250, 4, 10);  // a slow 200 + 30: past half a page of 400? no: stays on page 0
    ASSERT_TRUE(SettleScroll());
    EXPECT_FLOAT_EQ(pane_->posY(), 0);
    Drag(200, 480, 200, 4, 10);  // 250 past the threshold: over half a page
    ASSERT_TRUE(SettleScroll());
    EXPECT_FLOAT_EQ(pane_->posY(), 400);
    EXPECT_EQ(pane_->currentPageY(), 1);
    Drag(200, 300, 180, 3);  // a quick flick of 80 past the threshold turns the page
    ASSERT_TRUE(SettleScroll());
    EXPECT_FLOAT_EQ(pane_->posY(), 790);  // the last page ends with the content
}

TEST_F(ScrollInputTest, AVirtualListScrolledByTouchRendersOnlyItemsComingIntoView) {
    auto vlist = std::dynamic_pointer_cast<GList>(screen_->GetChild("vlist"));
    ASSERT_TRUE(vlist && vlist->isVirtual());
    std::vector<int> rendered;
    vlist->itemRenderer = [&rendered](int i, const GObject::Ptr&) { rendered.push_back(i); };
    vlist->setNumItems(1000);
    EXPECT_EQ(vlist->numChildren(), 8);
    rendered.clear();
    Drag(1300, 480, 180, 10, 10);  // 270 past the threshold, slowly
    ASSERT_TRUE(StepUntil([&] { return !vlist->scrollPane()->isMoving(); }));
    EXPECT_FLOAT_EQ(vlist->scrollPane()->posY(), 270);
    EXPECT_EQ(vlist->numChildren(), 8);
    // Items 0..7 showed; at 270 items 4..11 do: only 8..11 were rendered, each once.
    EXPECT_EQ(rendered, (std::vector<int>{8, 9, 10, 11}));
    for (int c = 0; c < vlist->numChildren(); ++c) {
        const int index = vlist->ChildIndexToItemIndex(c);
        EXPECT_GE(index, 4);
        EXPECT_LE(index, 11);
        EXPECT_FLOAT_EQ(vlist->GetChildAt(c)->y(), index * 60.0f);
        EXPECT_EQ(vlist->ItemIndexToChildIndex(index), c);
    }
}

TEST_F(ScrollInputTest, DraggingTheGripOrPressingTheBarMovesTheSlider) {
    auto slider = std::dynamic_pointer_cast<GSlider>(screen_->GetChild("slider"));
    ASSERT_TRUE(slider);
    auto grip = slider->GetChild("grip");
    std::vector<double> changes;
    slider->onChanged()->Add([&changes, s = slider.get()] { changes.push_back(s->value()); });
    EXPECT_FLOAT_EQ(grip->x(), -10);  // centred on the end of an empty bar
    // Grab the grip (600 - 10 .. 610) and drag 150 right over three frames: half the bar.
    Touch(0, TouchPhase::Began, 605, 115);
    for (float x : {655.0f, 705.0f, 755.0f}) {
        Step();
        Touch(0, TouchPhase::Moved, x, 130);
    }
    ASSERT_EQ(changes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(changes[i], 50.0 / 3 * static_cast<double>(i + 1), 1e-4);
    EXPECT_FLOAT_EQ(grip->x(), 140);
    Touch(0, TouchPhase::Moved, 2000, 130);  // far past the end: the maximum, once
    Touch(0, TouchPhase::Moved, 2100, 130);
    Touch(0, TouchPhase::Ended, 2100, 130);
    EXPECT_EQ(changes.back(), 100);
    EXPECT_EQ(changes.size(), 4u);
    // A press on the bar puts the value where it lands.
    slider->wholeNumbers = true;
    Tap(0, 600 + 75.4f, 115);
    EXPECT_EQ(slider->value(), 25);
    EXPECT_EQ(changes.size(), 5u);
    slider->changeOnClick = false;
    Tap(0, 600 + 200, 115);
    EXPECT_EQ(slider->value(), 25);
    slider->setValue(80);  // set by code: no event
    EXPECT_EQ(changes.size(), 5u);
    EXPECT_FLOAT_EQ(grip->x(), 230);
}

TEST_F(ScrollInputTest, AComboBoxChoosesFromItsPopUpList) {
    auto combo = std::dynamic_pointer_cast<GComboBox>(screen_->GetChild("combo"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->selectedIndex(), 0);
    std::vector<std::string> changes;
    combo->onChanged()->Add([&changes, c = combo.get()] { changes.push_back(c->value()); });
    auto root = GRoot::inst();

    Tap(0, 700, 320);
    ASSERT_TRUE(combo->dropdownShown());
    auto list = combo->dropdownList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->numChildren(), 3);
    EXPECT_TRUE(list->onStage());
    // Below the box: rows of its height from y 340.
    const Vector2 top = list->LocalToGlobal({0, 0});
    EXPECT_FLOAT_EQ(top.x, 600);
    EXPECT_FLOAT_EQ(top.y, 340);
    Tap(0, 700, 340 + 40 * 2 + 20);  // "High"
    EXPECT_FALSE(combo->dropdownShown());
    EXPECT_FALSE(list->onStage());
    EXPECT_EQ(combo->selectedIndex(), 2);
    EXPECT_EQ(combo->title(), "High");
    EXPECT_EQ(changes, (std::vector<std::string>{"high"}));

    // Choosing what is chosen raises nothing; a touch outside closes without a choice; a second
    // click on the box closes it too.
    Tap(0, 700, 320);
    Tap(0, 700, 340 + 40 * 2 + 20);
    EXPECT_EQ(changes.size(), 1u);
    Tap(0, 700, 320);
    ASSERT_TRUE(combo->dropdownShown());
    Tap(0, 1800, 1000);
    EXPECT_FALSE(combo->dropdownShown());
    Tap(0, 700, 320);
    Tap(0, 700, 320);
    EXPECT_FALSE(combo->dropdownShown());
    EXPECT_FALSE(root->hasAnyPopup());
    EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
}  // namespace stalwyn::test
