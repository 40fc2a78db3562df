// Graph nodes and layer mixers: fades, cross-fades, the pausing of faded-out clips, a mixer's own
// fade-out once its clips are done, slot reuse, and the errors of connecting twice.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "character/animation/AnimMixer.h"
#include "character/animation/AnimFixture.h"

namespace stalwyn::test {
namespace {

using namespace TavroAnim;
using engine::WrapMode;

// Drives clip nodes and a single layer mixer straight on a graph, with no character or component
// above them. The fixture makes a one-input root, sets it as the graph's output and connects the
// mixer at input 0. Tests hand clips to the mixer with Play and move everything on through Frame,
// or call Update on a single node to watch its fade alone. Results are read back both from the
// nodes (weight, time, playing, done) and from the graph's input counts.
class AnimNodeTest : public ::testing::Test {
protected:
    AnimNodeTest() : graph("g") {
        root = graph.CreateLayerMixer(1);
        graph.SetOutputSource(root);
        mixer.Connect(root, 0);
    }
    AnimClip* Clip(const char* name, WrapMode mode = WrapMode::Loop, float length = 1.0f) {
        // The list owns the clip. The raw pointer handed out stays valid when the list grows,
        // because only the unique_ptr moves and not the clip.
        clips.push_back(std::make_unique<AnimClip>(&graph, MakeClip(name, length, mode), name, "", 0, false));
        return clips.back().get();
    }
    // One frame as the player runs it: the graph's time, then the fades.
    void Frame(float dt) {
        // Time has to go first: a clip that runs out in this step is then already done when the
        // mixer looks at it in the same frame.
        graph.Evaluate(dt);
        mixer.Update(dt);
    }
    // Declared before the mixer and the clips because both are built with its address; members are
    // destroyed in reverse, so the graph outlives them.
    engine::PlayableGraph graph;
    engine::Playable root;
    AnimMixer mixer{&graph, 0};
    std::vector<std::unique_ptr<AnimClip>> clips;
};

TEST_F(AnimNodeTest, AFadeMovesByItsSpeedAndLandsExactlyOnItsTarget) {
    AnimClip* a = Clip("a");
    a->Connect(mixer.source(), 0);
    graph.SetInputCount(mixer.source(), 1);
    // From 0 to 1 in 0.5 s is a speed of 2 per second, so each 0.1 s step adds 0.2.
    a->StartWeightFade(1.0f, 0.5f);
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        // Asked before the step: the fade still runs ahead of the fifth update and has ended after
        // it.
        EXPECT_TRUE(a->isFading()) << i;
        a->Update(0.1f);
        EXPECT_NEAR(a->Weight(), expected[i], 1e-5f) << i;
    }
    EXPECT_FALSE(a->isFading());
    EXPECT_EQ(a->Weight(), 1.0f);

    a->StartWeightFade(0.3f, 0.1f);
    // From 1 to 0.3 in 0.1 s is 7 per second; a whole second at that speed would carry the weight
    // to -6 without the stop at the target.
    a->Update(1.0f);
    EXPECT_EQ(a->Weight(), 0.3f) << "a step past the target lands on it";
    // A fade of zero length takes effect inside the call; no Update comes before the weight is
    // read.
    a->StartWeightFade(1.0f, 0.0f);
    EXPECT_EQ(a->Weight(), 1.0f);
    EXPECT_FALSE(a->isFading());
}

TEST_F(AnimNodeTest, ConnectingTwiceOrDisconnectingTwiceIsAnError) {
    AnimClip* a = Clip("a");
    graph.SetInputCount(mixer.source(), 1);
    a->Connect(mixer.source(), 0);
    EXPECT_THROW(
        {
            try {
                a->Connect(mixer.source(), 0);
            } catch (const std::logic_error& e) {
                // The message is checked here, and the rethrow lets EXPECT_THROW still see the
                // exception's type.
                EXPECT_STREQ(e.what(), "AnimNode is connected.");
                throw;
            }
        },
        std::logic_error);
    a->Disconnect();
    try {
        a->Disconnect();
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "AnimNode is disconnected.");
    }
}

TEST_F(AnimNodeTest, ACrossFadePausesTheOldClipWhenItReachesZeroAndNeverTheCurrentOne) {
    AnimClip* a = Clip("a");
    AnimClip* b = Clip("b");
    mixer.Play(a, 0.0f);
    EXPECT_EQ(a->Weight(), 1.0f);
    // Over 0.2 s in steps of 0.05 s, a goes 0.75, 0.5, 0.25, 0 while b mirrors it upwards.
    mixer.Play(b, 0.2f);
    std::vector<float> wa, wb;
    for (int i = 0; i < 4; ++i) {
        Frame(0.05f);
        wa.push_back(a->Weight());
        wb.push_back(b->Weight());
        // The fourth frame is left out, since a reaches 0 in it and is paused by then.
        if (i < 3) { EXPECT_TRUE(a->IsPlaying()) << i; }
    }
    EXPECT_NEAR(wa[0], 0.75f, 1e-5f);
    EXPECT_NEAR(wb[0], 0.25f, 1e-5f);
    EXPECT_EQ(wa[3], 0.0f);
    EXPECT_EQ(wb[3], 1.0f);
    EXPECT_FALSE(a->IsPlaying()) << "paused in the update in which it reached 0";
    EXPECT_TRUE(a->IsDone());
    EXPECT_TRUE(b->IsPlaying());

    // The current clip at weight 0 is left playing.
    b->setWeight(0.0f);
    Frame(0.05f);
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(AnimNodeTest, PlayingWithoutFadeSilencesAndPausesTheOthersAtOnce) {
    AnimClip* a = Clip("a");
    AnimClip* b = Clip("b");
    mixer.Play(a, 0.0f);
    // No frame follows, so silencing and pausing a must happen within Play itself.
    mixer.Play(b, 0.0f);
    EXPECT_EQ(a->Weight(), 0.0f);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(b->Weight(), 1.0f);
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(AnimNodeTest, AOnceClipAtItsEndFadesTheMixerOutAndDetachesEverything) {
    AnimClip* attack = Clip("attack", WrapMode::Once, 0.3f);
    mixer.Play(attack, 0.0f);
    Frame(0.2f);
    EXPECT_FALSE(mixer.isQuiting());
    Frame(0.2f);  // the clip reaches its end in the graph, then the mixer sees it done
    EXPECT_TRUE(attack->IsDone());
    EXPECT_TRUE(mixer.isQuiting());
    EXPECT_EQ(mixer.Weight(), 1.0f) << "the fade first moves in the next update";
    // 0.25 s at 4 per second; single-precision steps may leave a last sliver for one more update.
    int updates = 0;
    // The mixer disconnects itself when its weight runs out. The limit of 10 ends the loop even if
    // it never does; 0.25 s in steps of 0.05 s is 5 updates, and a sixth is allowed.
    for (; updates < 10 && mixer.IsConnect(); ++updates) Frame(0.05f);
    EXPECT_LE(updates, 6);
    EXPECT_FALSE(mixer.IsConnect());
    EXPECT_TRUE(mixer.slots().empty());
    EXPECT_FALSE(attack->IsConnect());
    EXPECT_EQ(graph.GetInputCount(mixer.source()), 0);
}

TEST_F(AnimNodeTest, SlotsAreReusedAndPortsStayEqualToSlots) {
    AnimClip* a = Clip("a");
    AnimClip* b = Clip("b");
    AnimClip* c = Clip("c");
    mixer.Play(a, 0.0f);
    mixer.Play(b, 0.0f);
    mixer.Play(a, 0.0f);
    EXPECT_EQ(mixer.slots().size(), 2u) << "a clip in a slot keeps its connection";
    EXPECT_EQ(a->InputPort(), 0);
    // Only the slot is emptied; the list keeps its length. So c lands in slot 0, b stays in slot 1
    // and the graph still has 2 inputs.
    mixer.RemoveClip("a");
    EXPECT_EQ(mixer.slots()[0], nullptr);
    mixer.Play(c, 0.0f);
    EXPECT_EQ(c->InputPort(), 0) << "the emptied slot and its port";
    EXPECT_EQ(graph.GetInputCount(mixer.source()), 2);
    // Drops the slots altogether, so b, which was in slot 1, starts again at input 0.
    mixer.DisconnectClips();
    mixer.Play(b, 0.0f);
    EXPECT_EQ(b->InputPort(), 0);
    EXPECT_EQ(graph.GetInputCount(mixer.source()), 1);
    mixer.RemoveClip("nothing");
    mixer.Stop("nothing");
}

TEST_F(AnimNodeTest, StopLeavesTheClipConnectedSilentRewoundAndDoneThenTheMixerFadesOut) {
    AnimClip* a = Clip("a");
    mixer.Play(a, 0.0f);
    Frame(0.3f);
    mixer.Stop("a");
    EXPECT_TRUE(a->IsConnect());
    EXPECT_EQ(a->Weight(), 0.0f);
    EXPECT_EQ(a->Time(), 0.0f);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(a->IsDone());
    Frame(0.05f);
    EXPECT_TRUE(mixer.isQuiting());
    // At 4 per second this takes about 0.4 off the mixer's weight, so the full weight after the
    // next Play comes from a real restore.
    Frame(0.1f);
    mixer.Play(a, 0.2f);
    EXPECT_EQ(mixer.Weight(), 1.0f) << "a play while quitting restores the layer at once";
    EXPECT_FALSE(mixer.isQuiting());
}

TEST_F(AnimNodeTest, PlayingAgainRewindsOnceAndClampForeverClipsOnly) {
    struct Case {
        WrapMode mode;
        float timeAfterReplay;
    };
    const Case cases[] = {{WrapMode::Loop, 0.4f}, {WrapMode::Default, 0.4f}, {WrapMode::Once, 0.0f},
                          {WrapMode::ClampForever, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Ten seconds keep the clip far from its end after 0.4 s, so a rewind can only come from
        // the wrap mode and not from the clip being done.
        AnimClip* clip = Clip("x", c.mode, 10.0f);
        mixer.Play(clip, 0.0f);
        Frame(0.4f);
        mixer.Play(clip, 0.0f);
        EXPECT_NEAR(clip->Time(), c.timeAfterReplay, 1e-5f);
        mixer.DisconnectClips();
    }
}

TEST_F(AnimNodeTest, ClipLengthsAndNormalizedTimesFollowSpeedAndNoClip) {
    AnimClip* a = Clip("a", WrapMode::Loop, 2.0f);
    mixer.Play(a, 0.0f);
    a->setSpeed(2.0f);
    EXPECT_FLOAT_EQ(a->ClipLength(), 1.0f);
    // Normalized time is measured against the length at the current speed: 1.5 times 1 s gives 1.5
    // s, not the 3 s that the clip's own 2 s would give.
    a->setNormalizedTime(1.5f);
    EXPECT_FLOAT_EQ(a->Time(), 1.5f);
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 1.5f) << "neither clamped nor wrapped";
    a->setSpeed(0.0f);
    EXPECT_TRUE(std::isinf(a->ClipLength()));
    // A node without a clip answers with fixed values: length 0, normalized time 1, and a wrap
    // mode that stays Default even after it is set.
    AnimClip none(&graph, nullptr, "none", "", 0, false);
    EXPECT_EQ(none.ClipLength(), 0.0f);
    EXPECT_EQ(none.NormalizedTime(), 1.0f);
    EXPECT_EQ(none.WrapMode(), WrapMode::Default);
    none.setWrapMode(WrapMode::Once);
    EXPECT_EQ(none.WrapMode(), WrapMode::Default);
}

}  // namespace
}  // namespace stalwyn::test
