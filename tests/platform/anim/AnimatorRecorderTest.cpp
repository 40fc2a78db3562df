// The animator's recorder: updates between start and stop are kept on their own clock, and
// playback shows the nearest recorded state without advancing.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

namespace stalwyn::engine {
namespace {

using AnimatorRecorderTest = test::EngineTest;

// Records one looping animator through manual Update calls, then plays the recording back and
// compares state time and parameter at chosen moments. One animator goes through StartRecording,
// Update, StopRecording, StartPlayback and StopPlayback in that order, and in playback
// playbackTime selects what the next Update(0) shows. The last steps check how playback and the
// frame clock hand over to one another.
TEST_F(AnimatorRecorderTest, PlaybackShowsTheNearestRecordedStateAndItsParameters) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Run", 10.0f, true, {}});
    controller->parameters.push_back({"Speed", AnimatorControllerParameterType::Float});
    auto node = Node::Create("Unit");
    auto animator = node->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller;
    EXPECT_EQ(animator->recorderStartTime(), -1.0f);
    EXPECT_EQ(animator->recorderStopTime(), -1.0f);

    animator->StartRecording(3);
    // A zero-length update records the starting state, time 0 with Speed still 0, which the -3.0
    // case reads back.
    animator->Update(0.0f);
    for (int i = 1; i <= 3; ++i) {
        animator->SetFloat("Speed", static_cast<float>(i));
        animator->Update(0.5f);
    }
    animator->StopRecording();
    EXPECT_FLOAT_EQ(animator->recorderStartTime(), 0.0f);
    EXPECT_FLOAT_EQ(animator->recorderStopTime(), 1.5f);

    animator->StartPlayback();
    struct Case {
        float at;
        float stateTime;
        float speed;
    };
    // 0.6 lies 0.1 from the record at 0.5 and 0.4 from the one at 1.0, so 0.5 wins. Times outside
    // the recording show its first or last state.
    for (const Case c : {Case{0.6f, 0.5f, 1.0f}, Case{0.8f, 1.0f, 2.0f}, Case{-3.0f, 0.0f, 0.0f}, Case{9.0f, 1.5f, 3.0f}}) {
        animator->playbackTime = c.at;
        animator->Update(0.0f);
        EXPECT_FLOAT_EQ(animator->currentStateTime(), c.stateTime) << c.at;
        EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), c.speed) << c.at;
    }
    Step(5);
    EXPECT_FLOAT_EQ(animator->currentStateTime(), 1.5f) << "frames do not advance an animator in playback";
    animator->StopPlayback();
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(animator->currentStateTime(), 1.75f);
}

}  // namespace
}  // namespace stalwyn::engine
