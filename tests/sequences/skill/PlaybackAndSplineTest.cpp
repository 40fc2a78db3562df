// Baked animator playback in edit mode, the recorded-animator playable and the spline follower.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/device/Application.h"
#include "platform/engine/Node.h"
#include "platform/spline/SplineContainer.h"
#include "sequences/skill/SkillTrackFixture.h"
#include "sequences/skill/playback/AnimatorControlPlayable.h"
#include "sequences/skill/playback/PlaybackAnimator.h"
#include "sequences/skill/playback/SplineAlong.h"

namespace stalwyn::test {
namespace {

// Checks baked poses and a spline follower by setting times and stepping frames by hand, then
// reading what the animators and nodes show. The fixture switches to edit mode and builds a parent
// and an inactive child, each with an animator on one shared controller, so a test can tell
// whether an operation reaches inactive nodes. A frame count comes first, then a bake, either
// through the first SetTime or through BakeData, and only then are poses read. The control
// playable has no recording of its own and relies on the bake done by the PlaybackAnimator on the
// same root.
class PlaybackTest : public SkillTrackTest {
protected:
    void SetUp() override {
        SkillTrackTest::SetUp();
        // Read before the switch below, so that TearDown puts back the mode the run started in and
        // not the one set here.
        wasPlaying_ = engine::Application::isPlaying();
        engine::Application::SetPlaying(false);
        controller->states.push_back({"Run", 10.0f, true, {}});
        root = Make("Template");
        auto hidden = Make("Hidden", root);
        hidden->SetActive(false);
        for (const auto& node : {root, hidden}) {
            auto animator = node->AddComponent<engine::Animator>();
            animator->runtimeAnimatorController = controller;
            animators.push_back(animator);
        }
    }
    void TearDown() override {
        engine::Application::SetPlaying(wasPlaying_);
        SkillTrackTest::TearDown();
    }
    std::shared_ptr<engine::AnimatorController> controller = std::make_shared<engine::AnimatorController>();
    std::shared_ptr<engine::Node> root;
    std::vector<std::shared_ptr<engine::Animator>> animators;
    bool wasPlaying_ = true;
};

TEST_F(PlaybackTest, ScrubbingShowsTheBakedPoseClampedToTheRecording) {
    auto playback = root->AddComponent<PlaybackAnimator>();
    playback->SetFrame(30);
    struct Case {
        double time;
        float shown;
    };
    // Times past either end are held there: 2.0 shows 1.0 and -1.0 shows 0. Times between frames
    // show a whole frame: 0.25 s is 7.5 frames, shown as frame 7 (7/30 = 0.2333), while frame 8
    // (0.2667) would miss by more than the 0.02 tolerance.
    const Case cases[] = {{0.5, 0.5f}, {2.0, 1.0f}, {-1.0, 0.0f}, {0.25, 0.2333f}, {1.0 / 3.0, 0.3333f}};
    for (const auto& c : cases) {
        playback->SetTime(c.time);
        // Both animators are checked because baking and scrubbing must reach the inactive child
        // too.
        for (const auto& animator : animators) {
            EXPECT_TRUE(animator->isPlayback());
            EXPECT_FLOAT_EQ(animator->recorderStartTime(), 0.0f);
            EXPECT_NEAR(animator->recorderStopTime(), 1.0f, 1e-5f) << "30 frames at 30 a second";
            EXPECT_NEAR(animator->currentStateTime(), c.shown, 0.02f) << c.time;
        }
    }
    Step(3);
    EXPECT_NEAR(animators[0]->currentStateTime(), 1.0f / 3.0f, 0.02f) << "frames do not run a baked animator";

    playback->SetFrame(30);
    EXPECT_TRUE(playback->hasBaked()) << "the same count keeps the recording";
    // A new count drops the recording, and the next SetTime bakes again: 60 frames make 2.0 s, so
    // 1.5 now lies inside it instead of being held at 1.0.
    playback->SetFrame(60);
    EXPECT_FALSE(playback->hasBaked());
    playback->SetTime(1.5);
    EXPECT_NEAR(animators[1]->recorderStopTime(), 2.0f, 1e-4f);
    EXPECT_NEAR(animators[1]->currentStateTime(), 1.5f, 0.02f);
}

TEST_F(PlaybackTest, AWhilePlayingGameLeavesTheAnimatorsAlone) {
    engine::Application::SetPlaying(true);
    auto playback = root->AddComponent<PlaybackAnimator>();
    playback->OnControlTimeStart();
    playback->SetTime(0.5);
    EXPECT_FALSE(playback->hasBaked());
    for (const auto& animator : animators) {
        EXPECT_FALSE(animator->isPlayback());
        EXPECT_EQ(animator->recorderStopTime(), -1.0f);
    }
    playback->BakeData();
    EXPECT_TRUE(playback->hasBaked()) << "baking asked for directly runs in both modes";
    // The count covers the whole test, so a rebind by the earlier calls in play mode would fail
    // here as well.
    EXPECT_EQ(animators[0]->rebindCount(), 1);
}

TEST_F(PlaybackTest, TheControlPlayableSetsItsActiveAnimatorsToItsLocalTime) {
    auto playback = root->AddComponent<PlaybackAnimator>();
    playback->SetFrame(30);
    playback->BakeData();
    auto graph = engine::PlayableGraph::Create("Preview");
    EXPECT_EQ(AnimatorControlPlayable::Create(*graph, nullptr, AnimatorControlPlayable::PostPlaybackState::Active)
                  .behaviour,
              nullptr);
    auto created = AnimatorControlPlayable::Create(*graph, root, AnimatorControlPlayable::PostPlaybackState::Revert);
    ASSERT_TRUE(created.behaviour);
    ASSERT_EQ(created.behaviour->animators.size(), 1u) << "the inactive child is left out";
    engine::FrameData frame;
    created.behaviour->OnBehaviourPlay(created.playable, frame);
    EXPECT_EQ(Count("Error OnBehaviourPlay"), 1u);
    graph->SetTime(created.playable, 0.5);
    created.behaviour->PrepareFrame(created.playable, frame);
    EXPECT_NEAR(animators[0]->currentStateTime(), 0.5f, 0.02f);
    // The next PrepareFrame measures its step from this value: 2.0 - 0.5 = 1.5, the first number
    // of the log line looked for below.
    EXPECT_FLOAT_EQ(created.behaviour->m_LastPlayableTime, 0.5f);
    graph->SetTime(created.playable, 2.0);
    created.behaviour->PrepareFrame(created.playable, frame);
    // The step from 0.5 to 2.0 is past the recording's end (30 steps of 1/30 s): the pose stays.
    const bool pastTheEnd = std::any_of(log->begin(), log->end(), [](const std::string& line) {
        // With position 0, rfind can match only at the start of the line, so the rest of the entry
        // is free to change.
        return line.rfind("Log 1.5|1.0000", 0) == 0;
    });
    EXPECT_TRUE(pastTheEnd);
    EXPECT_EQ(Count("Error 0"), 1u) << "with the recording's start";
    EXPECT_NEAR(animators[0]->currentStateTime(), 0.5f, 0.02f);
    created.behaviour->OnControlTimeStop();
    EXPECT_FALSE(animators[0]->isPlayback());
    graph->Destroy();
}

TEST_F(PlaybackTest, TheFollowerMovesOnlyWhenItsPositionChanges) {
    auto path = Make("Path");
    auto container = path->AddComponent<engine::SplineContainer>();
    engine::BezierKnot a, b;
    b.Position = {0, 0, 9};
    a.TangentOut = {0, 0, 3};
    b.TangentIn = {0, 0, -3};
    // The control points lie at z = 0, 3, 6 and 9, evenly spaced, so the curve reduces to z = 9t
    // and position 0.5 is exactly 4.5.
    container->spline().SetKnots({a, b});
    auto rider = Make("Rider");
    rider->setPosition({5, 5, 5});
    auto along = rider->AddComponent<SplineAlong>();
    along->m_Spline = container;
    Step(2);
    EXPECT_EQ(rider->position(), Vector3(5, 5, 5)) << "position 0 from the start never moves it";

    along->m_Position = 0.5f;
    Step();
    EXPECT_NEAR(glm::length(rider->position() - Vector3(0, 0, 4.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(glm::dot(rider->rotation(), math::Identity())), 1.0f, 1e-5f);

    along->m_ObjectForwardAxis = SplineAlong::AlignAxis::XAxis;
    // The position changes together with the axis because the follower acts only on a changed
    // position.
    along->m_Position = 0.75f;
    Step();
    EXPECT_NEAR(glm::length(rider->right() - Vector3(0, 0, 1)), 0.0f, 1e-4f) << "the node's x axis runs along the path";

    along->m_AlignmentMode = SplineAlong::AlignmentMode::World;
    along->m_ObjectForwardAxis = SplineAlong::AlignAxis::ZAxis;
    along->m_Position = 1.0f;
    // Three frames but one log entry: only the first of them sees a new position. The rotation is
    // still written, since the step before left the node turned.
    Step(3);
    EXPECT_EQ(Count("Log World animation aligment mode is not supported!"), 1u);
    EXPECT_NEAR(std::fabs(glm::dot(rider->rotation(), math::Identity())), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace stalwyn::test
