// The engine's UI event system fed by the engine's touches and mouse through real frames: pointer
// and drag handlers over the toolkit's display tree and over 3-D colliders, handlers that change
// the tree while they run, and the press-and-release tracking of collider nodes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/pipeline/Camera.h"
#include "platform/device/Input.h"
#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/eventsystem/ColliderMouseBehaviour.h"
#include "platform/eventsystem/EventSystem.h"
#include "platform/eventsystem/GraphicRaycaster.h"
#include "platform/eventsystem/PhysicsRaycaster.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/display/Container.h"
#include "platform/ui/display/Stage.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace stalwyn::eventsystem;
using engine::Input;
using engine::Node;
using engine::TouchPhase;

// Feeds touches and mouse input through whole frames and checks which handlers the event system
// calls, and in what order. The base fixture puts a button inside a panel on a 1920 x 1080 stage,
// with one raycaster on the stage and one event system; the derived fixture adds a camera and a
// cube with a collider. A test hangs handler components on these nodes, feeds input and then steps
// a frame, which is when the events are raised. The handlers write to a log or count their calls,
// and the test compares the result.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

/// Records every event it receives as "<node>:<event>" into a shared log.
class Recorder : public engine::Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    Recorder() : engine::Component("Recorder") {}
    // Not owned: RecorderOn points it at the fixture's log. While it is null, events reach only
    // onEvent.
    std::vector<std::string>* log = nullptr;
    // Runs inside the handler call, so a test can throw or destroy the node in the middle of an
    // event.
    std::function<void(const std::string&)> onEvent;

    void OnPointerDown(const PointerEventDataPtr&) override { Note("down"); }
    void OnPointerUp(const PointerEventDataPtr&) override { Note("up"); }
    void OnPointerClick(const PointerEventDataPtr&) override { Note("click"); }
    void OnBeginDrag(const PointerEventDataPtr& d) override {
        Note("begin");
        // The way from the press to the point where the drag was noticed: pressed at x 160 and
        // begun at x 175 gives 15.
        beginDelta = d->position - d->pressPosition;
    }
    void OnDrag(const PointerEventDataPtr&) override { Note("drag"); }
    void OnEndDrag(const PointerEventDataPtr&) override { Note("end"); }
    Vector2 beginDelta{0.0f};

private:
    // The log entry is written before the callback runs, so an event whose callback throws is
    // still on record.
    void Note(const std::string& what) {
        // The name is read before the callback: it may destroy this component's node.
        const std::string name = node() ? node()->name() : "?";
        if (log) log->push_back(name + ":" + what);
        if (onEvent) onEvent(what);
    }
};

/// Only takes clicks: the press goes to the nearest click handler.
class ClickOnly : public engine::Component, public IPointerClickHandler {
public:
    ClickOnly() : engine::Component("ClickOnly") {}
    int clicks = 0;
    void OnPointerClick(const PointerEventDataPtr&) override { ++clicks; }
};

/// Takes presses and clicks, no drags.
class Pressable : public ClickOnly, public IPointerDownHandler, public IPointerUpHandler {
public:
    int downs = 0, ups = 0;
    void OnPointerDown(const PointerEventDataPtr&) override { ++downs; }
    void OnPointerUp(const PointerEventDataPtr&) override { ++ups; }
};

// Keeps the calls in order, so a test can tell a plain release ("up") from one that ended on the
// pressed node ("up", then "button").
class Clickable : public ColliderMouseBehaviour {
public:
    Clickable() : ColliderMouseBehaviour("Clickable") {}
    std::vector<std::string> seen;

protected:
    void OnMouseDown() override { seen.push_back("down"); }
    void OnMouseUp() override { seen.push_back("up"); }
    void OnMouseUpAsButton() override { seen.push_back("button"); }
};

std::shared_ptr<ui::Container> Box(float x, float y, float w, float h, const std::string& name) {
    auto b = std::make_shared<ui::Container>();
    b->setName(name);
    b->SetXY(x, y);
    b->SetSize(w, h);
    b->opaque = true;
    return b;
}

class EventSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Input is reached through static calls and is cleared at both ends of a test, so that no
        // touch or button state carries over into the next one.
        Input::Clear();
        engine::Screen::SetResolution(kWidth, kHeight, true);
        ui::Stage& stage = ui::Stage::inst();
        stage.readEngineInput = false;
        stage.SetStageSize(kWidth, kHeight);
        // Stage pixels: panel at (100, 100) 400 x 300, button inside at (150, 150) 100 x 40.
        panel_ = Box(100, 100, 400, 300, "panel");
        button_ = Box(50, 50, 100, 40, "button");
        panel_->AddChild(button_);
        stage.AddChild(panel_);
        panel_->node();
        button_->node();
        stage.node()->AddComponent<GraphicRaycaster>();
        Node::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override {
        // The fixture gives up its own references before the stage they were added to is shut
        // down.
        panel_.reset();
        button_.reset();
        ui::Stage::Shutdown();
        Input::Clear();
        EngineTest::TearDown();
    }

    // All recorders of a test share one log, which makes the order of events between different
    // nodes checkable too.
    std::shared_ptr<Recorder> RecorderOn(ui::DisplayObject& d) {
        auto r = d.node()->AddComponent<Recorder>();
        r->log = &log_;
        return r;
    }
    /// A touch at stage pixels (y down), run through one frame.
    void TouchAt(int finger, TouchPhase phase, float x, float y) {
        // Touches count y from the bottom: stage y 160 is fed as 1080 - 160 = 920.
        Input::FeedTouch(finger, phase, {x, static_cast<float>(kHeight) - y});
        Step();
    }

    std::shared_ptr<ui::Container> panel_, button_;
    std::vector<std::string> log_;
};

// The finger drifts by (2, 1) pixels, well under the drag threshold of 10. The recorder also takes
// drags, so a drag raised by mistake would show up in the log.
TEST_F(EventSystemTest, TapRaisesDownUpAndClickOnTheHandlerUnderTheTouch) {
    RecorderOn(*button_);
    TouchAt(0, TouchPhase::Began, 160, 160);
    TouchAt(0, TouchPhase::Ended, 162, 161);
    EXPECT_EQ(log_, (std::vector<std::string>{"button:down", "button:up", "button:click"}));
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAboveTheHitNode) {
    RecorderOn(*panel_);
    TouchAt(0, TouchPhase::Began, 160, 160);  // over the button, which has no handler
    TouchAt(0, TouchPhase::Ended, 160, 160);
    EXPECT_EQ(log_, (std::vector<std::string>{"panel:down", "panel:up", "panel:click"}));
}

// Neither component takes drags, so the long way to (400, 300) stays a press. The up goes to the
// button that took the down, even though the touch has left it. The panel is under the release but
// never had the press, so it gets no click either.
TEST_F(EventSystemTest, ReleaseOffThePressedHandlerIsNoClick) {
    auto button = button_->node()->AddComponent<Pressable>();
    auto panel = panel_->node()->AddComponent<ClickOnly>();
    TouchAt(0, TouchPhase::Began, 160, 160);
    TouchAt(0, TouchPhase::Ended, 400, 300);  // over the panel only
    EXPECT_EQ(button->downs, 1);
    EXPECT_EQ(button->ups, 1);
    EXPECT_EQ(button->clicks, 0);
    EXPECT_EQ(panel->clicks, 0);
}

// No Moved phase is fed: the release itself arrives (240, 140) pixels from the press. That one
// frame must raise begin and drag before up and end, and there is no click because the release is
// off the button.
TEST_F(EventSystemTest, AJumpBetweenPressAndReleaseIsADrag) {
    RecorderOn(*button_);
    TouchAt(0, TouchPhase::Began, 160, 160);
    TouchAt(0, TouchPhase::Ended, 400, 300);
    EXPECT_EQ(log_, (std::vector<std::string>{"button:down", "button:begin", "button:drag", "button:up",
                                              "button:end"}));
}

// No down handler exists on the button or above it. The press still has to be assigned to the
// click handler, as a click needs the same handler at press and release.
TEST_F(EventSystemTest, WithoutAnyHandlerDownTheClickHandlerTakesThePress) {
    auto clicks = button_->node()->AddComponent<ClickOnly>();
    TouchAt(0, TouchPhase::Began, 160, 160);
    TouchAt(0, TouchPhase::Ended, 160, 160);
    EXPECT_EQ(clicks->clicks, 1);
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndEndsOnRelease) {
    auto r = RecorderOn(*button_);
    TouchAt(0, TouchPhase::Began, 160, 160);
    TouchAt(0, TouchPhase::Moved, 165, 160);  // 5 px: under the 10 px threshold
    EXPECT_EQ(log_, (std::vector<std::string>{"button:down"}));
    // 15 px from the press passes the threshold, and begin and the first drag come in the same
    // frame. The release at the last position adds no further drag.
    TouchAt(0, TouchPhase::Moved, 175, 160);
    TouchAt(0, TouchPhase::Moved, 185, 160);
    TouchAt(0, TouchPhase::Ended, 185, 160);
    // The click survives the drag because the button took both the press and the drag, and x 185
    // is still inside its 150..250. End comes last, after up and click.
    EXPECT_EQ(log_, (std::vector<std::string>{"button:down", "button:begin", "button:drag", "button:drag",
                                              "button:up", "button:click", "button:end"}));
    EXPECT_FLOAT_EQ(r->beginDelta.x, 15.0f);
}

// The press and the drag belong to different nodes here. When the 30 px move starts the panel's
// drag, the button gets its up at once and loses the press. The release at (190, 160) is still
// over the button, yet it raises neither a second up nor a click.
TEST_F(EventSystemTest, DraggingAnotherHandlerEndsThePressWithoutClick) {
    // Only the panel drags; the button takes the press.
    auto button = button_->node()->AddComponent<Pressable>();
    RecorderOn(*panel_);
    TouchAt(0, TouchPhase::Began, 160, 160);
    TouchAt(0, TouchPhase::Moved, 190, 160);
    EXPECT_EQ(button->ups, 1);  // the drag ended the press
    TouchAt(0, TouchPhase::Ended, 190, 160);
    EXPECT_EQ(button->downs, 1);
    EXPECT_EQ(button->ups, 1);
    EXPECT_EQ(button->clicks, 0);
    EXPECT_EQ(log_, (std::vector<std::string>{"panel:begin", "panel:drag", "panel:end"}));
}

TEST_F(EventSystemTest, MouseActsAsPointerWithoutTouches) {
    RecorderOn(*button_);
    // The same stage point as in the touch tests, with y counted from the bottom. Button 0 going
    // down and up plays the part of Began and Ended.
    Input::FeedMousePosition({160, kHeight - 160.0f});
    Input::FeedMouseButton(0, true);
    Step();
    Input::FeedMouseButton(0, false);
    Step();
    EXPECT_EQ(log_, (std::vector<std::string>{"button:down", "button:up", "button:click"}));
}

TEST_F(EventSystemTest, TwoFingersAreTrackedApart) {
    auto second = Box(600, 100, 100, 100, "second");
    ui::Stage::inst().AddChild(second);
    RecorderOn(*button_);
    RecorderOn(*second);
    // Both presses land in one frame and the fingers lift in the opposite order. Each release must
    // find the handler its own finger pressed; one shared press state would mix up the two nodes.
    Input::FeedTouch(0, TouchPhase::Began, {160, kHeight - 160.0f});
    Input::FeedTouch(1, TouchPhase::Began, {650, kHeight - 150.0f});
    Step();
    Input::FeedTouch(1, TouchPhase::Ended, {650, kHeight - 150.0f});
    Step();
    Input::FeedTouch(0, TouchPhase::Ended, {160, kHeight - 160.0f});
    Step();
    EXPECT_EQ(log_, (std::vector<std::string>{"button:down", "second:down", "second:up", "second:click",
                                              "button:up", "button:click"}));
}

TEST_F(EventSystemTest, HandlerDestroyingItsNodeEndsThatPointerQuietly) {
    auto r = RecorderOn(*button_);
    std::shared_ptr<Node> node = button_->node();
    // The callback holds a strong reference, so the Node object is still there after its
    // destruction and the event system meets a destroyed node in mid-event. The later 40 px move
    // would otherwise start a drag, and the release would raise an up.
    r->onEvent = [node](const std::string& what) {
        if (what == "down") engine::Object::DestroyImmediate(node);
    };
    TouchAt(0, TouchPhase::Began, 160, 160);
    TouchAt(0, TouchPhase::Moved, 200, 160);
    TouchAt(0, TouchPhase::Ended, 200, 160);
    EXPECT_EQ(log_, (std::vector<std::string>{"button:down"}));
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    auto r = RecorderOn(*button_);
    // The throw comes after the entry is logged. The press must still be remembered, or the next
    // frame could raise neither up nor click.
    r->onEvent = [](const std::string& what) {
        if (what == "down") throw std::runtime_error("handler failed");
    };
    TouchAt(0, TouchPhase::Began, 160, 160);
    TouchAt(0, TouchPhase::Ended, 160, 160);
    EXPECT_EQ(log_, (std::vector<std::string>{"button:down", "button:up", "button:click"}));
}

TEST_F(EventSystemTest, InactiveOrHiddenElementsAreNotHit) {
    RecorderOn(*button_);
    // Only the button records. The panel behind it has no handler, so the log stays empty wherever
    // the touch lands.
    button_->setTouchable(false);
    TouchAt(0, TouchPhase::Began, 160, 160);
    TouchAt(0, TouchPhase::Ended, 160, 160);
    EXPECT_TRUE(log_.empty());
}

class SceneRaycastTest : public EventSystemTest {
protected:
    void SetUp() override {
        EventSystemTest::SetUp();
        auto cameraNode = Node::Create("Main Camera");
        cameraNode->setTag("MainCamera");
        // The cube is left where it was created and the camera stands back along z, so a ray
        // through the screen centre meets the collider and one through the corner passes it by.
        // Both points lie outside the panel, which would otherwise take the touch.
        cameraNode->setPosition({0, 0, -10});
        cameraNode->AddComponent<engine::Camera>();
        cameraNode->AddComponent<PhysicsRaycaster>();
        cube_ = Node::Create("cube");
        cube_->AddComponent<physics::BoxCollider>()->size = {4, 4, 4};
        auto r = cube_->AddComponent<Recorder>();
        r->log = &log_;
    }
    /// Screen pixels (y up).
    void ScreenTouch(TouchPhase phase, float x, float y) {
        Input::FeedTouch(0, phase, {x, y});
        Step();
    }
    std::shared_ptr<Node> cube_;
};

TEST_F(SceneRaycastTest, ColliderNodesTakeEventsThroughTheCameraRay) {
    ScreenTouch(TouchPhase::Began, kWidth / 2.0f, kHeight / 2.0f);
    ScreenTouch(TouchPhase::Ended, kWidth / 2.0f, kHeight / 2.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{"cube:down", "cube:up", "cube:click"}));
    log_.clear();
    ScreenTouch(TouchPhase::Began, 10, 10);  // beside the cube
    ScreenTouch(TouchPhase::Ended, 10, 10);
    EXPECT_TRUE(log_.empty());
}

TEST_F(SceneRaycastTest, UiAboveTheSceneTakesThePointerFirst) {
    // Added after the panel and as large as the stage. The cube behind it writes to the same log,
    // so a touch that also went through to the scene would leave "cube" entries.
    auto cover = Box(0, 0, kWidth, kHeight, "cover");
    ui::Stage::inst().AddChild(cover);
    RecorderOn(*cover);
    ScreenTouch(TouchPhase::Began, kWidth / 2.0f, kHeight / 2.0f);
    ScreenTouch(TouchPhase::Ended, kWidth / 2.0f, kHeight / 2.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{"cover:down", "cover:up", "cover:click"}));
}

// Three cases: released 3 px away but still on the cube gives all three calls; released off the
// cube gives the up without "button"; pressed elsewhere and released on the cube gives nothing,
// not even an up.
TEST_F(SceneRaycastTest, ColliderMouseTracksPressAndReleaseOnItsNode) {
    auto c = cube_->AddComponent<Clickable>();
    ScreenTouch(TouchPhase::Began, kWidth / 2.0f, kHeight / 2.0f);
    ScreenTouch(TouchPhase::Ended, kWidth / 2.0f + 3, kHeight / 2.0f);
    EXPECT_EQ(c->seen, (std::vector<std::string>{"down", "up", "button"}));
    c->seen.clear();
    ScreenTouch(TouchPhase::Began, kWidth / 2.0f, kHeight / 2.0f);
    ScreenTouch(TouchPhase::Ended, 10, 10);  // released off the cube
    EXPECT_EQ(c->seen, (std::vector<std::string>{"down", "up"}));
    c->seen.clear();
    ScreenTouch(TouchPhase::Began, 10, 10);  // pressed off the cube
    ScreenTouch(TouchPhase::Ended, kWidth / 2.0f, kHeight / 2.0f);
    EXPECT_TRUE(c->seen.empty());
}

}  // namespace
}  // namespace stalwyn::test
