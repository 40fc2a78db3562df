// Hit testing over the display tree and the stage's touches: targets, clicks, capture, the
// five-touch limit and the hit-test filter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/device/Input.h"
#include "platform/ui/events/EventTypes.h"

namespace stalwyn::test {
namespace {

using ui::Container;
using ui::DisplayObject;
using ui::TouchPhase;

std::shared_ptr<Container> Box(float x, float y, float w, float h, std::string name) {
    auto b = std::make_shared<Container>();
    b->setName(std::move(name));
    b->SetXY(x, y);
    b->SetSize(w, h);
    b->opaque = true;
    return b;
}

class StageTouchTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel_ = Box(100, 100, 400, 300, "panel");
        button_ = Box(50, 50, 100, 40, "button");
        panel_->AddChild(button_);
        stage().AddChild(panel_);
    }
    std::string HitName(float x, float y) {
        DisplayObject* hit = stage().HitTestStage({x, y});
        return hit ? hit->name() : "";
    }
    std::shared_ptr<Container> panel_, button_;
};

TEST_F(StageTouchTest, HitTestFindsTheDeepestTouchableObject) {
    struct Case {
        float x, y;
        const char* expect;
    };
    for (const Case& c : {Case{160, 160, "button"}, {150, 150, "button"}, {250, 190, "button"}, {251, 191, "panel"},
                          {120, 120, "panel"}, {99, 99, "Stage"}, {600, 500, "Stage"}})
        EXPECT_EQ(HitName(c.x, c.y), c.expect) << c.x << "," << c.y;

    button_->setTouchable(false);
    EXPECT_EQ(HitName(160, 160), "panel");
    button_->setTouchable(true);
    panel_->setVisible(false);
    EXPECT_EQ(HitName(160, 160), "Stage");
}

TEST_F(StageTouchTest, ClippingRotationAndScaleShapeTheHitArea) {
    auto overflow = Box(350, 250, 200, 200, "overflow");  // reaches outside the panel
    panel_->AddChild(overflow);
    EXPECT_EQ(HitName(600, 500), "overflow");
    panel_->clipChildren = true;
    EXPECT_EQ(HitName(600, 500), "Stage");
    EXPECT_EQ(HitName(480, 380), "overflow");

    // A 100 x 40 button turned 90 degrees about its top left covers x in [-40, 0] of its origin.
    panel_->clipChildren = false;
    button_->setRotation(90);
    EXPECT_EQ(HitName(130, 200), "button");
    EXPECT_EQ(HitName(160, 160), "panel");
    button_->setRotation(0);
    button_->SetScale(2, 2);
    EXPECT_EQ(HitName(340, 220), "button");
}

TEST_F(StageTouchTest, EachChangeAfterAHitTestShowsInTheNextOne) {
    // Every step changes what the same points hit; each is asked after an earlier hit test.
    struct Step {
        const char* what;
        std::function<void()> change;
        float x, y;
        const char* expect;
    };
    std::shared_ptr<Container> inner;
    const std::vector<Step> steps = {
        {"moved", [&] { button_->SetXY(200, 200); }, 310, 310, "button"},
        {"old place", [] {}, 160, 160, "panel"},
        {"resized", [&] { button_->SetSize(10, 10); }, 305, 305, "button"},
        {"shrunk away", [] {}, 320, 320, "panel"},
        {"removed", [&] { panel_->RemoveChild(button_.get()); }, 305, 305, "panel"},
        {"added back", [&] { panel_->AddChild(button_); }, 305, 305, "button"},
        {"gains a child outside it",
         [&] {
             inner = Box(50, 50, 20, 20, "inner");
             button_->AddChild(inner);
         },
         355, 355, "inner"},
        {"its child moves", [&] { inner->SetXY(60, 60); }, 365, 365, "inner"},
        {"made untouchable", [&] { button_->setTouchable(false); }, 305, 305, "panel"},
        {"touchable again", [&] { button_->setTouchable(true); }, 305, 305, "button"},
    };
    for (const Step& step : steps) {
        EXPECT_FALSE(HitName(1, 1).empty());
        step.change();
        EXPECT_EQ(HitName(step.x, step.y), step.expect) << step.what;
    }
}

TEST_F(StageTouchTest, ATapClicksTheTargetAndBubblesThroughItsParents) {
    std::vector<std::string> log;
    button_->AddEventListener(ui::events::kClick, [&](ui::EventContext& c) {
        log.push_back("button clicked x" + std::to_string(c.inputEvent.clickCount));
    });
    panel_->AddEventListener(ui::events::kClick, [&]() { log.push_back("panel clicked"); });
    panel_->AddEventListener(ui::events::kTouchBegin, [&]() { log.push_back("panel touched"); });
    Tap(0, 160, 160);
    EXPECT_EQ(log, (std::vector<std::string>{"panel touched", "button clicked x1", "panel clicked"}));

    // The second tap soon after on the same target counts two.
    log.clear();
    Tap(0, 161, 161);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[1], "button clicked x2");
}

TEST_F(StageTouchTest, MovingAwayCancelsTheClickAndEndingElsewhereClicksTheCommonParent) {
    int buttonClicks = 0, panelClicks = 0;
    button_->AddEventListener(ui::events::kClick, [&]() { ++buttonClicks; });
    panel_->AddEventListener(ui::events::kClick, [&]() { ++panelClicks; });
    Touch(0, TouchPhase::Began, 160, 160);
    Touch(0, TouchPhase::Moved, 200, 160);
    Touch(0, TouchPhase::Ended, 200, 160);
    EXPECT_EQ(buttonClicks, 0);
    EXPECT_EQ(panelClicks, 0);

    // Within the threshold but ending on the panel: the panel holds both ends.
    Touch(0, TouchPhase::Began, 155, 155);
    Touch(0, TouchPhase::Ended, 148, 150);
    EXPECT_EQ(buttonClicks, 0);
    EXPECT_EQ(panelClicks, 1);
}

TEST_F(StageTouchTest, ACapturingListenerHearsMoveAndEndAnywhere) {
    std::vector<std::string> log;
    button_->AddEventListener(ui::events::kTouchBegin, [](ui::EventContext& c) { c.CaptureTouch(); });
    button_->AddEventListener(ui::events::kTouchMove, [&](ui::EventContext& c) {
        log.push_back("move " + std::to_string(static_cast<int>(c.inputEvent.x)));
    });
    button_->AddEventListener(ui::events::kTouchEnd, [&]() { log.push_back("end"); });
    Touch(3, TouchPhase::Began, 160, 160);
    Touch(3, TouchPhase::Moved, 900, 900);
    Touch(3, TouchPhase::Ended, 900, 900);
    EXPECT_EQ(log, (std::vector<std::string>{"move 900", "end"}));
    // Without capture a move elsewhere reaches nothing.
    log.clear();
    Touch(4, TouchPhase::Began, 600, 600);
    Touch(4, TouchPhase::Moved, 160, 160);
    EXPECT_TRUE(log.empty());
}

TEST_F(StageTouchTest, AtMostFiveTouchesAreTracked) {
    for (int id = 0; id < 6; ++id) Touch(id * 10, TouchPhase::Began, 160, 160);
    EXPECT_EQ(stage().touchCount(), 5);
    int ids[5] = {-1, -1, -1, -1, -1};
    EXPECT_EQ(stage().GetAllTouch(ids), 5);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[4], 40);
    EXPECT_EQ(stage().GetTouchTarget(50), nullptr);
    EXPECT_EQ(stage().GetTouchTarget(20), button_.get());
    Touch(20, TouchPhase::Ended, 160, 160);
    EXPECT_EQ(stage().touchCount(), 4);
}

TEST_F(StageTouchTest, ARefusedHitFallsBackToTheStage) {
    stage().hitTestFilter = [&](DisplayObject* hit) { return hit != button_.get(); };
    EXPECT_EQ(HitName(160, 160), "Stage");
    EXPECT_EQ(HitName(120, 120), "panel");
}

TEST_F(StageTouchTest, TheFrameTickAssignsDrawOrdersAndRunsTimers) {
    int fired = 0;
    stage().timers().Add(0.05f, 2, stage().timers().NewKey(), [&] { ++fired; });
    Step(10, 0.02f);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(panel_->renderingOrder(), 1);
    EXPECT_EQ(button_->renderingOrder(), 2);
    EXPECT_EQ(panel_->effectiveSortingOrder(), 1);
    panel_->setVisible(false);
    Step();
    EXPECT_EQ(button_->renderingOrder(), 0);
}

}  // namespace
}  // namespace stalwyn::test

namespace stalwyn::test {
namespace {

class StageEngineInputTest : public UiTest {};

// The product path: engine touches (screen pixels, y up) reach the stage in the frame tick.
TEST_F(StageEngineInputTest, EngineTouchesBecomeStageTouchesEachFrame) {
    auto target = std::make_shared<ui::Container>();
    target->SetXY(100, 100);
    target->SetSize(200, 100);
    target->opaque = true;
    stage().AddChild(target);
    int clicks = 0;
    target->AddEventListener(ui::events::kClick, [&]() { ++clicks; });
    stage().readEngineInput = true;
    // Stage (150, 150) is screen (150, 1080 - 150).
    engine::Input::FeedTouch(0, engine::TouchPhase::Began, {150, 930});
    Step();
    EXPECT_EQ(stage().touchCount(), 1);
    EXPECT_EQ(stage().GetTouchTarget(0), target.get());
    engine::Input::FeedTouch(0, engine::TouchPhase::Ended, {150, 930});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(stage().touchCount(), 0);
}

}  // namespace
}  // namespace stalwyn::test
