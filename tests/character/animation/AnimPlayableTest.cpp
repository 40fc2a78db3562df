// The per-character graph and the component: naming, layers and their root inputs, argument
// errors, stop and layer moves, clearing, speed, auto-play, looping entries not restarted,
// shared clip nodes and the late-frame update that scripts can take over.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "character/animation/TavroAnimation.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "character/animation/AnimFixture.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace TavroAnim;
using engine::WrapMode;

// Checks the graph that belongs to one character, then the component built around it. The first
// fixture creates the graph by hand on a node's animator and records console messages, so that
// tests can compare them in order. Playing a clip goes from its name to its node, to the mixer of
// its layer and on to that layer's input at the root. The second fixture goes through the
// component, whose entries have names of their own and refer to the graph's nodes by clip.
class AnimPlayableTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        // The callback holds this, so TearDown has to unsubscribe before the fixture is gone.
        consoleId = engine::Console::Subscribe([this](const std::string& c, const std::string&, engine::LogType) {
            console.push_back(c);
        });
        node = engine::Node::Create("Hero");
        animator = node->AddComponent<engine::Animator>();
        graph.Create(animator.get());
    }
    void TearDown() override {
        // The graph is bound to the animator, so it goes first, while the engine and the node are
        // still there.
        graph.Destroy();
        engine::Console::Unsubscribe(consoleId);
        EngineTest::TearDown();
    }
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<engine::Animator> animator;
    AnimPlayable graph;
    std::vector<std::string> console;
    uint64_t consoleId = 0;
};

TEST_F(AnimPlayableTest, AClipOnLayerTwoGrowsTheRootAddsThatInputAndPlaysAtTheFixedTime) {
    EXPECT_EQ(graph.graph()->name(), "Hero_TavroAnim");
    EXPECT_EQ(graph.graph()->outputName(), "Hero_TavroAnim");
    EXPECT_EQ(graph.graph()->outputAnimator(), animator.get());
    ASSERT_TRUE(graph.AddClip("wave", MakeClip("wave", 2.0f), "", 2, false));
    // The arguments after the name are the fade time and the start time: no fade, beginning at 0.7
    // s.
    graph.Play("wave", 0.0f, 0.7f);
    const auto root = graph.root();
    // Low layers sit at the input of their own number, so layer 2 needs inputs 0, 1 and 2 although
    // nothing plays on the first two.
    EXPECT_EQ(graph.graph()->GetInputCount(root), 3);
    EXPECT_TRUE(graph.graph()->IsLayerAdditive(root, 2));
    EXPECT_FALSE(graph.graph()->IsLayerAdditive(root, 0));
    AnimMixer* mixer = graph.GetAnimMixer(2);
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->IsConnect());
    EXPECT_EQ(mixer->Weight(), 1.0f);
    EXPECT_FLOAT_EQ(graph.GetAnimState("wave")->Time(), 0.7f);
    EXPECT_EQ(graph.GetLastPlayName(), "wave");
    EXPECT_GE(graph.graph()->evaluateCount(), 1) << "the pose of the new time shows at once";
}

TEST_F(AnimPlayableTest, HighLayersTakeOneRootInputEachInLayerOrderAndKeepTheirWeights) {
    // Layers used high to low: each new one takes its place in layer order and the playing
    // layers above it move up one input with their weights and clips.
    struct Case {
        int layer;
        std::vector<int> order;  // the layers of the inputs from kDenseLayers on, afterwards
    };
    // Layers below this number have the input of the same number. From here on, inputs are packed,
    // one for each layer in use.
    const int base = AnimPlayable::kDenseLayers;
    int n = 0;
    // Traced: layer 1 << 30 starts at base. Layer 500 then takes base and pushes it to base + 1,
    // layer base pushes both up again, and layer 700 goes in between at base + 2, leaving 1 << 30
    // at base + 3.
    for (const Case& c : {Case{1 << 30, {1 << 30}}, Case{500, {500, 1 << 30}}, Case{base, {base, 500, 1 << 30}},
                          Case{700, {base, 500, 700, 1 << 30}}}) {
        const std::string name = "clip" + std::to_string(n++);
        ASSERT_TRUE(graph.AddClip(name, MakeClip(name, 4.0f), "", c.layer, false));
        graph.Play(name, 0.0f, 0.0f);
        EXPECT_EQ(graph.graph()->GetInputCount(graph.root()), base + static_cast<int>(c.order.size())) << c.layer;
        for (size_t i = 0; i < c.order.size(); ++i) {
            const int port = base + static_cast<int>(i);
            AnimMixer* mixer = graph.GetAnimMixer(c.order[i]);
            ASSERT_NE(mixer, nullptr) << c.layer;
            // The port is compared three ways, by the layer lookup, by the mixer's own record and
            // by the graph's wiring, since a move that updates just one of them would leave the
            // others pointing at a neighbour.
            EXPECT_EQ(graph.RootPort(c.order[i]), port) << c.layer;
            EXPECT_EQ(mixer->InputPort(), port) << c.layer;
            EXPECT_EQ(graph.graph()->GetInput(graph.root(), port).index, mixer->source().index) << c.layer;
            EXPECT_FLOAT_EQ(mixer->Weight(), 1.0f) << c.layer;
            EXPECT_TRUE(graph.graph()->IsLayerAdditive(graph.root(), port)) << c.layer;
        }
    }
    graph.Update(0.5f);
    // Moving a mixer to another input must not pause its clip, so all four still play after the
    // insertions.
    for (int i = 0; i < n; ++i) EXPECT_TRUE(graph.IsPlaying("clip" + std::to_string(i)));
    // Layer 600 falls between 500 and 700, both in use, so the lookup must match the layer exactly
    // and not settle for the nearest place.
    EXPECT_EQ(graph.RootPort(600), -1);
}

TEST_F(AnimPlayableTest, AddClipChecksItsArgumentsInOrderAndKeepsAnExistingNode) {
    auto clip = MakeClip("idle", 1.0f);
    EXPECT_THROW(graph.AddClip("", clip, "", 0, false), std::invalid_argument);
    EXPECT_THROW(graph.AddClip("idle", nullptr, "", 0, false), std::invalid_argument);
    try {
        // Caught by hand and not with EXPECT_THROW, because the text of the message is checked
        // too.
        graph.AddClip("idle", clip, "", -1, false);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Layer must be greater than zero.");
    }
    EXPECT_TRUE(graph.AddClip("idle", clip, "", 0, false));
    // A name already taken still answers true, but the new clip and the new layer are both
    // ignored: the node keeps its first clip and layer 0.
    EXPECT_TRUE(graph.AddClip("idle", MakeClip("other", 1.0f), "", 3, false));
    EXPECT_EQ(graph.GetAnimClip("idle")->clip(), clip);
    EXPECT_EQ(graph.GetAnimClip("idle")->Layer, 0);
}

TEST_F(AnimPlayableTest, UnknownNamesAreLoggedAndChangeNothing) {
    graph.AddClip("idle", MakeClip("idle", 1.0f), "", 0, false);
    // Played first so that the last played name has a value which the failing calls could wrongly
    // replace.
    graph.Play("idle", 0.0f, 0.0f);
    graph.Play("nothing", 0.0f, 0.0f);
    graph.Stop("nothing");
    EXPECT_FALSE(graph.RemoveClip("nothing"));
    EXPECT_FALSE(graph.SetClipLayer("nothing", 1));
    EXPECT_EQ(graph.GetLastPlayName(), "idle");
    // Four calls, four lines in call order: Play and Stop share one wording, RemoveClip and
    // SetClipLayer the other.
    EXPECT_EQ(console, (std::vector<std::string>{"Not found animation nothing", "Not found animation nothing",
                                                 "Not found Animation : nothing", "Not found Animation : nothing"}));
}

TEST_F(AnimPlayableTest, StopOfAnUnplayedClipDoesNothingAndALayerMoveDetachesWithoutReplaying) {
    graph.AddClip("idle", MakeClip("idle", 1.0f), "", 0, false);
    // The clip has a node but has not been connected to a mixer yet; stopping it must not throw.
    graph.Stop("idle");
    graph.Play("idle", 0.0f, 0.0f);
    EXPECT_TRUE(graph.IsPlaying("idle"));
    // The move takes the clip off its old mixer and connects it to none, so a caller who wants it
    // on the new layer has to play it again.
    EXPECT_TRUE(graph.SetClipLayer("idle", 1));
    EXPECT_FALSE(graph.IsPlaying("idle"));
    EXPECT_FALSE(graph.GetAnimClip("idle")->IsConnect());
    EXPECT_EQ(graph.GetAnimClip("idle")->Layer, 1);
    EXPECT_THROW(graph.SetClipLayer("idle", -1), std::out_of_range);
}

TEST_F(AnimPlayableTest, RemoveAllClipsDestroysEveryNodeAndTheLayersFadeOut) {
    graph.AddClip("a", MakeClip("a", 1.0f), "", 0, false);
    graph.AddClip("b", MakeClip("b", 1.0f), "", 1, false);
    graph.Play("a", 0.0f, 0.0f);
    graph.Play("b", 0.0f, 0.0f);
    // The nodes go at once, but the mixers stay connected and fade out over the following updates.
    graph.RemoveAllClips();
    EXPECT_EQ(graph.clipCount(), 0u);
    // Eight steps make 0.4 s, enough for the mixers to notice that they have no clips left and for
    // the 0.25 s fade from full weight.
    for (int i = 0; i < 8; ++i) graph.Update(0.05f);
    EXPECT_FALSE(graph.GetAnimMixer(0)->IsConnect());
    EXPECT_FALSE(graph.GetAnimMixer(1)->IsConnect());
}

TEST_F(AnimPlayableTest, TheRootSpeedScalesEveryLayer) {
    graph.AddClip("a", MakeClip("a", 10.0f), "", 0, false);
    graph.AddClip("b", MakeClip("b", 10.0f), "", 1, false);
    graph.Play("a", 0.0f, 0.0f);
    graph.Play("b", 0.0f, 0.0f);
    graph.SetSpeed(0.5f);
    EXPECT_EQ(graph.GetSpeed(), 0.5f);
    // Evaluates the graph directly, so only time moves: 1 s at half speed is 0.5 s on both layers.
    graph.graph()->Evaluate(1.0f);
    EXPECT_FLOAT_EQ(graph.GetAnimState("a")->Time(), 0.5f);
    EXPECT_FLOAT_EQ(graph.GetAnimState("b")->Time(), 0.5f);
}

TEST_F(AnimPlayableTest, AfterDestroyAddClipAnswersFalse) {
    // TearDown destroys the graph a second time, so Destroy must accept a graph that is already
    // gone.
    graph.Destroy();
    EXPECT_FALSE(graph.AddClip("a", MakeClip("a", 1.0f), "", 0, false));
}

// Works through the component. PlayWrapper takes an entry's name, while IsPlaying and GetState
// take the clip's name, so an entry "run" is played but "run_clip" is asked for.
class TavroAnimationTest : public EngineTest {
protected:
    std::shared_ptr<TavroAnimation> Make(std::vector<TavroAnimation::AnimationWrapper> entries, bool autoPlay) {
        node = engine::Node::Create("Hero");
        // Kept inactive while the component is added and filled, so its entries and the auto-play
        // flag are in place before activation starts it.
        node->SetActive(false);
        node->AddComponent<engine::Animator>();
        auto com = node->AddComponent<TavroAnimation>();
        com->editorAnimations() = std::move(entries);
        com->setPlayAutomatically(autoPlay);
        node->SetActive(true);
        return com;
    }
    std::shared_ptr<engine::Node> node;
};

TEST_F(TavroAnimationTest, AutoPlayStartsTheFirstEntryWithAClip) {
    auto idle = MakeClip("idle_clip", 1.0f);
    // The first entry has no clip and is passed over when auto-play looks for one to start, yet it
    // still counts towards AnimationCount.
    auto com = Make({{0, WrapMode::Loop, "empty", nullptr, ""}, {0, WrapMode::Loop, "idle", idle, ""}}, true);
    EXPECT_TRUE(com->IsPlaying("idle_clip"));
    EXPECT_EQ(com->GetLastState()->Name(), "idle_clip");
    EXPECT_EQ(com->AnimationCount(), 2);
}

TEST_F(TavroAnimationTest, ALoopingEntryIsNotRestartedAndAOnceEntryIsEveryTime) {
    auto com = Make({}, false);
    // The two entries sit on different layers, so playing one does not silence the other.
    ASSERT_TRUE(com->AddWrapper("run", MakeClip("run_clip", 1.0f), "", 0, WrapMode::Loop));
    ASSERT_TRUE(com->AddWrapper("hit", MakeClip("hit_clip", 1.0f, WrapMode::Once), "", 1, WrapMode::Once));
    com->PlayWrapper("run", 0.0f, 0.0f);
    com->PlayWrapper("hit", 0.0f, 0.0f);
    com->animPlayable()->graph()->Evaluate(0.4f);
    // Both clips stand at 0.4 s here. The looping one keeps that time, the once clip goes back to
    // 0.
    com->PlayWrapper("run", 0.0f, 0.0f);
    com->PlayWrapper("hit", 0.0f, 0.0f);
    EXPECT_NEAR(com->GetState("run_clip")->Time(), 0.4f, 1e-5f);
    EXPECT_EQ(com->GetState("hit_clip")->Time(), 0.0f);
}

TEST_F(TavroAnimationTest, EntriesSharingAClipShareOneNodeUntilTheLastGoes) {
    auto com = Make({}, false);
    auto clip = MakeClip("shared", 1.0f);
    ASSERT_TRUE(com->AddWrapper("a", clip, "", 0, WrapMode::Default));
    ASSERT_TRUE(com->AddWrapper("b", clip, "", 0, WrapMode::Default));
    // Nodes are kept by clip, so the second entry adds none; the node goes when the last entry
    // using it is removed.
    EXPECT_EQ(com->animPlayable()->clipCount(), 1u);
    com->RemoveWrapper("a");
    EXPECT_TRUE(com->IsContains("shared"));
    com->RemoveWrapper("b");
    EXPECT_FALSE(com->IsContains("shared"));
    EXPECT_EQ(com->AnimationCount(), 0);
    // Clearing the entries leaves the tag alone, so a caller who wants it reset has to do that
    // separately.
    com->AnimTag = 5;
    com->ClearWrappers();
    EXPECT_EQ(com->AnimTag, 5);
}

TEST_F(TavroAnimationTest, WithAutoUpdateStoppedFadesWaitForTheScriptsWhileTimeRuns) {
    auto com = Make({}, false);
    com->AddWrapper("a", MakeClip("a", 10.0f), "", 0, WrapMode::Loop);
    com->AddWrapper("b", MakeClip("b", 10.0f), "", 0, WrapMode::Loop);
    com->PlayWrapper("a", 0.0f, 0.0f);
    com->setStopAutoUpdate(true);
    com->PlayWrapper("b", 0.5f, 0.0f);
    // Five steps make 0.25 s, half of the fade; with updates running, b would stand near 0.5 and
    // not at exactly 0.
    Step(5, 0.05f);
    EXPECT_EQ(com->GetState("b")->Weight(), 0.0f);
    EXPECT_GT(com->GetState("b")->Time(), 0.0f) << "the engine still advances clip time";
    com->setStopAutoUpdate(false);
    // One step is a tenth of the fade, enough to show that it picks up again without another play.
    Step(1, 0.05f);
    EXPECT_GT(com->GetState("b")->Weight(), 0.0f);
}

TEST_F(TavroAnimationTest, RootMotionAndPhysicsModeReachTheAnimator) {
    auto com = Make({}, false);
    auto animator = node->GetComponent<engine::Animator>();
    com->setApplyRootMotion(true);
    EXPECT_TRUE(animator->applyRootMotion);
    com->setAnimatePhysics(true);
    EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::AnimatePhysics);
    EXPECT_FALSE(animator->hasController());
}

}  // namespace
}  // namespace stalwyn::test
