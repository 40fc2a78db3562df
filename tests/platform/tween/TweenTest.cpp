// The tween library over the headless engine: play, complete, kill, loops, delays, sequences,
// lookups, time modes, destroyed targets and failing callbacks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "support/EngineFixture.h"

namespace stalwyn::tween {
namespace {

using engine::Node;

class TweenTest : public test::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so the node is created in the engine state that the fixture
        // has prepared.
        EngineTest::SetUp();
        node_ = Node::Create("mover");
    }
    /// Runs frames of 0.1 s until `seconds` have passed.
    void Run(float seconds) { Step(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }

    std::shared_ptr<Node> node_;
};

// Compares each axis within 1e-4, which absorbs the rounding of summed 0.1 s frames. A failure is
// reported at the lines below, not at the caller; add SCOPED_TRACE when a test calls this in a
// loop.
void ExpectVec(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST_F(TweenTest, PlaysByItselfCompletesOnceAndIsKilled) {
    int completions = 0;
    auto t = DOLocalMove(node_, {10, 0, 0}, 1.0f);
    t->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    ExpectVec(node_->localPosition(), {0, 0, 0});  // nothing before the next update
    Run(0.5f);
    ExpectVec(node_->localPosition(), {5, 0, 0});
    EXPECT_TRUE(t->IsPlaying());
    // Runs to 1.1 s, one frame past the end, so the position must stop at the end value instead of
    // overshooting.
    Run(0.6f);
    ExpectVec(node_->localPosition(), {10, 0, 0});
    EXPECT_EQ(completions, 1);
    // Auto-kill is on unless switched off, so the handle outlives the tween and merely reports it
    // as inactive.
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(t->IsPlaying());
    Run(0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysActive) {
    auto t = DOLocalMove(node_, {1, 0, 0}, 0.2f);
    // With auto-kill off the finished tween stays with the manager, complete but not playing,
    // until it is killed by hand.
    t->SetAutoKill(false);
    Run(0.5f);
    EXPECT_TRUE(t->IsActive());
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_TRUE(t->IsComplete());
    t->Kill();
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, KillNeverCompletesAndKillWithCompleteJumpsToTheEnd) {
    int completions = 0;
    auto a = DOLocalMove(node_, {10, 0, 0}, 1.0f);
    a->OnComplete([&] { ++completions; });
    Run(0.3f);
    a->Kill();
    a->Kill();  // a dead tween: nothing
    Run(1.0f);
    EXPECT_EQ(completions, 0);
    // A plain kill leaves the node where the last frame put it, even though more than the tween's
    // duration has passed since it began.
    EXPECT_LT(node_->localPosition().x, 10.0f);

    auto b = DOLocalMove(node_, {-4, 0, 0}, 1.0f);
    b->OnComplete([&] { ++completions; });
    // No frame has run since `b` was made, so the jump must also work for a tween that has not
    // started. The count of 1 comes from `b` alone, since `a` was killed without completing.
    b->Kill(true);
    EXPECT_EQ(completions, 1);
    ExpectVec(node_->localPosition(), {-4, 0, 0});
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItRunsOut) {
    auto t = DOLocalMove(node_, {10, 0, 0}, 1.0f);
    t->SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.3f);
    node_->setLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    Run(0.2f);
    // The delay has just run out: the tween has begun, but no time has been played yet.
    ExpectVec(node_->localPosition(), {4, 0, 0});
    Run(0.5f);
    // Halfway from 4 to 10. A start value read when the tween was made would give 5 here.
    ExpectVec(node_->localPosition(), {7, 0, 0});
    Run(0.5f);
    ExpectVec(node_->localPosition(), {10, 0, 0});
}

TEST_F(TweenTest, LoopTypes) {
    auto restart = Node::Create("restart");
    auto yoyo = Node::Create("yoyo");
    auto incremental = Node::Create("incremental");
    DOLocalMove(restart, {1, 0, 0}, 1.0f)->SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    DOLocalMove(yoyo, {1, 0, 0}, 1.0f)->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    DOLocalMove(incremental, {1, 0, 0}, 1.0f)
        ->SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Incremental);
    // Halfway through loop two: restart has jumped back to 0 and climbed to 0.5, yoyo is on its
    // way back from 1, and incremental adds its half to the 1 gained in loop one.
    Run(1.5f);
    EXPECT_NEAR(restart->localPosition().x, 0.5f, 1e-4);
    EXPECT_NEAR(yoyo->localPosition().x, 0.5f, 1e-4);
    EXPECT_NEAR(incremental->localPosition().x, 1.5f, 1e-4);
    // At 2.5 s restart is halfway through its third loop. The other two ended at 2 s: yoyo back at
    // its start after an even number of loops, incremental at two full distances.
    Run(1.0f);
    EXPECT_NEAR(restart->localPosition().x, 0.5f, 1e-4);
    EXPECT_NEAR(yoyo->localPosition().x, 0.0f, 1e-4);
    EXPECT_NEAR(incremental->localPosition().x, 2.0f, 1e-4);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    auto t = DOLocalMove(node_, {1, 0, 0}, 0.5f);
    t->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Run(10.2f);
    EXPECT_TRUE(t->IsPlaying());
    // 10.2 s is 20.4 loops of 0.5 s. After an even number of whole loops the yoyo runs forward
    // again, so x is 0.4. The tolerance is wider because 102 frames of rounding add up.
    EXPECT_NEAR(node_->localPosition().x, 0.4f, 1e-3);
    t->Kill();
    EXPECT_FALSE(t->IsActive());
}

// The timeline: `first` and `joined` run from 0 to 1 s, `inserted` from 0.5 to 1 s, `second` from
// 1 to 2 s, and the callback sits at 2 s.
TEST_F(TweenTest, SequenceAppendJoinInsertAndCallbacksInOrder) {
    std::vector<std::string> log;
    auto other = Node::Create("other");
    auto seq = Sequence::Create();
    auto first = DOLocalMove(node_, {1, 0, 0}, 1.0f);
    first->SetEase(Ease::Linear).OnComplete([&] { log.push_back("first"); });
    auto joined = DOScale(other, {3, 3, 3}, 1.0f);
    joined->SetEase(Ease::Linear).OnComplete([&] { log.push_back("joined"); });
    // Made while the node is still at the origin, but its start must be read when its turn comes,
    // at x = 1. That gives (1, 1, 0) at 1.5 s.
    auto second = DOLocalMove(node_, {1, 2, 0}, 1.0f);
    second->SetEase(Ease::Linear).OnComplete([&] { log.push_back("second"); });
    auto inserted = DOLocalMoveAxis(other, Axis::Z, 5.0f, 0.5f);
    inserted->SetEase(Ease::Linear);
    seq->Append(first).Join(joined).Append(second).Insert(0.5f, inserted);
    seq->AppendCallback([&] { log.push_back("callback"); });
    seq->OnComplete([&] { log.push_back("sequence"); });
    // Join and Insert don't lengthen the sequence as long as they fit inside it, and a callback
    // takes no time.
    EXPECT_FLOAT_EQ(seq->duration(), 2.0f);
    EXPECT_EQ(TweenManager::Get().activeCount(), 1u);  // the children live in the sequence

    Run(0.5f);
    ExpectVec(node_->localPosition(), {0.5f, 0, 0});
    ExpectVec(other->localScale(), {2, 2, 2});
    EXPECT_NEAR(other->localPosition().z, 0.0f, 1e-4);
    Run(0.5f);
    EXPECT_NEAR(other->localPosition().z, 5.0f, 1e-4);
    Run(0.5f);
    ExpectVec(node_->localPosition(), {1, 1, 0});
    // One frame more than needed, so rounding in the summed frames can't leave the sequence just
    // short of its end.
    Run(0.6f);
    ExpectVec(node_->localPosition(), {1, 2, 0});
    // Children that end at the same moment report in the order they were added, and the sequence
    // reports after its last step and callback.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "joined", "second", "callback", "sequence"}));
    EXPECT_FALSE(seq->IsActive());
    EXPECT_FALSE(first->IsActive());  // children share the sequence's life
}

TEST_F(TweenTest, KilledSequenceRaisesNothing) {
    int calls = 0;
    auto seq = Sequence::Create();
    seq->Append(DOLocalMove(node_, {1, 0, 0}, 0.5f)).AppendCallback([&] { ++calls; });
    seq->OnComplete([&] { ++calls; });
    // Stops before the callback at 0.5 s, so both calls are still ahead when the sequence is
    // killed.
    Run(0.2f);
    seq->Kill();
    Run(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, RestartLoopsOfASequenceRewindLaterStepsFirst) {
    auto seq = Sequence::Create();
    // SetEase returns a reference, so shared_from_this gets back the owning pointer that Append
    // takes.
    seq->Append(DOLocalMoveAxis(node_, Axis::X, -1.0f, 1.0f)->SetEase(Ease::Linear).shared_from_this());
    seq->Append(DOLocalMoveAxis(node_, Axis::X, 1.0f, 1.0f)->SetEase(Ease::Linear).shared_from_this());
    seq->SetLoops(2, LoopType::Restart);
    // The first step runs from 0 to -1, the second from -1 to 1. Undoing the second puts x at -1,
    // and undoing the first then puts it at 0, so halfway through the first step x is -0.5.
    // Starting loop two from where loop one ended, at 1, would give 0.
    Run(2.5f);  // loop two, halfway through the first step
    EXPECT_NEAR(node_->localPosition().x, -0.5f, 1e-4);
    Run(2.0f);
    EXPECT_NEAR(node_->localPosition().x, 1.0f, 1e-4);
    EXPECT_FALSE(seq->IsActive());
}

// Four tweens: two on `node_`, one on `other` that also has an id, and one value tween without a
// target. Each kill must take only its own matches, and the counts returned show that.
TEST_F(TweenTest, KillByTargetAndIdAndLookups) {
    auto other = Node::Create("other");
    auto a = DOLocalMove(node_, {1, 0, 0}, 1.0f);
    auto b = DOScale(node_, {2, 2, 2}, 1.0f);
    auto c = DOLocalMove(other, {1, 0, 0}, 1.0f);
    c->SetId("12345_678");
    auto valueTween = To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    EXPECT_EQ(TweenManager::Get().TweensByTarget(node_.get()).size(), 2u);
    b->Pause();
    // With the flag set only playing tweens count, so the paused `b` drops out; without it paused
    // ones are included, as in the kill below.
    EXPECT_EQ(TweenManager::Get().TweensByTarget(node_.get(), true).size(), 1u);
    EXPECT_TRUE(TweenManager::Get().IsTweening(node_.get(), true));
    EXPECT_EQ(TweenManager::Get().KillByTarget(node_.get()), 2u);
    EXPECT_FALSE(TweenManager::Get().IsTweening(node_.get()));
    EXPECT_TRUE(c->IsActive());
    EXPECT_EQ(TweenManager::Get().KillById("12345_678"), 1u);
    EXPECT_FALSE(c->IsActive());
    EXPECT_TRUE(valueTween->IsActive());
    // Only the value tween is left, as no search by target or id could reach it.
    EXPECT_EQ(TweenManager::Get().KillAll(), 1u);
    EXPECT_EQ(TweenManager::Get().activeCount(), 0u);
    EXPECT_FALSE(TweenManager::Get().IsTweening(nullptr));
}

TEST_F(TweenTest, PausedTweensWaitAndPlayResumes) {
    auto t = DOLocalMove(node_, {1, 0, 0}, 1.0f);
    t->SetEase(Ease::Linear);
    Run(0.3f);
    EXPECT_EQ(TweenManager::Get().PauseByTarget(node_.get()), 1u);
    Run(1.0f);
    // The second spent paused must not move the node: x stays at the 0.3 reached before.
    EXPECT_NEAR(node_->localPosition().x, 0.3f, 1e-4);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_TRUE(t->IsActive());
    TweenManager::Get().PlayByTarget(node_.get());
    Run(0.7f);
    EXPECT_NEAR(node_->localPosition().x, 1.0f, 1e-4);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheEngineTimeScaleAndAllFollowTheGlobalOne) {
    auto scaled = Node::Create("scaled");
    DOLocalMove(scaled, {1, 0, 0}, 1.0f)->SetEase(Ease::Linear);
    DOLocalMove(node_, {1, 0, 0}, 1.0f)->SetEase(Ease::Linear).SetUpdate(true);
    // Stops scaled time entirely: the ordinary tween stays put, while the one with SetUpdate(true)
    // goes on in real time.
    engine::Time::setTimeScale(0.0f);
    Run(0.5f);
    EXPECT_NEAR(scaled->localPosition().x, 0.0f, 1e-5);
    EXPECT_NEAR(node_->localPosition().x, 0.5f, 1e-4);
    engine::Time::setTimeScale(1.0f);
    // The manager's own scale applies to both kinds: 0.2 s counts as 0.4 s, which takes the first
    // to 0.4 and the second from 0.5 to 0.9.
    TweenManager::setTimeScale(2.0f);
    Run(0.2f);
    EXPECT_NEAR(scaled->localPosition().x, 0.4f, 1e-4);
    EXPECT_NEAR(node_->localPosition().x, 0.9f, 1e-4);
    // A negative scale becomes zero, so tweens can be stopped this way but not run backwards.
    TweenManager::setTimeScale(-3.0f);
    EXPECT_FLOAT_EQ(TweenManager::timeScale(), 0.0f);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsWithoutCallingIntoIt) {
    int calls = 0;
    auto t = DOLocalMove(node_, {1, 0, 0}, 1.0f);
    t->OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    auto seq = Sequence::Create();
    auto doomed = Node::Create("doomed");
    seq->Append(DOScale(doomed, {2, 2, 2}, 1.0f));
    seq->OnComplete([&] { ++calls; });
    Run(0.2f);
    // The update callback has already counted the frames so far; from here on no call is allowed.
    calls = 0;
    engine::Object::DestroyImmediate(node_);
    engine::Object::DestroyImmediate(doomed);
    node_.reset();
    doomed.reset();
    Run(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t->IsActive());
    // The sequence itself has no target; it ends because its only child lost its node, and it does
    // so without its complete callback.
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> errors;
    auto id = engine::Console::Subscribe([&](const std::string& text, const std::string&,
                                             engine::LogType type) {
        if (type == engine::LogType::Exception || type == engine::LogType::Error)
            errors.push_back(text);
    });
    auto other = Node::Create("other");
    DOLocalMove(node_, {1, 0, 0}, 0.1f)->OnComplete([] { throw std::runtime_error("boom"); });
    bool otherDone = false;
    // Made after the throwing tween and ending in the same frame, so its callback comes later and
    // shows that the exception did not cut the update short.
    DOLocalMove(other, {1, 0, 0}, 0.1f)->OnComplete([&] { otherDone = true; });
    Run(0.1f);
    // Done before the ASSERT, which can leave the test early; the subscriber refers to the local
    // `errors`, which must not be used after that.
    engine::Console::Unsubscribe(id);
    EXPECT_TRUE(otherDone);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(TweenTest, TweensMadeInACallbackStartAtTheNextUpdate) {
    std::shared_ptr<Tweener> second;
    DOLocalMove(node_, {1, 0, 0}, 0.1f)->OnComplete([&] {
        second = DOLocalMove(node_, {2, 0, 0}, 1.0f);
        second->SetEase(Ease::Linear);
    });
    Run(0.1f);
    ASSERT_TRUE(second);
    // The new tween was made during this update but must not be advanced by it.
    ExpectVec(node_->localPosition(), {1, 0, 0});
    Run(0.5f);
    // Five frames from x = 1 towards 2. Had the new tween also taken part in the frame that made
    // it, x would be 1.6.
    ExpectVec(node_->localPosition(), {1.5f, 0, 0});
}

// Angles read back between 0 and 360, so the expected values are wrapped: -45 reads as 315 and 504
// as 144.
TEST_F(TweenTest, FastRotationTurnsTheShortWayBeyond360TurnsTheFullDifference) {
    auto fast = Node::Create("fast");
    auto full = Node::Create("full");
    DOLocalRotate(fast, {0, 270, 0}, 1.0f, RotateMode::Fast)->SetEase(Ease::Linear);
    DOLocalRotate(full, {0, 720, 0}, 1.0f, RotateMode::Beyond360)->SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(fast->localEulerAngles().y, 315.0f, 1e-2);  // -45: the short way to -90
    EXPECT_NEAR(full->localEulerAngles().y, 0.0f, 1e-2);    // 360 after half of 720
    Run(0.2f);
    EXPECT_NEAR(full->localEulerAngles().y, 144.0f, 1e-2);  // 504
    Run(0.3f);
    EXPECT_NEAR(fast->localEulerAngles().y, 270.0f, 1e-2);
}

TEST_F(TweenTest, PathMovesAtConstantSpeedThroughItsWaypoints) {
    DOLocalPath(node_, {{3, 0, 0}, {3, 1, 0}}, 1.0f)->SetEase(Ease::Linear);
    Run(0.5f);
    // The path is 3 + 1 = 4 long, so half the time covers 2 units, still on the first leg. Equal
    // time for each waypoint would put the node at the corner (3, 0, 0) instead.
    ExpectVec(node_->localPosition(), {2, 0, 0});
    Run(0.5f);
    ExpectVec(node_->localPosition(), {3, 1, 0});
}

TEST_F(TweenTest, ShakesEndAtTheStartAndTwoRunTogether) {
    // A fixed seed makes the random shake the same in each run, so the check that it moved can't
    // fail by chance.
    SetRandomSeed(7);
    // A start other than zero tells returning to the start apart from simply ending at zero.
    node_->setLocalEulerAngles({0, 90, 0});
    auto a = DOShakeRotation(node_, 1.0f, {10, 10, 10}, 10, 180.0f, false);
    Run(0.35f);
    EXPECT_GT(std::abs(node_->localEulerAngles().y - 90.0f), 0.01f);
    Run(1.0f);
    ExpectVec(node_->localEulerAngles(), {0, 90, 0});
    EXPECT_FALSE(a->IsActive());

    auto other = Node::Create("other");
    // Two shakes on one target: the second must not replace or stop the first.
    auto b = DOShakeRotation(other, 1.0f, {10, 10, 10}, 10, 180.0f, false);
    auto c = DOShakeRotation(other, 1.0f, {10, 10, 10}, 10, 180.0f, false);
    Run(0.35f);
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_TRUE(c->IsPlaying());
}

TEST_F(TweenTest, MaterialAndCameraTweens) {
    auto material = std::make_shared<render::Material>("Unlit");
    material->SetFloat("_Cut", 1.0f);
    material->SetColor("_Tint", {0.2f, 0.4f, 0.6f, 1.0f});
    auto camera = node_->AddComponent<engine::Camera>();
    DOFloat(material, "_Cut", 0.0f, 1.0f)->SetEase(Ease::Linear);
    // Fades alpha only, from 1 to 0; the green channel checked below must keep its 0.4.
    DOFadeColor(material, "_Tint", 0.0f, 1.0f)->SetEase(Ease::Linear);
    DOFieldOfView(camera, 30.0f, 1.0f)->SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(material->GetFloat("_Cut"), 0.5f, 1e-4);
    EXPECT_NEAR(material->GetColor("_Tint").a, 0.5f, 1e-4);
    EXPECT_NEAR(material->GetColor("_Tint").g, 0.4f, 1e-6);
    // Halfway to 30 is 45 only because a new camera starts with a field of view of 60.
    EXPECT_NEAR(camera->fieldOfView, 45.0f, 1e-3);
    // A target need not be a node: the lookup goes by the address of the material.
    EXPECT_TRUE(TweenManager::Get().IsTweening(material.get()));
}

TEST_F(TweenTest, AnEngineResetEndsEveryTween) {
    auto t = DOLocalMove(node_, {1, 0, 0}, 1.0f);
    engine::Engine::Reset();
    EXPECT_EQ(TweenManager::Get().activeCount(), 0u);
    // The handle outlives the reset and must still answer, reporting the tween as inactive.
    EXPECT_FALSE(t->IsActive());
}

}  // namespace
}  // namespace stalwyn::tween
