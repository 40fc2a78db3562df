// The end of an effect: waiting for every particle system and every animated clip, the callback
// that replaces destruction, effects with nothing to wait for, and an effect shown again.
#include <gtest/gtest.h>

#include "assets/templates/ParticleAutoDestruction.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::Node;
using engine::ParticleSystem;

// Builds an effect node with particle systems and animated clips as children, attaches the
// component under test to the root and steps the engine in quarter-second frames to see when the
// effect goes. A new effect is made for each test, and the helpers hang their parts below it.
// Parts come first and the component last, because the tests read its animator count and flags
// straight after attaching it, before a frame has run. Tests that set a callback count its calls
// instead, as the effect then stays alive.
class ParticleAutoDestructionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        effect = Node::Create("Effect");
    }
    std::shared_ptr<ParticleSystem> AddParticles(const char* name, float duration, bool loop) {
        auto node = Node::Create(name, effect);
        // The node is inactive while the system is configured, so the system first becomes active
        // with its duration and loop flag already set.
        node->SetActive(false);
        auto system = node->AddComponent<ParticleSystem>();
        system->duration = duration;
        system->loop = loop;
        node->SetActive(true);
        return system;
    }
    std::shared_ptr<Animator> AddAnimator(const char* name, float clipLength) {
        auto node = Node::Create(name, effect);
        // Inactive for the same reason: the animator has its controller by the time the node is
        // switched on.
        node->SetActive(false);
        auto animator = node->AddComponent<Animator>();
        auto controller = std::make_shared<AnimatorController>();
        controller->states = {AnimatorState{"Play", clipLength, false, {}}};
        animator->runtimeAnimatorController = controller;
        node->SetActive(true);
        return animator;
    }
    std::shared_ptr<ParticleAutoDestruction> Attach() {
        return effect->AddComponent<ParticleAutoDestruction>();
    }
    /// Frames of 0.25 s until the effect is gone; -1 when it outlives `limit` frames.
    int FramesUntilGone(int limit = 40) {
        // Counting from 1 makes a result of n mean n * 0.25 s: 4 is 1 s, and the default limit of
        // 40 covers 10 s.
        for (int frame = 1; frame <= limit; ++frame) {
            Step(1, 0.25f);
            if (!effect->IsAlive()) return frame;
        }
        return -1;
    }
    Node::Ptr effect;
};

TEST_F(ParticleAutoDestructionTest, WaitsForTheSecondAnimatorEndThenForTheParticles) {
    AddAnimator("A", 0.5f);
    AddAnimator("B", 1.0f);
    AddParticles("Sparks", 0.75f, false);
    auto end = Attach();
    EXPECT_EQ(end->_animatorCount, 2);
    EXPECT_FALSE(end->_allAnimationEnd);
    // The second clip ends at 1 s, after the particles have stopped; added after its animators,
    // the component updates after them and sees that end in the same frame.
    EXPECT_EQ(FramesUntilGone(), 4);
}

// The clip is over at 0.5 s, in frame 2, but the particles run to 1.5 s, and 1.5 / 0.25 gives
// frame 6.
TEST_F(ParticleAutoDestructionTest, ParticlesOutlastingTheClipsDecide) {
    AddAnimator("A", 0.5f);
    AddParticles("Sparks", 1.5f, false);
    Attach();
    EXPECT_EQ(FramesUntilGone(), 6);
}

// One row of the table: which parts the effect gets, and whether the component is expected to set
// its ignore flag. A looping system leaves the flag false, since there is something to watch,
// though it never finishes.
struct NothingCase {
    const char* name;
    bool animatorWithoutController;
    bool loopingParticles;
    bool ignore;
};

class EffectsThatNeverEnd : public ParticleAutoDestructionTest,
                            public ::testing::WithParamInterface<NothingCase> {};

TEST_P(EffectsThatNeverEnd, AreLeftAlone) {
    const NothingCase& c = GetParam();
    if (c.animatorWithoutController) Node::Create("Bare", effect)->AddComponent<Animator>();
    if (c.loopingParticles) AddParticles("Loop", 0.5f, true);
    auto end = Attach();
    EXPECT_EQ(end->_ignore, c.ignore);
    // Holds for the bare animator too: without a controller it does not count as an animation.
    EXPECT_FALSE(end->_hasAnimation);
    EXPECT_EQ(FramesUntilGone(), -1);
}

// The row's name becomes part of the test's name, so it must be unique in the table and use only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, EffectsThatNeverEnd,
                         ::testing::Values(NothingCase{"Empty", false, false, true},
                                           NothingCase{"AnimatorWithoutController", true, false,
                                                       true},
                                           NothingCase{"LoopingParticles", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleAutoDestructionTest, GathersInactivePartsToo) {
    auto hidden = AddParticles("Hidden", 1.0f, false);
    // Hidden before the component is attached, so the counts below show that the search covers
    // inactive children.
    hidden->node()->SetActive(false);
    auto animator = AddAnimator("HiddenAnim", 1.0f);
    animator->node()->SetActive(false);
    auto end = Attach();
    EXPECT_EQ(end->_particleSystems.size(), 1u);
    EXPECT_EQ(end->_animators.size(), 1u);
    EXPECT_EQ(end->_animatorCount, 1);
}

TEST_F(ParticleAutoDestructionTest, ACallbackReplacesDestructionEveryFrameTheEffectIsDone) {
    AddParticles("Sparks", 0.5f, false);
    auto end = Attach();
    int calls = 0;
    end->DestroyAction = [&] { ++calls; };
    // The particles stop at 0.5 s, which is frame 2, so frames 2, 3, 4 and 5 make the four calls.
    Step(5, 0.25f);
    EXPECT_TRUE(effect->IsAlive());
    EXPECT_EQ(calls, 4);  // from the frame the particles stopped on
}

TEST_F(ParticleAutoDestructionTest, AnEffectShownAgainWaitsForItsAnimatorsAgain) {
    auto animator = AddAnimator("A", 0.5f);
    auto end = Attach();
    int calls = 0;
    end->DestroyAction = [&] {
        ++calls;
        effect->SetActive(false);  // back to a pool
    };
    // Two frames reach the clip's end at 0.5 s. Hiding the effect inside the callback keeps it
    // from being called on every later frame, as it would be on an active effect.
    Step(2, 0.25f);
    ASSERT_EQ(calls, 1);
    effect->SetActive(true);
    // Reactivation alone must restore the count and clear the flag; left over from the first
    // showing, they would end the effect at once.
    EXPECT_EQ(end->_animatorCount, 1);
    EXPECT_FALSE(end->_allAnimationEnd);
    Step(1, 0.25f);
    EXPECT_EQ(calls, 1);
    // The clip ends on the next frame; whether the end is seen that frame or the one after
    // depends only on the update order of the two components.
    Step(2, 0.25f);
    EXPECT_EQ(calls, 2);
}

// The clip lasts 10 s, so its own end cannot interfere with the events passed in by hand. The name
// must match exactly, including case: the two near misses leave the count at 1.
TEST_F(ParticleAutoDestructionTest, OnlyTheEndEventCounts) {
    AddAnimator("A", 10.0f);
    auto end = Attach();
    end->OnAnimationEventParams(0.0f, 0, "OnEndX", nullptr);
    end->OnAnimationEventParams(0.0f, 0, "onend", nullptr);
    EXPECT_EQ(end->_animatorCount, 1);
    end->OnAnimationEventParams(0.0f, 0, "OnEnd", nullptr);
    EXPECT_TRUE(end->_allAnimationEnd);
    EXPECT_EQ(FramesUntilGone(), 1);
}

TEST_F(ParticleAutoDestructionTest, RemovingItStopsTheEndEventsOfItsAnimators) {
    auto animator = AddAnimator("A", 0.5f);
    auto end = Attach();
    int ends = 0;
    animator->AddEventListener([&](const engine::AnimationEvent& e) {
        if (e.stringParameter == "OnEnd") ++ends;
    });
    engine::Object::DestroyImmediate(end);
    // One second of frames is well past the clip's end at 0.5 s, so a leftover end event would
    // have reached the listener.
    Step(4, 0.25f);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(effect->IsAlive());
}

TEST_F(ParticleAutoDestructionTest, ALoopingClipCountsOnceSoTheOtherAnimatorStillDecides) {
    auto looping = AddAnimator("Loop", 0.25f);
    auto controller = std::make_shared<AnimatorController>(*looping->runtimeAnimatorController);
    controller->states[0].loop = true;
    // Assigned before the component is attached, so the component meets a clip that already loops.
    looping->runtimeAnimatorController = controller;
    AddAnimator("Long", 2.0f);
    Attach();
    // Counting each loop would end the effect in frame 2; the long clip ends in frame 8.
    EXPECT_GE(FramesUntilGone(), 8);
}

TEST_F(ParticleAutoDestructionTest, OneEffectEndingLeavesItsSiblingsSharedAnimatorsTheirEnds) {
    auto animator = AddAnimator("Shared", 0.5f);
    auto inner = Node::Create("Inner", effect);
    // Moving the animator under the inner node puts it below both components, so each of them
    // finds it.
    animator->node()->SetParent(inner, false);
    auto outer = effect->AddComponent<ParticleAutoDestruction>();
    auto nested = inner->AddComponent<ParticleAutoDestruction>();
    // The empty callback stands in for destruction, so the inner node and its animator outlive the
    // clip's end.
    nested->DestroyAction = [] {};
    engine::Object::DestroyImmediate(outer);
    int ends = 0;
    animator->AddEventListener([&](const engine::AnimationEvent& e) {
        if (e.stringParameter == "OnEnd") ++ends;
    });
    Step(3, 0.25f);
    // Exactly one: zero would mean that removing the outer component took the nested one's event
    // with it, two that the outer one's event was left behind.
    EXPECT_EQ(ends, 1) << "the other effect's end event is still on the animator";
}

}  // namespace
}  // namespace stalwyn::test
