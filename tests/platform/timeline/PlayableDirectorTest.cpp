// The sequencer: the director's clock and wrap modes, the graph's build order, every behaviour
// callback with its frame information, clip time with clip-in, speed, ease and extrapolation,
// activation and animation tracks, markers, exposed references, time control and the reader.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Node.h"
#include "platform/timeline/BuiltinTracks.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "platform/timeline/TimelineLibrary.h"
#include "platform/timeline/TrackTypes.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace engine;

// The variable exists for its initialiser, which starts the timeline library during static
// initialisation, ahead of the test bodies; Step relies on its tick to move the directors.
const bool started = StartLibraries({&TimelineLibrary()});

using Log = std::shared_ptr<std::vector<std::string>>;

/// Records every callback as "<clip> <hook> [state] [time]".
class Recorder : public PlayableBehaviour {
public:
    Recorder(Log log, std::string name) : log_(std::move(log)), name_(std::move(name)) {}
    void OnGraphStart(Playable) override { Add("graph start"); }
    void OnGraphStop(Playable) override { Add("graph stop"); }
    void OnPlayableCreate(Playable) override { Add("create"); }
    void OnPlayableDestroy(Playable) override { Add("destroy"); }
    void OnBehaviourPlay(Playable, const FrameData& f) override { Add("play", f); }
    // Adds this frame's time to the clip's own time and compares the sum with its duration, which
    // tells a clip that ran out from one that was interrupted half way.
    void OnBehaviourPause(Playable p, const FrameData& f) override {
        Add("pause", f);
        lastPauseEnded = p.graph->GetTime(p) + f.deltaTime >= p.graph->GetDuration(p);
    }
    // Frames are kept in fields and not in the log, so the expected logs below hold only the hooks
    // that mark a change, whatever the number of frames.
    void ProcessFrame(Playable p, const FrameData& f, Object* playerData) override {
        lastPlayerData = playerData;
        lastLocal = p.graph->GetTime(p);
        lastWeight = f.weight;
        ++frames;
    }
    // -1 is a time and weight that a processed frame does not give in these tests, so it shows
    // that no frame has been processed yet.
    double lastLocal = -1;
    Object* lastPlayerData = nullptr;
    float lastWeight = -1;
    int frames = 0;
    bool lastPauseEnded = false;

private:
    void Add(const char* what) { log_->push_back(name_ + " " + what); }
    void Add(const char* what, const FrameData& f) {
        log_->push_back(name_ + " " + what + (f.effectivePlayState == PlayState::Playing ? " playing" : " paused"));
    }
    Log log_;
    std::string name_;
};

// A clip asset whose behaviour writes to the test's log, and which keeps hold of that behaviour so
// the test can look inside.
class RecordedAsset : public PlayableAsset {
public:
    RecordedAsset(Log log, std::string name) : log_(std::move(log)), name_(std::move(name)) {}
    // Claims the full set of clip features, since the clip-time test uses clip-in, speed, ease and
    // extrapolation on such a clip.
    uint32_t clipCaps() const override { return kClipCapsAll; }
    std::shared_ptr<PlayableBehaviour> CreateBehaviour(PlayableDirector&, Node*) override {
        last = std::make_shared<Recorder>(log_, name_);
        return last;
    }
    // Null until a graph has been built, and replaced when another is built, so read it afresh
    // after that. The shared ownership keeps the recorder readable after the graph has dropped it.
    std::shared_ptr<Recorder> last;

private:
    Log log_;
    std::string name_;
};

class Receiver : public Component, public INotificationReceiver {
public:
    Receiver() : Component("Receiver") {}
    void OnNotify(Playable, const Notification& n, Object*) override { seen.push_back(n.id); }
    std::vector<std::string> seen;
};

// Counts the starts and stops of a control clip and keeps the last time it was given; -1 means
// none yet.
class Clock : public Component, public ITimeControl {
public:
    Clock() : Component("Clock") {}
    void OnControlTimeStart() override { ++starts; }
    void OnControlTimeStop() override { ++stops; }
    void SetTime(double t) override { time = t; }
    int starts = 0, stops = 0;
    double time = -1;
};

class PlayableDirectorTest : public EngineTest {
protected:
    // The base fixture is set up first. Track needs the "Recorded" type to be registered, and a
    // mixer needs mixerLog to point at this test's log before a graph is built.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTimelineTypes();
        // Tracks of this type are made in code, not from a file, so there is no clip reader. The
        // mixer logs under "mixer:" and the track's name, which tells its lines from those of the
        // clips.
        TrackTypes::Register({.name = "Recorded",
                              .targetType = {},
                              .bindingOn = &TrackTypes::NodeBinding,
                              .readClip = nullptr,
                              .makeMixer = [](PlayableDirector&, const TrackAsset& t) -> std::shared_ptr<PlayableBehaviour> {
                                  return std::make_shared<Recorder>(mixerLog, "mixer:" + t.name());
                              }});
        log = std::make_shared<std::vector<std::string>>();
        mixerLog = log;
        node = Node::Create("Seq");
        director = node->AddComponent<PlayableDirector>();
        timeline = std::make_shared<TimelineAsset>("Seq");
    }
    // The type registry and mixerLog are static and would carry over into the next test, so both
    // are cleared here before the base fixture goes.
    void TearDown() override {
        TrackTypes::Unregister("Recorded");
        mixerLog.reset();
        EngineTest::TearDown();
    }
    // Makes a track of a registered type and adds it to the group, or to the timeline itself when
    // there is none. The raw pointer returned is good only while its parent holds the track.
    TrackAsset* Track(const std::string& name, const char* type = "Recorded", TrackAsset* group = nullptr) {
        auto track = std::make_shared<TrackAsset>(name, TrackTypes::Find(type));
        return group ? group->AddChild(track) : timeline->AddTrack(track);
    }
    // Adds a clip with a recording asset and returns the asset, through whose last field the test
    // sees the behaviour. The clip is copied into the track's vector, so a reference to an earlier
    // clip may dangle after this call.
    std::shared_ptr<RecordedAsset> Clip(TrackAsset* track, const std::string& name, double start, double duration) {
        auto asset = std::make_shared<RecordedAsset>(log, name);
        TimelineClip clip;
        clip.displayName = name;
        clip.start = start;
        clip.duration = duration;
        clip.asset = asset;
        track->clips.push_back(clip);
        return asset;
    }
    // Static because the mixer's factory captures nothing and so cannot reach a fixture's own
    // members.
    static inline Log mixerLog;
    Log log;
    std::shared_ptr<Node> node;
    std::shared_ptr<PlayableDirector> director;
    std::shared_ptr<TimelineAsset> timeline;
};

TEST_F(PlayableDirectorTest, MixersAreMadeBeforeTheirClipsAndEveryCallbackComesInItsOrder) {
    auto* a = Track("A");
    Clip(a, "a1", 0.0, 0.5);
    Clip(a, "a2", 0.5, 0.5);
    director->setPlayableAsset(timeline);
    director->Play();
    // Play alone builds and starts the graph, with the mixer ahead of its clips at both stages. No
    // clip plays yet, because no frame has run.
    EXPECT_EQ(*log, (std::vector<std::string>{"mixer:A create", "a1 create", "a2 create", "mixer:A graph start",
                                                "a1 graph start", "a2 graph start"}));
    log->clear();
    Step(1, 0.25f);  // a1 begins
    // Moves the time from 0.25 to 0.75, over the border at 0.5. The clip that ends is paused
    // before the next one plays.
    Step(1, 0.5f);   // a1 ends, a2 begins
    EXPECT_EQ(*log, (std::vector<std::string>{"a1 play playing", "a1 pause paused", "a2 play playing"}));
    EXPECT_TRUE(timeline->tracks()[0]->clips[0].asset &&
                std::static_pointer_cast<RecordedAsset>(timeline->tracks()[0]->clips[0].asset)->last->lastPauseEnded);
    log->clear();
    // Only a2 is paused, since a1 was paused when it ended. The whole graph then stops before the
    // first behaviour is destroyed, with the mixer ahead of the clips again.
    director->Stop();
    EXPECT_EQ(*log, (std::vector<std::string>{"a2 pause paused", "mixer:A graph stop", "a1 graph stop", "a2 graph stop",
                                                "mixer:A destroy", "a1 destroy", "a2 destroy"}));
    EXPECT_FALSE(director->playableGraphValid());
}

TEST_F(PlayableDirectorTest, ATracksBindingFollowsEveryChangeOnTheBuiltGraph) {
    auto* track = Track("A");
    auto clip = Clip(track, "a1", 0.0, 1.0);
    director->setPlayableAsset(timeline);
    auto first = Node::Create("First");
    auto second = Node::Create("Second");
    director->SetGenericBinding(track, first);
    // The time lies inside the clip, so its behaviour is processed. Evaluate builds the graph
    // without Play; clip->last is null before that.
    director->setTime(0.5);
    director->Evaluate();
    ASSERT_TRUE(clip->last);
    EXPECT_EQ(clip->last->lastPlayerData, first.get());
    struct Change {
        const char* what;
        std::function<void()> change;
        std::function<Object*()> expected;
    };
    // The lambdas below capture by copy. The outer pointer is what they copy, so they share the
    // one inner pointer, and resetting that drops the object's only owner.
    auto third = std::make_shared<std::shared_ptr<Object>>();
    // The rows build on one another and must keep their order: an object is bound again before it
    // is destroyed. Destroying counts even though the local pointer still holds the memory of
    // first, so the binding must test for destruction and not just for expiry. The last row shows
    // that a binding does not keep its object alive.
    const Change changes[] = {
        {"bound to another object", [=, this] { director->SetGenericBinding(track, second); }, [=] { return second.get(); }},
        {"cleared", [=, this] { director->ClearGenericBinding(track); }, [] { return nullptr; }},
        {"bound again", [=, this] { director->SetGenericBinding(track, first); }, [=] { return first.get(); }},
        {"its object destroyed", [=] { Object::DestroyImmediate(first); }, [] { return nullptr; }},
        {"bound to null", [=, this] {
             director->SetGenericBinding(track, second);
             director->SetGenericBinding(track, nullptr);
         }, [] { return nullptr; }},
        {"its only owner gone", [=, this] {
             *third = std::make_shared<Clock>();  // owned by nothing but this test
             director->SetGenericBinding(track, *third);
             director->Evaluate();
             third->reset();
         }, [] { return nullptr; }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        director->Evaluate();
        // The change must reach the behaviour in the graph already built as well as the director's
        // own answer, with no rebuild asked for.
        EXPECT_EQ(clip->last->lastPlayerData, c.expected());
        EXPECT_EQ(director->GetGenericBinding(track).get(), c.expected());
    }
}

TEST_F(PlayableDirectorTest, EventsAndWrapModesAtTheEnd) {
    // The handlers share ownership of the counters because the director belongs to the fixture and
    // may still raise an event after this function's locals are gone.
    auto counts = std::make_shared<std::array<int, 3>>();
    int &played = (*counts)[0], &paused = (*counts)[1], &stopped = (*counts)[2];
    director->played.Add([counts](PlayableDirector&) { ++(*counts)[0]; });
    director->paused.Add([counts](PlayableDirector&) { ++(*counts)[1]; });
    director->stopped.Add([counts](PlayableDirector&) { ++(*counts)[2]; });
    // No timeline is set, so this gives the sequence its length.
    director->fallbackDuration = 1.0;
    // Five steps of 0.25 make 1.25 on a length of 1. Hold stays at 1.0 and is still playing, Loop
    // wraps to 0.25, and None stops by itself and goes back to 0.
    for (auto [mode, end, playing] : {std::tuple{PlayableDirector::WrapMode::Hold, 1.0, true},
                                      std::tuple{PlayableDirector::WrapMode::Loop, 0.25, true},
                                      std::tuple{PlayableDirector::WrapMode::None, 0.0, false}}) {
        // On the first round nothing is playing, so this raises no event. The three stops counted
        // below are those after Hold and Loop and the one None makes itself.
        director->Stop();
        director->extrapolationMode = mode;
        director->Play();
        Step(5, 0.25f);
        EXPECT_DOUBLE_EQ(director->time(), end);
        EXPECT_EQ(director->isPlaying(), playing);
    }
    EXPECT_EQ(played, 3);
    EXPECT_EQ(stopped, 3);
    director->Play();
    director->Pause();
    // A second pause changes nothing and raises no event. Resume counts as played, which with the
    // Play above makes five.
    director->Pause();
    EXPECT_EQ(paused, 1);
    director->Resume();
    EXPECT_EQ(played, 5);
}

TEST_F(PlayableDirectorTest, RootSpeedHoldsTheClockAndManualDirectorsMoveOnlyWhenEvaluated) {
    director->fallbackDuration = 10.0;
    director->Play();
    Step(2, 0.25f);
    // A root speed of 0 holds the clock at 0.5, yet the director still counts as playing, so
    // setting the speed back to 1 lets it run on without another Play.
    director->playableGraph()->SetSpeed(director->GetRootPlayable(0), 0.0);
    Step(2, 0.25f);
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
    EXPECT_TRUE(director->isPlaying());
    director->playableGraph()->SetSpeed(director->GetRootPlayable(0), 1.0);
    Step(1, 0.25f);
    EXPECT_DOUBLE_EQ(director->time(), 0.75);
    // Frames no longer move a manual director, although it has not been paused.
    director->timeUpdateMode = DirectorUpdateMode::Manual;
    Step(2, 0.25f);
    EXPECT_DOUBLE_EQ(director->time(), 0.75);
}

TEST_F(PlayableDirectorTest, TheRootIsDoneWhileTheSequenceStandsAtItsEnd) {
    Clip(Track("A"), "a", 0.0, 1.0);
    director->setPlayableAsset(timeline);
    director->extrapolationMode = PlayableDirector::WrapMode::Hold;
    director->Play();
    // Asks for the graph and its root on each call, so the answer is not held over from an earlier
    // state.
    auto done = [&] { return director->playableGraph()->IsDone(director->GetRootPlayable(0)); };
    Step(3, 0.25f);
    EXPECT_FALSE(done());
    // The steps reach 1.25, which Hold keeps at the end, 1.0. Being done is a state and not an
    // event: moving the time back clears it.
    Step(2, 0.25f);
    EXPECT_DOUBLE_EQ(director->time(), 1.0);
    EXPECT_TRUE(done());
    director->setTime(0.5);
    director->Evaluate();
    EXPECT_FALSE(done());
}

TEST_F(PlayableDirectorTest, ClipTimeFollowsClipInSpeedEaseAndExtrapolation) {
    auto* t = Track("T");
    auto asset = Clip(t, "c", 1.0, 2.0);
    // The reference is taken after the only Clip call, because adding another clip could move the
    // vector's elements.
    TimelineClip& c = t->clips[0];
    c.clipIn = 0.5;
    c.timeScale = 2.0;
    c.easeInDuration = 1.0;
    c.postExtrapolation = ClipExtrapolation::Loop;
    c.preExtrapolation = ClipExtrapolation::Hold;
    // The clip ends at 3, but a case below looks at 4. A fixed length of 10 keeps that time inside
    // the sequence.
    timeline->durationMode = TimelineAsset::DurationMode::FixedLength;
    timeline->fixedDuration = 10.0;
    director->setPlayableAsset(timeline);
    struct Case { double t; double local; float weight; };
    // The clip runs from 1 to 3, and inside it the local time is 0.5 + (t - 1) * 2. At 0.5 Hold
    // gives the clip-in, 0.5. At 1.5 it is 1.5, with half the weight because half of the
    // one-second ease has passed. At 2.5 it is 3.5. At 4, one second past the end, Loop goes back
    // to the state at 2, which is 2.5.
    for (const Case& k : {Case{0.5, 0.5, 1.0f}, Case{1.5, 1.5, 0.5f}, Case{2.5, 3.5, 1.0f}, Case{4.0, 2.5, 1.0f}}) {
        director->setTime(k.t);
        director->Evaluate();
        SCOPED_TRACE(k.t);
        EXPECT_NEAR(asset->last->lastLocal, k.local, 1e-9);
        EXPECT_FLOAT_EQ(asset->last->lastWeight, k.weight);
    }
}

TEST_F(PlayableDirectorTest, ActivationAnimationSignalAndControlTracksDriveWhatTheyAreBoundTo) {
    auto shown = Node::Create("Shown");
    auto hero = Node::Create("Hero");
    auto animator = hero->AddComponent<Animator>();
    auto receiver = node->AddComponent<Receiver>();
    auto clock = Node::Create("Clock", node)->AddComponent<Clock>();
    // The control clip names its target "clock" instead of holding it; the director supplies the
    // object through SetReferenceValue.
    const std::string text = R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
        {"name": "Show", "type": "Activation", "clips": [{"start": 0.5, "duration": 0.5}]},
        {"name": "Anim", "type": "Animation", "clips": [{"start": 0, "duration": 1, "clipIn": 0.25}]},
        {"name": "Cues", "type": "Signal", "markers": [{"time": 0.25, "signal": "hit"}, {"time": 0.75, "signal": "end"}]},
        {"name": "Ctl", "type": "Control", "clips": [{"start": 0, "duration": 1, "asset": {"source": "clock"}}]}]})";
    auto asset = ReadTimeline(text, "seq.playable");
    // The outputs come in the order of the tracks, which the bindings by index below rely on.
    const auto outputs = asset->outputs();
    ASSERT_EQ(outputs.size(), 4u);
    director->setPlayableAsset(asset);
    director->SetGenericBinding(outputs[0].sourceObject, shown);
    director->SetGenericBinding(outputs[1].sourceObject, animator);
    director->SetGenericBinding(outputs[2].sourceObject, node);
    director->SetReferenceValue("clock", clock->node()->shared());
    director->Play();
    // At about 0.6 the activation clip, from 0.5 to 1, is on and only the marker at 0.25 has been
    // passed. The clock's time has a tolerance because 0.2f is not exact.
    Step(3, 0.2f);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(clock->starts, 1);
    EXPECT_NEAR(clock->time, 0.6, 1e-6);
    EXPECT_EQ(receiver->seen, std::vector<std::string>{"hit"});
    // 1.2 lies past the end at 1.0. The default wrap mode stops the director, which switches the
    // object off and stops the clock once; the marker at 0.75 must still be heard.
    Step(3, 0.2f);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(receiver->seen, (std::vector<std::string>{"hit", "end"}));
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(clock->stops, 1);
}

// What the Animation phase samples of a graph a sequence drives is the sequence's time of the
// same frame: the Timelines phase runs first.
double sampled = -1.0;
// Does not own the mixer. It stays null except in the test that samples, because Sample runs in
// the frames of the other tests too.
AnimationTrackMixer* sampledMixer = nullptr;
// Runs as a tick of the Animation phase and reads the time of the first clip in the mixer's graph,
// as sampling that graph would find it.
void Sample() {
    if (sampledMixer && sampledMixer->graph())
        sampled = sampledMixer->graph()->GetTime(sampledMixer->clipPlayable(0));
}
// A static inside a function is built on the first call, so it is ready when the initialiser below
// asks for it, and it lives until the program ends.
const Library& SamplingLibrary() {
    static const Library library{.name = "sampling", .registerTypes = nullptr, .ticks = {{FramePhase::Animation, &Sample, "sample"}}};
    return library;
}
const bool sampling = StartLibraries({&SamplingLibrary()});

TEST_F(PlayableDirectorTest, TheAnimationPhaseSamplesTheSequencesTimeOfTheSameFrame) {
    auto hero = Node::Create("Hero");
    auto animator = hero->AddComponent<Animator>();
    auto asset = ReadTimeline(R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
        {"name": "Anim", "type": "Animation", "clips": [{"start": 0, "duration": 2, "clipIn": 0.5}]}]})", "a.playable");
    director->setPlayableAsset(asset);
    const auto* track = asset->outputs()[0].sourceObject;
    director->SetGenericBinding(track, animator);
    director->Play();
    // The mixer can be fetched only after Play has built the graph.
    sampledMixer = dynamic_cast<AnimationTrackMixer*>(director->GetTrackBehaviour(track).get());
    ASSERT_NE(sampledMixer, nullptr);
    ASSERT_NE(sampledMixer->graph(), nullptr);
    EXPECT_EQ(sampledMixer->graph()->outputAnimator(), animator.get());
    // The clip-in of 0.5 plus this frame's 0.25 is 0.75. If the Animation phase ran first, it
    // would still see 0.5.
    Step(1, 0.25f);
    EXPECT_NEAR(sampled, 0.75, 1e-6);
    Step(1, 0.25f);
    EXPECT_NEAR(sampled, 1.0, 1e-6);
    // Cleared before the director's graph goes, or the tick would follow a dangling pointer in a
    // later test.
    sampledMixer = nullptr;
    // States the order that the samples rest on directly, so a changed frame order is named as the
    // cause.
    const auto timelines = std::find(kFrameOrder.begin(), kFrameOrder.end(), FramePhase::Timelines);
    const auto animation = std::find(kFrameOrder.begin(), kFrameOrder.end(), FramePhase::Animation);
    EXPECT_LT(timelines, animation);
}

// The events of an animation track's clips reach the bound animator as the sequence plays over
// them: each once, in time order, whatever the frame length; a clip's events before its clip-in
// never; a jump of the sequence's time raises none of what it skips.
TEST_F(PlayableDirectorTest, AnimationTrackClipsRaiseTheirEventsOnTheBoundAnimatorAsTheSequencePlays) {
    // Makes a one-second clip whose events carry their name as the string parameter, which is what
    // the listener collects.
    auto makeClip = [](const char* name, std::vector<std::pair<float, const char*>> events) {
        auto clip = std::make_shared<AnimationClip>(name);
        clip->length = 1.0f;
        for (auto [time, text] : events) {
            AnimationEvent e;
            e.time = time;
            e.stringParameter = text;
            clip->AddEvent(e);
        }
        return clip;
    };
    struct Case {
        const char* what;
        float step;
        double seekFrom, seekTo;  // a negative seekFrom: no seek
        std::vector<std::string> expected;
    };
    // The second clip starts at 1.5 with a clip-in of 0.25. Its event at 0.1 therefore never
    // comes, the one at exactly 0.25 does, and 0.4 falls at 1.65. The jump from 0.3 to 0.8 skips
    // a5. The jump from 0.7 to 0.1 lets a5 come a second time as the sequence plays over it again,
    // but not a0, which lies before 0.1.
    const std::vector<Case> cases = {
        {"long frames", 0.2f, -1, 0, {"a0", "a5", "a10", "b25", "b4"}},
        {"short frames", 0.05f, -1, 0, {"a0", "a5", "a10", "b25", "b4"}},
        {"a jump over the middle", 0.1f, 0.3, 0.8, {"a0", "a10", "b25", "b4"}},
        {"a jump back replays nothing it jumps", 0.1f, 0.7, 0.1, {"a0", "a5", "a5", "a10", "b25", "b4"}},
    };
    for (const auto& c : cases) {
        auto hero = Node::Create("Hero");
        auto animator = hero->AddComponent<Animator>();
        std::vector<std::string> seen;
        animator->AddEventListener([&seen](const AnimationEvent& e) { seen.push_back(e.stringParameter); });
        auto asset = ReadTimeline(R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
            {"name": "Anim", "type": "Animation", "clips": [{"start": 0, "duration": 1},
                                                            {"start": 1.5, "duration": 1, "clipIn": 0.25}]}]})",
                                  "events.playable");
        TrackAsset& track = *asset->tracks()[0];
        // The file names no animation, so the clips are put into the assets that the reader made,
        // before Play builds the graph.
        std::dynamic_pointer_cast<AnimationPlayableAsset>(track.clips[0].asset)->clip =
            makeClip("a", {{0.0f, "a0"}, {0.5f, "a5"}, {1.0f, "a10"}});
        std::dynamic_pointer_cast<AnimationPlayableAsset>(track.clips[1].asset)->clip =
            makeClip("b", {{0.1f, "b1"}, {0.25f, "b25"}, {0.4f, "b4"}});
        director->setPlayableAsset(asset);
        director->SetGenericBinding(&track, animator);
        director->Play();
        // A case without a jump counts as having made it already.
        bool sought = c.seekFrom < 0;
        // The sequence is 2.5 s long, about 50 frames at the shortest step, so the limit of 200
        // only ends the loop if the director fails to stop.
        for (int frame = 0; frame < 200 && director->isPlaying(); ++frame) {
            Step(1, c.step);
            // The small allowance covers steps that add up to slightly less than the round number.
            // The jump is made once, between two frames.
            if (!sought && director->time() >= c.seekFrom - 1e-9) {
                director->setTime(c.seekTo);
                sought = true;
            }
        }
        EXPECT_FALSE(director->isPlaying()) << c.what;
        EXPECT_EQ(seen, c.expected) << c.what;
        // Takes this round's graph down before the next round gives the same director another
        // timeline.
        director->Stop();
    }
}

TEST_F(PlayableDirectorTest, TheReaderRefusesWhatItCannotTrust) {
    // Pairs of a file's text and a part of the message it must raise. Looking for the part shows
    // that the file was refused for the intended reason and not for another fault in it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[]", "expected an object"},
        {R"({"format": "x", "version": 1})", "format"},
        {R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"type": "Nope"}]})", "unknown track kind"},
        {R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"type": "Activation", "clips": [{"speed": 2}]}]})",
         "does not take it"},
        {R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"type": "Animation", "clips": [{"start": -1}]}]})",
         "start"},
        {R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"type": "Signal", "clips": [{}]}]})", "hold no clips"},
        {std::string(30, '[') + std::string(30, ']'), "nested too deeply"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        try {
            ReadTimeline(text, "bad.playable");
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("bad.playable")) << e.what();
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    }
    // Default durations: a clip without one takes its asset's (5 s for assets without content).
    auto ok = ReadTimeline(R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
        {"name": "G", "type": "Group", "tracks": [{"name": "A", "type": "Activation", "clips": [{"start": 1}]}]}]})",
                           "ok.playable");
    // The start of 1 plus the default 5 s makes 6, found inside a group. The group itself gives no
    // output, so only its child is counted.
    EXPECT_DOUBLE_EQ(ok->duration(), 6.0);
    EXPECT_EQ(ok->outputs().size(), 1u);
}

}  // namespace
}  // namespace stalwyn::test
