// The playable graph: connections and their bounds, time advanced by the product of speeds down
// the graph, paused subtrees holding their time, done at duration, subgraph destruction, layer
// data, the update modes of the library's tick, clip events reaching the node's components, the
// root playables and the weak references held outside the graph.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/GraphRegistry.h"
#include "platform/anim/PlayableGraph.h"
#include "platform/anim/PlayableRef.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace engine;

// Builds small playable graphs out of clips and mixers, evaluates them by hand or through the
// registry's tick, and checks times, flags, events and handle validity. Clips are fed into mixer
// ports and one playable is made the output source, from which evaluation passes time down to the
// inputs. Components that receive animation events stand at the far end, and one of them destroys
// the graph from inside its handler. The last tests cover root lookup and references held outside
// a graph, which must notice when their target is gone.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, WrapMode mode = WrapMode::Default) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->length = length;
    clip->wrapMode = mode;
    clip->isLooping = mode == WrapMode::Loop;
    return clip;
}

struct Listener : Component, AnimationEventReceiver {
    std::vector<std::string> got;
    // Returns false for other function names, so such an event is declined and leaves no trace in
    // the list.
    bool ReceiveAnimationEvent(const AnimationEvent& e) override {
        if (e.functionName != "OnStep") return false;
        got.push_back(e.stringParameter);
        return true;
    }
};

class PlayableGraphTest : public EngineTest {};

TEST_F(PlayableGraphTest, ConnectionsKeepToTheirPortsAndRefuseCyclesAndDoubleUse) {
    PlayableGraph g("g");
    const Playable mixer = g.CreateMixer(2);
    const Playable a = g.CreateClipPlayable(Clip("a", 1));
    const Playable b = g.CreateClipPlayable(Clip("b", 1));
    EXPECT_TRUE(g.Connect(a, mixer, 0));
    EXPECT_FALSE(g.Connect(a, mixer, 1)) << "a already feeds the mixer";
    EXPECT_FALSE(g.Connect(b, mixer, 0)) << "port 0 is taken";
    EXPECT_FALSE(g.Connect(b, mixer, 2)) << "no port 2";
    EXPECT_FALSE(g.Connect(mixer, a, 0)) << "a clip has no inputs";
    const Playable inner = g.CreateMixer(1);
    EXPECT_TRUE(g.Connect(mixer, inner, 0));
    // Port 1 of the mixer is still free and inner feeds nothing yet, so the cycle is the sole
    // ground for refusal.
    EXPECT_FALSE(g.Connect(inner, mixer, 1)) << "cycle";
    EXPECT_EQ(g.GetInput(mixer, 0), a);
    // Disconnecting empties the port, so b, refused there earlier, can now take it.
    g.Disconnect(mixer, 0);
    EXPECT_TRUE(g.GetInput(mixer, 0).IsNull());
    EXPECT_TRUE(g.Connect(b, mixer, 0));
    g.SetInputWeight(mixer, 0, 0.25f);
    EXPECT_FLOAT_EQ(g.GetInputWeight(mixer, 0), 0.25f);
    // Reading the weight of a port that does not exist gives 0 instead of failing.
    EXPECT_FLOAT_EQ(g.GetInputWeight(mixer, 7), 0.0f);
}

TEST_F(PlayableGraphTest, TimeAdvancesByTheProductOfSpeedsAndPausedSubtreesHold) {
    PlayableGraph g("g");
    const Playable root = g.CreateLayerMixer(1);
    const Playable layer = g.CreateMixer(2);
    const Playable a = g.CreateClipPlayable(Clip("a", 10));
    const Playable b = g.CreateClipPlayable(Clip("b", 10));
    ASSERT_TRUE(g.Connect(layer, root, 0));
    ASSERT_TRUE(g.Connect(a, layer, 0));
    ASSERT_TRUE(g.Connect(b, layer, 1));
    g.SetOutputSource(root);
    g.SetSpeed(root, 0.5);
    g.SetSpeed(a, 2.0);
    // The step is scaled by each speed on the way down: a gets 0.1 * 0.5 * 2.0 = 0.1, b gets 0.1 *
    // 0.5 = 0.05. No input weight is set here, so time advances whatever the weight.
    g.Evaluate(0.1f);
    EXPECT_NEAR(g.GetTime(a), 0.1, 1e-6);
    EXPECT_NEAR(g.GetTime(b), 0.05, 1e-6);
    // Pausing b alone leaves its sibling running: a goes on from 0.1 to 0.2 while b stays at 0.05.
    g.PausePlayable(b);
    g.Evaluate(0.1f);
    EXPECT_NEAR(g.GetTime(b), 0.05, 1e-6);
    g.PausePlayable(layer);
    g.Evaluate(0.1f);
    EXPECT_NEAR(g.GetTime(a), 0.2, 1e-6) << "a paused mixer holds what feeds it";
    EXPECT_EQ(g.evaluateCount(), 3);
    // An evaluation with no time still counts as one.
    g.Evaluate(0.0f);
    EXPECT_EQ(g.evaluateCount(), 4);
}

TEST_F(PlayableGraphTest, APlayableWithADurationIsDoneOnceItReachesIt) {
    PlayableGraph g("g");
    const Playable a = g.CreateClipPlayable(Clip("a", 0.3f, WrapMode::Once));
    // The duration is set on the playable itself. The first evaluation ends at 0.2, short of 0.3,
    // and the second at 0.4, which marks it done.
    g.SetDuration(a, 0.3);
    g.SetOutputSource(a);
    g.Evaluate(0.2f);
    EXPECT_FALSE(g.IsDone(a));
    g.Evaluate(0.2f);
    EXPECT_TRUE(g.IsDone(a));
    g.SetTime(a, 0.0);
    EXPECT_TRUE(g.IsDone(a)) << "setting the time leaves the flag to its owner";
    // With the time back at 0 and the flag cleared, 0.1 s stays below the duration, so the flag is
    // not raised again.
    g.SetDone(a, false);
    g.Evaluate(0.1f);
    EXPECT_FALSE(g.IsDone(a));
}

TEST_F(PlayableGraphTest, DestroyingASubgraphInvalidatesItsHandlesAndFreesThePort) {
    PlayableGraph g("g");
    const Playable root = g.CreateLayerMixer(2);
    const Playable layer = g.CreateMixer(1);
    const Playable a = g.CreateClipPlayable(Clip("a", 1));
    const Playable other = g.CreateMixer(0);
    ASSERT_TRUE(g.Connect(a, layer, 0));
    ASSERT_TRUE(g.Connect(layer, root, 1));
    ASSERT_TRUE(g.Connect(other, root, 0));
    // Takes the layer and the clip feeding it, and empties port 1 of the root. The root and the
    // other mixer are the two playables left.
    g.DestroySubgraph(layer);
    EXPECT_FALSE(layer.IsValid());
    EXPECT_FALSE(a.IsValid());
    EXPECT_TRUE(other.IsValid());
    EXPECT_TRUE(g.GetInput(root, 1).IsNull());
    EXPECT_EQ(g.playableCount(), 2u);
    const Playable reuse = g.CreateMixer(0);
    EXPECT_TRUE(reuse.IsValid());
    EXPECT_FALSE(layer.IsValid()) << "a reused slot does not revive an old handle";
    g.Destroy();
    EXPECT_FALSE(g.IsValid());
    EXPECT_FALSE(root.IsValid());
    // Creating in a destroyed graph returns a null handle instead of throwing.
    EXPECT_TRUE(g.CreateMixer(0).IsNull());
}

TEST_F(PlayableGraphTest, LayerMixersCarryAdditiveFlagsAndMasksPerInput) {
    PlayableGraph g("g");
    const Playable root = g.CreateLayerMixer(3);
    g.SetLayerAdditive(root, 2, true);
    g.SetLayerMaskFromNames(root, 1, {"Spine", "Head"});
    EXPECT_FALSE(g.IsLayerAdditive(root, 0));
    EXPECT_TRUE(g.IsLayerAdditive(root, 2));
    EXPECT_FALSE(g.IsLayerAdditive(root, 9));
    EXPECT_EQ(g.GetLayerMask(root, 1).size(), 2u);
    // Shrinking to one input drops the data of the removed ones, so input 2 now reads like the
    // never existing input 9.
    g.SetInputCount(root, 1);
    EXPECT_FALSE(g.IsLayerAdditive(root, 2));
}

TEST_F(PlayableGraphTest, ClipEventsReachTheAnimatorsNodeAcrossLoopsAndNotAtWeightZero) {
    auto node = Node::Create("Hero");
    auto animator = node->AddComponent<Animator>();
    auto listener = node->AddComponent<Listener>();
    auto clip = Clip("walk", 1.0f, WrapMode::Loop);
    clip->AddEvent({0.0f, "OnStep", "start"});
    clip->AddEvent({0.5f, "OnStep", "mid"});
    // This event lies inside the step from 0.4 to 0.8, but the listener declines its name, so it
    // is missing from the expected list.
    clip->AddEvent({0.7f, "OnOther", "x"});
    PlayableGraph g("g");
    g.CreateAnimationOutput("g", animator.get());
    const Playable mixer = g.CreateMixer(1);
    const Playable a = g.CreateClipPlayable(clip);
    ASSERT_TRUE(g.Connect(a, mixer, 0));
    g.SetOutputSource(mixer);
    // The input weight has not been set and is still 0. The clip's time moves to 0.4 all the same,
    // which is where the next step starts.
    g.Evaluate(0.4f);
    EXPECT_TRUE(listener->got.empty()) << "input weight 0 raises nothing";
    g.SetInputWeight(mixer, 0, 1.0f);
    g.Evaluate(0.4f);  // 0.4 -> 0.8
    g.Evaluate(0.4f);  // 0.8 -> 1.2 passes the loop's start
    // On the running time the mid event falls at 1.5 and the loop start at 2.0, so they are raised
    // in that order, one each.
    g.Evaluate(1.0f);  // 1.2 -> 2.2 passes mid and start
    EXPECT_EQ(listener->got, (std::vector<std::string>{"mid", "start", "mid", "start"}));
}

// Holds an owning pointer to the graph that is calling it, destroys the graph and then lets go of
// it. The pointer is null afterwards, so a second event delivered to this handler would
// dereference null.
struct Destroyer : Component, AnimationEventReceiver {
    std::shared_ptr<PlayableGraph> graph;
    bool ReceiveAnimationEvent(const AnimationEvent&) override {
        graph->Destroy();
        graph.reset();
        return true;
    }
};

TEST_F(PlayableGraphTest, AHandlerMayDestroyTheGraphWhileItIsEvaluated) {
    auto node = Node::Create("Hero");
    auto animator = node->AddComponent<Animator>();
    auto destroyer = node->AddComponent<Destroyer>();
    auto clip = Clip("c", 1.0f);
    clip->AddEvent({0.1f, "Boom"});
    auto graph = PlayableGraph::Create("g");
    graph->CreateAnimationOutput("g", animator.get());
    const Playable mixer = graph->CreateMixer(3);
    // All three clips have the same event due in the same evaluation. After the first one destroys
    // the graph, the evaluation must stop without raising the other two.
    for (int i = 0; i < 3; ++i) {
        const Playable p = graph->CreateClipPlayable(clip);
        ASSERT_TRUE(graph->Connect(p, mixer, i));
        graph->SetInputWeight(mixer, i, 1.0f);
    }
    graph->SetOutputSource(mixer);
    graph->Play();
    destroyer->graph = graph;
    // Kept for the failure message alone. It is printed as an address and must not be
    // dereferenced, since the graph may be gone by then.
    PlayableGraph* raw = graph.get();
    graph.reset();  // the handler holds the last owner
    // The 0.2 s step passes the event at 0.1, so the handler runs inside the evaluation that
    // follows.
    Step(1, 0.2f);
    GraphRegistry::EvaluatePlaying();
    EXPECT_EQ(destroyer->graph, nullptr);
    EXPECT_EQ(GraphRegistry::size(), 0u) << raw;
}

TEST_F(PlayableGraphTest, TheTickEvaluatesPlayingGraphsOnTheirClock) {
    PlayableGraph game("game"), unscaled("unscaled"), manual("manual"), stopped("stopped");
    unscaled.SetTimeUpdateMode(DirectorUpdateMode::UnscaledGameTime);
    manual.SetTimeUpdateMode(DirectorUpdateMode::Manual);
    std::vector<Playable> clips;
    // The clips are stored in the order of this list, so indices 0 to 3 below stand for game,
    // unscaled, manual and stopped.
    for (PlayableGraph* g : {&game, &unscaled, &manual, &stopped}) {
        clips.push_back(g->CreateClipPlayable(Clip("c", 100)));
        g->SetOutputSource(clips.back());
        if (g != &stopped) g->Play();
    }
    Time::setTimeScale(0.5f);
    Step(1, 0.1f);
    // The game graph ends up at exactly one deltaTime, so the step before has moved the clock and
    // this call does the evaluating.
    GraphRegistry::EvaluatePlaying();
    // The time scale is shared by the whole process, so it is put back before the checks.
    // deltaTime still reports the halved step.
    Time::setTimeScale(1.0f);
    EXPECT_NEAR(game.GetTime(clips[0]), Time::deltaTime(), 1e-6);
    EXPECT_GT(unscaled.GetTime(clips[1]), game.GetTime(clips[0]));
    EXPECT_EQ(manual.GetTime(clips[2]), 0.0);
    EXPECT_EQ(stopped.GetTime(clips[3]), 0.0);
}

TEST_F(PlayableGraphTest, RootsAreTheLivePlayablesFeedingNothingInSlotOrder) {
    PlayableGraph g("g");
    const Playable root = g.CreateMixer(1);
    const Playable fed = g.CreateMixer(0);
    const Playable loose = g.CreateMixer(0);
    ASSERT_TRUE(g.Connect(fed, root, 0));
    struct Case {
        const char* what;
        int index;
        Playable want;
    };
    // Roots are counted without gaps: fed sits between the two in creation order but feeds the
    // root, so loose has index 1. Indices outside the range give a null handle.
    for (const Case& c : {Case{"the first root", 0, root}, Case{"a later loose playable", 1, loose},
                          Case{"past the last root", 2, Playable::Null()},
                          Case{"a negative index", -1, Playable::Null()}})
        EXPECT_EQ(g.GetRootPlayable(c.index), c.want) << c.what;
    EXPECT_EQ(g.GetRootPlayableCount(), 2);
    // An input whose destination goes becomes a root itself, in its slot's place.
    g.DestroyPlayable(root);
    EXPECT_EQ(g.GetRootPlayable(0), fed);
    EXPECT_EQ(g.GetRootPlayable(1), loose);
    g.Destroy();
    EXPECT_EQ(g.GetRootPlayableCount(), 0);
}

/// What the call throws, empty when it returns.
template <class F>
std::string ErrorOf(F&& call) {
    // Catches what derives from std::exception. Anything else passes through and fails the test.
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

TEST_F(PlayableGraphTest, AReferenceHeldOutsideTheGraphTurnsInertAndSaysWhatIsGone) {
    struct Case {
        const char* what;
        // Takes the owning pointer by reference, so that a case can release the test's own
        // ownership and free the graph.
        void (*end)(std::shared_ptr<PlayableGraph>&, Playable);  // ends the graph or the playable
        const char* error;
    };
    const Case cases[] = {
        {"graph destroyed", [](std::shared_ptr<PlayableGraph>& g, Playable) { g->Destroy(); },
         "the playable's graph is destroyed"},
        {"graph freed", [](std::shared_ptr<PlayableGraph>& g, Playable) { g.reset(); },
         "the playable's graph is destroyed"},
        {"playable destroyed", [](std::shared_ptr<PlayableGraph>& g, Playable p) { g->DestroyPlayable(p); },
         "the playable is destroyed"},
    };
    for (const Case& c : cases) {
        // Each round ends its graph or playable, so each one needs a new graph.
        auto graph = PlayableGraph::Create("g");
        const Playable p = graph->CreateScriptPlayable(0);
        const PlayableRef ref(p);
        const PlayableGraphRef graphRef(graph.get());
        ASSERT_TRUE(ref.IsValid()) << c.what;
        // The reference forwards to the playable in the graph, as the speed read back from the
        // graph shows.
        ref.SetSpeed(0.25);
        EXPECT_DOUBLE_EQ(graph->GetSpeed(p), 0.25) << c.what;
        EXPECT_TRUE(graphRef.GetRootPlayable(0).IsValid()) << c.what;
        // Unlike the graph's own lookup, which returns a null handle, the reference throws for an
        // index past the last root.
        EXPECT_THROW(graphRef.GetRootPlayable(1), std::out_of_range) << c.what;

        // In the freed case the graph pointer is null from here on, so the checks that follow go
        // through the reference alone.
        c.end(graph, p);
        EXPECT_FALSE(ref.IsValid()) << c.what;
        EXPECT_EQ(ErrorOf([&] { ref.SetSpeed(1.0); }), c.error) << c.what;
    }
    // A graph that is gone leaves its reference inert; one not made by Create is never held.
    auto graph = PlayableGraph::Create("g");
    const PlayableGraphRef graphRef(graph.get());
    graph->Destroy();
    EXPECT_FALSE(graphRef.IsValid());
    EXPECT_EQ(ErrorOf([&] { graphRef.GetRootPlayable(0); }), "the playable graph is destroyed");
    // This graph lives on the stack with no shared owner, so a reference could not learn of its
    // end. The reference is therefore invalid from the start, though the graph is alive.
    PlayableGraph local("local");
    EXPECT_FALSE(PlayableRef(local.CreateMixer(0)).IsValid());
    EXPECT_FALSE(PlayableGraphRef(nullptr).IsValid());
}

}  // namespace
}  // namespace stalwyn::test
