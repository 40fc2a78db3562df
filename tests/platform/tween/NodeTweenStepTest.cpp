// Node vector tweens move with the manager's typed step while they run inside a loop. These cases
// hold them to the general update: the same values frame by frame as a getter/setter tween of
// the same curve, the same endings when the node goes away, and the same order of callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "support/EngineFixture.h"

namespace stalwyn::tween {
namespace {

using engine::Node;

class NodeTweenStepTest : public test::EngineTest {};

// One tween setup to run both ways. `loops` of -1 means endless, and `delay` is in seconds.
struct Curve {
    const char* name;
    Ease ease;
    int loops;
    LoopType loopType;
    float delay;
};

// Two nodes start at the same place and get the same curve, one through DOLocalMove and one
// through To with a getter and setter. After each frame their positions must be equal to the last
// bit, so a change to the arithmetic of one path, even a reordering, has to be made in the other
// too.
TEST_F(NodeTweenStepTest, NodeTweensWriteWhatTheGeneralUpdateWrites) {
    const Curve curves[] = {
        {"linear once", Ease::Linear, 1, LoopType::Restart, 0.0f},
        {"out-quad restart", Ease::OutQuad, 3, LoopType::Restart, 0.0f},
        {"in-out-sine yoyo", Ease::InOutSine, 4, LoopType::Yoyo, 0.25f},
        {"out-back incremental", Ease::OutBack, 3, LoopType::Incremental, 0.0f},
        {"out-bounce endless yoyo", Ease::OutBounce, -1, LoopType::Yoyo, 0.1f},
        {"in-elastic endless restart", Ease::InElastic, -1, LoopType::Restart, 0.0f},
    };
    for (const Curve& c : curves) {
        SCOPED_TRACE(c.name);
        // Drops the tweens of the previous curve; the endless ones would otherwise go on running
        // into this one.
        TweenManager::Reset();
        auto typed = Node::Create("typed");
        auto general = Node::Create("general");
        typed->setLocalPosition({1, 2, 3});
        general->setLocalPosition({1, 2, 3});
        const Vector3 end(-4.0f, 7.5f, 0.25f);
        DOLocalMove(typed, end, 0.7f)->SetEase(c.ease).SetLoops(c.loops, c.loopType).SetDelay(c.delay);
        // The lambdas hold the node weakly, so the tween's accessors don't own it. They use lock()
        // unchecked, which relies on `general` living through the frame loop below.
        std::weak_ptr<Node> w = general;
        To([w] { return w.lock()->localPosition(); }, [w](Vector3 v) { w.lock()->setLocalPosition(v); }, end, 0.7f,
           general)
            ->SetEase(c.ease)
            .SetLoops(c.loops, c.loopType)
            .SetDelay(c.delay);
        // Uneven frames, so loop ends fall inside frames and some frames cross them.
        const float frames[] = {0.016f, 0.033f, 0.05f, 0.31f, 0.007f};
        // Five frames add up to 0.416 s, so 200 frames cover about 16.6 s. The longest finite
        // curve takes 0.25 + 4 * 0.7 = 3.05 s, so the comparison also covers the frames after the
        // end, and the endless curves pass more than twenty loop ends.
        for (int i = 0; i < 200; ++i) {
            Step(1, frames[i % 5]);
            const Vector3 a = typed->localPosition(), b = general->localPosition();
            // Exact equality on purpose: a tolerance would hide the two paths drifting apart.
            ASSERT_EQ(a.x, b.x) << "frame " << i;
            ASSERT_EQ(a.y, b.y) << "frame " << i;
            ASSERT_EQ(a.z, b.z) << "frame " << i;
        }
    }
}

// Each case makes a tween, runs it partway, destroys its node in one of three ways and then
// expects the tween to be gone without a completion.
TEST_F(NodeTweenStepTest, ANodeGoneMidTweenEndsItsTweenSilently) {
    enum class Gone { Destroyed, DestroyedAtFrameEnd, DestroyedAndKeptByScript };
    struct Case {
        const char* name;
        Gone gone;
        // A plain function pointer, so the lambdas in the table can't capture anything; the node
        // comes in as the argument.
        TweenerPtr (*make)(const std::shared_ptr<Node>&);
    };
    const Case cases[] = {
        {"local move, destroyed", Gone::Destroyed,
         [](const std::shared_ptr<Node>& n) { return DOLocalMove(n, {5, 0, 0}, 1.0f); }},
        {"move, destroyed at the end of the frame", Gone::DestroyedAtFrameEnd, [](const std::shared_ptr<Node>& n) { return DOMove(n, {5, 0, 0}, 1.0f); }},
        {"scale, destroyed but still held", Gone::DestroyedAndKeptByScript,
         [](const std::shared_ptr<Node>& n) { return DOScale(n, {5, 5, 5}, 1.0f); }},
        {"endless local move, destroyed at the end of the frame", Gone::DestroyedAtFrameEnd,
         [](const std::shared_ptr<Node>& n) {
             // Kept in a variable because SetLoops returns a reference to the tween, while the
             // table needs the owning pointer.
             auto t = DOLocalMove(n, {5, 0, 0}, 0.3f);
             t->SetLoops(-1, LoopType::Yoyo);
             return t;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::Reset();
        auto node = Node::Create("doomed");
        int completions = 0;
        auto t = c.make(node);
        t->OnComplete([&] { ++completions; });
        // 0.2 s in, less than the shortest duration of 0.3 s, so each case is still in its first
        // loop.
        Step(10, 0.02f);
        ASSERT_TRUE(t->IsPlaying());
        std::shared_ptr<Node> held;
        // Taken before the destruction, so the object stays in memory and its scale can still be
        // read afterwards.
        if (c.gone == Gone::DestroyedAndKeptByScript) held = node;
        if (c.gone == Gone::DestroyedAtFrameEnd)
            engine::Object::Destroy(node);
        else
            engine::Object::DestroyImmediate(node);
        // Only the scale case sets `held`, and scale is what its tween writes, so one late write
        // would change this value.
        const Vector3 frozen = held ? held->localScale() : Vector3(0.0f);
        node.reset();
        // Two seconds, beyond the one-second tweens. The endless one has no end of its own, so it
        // can only be inactive because its node went away.
        Step(100, 0.02f);
        EXPECT_FALSE(t->IsActive());
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(TweenManager::Get().activeCount(), 0u);
        if (held) { EXPECT_EQ(held->localScale(), frozen); }  // nothing written after it was destroyed
    }
}

TEST_F(NodeTweenStepTest, CallbacksKillingTweensAndCompletionOrder) {
    auto a = Node::Create("a");
    auto b = Node::Create("b");
    auto c = Node::Create("c");
    std::vector<std::string> log;
    // Completing in one frame: in the order they were made, node tweens and others alike.
    DOLocalMove(a, {1, 0, 0}, 0.1f)->OnComplete([&] { log.push_back("a"); });
    // Has no node and goes through a getter and setter, yet must complete between its two
    // neighbours: handling node tweens apart from the others must not change the order.
    To([] { return 0.0f; }, [](float) {}, 1.0f, 0.1f)->OnComplete([&] { log.push_back("value"); });
    DOScale(b, {2, 2, 2}, 0.1f)->OnComplete([&] { log.push_back("b"); });
    // Killing itself from its own update callback: it stops where it is and never completes.
    std::shared_ptr<Tweener> self;
    // Declared before it is assigned so that the callback, which captures it by reference, can
    // reach the tween.
    self = DOLocalMove(c, {10, 0, 0}, 1.0f);
    self->SetEase(Ease::Linear)
        .OnUpdate([&] {
            if (c->localPosition().x >= 1.0f) self->Kill();
        })
        .OnComplete([&] { log.push_back("c"); });
    Step(1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "value", "b"}));
    Step(10, 0.05f);
    EXPECT_FALSE(self->IsActive());
    // The first frame of 0.1 s brings x to 1 and the callback kills the tween there. A kill that
    // took effect one frame late would leave x at 1.5.
    EXPECT_NEAR(c->localPosition().x, 1.0f, 1e-4);
    // Killing with complete from its own complete callback does nothing more.
    int completions = 0;
    std::shared_ptr<Tweener> done;
    done = DOLocalMove(a, {3, 0, 0}, 0.2f);
    // Kill(true) normally completes the tween, so calling it from the complete callback would call
    // back into itself if a completion under way were not recognised.
    done->OnComplete([&] {
        ++completions;
        done->Kill(true);
    });
    Step(10, 0.05f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(done->IsActive());
    EXPECT_NEAR(a->localPosition().x, 3.0f, 1e-4);
    // Still without "c": the tween that killed itself never reached its complete callback.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "value", "b"}));
}

TEST_F(NodeTweenStepTest, PausedAndKilledNodeTweensStayWhereTheyAre) {
    auto n = Node::Create("n");
    auto t = DOLocalMove(n, {10, 0, 0}, 1.0f);
    t->SetEase(Ease::Linear);
    Step(3, 0.1f);
    const float at = n->localPosition().x;
    t->Pause();
    Step(3, 0.1f);
    // Exact, since a paused tween must not write at all, not even the same curve point worked out
    // again.
    EXPECT_EQ(n->localPosition().x, at);
    t->Play();
    Step(2, 0.1f);
    // Three frames before the pause and two after it make 0.5 s, so x is 5. Had the paused frames
    // counted, it would be 8.
    EXPECT_NEAR(n->localPosition().x, 5.0f, 1e-4);
    EXPECT_NEAR(t->elapsed(), 0.5f, 1e-5);
    t->Kill();
    Step(3, 0.1f);
    EXPECT_NEAR(n->localPosition().x, 5.0f, 1e-4);
}

}  // namespace
}  // namespace stalwyn::tween
