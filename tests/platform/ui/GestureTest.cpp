// Long press, pinch, rotation and swipe on a host, driven by stage touches and the frame tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/events/gestures/LongPressGesture.h"
#include "platform/ui/events/gestures/PinchGesture.h"
#include "platform/ui/events/gestures/RotationGesture.h"
#include "platform/ui/events/gestures/SwipeGesture.h"

namespace stalwyn::test {
namespace {

using namespace ui;

// Each test hangs an 800 by 600 host under the root, attaches one gesture to it, then alternates
// touches, given by id and phase, with steps of time. Where the order of events matters, Record is
// called before the first touch and the handlers append one word per event to log_, so a whole
// sequence can be compared at once. The other checks read the gesture's own fields straight after
// the touch that changes them.
class GestureTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        host_ = std::dynamic_pointer_cast<GComponent>(UIObjectFactory::NewObject(ObjectType::Component));
        host_->SetSize(800, 600);
        GRoot::inst()->AddChild(host_);
    }
    // Must run before the first touch, since an event that fires earlier leaves no entry. The
    // handlers capture this, so they write to the log of the running test.
    void Record(Gesture& g) {
        g.onBegin()->Add([this]() { log_.push_back("begin"); });
        g.onMove()->Add([this]() { log_.push_back("move"); });
        g.onEnd()->Add([this]() { log_.push_back("end"); });
        g.onAction()->Add([this]() { log_.push_back("action"); });
    }
    std::shared_ptr<GComponent> host_;
    std::vector<std::string> log_;
};

TEST_F(GestureTest, LongPressBeginsAfterTheTriggerAndRepeatsUntilLifted) {
    auto g = LongPressGesture::Create(host_);
    Record(*g);
    Touch(0, TouchPhase::Began, 100, 100);
    Step(1, 1.0f);
    EXPECT_TRUE(log_.empty());
    // Brings the hold to 1.6 seconds. One second was too short, so the trigger lies between the
    // two.
    Step(1, 0.6f);
    EXPECT_EQ(log_, (std::vector<std::string>{"begin", "action"}));
    Step(1, 1.0f);
    EXPECT_EQ(log_.back(), "action");
    EXPECT_EQ(log_.size(), 3u);
    Touch(0, TouchPhase::Ended, 100, 100);
    EXPECT_EQ(log_.back(), "end");
}

TEST_F(GestureTest, LongPressOnceAndMovingAwayCancels) {
    auto g = LongPressGesture::Create(host_);
    g->once = true;
    Record(*g);
    Touch(0, TouchPhase::Began, 100, 100);
    Touch(0, TouchPhase::Moved, 200, 100);  // beyond the hold radius
    Step(1, 2.0f);
    EXPECT_TRUE(log_.empty());
    Touch(0, TouchPhase::Ended, 200, 100);
    Touch(1, TouchPhase::Began, 100, 100);
    Step(1, 1.6f);
    // Without once, this second wait would add another action to the log.
    Step(1, 1.6f);
    EXPECT_EQ(log_, (std::vector<std::string>{"begin", "action"}));
}

TEST_F(GestureTest, PinchNeedsExactlyTwoTouchesOnTheHost) {
    auto g = PinchGesture::Create(host_);
    Record(*g);
    Touch(0, TouchPhase::Began, 300, 300);
    EXPECT_TRUE(log_.empty());
    Touch(1, TouchPhase::Began, 400, 300);
    ASSERT_EQ(log_, std::vector<std::string>{"begin"});
    // The distance between the touches grows from 100 to 200, so scale is 200 / 100 = 2 and delta
    // is the growth from 1 to 2.
    Touch(1, TouchPhase::Moved, 500, 300);
    EXPECT_FLOAT_EQ(g->scale, 2.0f);
    EXPECT_FLOAT_EQ(g->delta, 1.0f);
    Touch(0, TouchPhase::Ended, 300, 300);
    EXPECT_EQ(log_.back(), "end");
}

TEST_F(GestureTest, RotationMeasuresTheTurnOfTheTwoTouches) {
    auto g = RotationGesture::Create(host_);
    Touch(0, TouchPhase::Began, 300, 300);
    Touch(1, TouchPhase::Began, 400, 300);
    // The line from touch 0 to touch 1 turns from (100, 0) to (0, 100), a quarter turn.
    Touch(1, TouchPhase::Moved, 300, 400);
    EXPECT_NEAR(g->rotation, 90.0f, 1e-3);
}

TEST_F(GestureTest, SwipeReportsMovementAndActsOnLongSwipes) {
    auto g = SwipeGesture::Create(host_);
    Record(*g);
    Touch(0, TouchPhase::Began, 100, 100);
    Step(1, 0.1f);
    Touch(0, TouchPhase::Moved, 150, 100);
    EXPECT_FLOAT_EQ(g->delta.x, 50.0f);
    Touch(0, TouchPhase::Moved, 250, 100);
    // Position is the whole offset from where the touch began, 250 - 100 = 150, while delta above
    // covered a single move.
    EXPECT_FLOAT_EQ(g->position.x, 150.0f);
    Touch(0, TouchPhase::Ended, 250, 100);
    EXPECT_EQ(log_, (std::vector<std::string>{"begin", "move", "move", "end", "action"}));
}

TEST_F(GestureTest, ASecondTouchEndsASwipe) {
    auto g = SwipeGesture::Create(host_);
    Record(*g);
    Touch(0, TouchPhase::Began, 100, 100);
    Touch(0, TouchPhase::Moved, 150, 100);
    Touch(1, TouchPhase::Began, 300, 300);
    // The swipe is already over, so this move adds no second "move" to the log.
    Touch(0, TouchPhase::Moved, 200, 100);
    EXPECT_EQ(log_, (std::vector<std::string>{"begin", "move", "end"}));
    // The touch-count hook of the layer above decides what counts.
    Gesture::touchCountOnHost = [](GObject&) { return 1; };
    log_.clear();
    Touch(0, TouchPhase::Ended, 200, 100);
    Touch(1, TouchPhase::Ended, 300, 300);
    Touch(2, TouchPhase::Began, 100, 100);
    Touch(2, TouchPhase::Moved, 300, 100);
    Touch(2, TouchPhase::Ended, 300, 100);
    EXPECT_EQ(log_.back(), "action");
    // The hook is static and would otherwise change how later tests count touches. The checks
    // above do not return on failure, so this line is still reached.
    Gesture::touchCountOnHost = nullptr;
}

}  // namespace
}  // namespace stalwyn::test
