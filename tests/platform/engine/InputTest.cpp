// Input polling as the frame loop sees it: edges that last one frame, pointer, touches, sensors.
#include "platform/device/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::engine;

namespace {

// The fixture adds nothing of its own. Feed calls leave the polled key, pointer and touch state
// alone until Step() runs a frame, so the tests feed first, step, and then check.
class InputTest : public test::EngineTest {};

// Expected answers of the three key queries for one frame. They are independent: a quick tap has
// down and up set while held is false.
struct KeyFrame {
    bool held, down, up;
};

// Uses EXPECT, not ASSERT, so one wrong answer still lets the other two be checked. The text in
// when names the step, because the reported line lies in this helper and not in the test.
void ExpectKey(KeyCode key, KeyFrame expected, const char* when) {
    EXPECT_EQ(Input::GetKey(key), expected.held) << when;
    EXPECT_EQ(Input::GetKeyDown(key), expected.down) << when;
    EXPECT_EQ(Input::GetKeyUp(key), expected.up) << when;
}

TEST_F(InputTest, KeyEdgesLastExactlyTheFrameAfterTheFeed) {
    Input::FeedKey(KeyCode::Space, true);
    ExpectKey(KeyCode::Space, {false, false, false}, "fed, no frame yet");
    Step();
    ExpectKey(KeyCode::Space, {true, true, false}, "frame after press");
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    ExpectKey(KeyCode::Space, {true, false, false}, "held");
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    // The release also waits for the next frame: held turns false in the same frame in which the
    // up edge shows.
    Input::FeedKey(KeyCode::Space, false);
    Step();
    ExpectKey(KeyCode::Space, {false, false, true}, "frame after release");
    Step();
    ExpectKey(KeyCode::Space, {false, false, false}, "released");
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, PressAndReleaseBeforeOneFrameShowBothEdges) {
    // Both events fall between two frames. The key ends up not held, yet both edges must be kept,
    // or a tap shorter than a frame would be lost.
    Input::FeedKey(KeyCode::Escape, true);
    Input::FeedKey(KeyCode::Escape, false);
    Step();
    ExpectKey(KeyCode::Escape, {false, true, true}, "tap");
    Step();
    ExpectKey(KeyCode::Escape, {false, false, false}, "after tap");
}

TEST_F(InputTest, RepeatedPressWhileHeldMakesNoNewEdge) {
    Input::FeedKey(KeyCode::W, true);
    Step();
    // The down edge comes from a change of state, not from the event itself, so a repeated press
    // must leave held set without a second edge.
    Input::FeedKey(KeyCode::W, true);
    Step();
    ExpectKey(KeyCode::W, {true, false, false}, "repeat");
    Input::FeedKey(KeyCode::S, false);  // releasing a key that is up changes nothing
    Step();
    ExpectKey(KeyCode::S, {false, false, false}, "release of an up key");
}

TEST_F(InputTest, KeysAreIndependent) {
    Input::FeedKey(KeyCode::A, true);
    Input::FeedKey(KeyCode::D, true);
    Step();
    // D gets no event in this frame and must stay held without a new edge.
    Input::FeedKey(KeyCode::A, false);
    Step();
    ExpectKey(KeyCode::A, {false, false, true}, "A released");
    ExpectKey(KeyCode::D, {true, false, false}, "D still held");
}

TEST_F(InputTest, KeyCodeNumbers) {
    // Pins the numeric values, so inserting or reordering an enumerator shows up here.
    const std::vector<std::pair<KeyCode, int>> cases = {
        {KeyCode::Return, 13},     {KeyCode::Escape, 27},      {KeyCode::Space, 32},
        {KeyCode::Alpha0, 48},     {KeyCode::Alpha9, 57},      {KeyCode::A, 97},
        {KeyCode::W, 119},         {KeyCode::Z, 122},          {KeyCode::UpArrow, 273},
        {KeyCode::DownArrow, 274}, {KeyCode::RightArrow, 275}, {KeyCode::LeftArrow, 276},
        {KeyCode::Mouse0, 323},    {KeyCode::Mouse6, 329},
    };
    for (const auto& [key, number] : cases) EXPECT_EQ(static_cast<int>(key), number);

    const auto all = Input::AllKeyCodes();
    // is_sorted accepts equal neighbours, so the set size on the next line is what rules out
    // duplicates.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_EQ(std::set<KeyCode>(all.begin(), all.end()).size(), all.size());
    for (const auto& [key, number] : cases)
        EXPECT_NE(std::find(all.begin(), all.end(), key), all.end()) << number;
}

TEST_F(InputTest, MouseButtonsAreTheMouseKeys) {
    // Button 1 and KeyCode::Mouse1 share one state: the press is fed as a button and read both
    // ways, and the release below is fed as a key and read as a button.
    Input::FeedMouseButton(1, true);
    // Mouse0 to Mouse6 give buttons 0 to 6, so 7 is the first number past the end. Feeding it must
    // be ignored without disturbing the valid press.
    Input::FeedMouseButton(7, true);   // no such button
    Input::FeedMouseButton(-1, true);  // nor this
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
    Input::FeedKey(KeyCode::Mouse1, false);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, PointerMovementAndScrollAreThisFramesOnly) {
    Input::FeedMousePosition({100.0f, 100.0f});
    Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(100.0f, 100.0f, 0.0f));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // the first position is no movement

    // The net move from (100, 100) to (110, 95) is (10, -5), which the axes report as 1.0 and
    // -0.5, a tenth of the distance. The stop at (105, 120) leaves no trace.
    Input::FeedMousePosition({105.0f, 120.0f});
    Input::FeedMousePosition({110.0f, 95.0f});  // only where it ends up counts
    // Scroll events add up within a frame, 1 + 2 = 3, unlike positions, where the last one wins.
    Input::FeedMouseScroll({0.0f, 1.0f});
    Input::FeedMouseScroll({0.0f, 2.0f});
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f, 3.0f));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    // With nothing fed, movement and scroll drop to zero while the position stays where it was.
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f));
    EXPECT_EQ(Input::mousePosition(), Vector3(110.0f, 95.0f, 0.0f));
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndEndsAfterOneEndedFrame) {
    Input::FeedTouch(5, TouchPhase::Began, {10.0f, 20.0f});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes an index into the current touches, not a finger id: finger 5 is at index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0.0f));

    Step();  // no event: the finger rests
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::FeedTouch(5, TouchPhase::Moved, {13.0f, 16.0f});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(13.0f, 16.0f));
    // The delta is the new position minus the last one: (13, 16) - (10, 20) = (3, -4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3.0f, -4.0f));

    Input::FeedTouch(5, TouchPhase::Ended, {13.0f, 16.0f});
    // An ended touch is still listed for this one frame, so that polling code can see the end. The
    // next frame drops it.
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // An index at or past touchCount() throws instead of giving an empty touch.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, TouchesKeepTheOrderFingersWentDownAndIgnoreUnknownFingers) {
    // Finger 2 goes down before finger 0, so an order by id would fail the checks below.
    Input::FeedTouch(2, TouchPhase::Began, {1.0f, 1.0f});
    Input::FeedTouch(0, TouchPhase::Began, {2.0f, 2.0f});
    Input::FeedTouch(9, TouchPhase::Moved, {3.0f, 3.0f});  // never went down
    Input::FeedTouch(0, TouchPhase::Moved, {4.0f, 4.0f});  // still Began in its first frame
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touches()[0].fingerId, 2);
    EXPECT_EQ(Input::touches()[1].fingerId, 0);
    EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Began);
    // The later move updates the position but not the phase. Showing Moved here would hide the
    // start of the touch from the frame.
    EXPECT_EQ(Input::touches()[1].position, Vector2(4.0f));

    Input::FeedTouch(2, TouchPhase::Canceled, {1.0f, 1.0f});
    Step();
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Canceled);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Once finger 2 is gone, finger 0 slides from index 1 to index 0. Code that follows a finger
    // across frames must therefore go by fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, GyroscopeReadsAtRestUntilEnabled) {
    // Values set while the gyroscope is off are stored but hidden. They show up below as soon as
    // it is enabled, without being set again.
    Input::SetGyroAttitude(math::AngleAxis(90.0f, {0, 1, 0}));
    Input::SetGyroRotationRate({1.0f, 2.0f, 3.0f});
    Input::SetGyroGravity({0.0f, -1.0f, 0.0f});
    Input::SetGyroUserAcceleration({0.1f, 0.0f, 0.0f});
    EXPECT_FALSE(Input::gyroEnabled());
    EXPECT_EQ(Input::gyroRotationRateUnbiased(), Vector3(0.0f));
    EXPECT_EQ(Input::gyroAttitude(), math::Identity());

    Input::SetGyroEnabled(true);
    EXPECT_EQ(Input::gyroRotationRate(), Vector3(1.0f, 2.0f, 3.0f));
    // The unbiased rate follows the plain rate until it is given a value of its own, and setting
    // it leaves the plain rate alone.
    EXPECT_EQ(Input::gyroRotationRateUnbiased(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Input::gyroGravity(), Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(Input::gyroUserAcceleration(), Vector3(0.1f, 0.0f, 0.0f));
    EXPECT_EQ(Input::gyroAttitude(), math::AngleAxis(90.0f, {0, 1, 0}));
    Input::SetGyroRotationRateUnbiased({0.5f, 0.0f, 0.0f});
    EXPECT_EQ(Input::gyroRotationRateUnbiased(), Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(Input::gyroRotationRate(), Vector3(1.0f, 2.0f, 3.0f));

    EXPECT_FLOAT_EQ(Input::gyroUpdateInterval(), 1.0f / 60.0f);
    Input::SetGyroUpdateInterval(0.0f);  // not a sampling interval
    // The refused interval leaves the previous one in force.
    EXPECT_FLOAT_EQ(Input::gyroUpdateInterval(), 1.0f / 60.0f);
    Input::SetGyroUpdateInterval(0.1f);
    EXPECT_FLOAT_EQ(Input::gyroUpdateInterval(), 0.1f);
}

TEST_F(InputTest, AccelerometerAndVibration) {
    EXPECT_EQ(Input::acceleration(), Vector3(0.0f));
    // Unlike the gyroscope, acceleration needs no enabling, and it is readable without a frame in
    // between.
    Input::SetAcceleration({0.0f, 2.5f, 0.0f});
    EXPECT_EQ(Input::acceleration(), Vector3(0.0f, 2.5f, 0.0f));
    Input::Vibrate();
    Input::Vibrate();
    EXPECT_EQ(Input::vibrationCount(), 2);
}

TEST_F(InputTest, EngineResetForgetsEverything) {
    Input::FeedKey(KeyCode::Return, true);
    Input::FeedTouch(1, TouchPhase::Began, {0.0f, 0.0f});
    // The frame turns the fed events into a held key and a live touch, so the reset has polled
    // state to clear and not just waiting events.
    Step();
    Input::Vibrate();
    Input::SetGyroEnabled(true);
    Engine::Reset();
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::vibrationCount(), 0);
    EXPECT_FALSE(Input::gyroEnabled());
}

}  // namespace
