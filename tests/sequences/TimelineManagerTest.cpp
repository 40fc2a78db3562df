// The sequence API over a real director and timeline: playing from a start time, pausing through
// the root playable, switching an instance off and on through its authored children, the
// callback lists and their walk, binding tracks by full path, and the trigger listener lists.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "character/animation/TavroAnimation.h"
#include "character/effects/CacheUnitState.h"
#include "character/effects/CharacterEffectControl.h"
#include "client/ClientContext.h"
#include "lua/LuaManager.h"
#include "lua/libs/battlecamera/UltraSkillCameraControl.h"
#include "platform/anim/Animator.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/DynamicBone.h"
#include "platform/render/MeshRenderer.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "sequences/EventTriggerHelper.h"
#include "sequences/TimeLineLuaBehaviour.h"
#include "sequences/TimelineAdvanced.h"
#include "sequences/TimelineManager.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::PlayableDirector;
using Calls = std::shared_ptr<std::vector<std::string>>;

// Six tracks give four outputs, because the two groups only add to the path: Skill/Camera/Shake,
// Hero (animation), Hero (activation), Cue. Tests index outputs[0] to outputs[2] in this order and
// rely on two tracks sharing the path Hero. The longest clips end at 4 s and the trigger clip
// covers 1 s to 2 s, so moving a clip or track changes the step counts and indices used below.
constexpr const char* kSequence = R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
    {"name": "Skill", "type": "Group", "tracks": [
        {"name": "Camera", "type": "Group", "tracks": [{"name": "Shake", "type": "Activation",
            "clips": [{"start": 0, "duration": 4}]}]}]},
    {"name": "Hero", "type": "Animation", "clips": [{"start": 0, "duration": 4}]},
    {"name": "Hero", "type": "Activation", "clips": [{"start": 0, "duration": 4}]},
    {"name": "Cue", "type": "Trigger", "clips": [{"start": 1, "duration": 1,
        "asset": {"doubleValue": 1.5, "longValue": 7, "stringValue": "boom"}}]}]})";

class TimelineManagerTest : public EngineTest {
protected:
    // Builds a sequence with one active and one inactive child. The inactive one is switched off
    // before any test can cause the child states to be recorded, so its record reads false. The
    // director gets its timeline here but is not played, so each test starts without a running
    // graph.
    void SetUp() override {
        EngineTest::SetUp();
        client = std::make_unique<ClientContext>();
        seq = engine::Node::Create("Seq");
        on = engine::Node::Create("On", seq);
        off = engine::Node::Create("Off", seq);
        off->SetActive(false);
        director = seq->AddComponent<PlayableDirector>();
        director->setPlayableAsset(engine::ReadTimeline(kSequence, "seq.playable"));
        behaviour = seq->AddComponent<TimeLineLuaBehaviour>();
        calls = std::make_shared<std::vector<std::string>>();
    }
    // Undoes SetUp in reverse: the sequence node and its components go first, then the client
    // context, then the engine fixture. A derived fixture with state that refers to the sequence
    // has to release that state before calling this.
    void TearDown() override {
        seq.reset();
        director.reset();
        behaviour.reset();
        client.reset();
        EngineTest::TearDown();
    }
    // Makes a callback that records its name. The lambda holds its own reference to the shared
    // list, so a stored callback stays usable whatever happens to the fixture member. A null
    // director changes the text to "A without director", so the exact comparisons in the tests
    // also prove that a director was passed.
    TimelineManager::Callback Note(std::string name) {
        return {{}, [calls = calls, name](PlayableDirector* d) { calls->push_back(name + (d ? "" : " without director")); }};
    }
    std::unique_ptr<ClientContext> client;
    std::shared_ptr<engine::Node> seq, on, off;
    std::shared_ptr<PlayableDirector> director;
    std::shared_ptr<TimeLineLuaBehaviour> behaviour;
    Calls calls;
};

TEST_F(TimelineManagerTest, PlayShowsTheStartFrameFirstAndPauseResumeKeepTheTime) {
    TimelineManager::Play(seq, 2.5);
    EXPECT_TRUE(director->isPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 2.5);
    // No frame has been stepped yet, so the evaluation must have happened inside Play itself: the
    // pose at 2.5 s shows at once instead of one frame late.
    EXPECT_GT(director->evaluationCount(), 0u);
    TimelineManager::Pause(seq);
    // Three frames of 0.1 s would bring a running sequence to 2.8 s. Pause acts on the root
    // playable's speed, so time stands still while the director still reports that it is playing.
    Step(3, 0.1f);
    EXPECT_DOUBLE_EQ(director->time(), 2.5);
    EXPECT_TRUE(director->isPlaying());  // the director's own state is left alone
    TimelineManager::Resume(seq);
    Step(1, 0.25f);
    EXPECT_DOUBLE_EQ(director->time(), 2.75);
    TimelineManager::SetTimeLineStopedCallBack(seq, Note("stopped"));
    // Stopping a paused sequence still runs the stopped callback, and exactly once. Pausing alone
    // does not run it, or the list would hold two entries.
    TimelineManager::Pause(seq);
    TimelineManager::Stop(seq);
    EXPECT_EQ(*calls, std::vector<std::string>{"stopped"});
    // Without a director nothing happens, not even the switch-on.
    auto bare = engine::Node::Create("Bare");
    auto child = engine::Node::Create("Child", bare);
    bare->AddComponent<TimeLineLuaBehaviour>()->ApplyAllChildInactive();
    TimelineManager::Play(bare);
    EXPECT_FALSE(child->activeSelf());
}

// The first record of the child states decides what a later Play switches on. It is taken after
// Third exists, which is why it holds three entries: On active, Off inactive, Third active.
TEST_F(TimelineManagerTest, SwitchingBackOnShowsTheChildrenActiveWhenFirstRecorded) {
    auto third = engine::Node::Create("Third", seq);
    TimelineManager::SetTimelineActive(seq, false);
    EXPECT_TRUE(seq->activeSelf());
    EXPECT_FALSE(on->activeSelf());
    off->SetActive(true);  // something switches the second on while hidden
    behaviour->CaptureInitialChildActiveStates();  // keeps the first record
    // The record keeps its entry for Third after the node is destroyed. Play therefore has to pass
    // over an entry whose node is gone, and the size check below shows that entries are not
    // dropped.
    engine::Object::DestroyImmediate(third);
    TimelineManager::Play(seq);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());  // showing never switches a child off
    ASSERT_EQ(behaviour->initialChildActiveStates().size(), 3u);
    // The entry still reads false although Off was switched on before the second capture, which
    // proves that capturing again does not overwrite the first record.
    EXPECT_FALSE(behaviour->initialChildActiveStates()[1].activeSelf);
}

// Callbacks are walked from the end of the list to its start, so the one added last runs first.
// The walk has to cope with a list that shrinks while a callback is running and with callbacks
// that throw.
TEST_F(TimelineManagerTest, CallbacksRunNewestFirstAndSurviveRemovalAndFailures) {
    TimelineManager::SetTimeLinePlayedCallBack(seq, Note("A"));
    TimelineManager::SetTimeLinePlayedCallBack(seq, Note("B"));
    TimelineManager::Play(seq);
    EXPECT_EQ(*calls, (std::vector<std::string>{"B", "A"}));
    calls->clear();
    // A stopped callback that removes itself, one that fails: the others run once each.
    auto weak = std::weak_ptr<TimeLineLuaBehaviour>(behaviour);
    TimelineManager::SetTimeLineStopedCallBack(seq, Note("old"));
    TimelineManager::SetTimeLineStopedCallBack(seq, {{}, [](PlayableDirector*) { throw std::runtime_error("bad"); }});
    // Added last, so it runs first and its own entry is the last in the list, which is what end()
    // - 1 removes. With the list old, failing, self, the walk goes on to the failing one at index
    // 1 and then to old at index 0: nothing is skipped or run twice. The lambda uses none of its
    // captures after the erase.
    TimelineManager::SetTimeLineStopedCallBack(seq, {{}, [weak, calls = calls](PlayableDirector*) {
        calls->push_back("self");
        auto& list = *weak.lock()->_stopActions;
        list.erase(list.end() - 1);
    }});
    TimelineManager::Stop(seq);
    EXPECT_EQ(*calls, (std::vector<std::string>{"self", "old"}));
    // A callback that empties the lists ends the walk.
    TimelineManager::SetTimeLinePausedCallBack(seq, Note("older"));
    TimelineManager::SetTimeLinePausedCallBack(seq, {{}, [weak](PlayableDirector*) { weak.lock()->ClearAllCallback(); }});
    TimelineManager::Play(seq);
    // This Play has recorded B and A again, so the list is emptied to leave only what the
    // switch-off adds. The clearing callback is newer than "older" and comes first in the walk;
    // "older" must not be reached once the lists are gone.
    calls->clear();
    TimelineManager::SetTimelineActive(seq, false);
    EXPECT_TRUE(calls->empty());
    EXPECT_FALSE(on->activeSelf());  // the switch-off still finished
}

// Preparing an instance for the scripts takes its characters over: cameras off, animation
// players stopped, spring bones on, controllers gone; then the component and the callback.
TEST_F(TimelineManagerTest, PreparingAnInstanceHandsItsCharactersToTheSequence) {
    auto fresh = engine::Node::Create("Fresh");
    auto hero = engine::Node::Create("Hero", fresh);
    auto animator = hero->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = std::make_shared<engine::AnimatorController>();
    auto player = hero->AddComponent<TavroAnim::TavroAnimation>();
    auto bone = engine::Node::Create("Hair", hero)->AddComponent<physics::DynamicBone>();
    // Starts disabled so that the later check proves a change. The controller set on the animator
    // above serves the same end: without it, hasController would be false from the start.
    bone->setEnabled(false);
    auto camera = engine::Node::Create("Cam", fresh);
    camera->AddComponent<engine::Camera>();
    TimelineManager::InitTimeLineEvent(fresh, {{}, [](PlayableDirector*, int, const std::string&) {}});
    // The camera's whole node is switched off, while the animation player below is only disabled
    // as a component and its node is left as it was.
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_FALSE(player->enabled());
    EXPECT_TRUE(bone->enabled());
    EXPECT_FALSE(animator->hasController());
    EXPECT_NE(fresh->GetComponent<TimeLineLuaBehaviour>(), nullptr);
}

// An event's argument list arrives as one string joined with ", ". A single argument gets no
// separator and an empty list gives an empty string, so type 1 without arguments is recorded as
// "1:". A null director would add "!" to the entry.
TEST_F(TimelineManagerTest, EventCallbacksGetTheArgumentsJoined) {
    auto seen = std::make_shared<std::vector<std::string>>();
    behaviour->BindingTimelineEvent({{}, [seen](PlayableDirector* d, int type, const std::string& text) {
        seen->push_back(std::to_string(type) + ":" + text + (d ? "" : "!"));
    }});
    behaviour->OnTimelineEvent(2, {"a", "b"});
    behaviour->OnTimelineEvent(0, {"a"});
    behaviour->OnTimelineEvent(1, {});
    EXPECT_EQ(*seen, (std::vector<std::string>{"2:a, b", "0:a", "1:"}));
    // Other types than Play, Stop and Pause keep nothing; a fresh component keeps its lists absent.
    behaviour->BindingLuaCallback(TimeLineLuaEventType::Event, Note("x"));
    EXPECT_TRUE(behaviour->GetAndCreateActions(TimeLineLuaEventType::Event).empty());
    auto fresh = engine::Node::Create("Fresh")->AddComponent<TimeLineLuaBehaviour>();
    fresh->ClearAllCallback();
    // Clearing must not create the lists as a side effect: the optional stays empty until
    // something asks for the list through GetAndCreateActions or adds a callback.
    EXPECT_FALSE(fresh->_playActions.has_value());
    // Removing from a component that has no stop list yet is allowed and leaves nothing behind.
    TimelineManager::RemoveTimeLineStoppedCallBack(fresh->nodeShared(), Note("never added"));
    EXPECT_TRUE(fresh->GetAndCreateActions(TimeLineLuaEventType::Stop).empty());
}

// Each path in the map binds at most one track, the first with that full path in output order,
// even when that track then finds nothing to bind. The bound object depends on the track type: the
// node itself for an activation track, its Animator for an animation track.
TEST_F(TimelineManagerTest, TracksBindByFullPathFirstInOutputOrder) {
    const auto outputs = director->playableAsset()->outputs();
    ASSERT_EQ(outputs.size(), 4u);
    EXPECT_EQ(TrackAssetExtend::GetFullPath(*outputs[0].sourceObject), "Skill/Camera/Shake");
    EXPECT_EQ(TrackAssetExtend::GetFullPath(*outputs[1].sourceObject), "Hero");
    auto root = engine::Node::Create("Root");
    auto hero = engine::Node::Create("Hero", engine::Node::Create("Units", root));
    auto old = engine::Node::Create("Old");
    // Marks the second Hero track with a known binding, so a change made to it by mistake would
    // show up.
    director->SetGenericBinding(outputs[2].sourceObject, old);
    // Hero has no animator: the animation track, first of the two "Hero" tracks, binds nothing.
    TimelineManager::BindTimelineByFullPath(seq, {{"Hero", "Units/Hero"}, {"Skill/Camera/Shake", "Root"}}, root);
    // The target "Root" is the name of the root passed in and resolves to that node itself, while
    // "Units/Hero" is looked up below it.
    EXPECT_EQ(director->GetGenericBinding(outputs[0].sourceObject), root);
    EXPECT_EQ(director->GetGenericBinding(outputs[1].sourceObject), nullptr);
    // The second Hero track would accept a plain node, yet it keeps its old binding: the search
    // does not move on to it when the first match lacks an Animator.
    EXPECT_EQ(director->GetGenericBinding(outputs[2].sourceObject), old);
    // Nothing has been played in this test, so the valid graph comes from the binding call.
    EXPECT_TRUE(director->playableGraphValid());
    auto animator = hero->AddComponent<engine::Animator>();
    // This variant takes nodes instead of scene paths. Now that Hero has an Animator, the same
    // first track binds, and it receives the component, not the node.
    TimelineManager::BindTimeline(seq, {{"Hero", hero}});
    EXPECT_EQ(director->GetGenericBinding(outputs[1].sourceObject), animator);
    // A path missing below the root binds nothing and is an error.
    EXPECT_THROW(TimelineManager::BindTimelineByFullPath(seq, {{"Skill/Camera/Shake", "Nowhere"}}, root),
                 std::invalid_argument);
    // The failed lookup threw before touching the track, so the earlier binding to the root is
    // intact.
    EXPECT_EQ(director->GetGenericBinding(outputs[0].sourceObject), root);
}

// The paths stored on the component are resolved against the active scene when the sequence is
// first played. The isFirst flag then goes false and later plays leave the bindings alone, so
// bindings set by scripts in between are not overwritten.
TEST_F(TimelineManagerTest, TheTemplatesOwnBindingsApplyAtTheFirstPlayOnly) {
    auto root = engine::Node::Create("Root");  // the active scene's root
    auto shake = engine::Node::Create("Shake", root);
    auto advanced = seq->AddComponent<TimelineAdvanced>();
    advanced->sceneBindDic = {{"Skill/Camera/Shake", "Shake"}};
    const auto* track = director->playableAsset()->outputs()[0].sourceObject;
    TimelineManager::Play(seq);
    EXPECT_EQ(director->GetGenericBinding(track), shake);
    TimelineManager::Stop(seq);
    // Clears the binding so that a second application would be visible; it stays null through the
    // next Play.
    director->SetGenericBinding(track, nullptr);
    TimelineManager::Play(seq);
    EXPECT_EQ(director->GetGenericBinding(track), nullptr);
    EXPECT_FALSE(advanced->isFirst);
}

TEST_F(TimelineManagerTest, AnAudioTrackPlaysItsSourceWhileItsClipPlays) {
    auto seqNode = engine::Node::Create("Sound");
    auto d = seqNode->AddComponent<PlayableDirector>();
    d->setPlayableAsset(engine::ReadTimeline(R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
        {"name": "Music", "type": "Audio", "clips": [{"start": 0.5, "duration": 0.5, "asset": {"volume": 0.5}}]}]})",
                                             "sound.playable"));
    auto speaker = engine::Node::Create("Speaker");
    auto source = speaker->AddComponent<media::AudioSource>();
    // The map names the speaker's node, but an audio track binds the AudioSource found on it, as
    // the next check shows.
    TimelineManager::BindTimeline(seqNode, {{"Music", speaker}});
    EXPECT_EQ(d->GetGenericBinding(d->playableAsset()->outputs()[0].sourceObject), source);
    d->Play();
    // Three frames of 0.25 s reach 0.75 s, the middle of the clip that runs from 0.5 s to 1.0 s,
    // so the source carries the clip's volume. With two fewer steps the clip would not have
    // started.
    Step(3, 0.25f);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    // The reader refuses what an audio clip cannot use.
    EXPECT_THROW(engine::ReadTimeline(R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
        {"type": "Audio", "clips": [{"clipIn": 1}]}]})", "bad.playable"), std::runtime_error);
}

// A handle counts only together with the node and the list it was issued for. Removing it through
// another node or another list is ignored without an error, as is removing it a second time.
TEST_F(TimelineManagerTest, ARemovalTakesOnlyAHandleOfThatNodesList) {
    auto other = engine::Node::Create("Other");
    auto count = std::make_shared<int>(0);
    // Both registrations copy this lambda but share one counter. Each node is fired once after the
    // two mismatched removals, so a count of 2 means that neither listener was lost.
    auto add = [count](const double&, const int64_t&, const std::string&, const std::shared_ptr<engine::Object>&) { ++*count; };
    const int mine = EventTriggerHelper::AddGraphStartListener(seq, add);
    const int theirs = EventTriggerHelper::AddGraphStartListener(other, add);
    EventTriggerHelper::RemoveGraphStartListener(seq, theirs);  // another node's handle
    EventTriggerHelper::RemoveGraphStopListener(seq, mine);     // another list's handle
    EventTriggerHelper::GetTimeLineEventBehaviour(other)->GraphStartEvent().FireEvent(0, 0, "", nullptr);
    EventTriggerHelper::GetTimeLineEventBehaviour(seq)->GraphStartEvent().FireEvent(0, 0, "", nullptr);
    EXPECT_EQ(*count, 2);
    EventTriggerHelper::RemoveGraphStartListener(seq, mine);
    EventTriggerHelper::RemoveGraphStartListener(seq, mine);  // twice changes nothing
    EventTriggerHelper::GetTimeLineEventBehaviour(seq)->GraphStartEvent().FireEvent(0, 0, "", nullptr);
    EXPECT_EQ(*count, 2);
    EXPECT_TRUE(EventTriggerHelper::GetTimeLineEventBehaviour(seq)->GraphStartEvent().IsEmpty());
}

// Warming up removes the overlay camera from the instance, tags the child nodes it renders and
// leaves the director paused at the start time, ready for PlayPreparedTimeline. It has to be
// repeatable on the same instance.
TEST_F(TimelineManagerTest, WarmupDropsTheOverlayCameraOnceAndHoldsTheStartFrame) {
    auto camera = engine::Node::Create("Cam", on);
    // The camera is inactive and sits below a child of the sequence, so a lookup limited to active
    // nodes or direct children would miss it.
    camera->SetActive(false);
    camera->AddComponent<UltraSkillCameraControl>();
    TimelineManager::WarmupOverlayTimeline(seq, 1.0);
    EXPECT_FALSE(engine::IsAlive(camera));
    EXPECT_EQ(off->tag(), "IndependentRendering");
    // Here the director itself is paused, unlike TimelineManager::Pause, which stops time through
    // the root playable and leaves isPlaying true.
    EXPECT_TRUE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->time(), 1.0);
    // The camera is already gone, so the second call has nothing to remove. It must not take the
    // camera's former parent instead, which the next check guards.
    TimelineManager::WarmupOverlayTimeline(seq, 1.0);
    EXPECT_TRUE(engine::IsAlive(on));
    TimelineManager::PlayPreparedTimeline(seq, 1.0);
    EXPECT_TRUE(director->isPlaying());
}

// Handles of all the trigger lists come from one counter, starting at 1; 0 means that nothing was
// registered, here because the node is null. The exact values 1 and 2 hold only while no earlier
// test leaves the counter advanced.
TEST_F(TimelineManagerTest, TriggerClipsReachTheirListenersOncePerPlay) {
    auto got = std::make_shared<std::vector<std::string>>();
    auto note = [got](std::string what) {
        return [got, what](const double& d, const int64_t& l, const std::string& s, const std::shared_ptr<engine::Object>&) {
            // std::to_string(1.5) gives "1.500000", so its first three characters yield "1.5".
            // This works for values with one digit before the point and one after it.
            got->push_back(what + " " + std::to_string(d).substr(0, 3) + " " + std::to_string(l) + " " + s);
        };
    };
    const int first = EventTriggerHelper::AddTriggerBehaviourPlayListener(seq, note("play"));
    const int second = EventTriggerHelper::AddGraphStartListener(seq, note("start"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(EventTriggerHelper::AddGraphStartListener(nullptr, note("none")), 0);
    const int pause = EventTriggerHelper::AddTriggerBehaviourPauseListener(seq, note("pause"));
    TimelineManager::Play(seq);
    // Twelve frames of 0.1 s reach 1.2 s, inside the trigger clip. The graph start comes first,
    // with the clip's own values, then one play event although several frames fall within the
    // clip. The pause event waits until the clip is left.
    Step(12, 0.1f);
    EXPECT_EQ(*got, (std::vector<std::string>{"start 1.5 7 boom", "play 1.5 7 boom"}));
    // A handle of another list is not removed through this one.
    EventTriggerHelper::RemoveGraphStartListener(seq, pause);
    // Reaches about 2.4 s, past the clip's end at 2 s, so the pause listener fires. That also
    // proves the mismatched removal above did not take it.
    Step(12, 0.1f);
    EXPECT_EQ(got->back(), "pause 1.5 7 boom");
    // Destroying the component drops its handles.
    const size_t before = TriggerEvent::listenerCount();
    engine::Object::DestroyImmediate(seq->GetComponent<TimeLineEventBehaviour>());
    // The three are the play, start and pause listeners; the attempt on a null node added none.
    EXPECT_EQ(TriggerEvent::listenerCount(), before - 3);
}

// ClearAllBind empties the two controllers found by their child names, OwnEffect and EnemeyEffect,
// and puts back the material values the characters had when they were added. Any other controller
// below the sequence keeps its characters.
TEST_F(TimelineManagerTest, ClearAllBindLetsGoOfBothSidesCharacters) {
    auto material = std::make_shared<render::Material>("Character/Toon");
    material->SetFloat("_UseEmissive", 0.0f);
    auto hero = engine::Node::Create("Hero");
    hero->AddComponent<render::MeshRenderer>()->sharedMaterials = {material};
    auto own = engine::Node::Create("OwnEffect", seq)->AddComponent<CharacterEffectControl>();
    auto enemy = engine::Node::Create("EnemeyEffect", seq)->AddComponent<CharacterEffectControl>();
    auto other = engine::Node::Create("Other", seq)->AddComponent<CharacterEffectControl>();
    // Each controller gets the same character twice, which raises a count but keeps one entry, as
    // the final count of 1 for the third controller shows. Clearing has to drop the entry whatever
    // its count is.
    for (const auto& control : {own, enemy, other}) {
        control->AddCharacter(hero);
        control->AddCharacter(hero);
    }
    // The controllers write into the renderer's own instance of the material.
    auto instance = hero->GetComponent<render::MeshRenderer>()->materials()[0];
    // Changed after registration, when the value was still 0, so reading 0 again after the clear
    // proves a restore.
    instance->SetFloat("_UseEmissive", 1.0f);
    TimelineManager::ClearAllBind(seq);
    EXPECT_EQ(own->characterCount(), 0u);
    EXPECT_EQ(enemy->characterCount(), 0u);
    EXPECT_EQ(other->characterCount(), 1u);
    EXPECT_EQ(instance->GetFloat("_UseEmissive"), 0.0f);
    // A null sequence is accepted and ignored.
    TimelineManager::ClearAllBind(nullptr);
}

// Effect actors: characters of both sides reach the sequence's effect controllers through the
// skin nodes their unit-state cache lists.
class TimelineEffectActorsTest : public TimelineManagerTest {
protected:
    // The node names matter, because the sides "own" and "enemy" are looked up as children called
    // OwnEffect and EnemeyEffect. The second name must keep this exact spelling.
    void SetUp() override {
        TimelineManagerTest::SetUp();
        own = engine::Node::Create("OwnEffect", seq)->AddComponent<CharacterEffectControl>();
        enemy = engine::Node::Create("EnemeyEffect", seq)->AddComponent<CharacterEffectControl>();
    }
    /// A character root whose cache lists one skin node per name.
    std::shared_ptr<engine::Node> Unit(const std::string& name, const std::vector<std::string>& skins) {
        auto unit = engine::Node::Create(name);
        for (const auto& skin : skins) {
            auto child = engine::Node::Create(skin, unit);
            child->AddComponent<render::MeshRenderer>()->sharedMaterials = {
                std::make_shared<render::Material>("Character/Toon")};
        }
        // The cache is built last, since it lists the skin nodes present at that moment; a child
        // or renderer added afterwards would be missing from it.
        unit->AddComponent<CacheUnitState>()->BuildSkinSceneNodes();
        return unit;
    }
    // Containers are keyed by the node's address, so two units with equally named skin nodes stay
    // distinct.
    static bool Holds(const std::shared_ptr<CharacterEffectControl>& control, const std::shared_ptr<engine::Node>& node) {
        return control->FindContainer(node.get()) != nullptr;
    }
    std::shared_ptr<CharacterEffectControl> own, enemy;
};

TEST_F(TimelineEffectActorsTest, TheSideTextPicksTheControllerAndAnyOtherGivesNull) {
    auto hero = Unit("Hero", {"Body", "Hair"});
    EXPECT_EQ(TimelineManager::BindUnitEffect(seq, "own", hero), own);
    EXPECT_EQ(own->characterCount(), 2u);
    EXPECT_TRUE(Holds(own, hero->Find("Body")));
    EXPECT_TRUE(Holds(own, hero->Find("Hair")));
    EXPECT_EQ(TimelineManager::BindUnitEffect(seq, "enemy", hero), enemy);
    EXPECT_EQ(enemy->characterCount(), 2u);
    // The side text must match exactly: different case, an empty text, the controller's node name
    // and a longer word are all rejected. Removing with such a text does nothing, which the
    // unchanged counts after the loop confirm.
    for (const char* side : {"Own", "", "OwnEffect", "enemies"}) {
        EXPECT_EQ(TimelineManager::BindUnitEffect(seq, side, hero), nullptr) << side;
        EXPECT_EQ(TimelineManager::BindEffectModel(seq, side, hero), nullptr) << side;
        TimelineManager::RemoveUnitEffect(seq, side, hero);
    }
    EXPECT_EQ(own->characterCount(), 2u);
    EXPECT_EQ(enemy->characterCount(), 2u);
    EXPECT_EQ(TimelineManager::BindUnitEffect(nullptr, "own", hero), nullptr);
}

// The result tells whether a controller was found, not whether anything was registered. A missing
// child and a child without a controller both give null, while a unit with no cache, or a null
// unit, still returns the controller and adds no character.
TEST_F(TimelineEffectActorsTest, AMissingChildOrControllerGivesNullAndAUnitWithoutCacheRegistersNothing) {
    auto bare = engine::Node::Create("Bare");
    engine::Node::Create("EnemeyEffect", bare);  // no controller on it
    auto hero = Unit("Hero", {"Body"});
    EXPECT_EQ(TimelineManager::BindUnitEffect(bare, "own", hero), nullptr);
    EXPECT_EQ(TimelineManager::BindUnitEffect(bare, "enemy", hero), nullptr);
    EXPECT_EQ(TimelineManager::BindEffectModel(bare, "enemy", hero), nullptr);
    EXPECT_EQ(TimelineManager::BindUnitEffectActors(bare, "EnemeyEffect", {hero}), nullptr);
    TimelineManager::RemoveUnitEffectActors(bare, "EnemeyEffect");

    auto plain = engine::Node::Create("Plain");
    // The renderer alone is not enough: without a CacheUnitState, the node's own mesh is not
    // picked up.
    plain->AddComponent<render::MeshRenderer>();
    EXPECT_EQ(TimelineManager::BindUnitEffect(seq, "own", plain), own);
    EXPECT_EQ(TimelineManager::BindUnitEffect(seq, "own", nullptr), own);
    EXPECT_EQ(own->characterCount(), 0u);
    TimelineManager::RemoveUnitEffect(seq, "own", plain);
}

// characterCount counts distinct skin nodes, each with its own registration count. Body and Hair
// stand at 2 and Cloak at 1, so the total is 3; the first removal lowers the pair to 1 and the
// second drops them, leaving only Cloak.
TEST_F(TimelineEffectActorsTest, RemovingAUnitLowersEachSkinNodesCount) {
    auto hero = Unit("Hero", {"Body", "Hair"});
    auto other = Unit("Other", {"Cloak"});
    TimelineManager::BindUnitEffect(seq, "own", hero);
    TimelineManager::BindUnitEffect(seq, "own", hero);
    TimelineManager::BindUnitEffect(seq, "own", other);
    TimelineManager::RemoveUnitEffect(seq, "own", hero);
    EXPECT_EQ(own->characterCount(), 3u);  // registered twice, removed once
    TimelineManager::RemoveUnitEffect(seq, "own", hero);
    EXPECT_EQ(own->characterCount(), 1u);
    EXPECT_TRUE(Holds(own, other->Find("Cloak")));
    TimelineManager::RemoveUnitEffect(seq, "own", hero);  // no longer registered: ignored
    TimelineManager::RemoveUnitEffect(seq, "enemy", other);
    EXPECT_EQ(own->characterCount(), 1u);
}

// BindEffectModel registers the node it is given and ignores its unit-state cache, whereas
// BindUnitEffect registers the skin nodes and not the root.
TEST_F(TimelineEffectActorsTest, AModelIsRegisteredItselfNotThroughItsCache) {
    auto hero = Unit("Hero", {"Body"});
    EXPECT_EQ(TimelineManager::BindEffectModel(seq, "enemy", hero), enemy);
    EXPECT_EQ(enemy->characterCount(), 1u);
    EXPECT_TRUE(Holds(enemy, hero));
    EXPECT_FALSE(Holds(enemy, hero->Find("Body")));
    EXPECT_EQ(TimelineManager::BindEffectModel(seq, "enemy", nullptr), enemy);
    EXPECT_EQ(enemy->characterCount(), 1u);
}

// Unlike BindUnitEffect, which adds to the controller, this call first lets go of the characters
// already there, so rebinding never piles up counts.
TEST_F(TimelineEffectActorsTest, BindingActorsReplacesTheListAndAppliesTheBlackList) {
    auto first = Unit("First", {"Body"});
    auto second = Unit("Second", {"Body", "WeaponFx"});
    auto plain = engine::Node::Create("Plain");
    // The first binding leaves its renderer instance changed; the rebinding puts it back.
    auto firstBody = first->Find("Body");
    auto instance = firstBody->GetComponent<render::MeshRenderer>()->materials()[0];
    // Set before the binding so that 0 is the value the controller remembers; the later 1 stands
    // for what an effect left behind.
    instance->SetFloat("_UseEmissive", 0.0f);
    EXPECT_EQ(TimelineManager::BindUnitEffectActors(seq, "OwnEffect", {first}), own);
    instance->SetFloat("_UseEmissive", 1.0f);
    EXPECT_EQ(TimelineManager::BindUnitEffectActors(seq, "OwnEffect", {second, plain, nullptr}, {"weapon"}), own);
    EXPECT_EQ(instance->GetFloat("_UseEmissive"), 0.0f);
    // Only the two skin nodes of Second count. The node without a cache and the null entry are
    // skipped and do not fail the call.
    EXPECT_EQ(own->characterCount(), 2u);
    EXPECT_FALSE(Holds(own, firstBody));
    const auto* body = own->FindContainer(second->Find("Body").get());
    const auto* weapon = own->FindContainer(second->Find("WeaponFx").get());
    ASSERT_TRUE(body && weapon);
    // Both nodes use the same shader, so the difference comes from the black list. Its entry
    // "weapon" matches "WeaponFx", so neither case nor the full name has to agree. A listed node
    // is still registered, only with other property flags.
    EXPECT_NE(weapon->renderDatas.at(0).propFlags, body->renderDatas.at(0).propFlags);

    TimelineManager::RemoveUnitEffectActors(seq, "OwnEffect");
    EXPECT_EQ(own->characterCount(), 0u);
    EXPECT_EQ(TimelineManager::BindUnitEffectActors(seq, "Missing", {second}), nullptr);
}

TEST_F(TimelineEffectActorsTest, ScriptsPassUnitListsAndMayLeaveTheBlackListOut) {
    LuaManager::SetAssetReader([](const std::string&) { return std::vector<uint8_t>{}; });
    LuaManager::Init();
    // Shuts the script environment down on every way out of the test, including the early return
    // of a failed ASSERT_NE.
    struct Stop {
        ~Stop() { LuaManager::Shutdown(); }
    } stop;
    lua::LuaState* lua = LuaManager::LuaEnv();
    ASSERT_NE(lua, nullptr);
    for (auto [name, node] : {std::pair{"seq", seq}, {"hero", Unit("Hero", {"Body", "WeaponFx"})}}) {
        lua::LuaType<std::shared_ptr<engine::Node>>::Push(lua->L(), node);
        lua_setglobal(lua->L(), name);
    }
    lua->DoString(R"(
        local T = TimelineManager
        assert(T.BindUnitEffect(seq, "side", hero) == nil)
        local own = T.BindUnitEffect(seq, "own", hero)
        assert(own ~= nil and T.BindEffectModel(seq, "own", hero) ~= nil)
        T.RemoveUnitEffect(seq, "own", hero)
        assert(T.BindUnitEffectActors(seq, "EnemeyEffect", { hero }) ~= nil)
        assert(T.BindUnitEffectActors(seq, "EnemeyEffect", { hero }, { "weapon" }) ~= nil)
        assert(T.BindUnitEffectActors(seq, "Nowhere", {}) == nil)
        T.RemoveUnitEffectActors(seq, "OwnEffect")
    )");
    // The own side held Body and WeaponFx plus the hero model itself; removing the unit leaves the
    // model, and RemoveUnitEffectActors clears that too. The enemy side was bound twice, but the
    // second call replaced the first, hence 2.
    EXPECT_EQ(own->characterCount(), 0u);
    EXPECT_EQ(enemy->characterCount(), 2u);
}

// Scripts reach a director's root playable through its graph and change the sequence's speed
// through it; the handles are weak and a stopped sequence's handles raise script errors.
class TimelinePlayableLuaTest : public TimelineManagerTest {
protected:
    // The sequence must exist before it is published as a script global. T and director are
    // globals as well, so each later Run can use them, as can any handle that one script leaves
    // for the next.
    void SetUp() override {
        TimelineManagerTest::SetUp();
        LuaManager::SetAssetReader([](const std::string&) { return std::vector<uint8_t>{}; });
        LuaManager::Init();
        lua = LuaManager::LuaEnv();
        ASSERT_NE(lua, nullptr);
        lua::LuaType<std::shared_ptr<engine::Node>>::Push(lua->L(), seq);
        lua_setglobal(lua->L(), "seq");
        Run("T = TimelineManager; director = T.GetPlayableDirector(seq)");
    }
    // Lua goes down before the base releases the sequence, because script globals still refer to
    // the node and its director.
    void TearDown() override {
        lua = nullptr;
        LuaManager::Shutdown();
        TimelineManagerTest::TearDown();
    }
    // Reports a script error as a test failure together with the code that caused it, and lets the
    // test continue. Scripts that expect an error therefore have to catch it themselves with
    // pcall.
    void Run(const std::string& code) {
        try {
            lua->DoString(code);
        } catch (const std::exception& e) {
            ADD_FAILURE() << code << "\n" << e.what();
        }
    }
    lua::LuaState* lua = nullptr;
};

TEST_F(TimelinePlayableLuaTest, TheRootPlayablesSpeedDrivesTheSequenceTime) {
    Run(R"(
        assert(not director.playableGraph:IsValid(), "a director that never played has no graph")
        T.Play(seq, 1.0)
        graph = director.playableGraph
        assert(graph:IsValid())
        root = graph:GetRootPlayable(0)
        assert(root:IsValid())
    )");
    struct Case {
        const char* code;
        double advance;  // sequence seconds per 0.25 s frame afterwards
    };
    // Starts at the 1.0 s passed to Play and runs through 1.0, 1.5, 2.5, 2.75, 3.25 and 3.25,
    // which stays below the 4 s end. Further cases must leave that margin. The fifth case advances
    // at normal speed although 0.5 was set before it, so resuming sets the speed to 1 and does not
    // restore the old one.
    double expected = 1.0;
    for (const Case& c : {Case{"T.PausePlayable(root)", 0.0}, Case{"T.ResumePlayable(root)", 0.25},
                          Case{"T.SetPlayableSpeed(root, 2)", 0.5}, Case{"T.SetPlayableSpeed(root, 0.5)", 0.125},
                          Case{"T.Pause(seq); T.ResumePlayable(root)", 0.25},  // one root behind both
                          Case{"T.ResumePlayable(root); T.Pause(seq)", 0.0}}) {
        Run(c.code);
        Step(2, 0.25f);
        expected += 2 * c.advance;
        EXPECT_DOUBLE_EQ(director->time(), expected) << c.code;
        EXPECT_TRUE(director->isPlaying()) << c.code << ": the director's own state stays";
    }
}

TEST_F(TimelinePlayableLuaTest, HandlesOfAStoppedSequenceRaiseScriptErrors) {
    // The custom delimiter is needed because the script contains a parenthesis followed by a
    // quote, which would end a plain raw string. The helper passes true as the last argument of
    // string.find so that parentheses in the messages are compared as text, not as a Lua pattern.
    Run(R"lua(
        T.Play(seq)
        graph = director.playableGraph
        root = graph:GetRootPlayable(0)
        local function fails(want, fn, ...)
            local ok, err = pcall(fn, ...)
            assert(not ok, want .. ": no error")
            assert(string.find(err, want, 1, true), err)
        end
        fails("no root playable 1 (the graph has 1)", graph.GetRootPlayable, graph, 1)
        fails("Playable expected, got nil", T.PausePlayable)
        fails("Playable expected, got", T.SetPlayableSpeed, seq, 1)

        T.Stop(seq)
        assert(not root:IsValid() and not graph:IsValid())
        fails("the playable's graph is destroyed", T.PausePlayable, root)
        fails("the playable's graph is destroyed", T.ResumePlayable, root)
        fails("the playable's graph is destroyed", T.SetPlayableSpeed, root, 2)
        fails("the playable graph is destroyed", graph.GetRootPlayable, graph, 0)

        -- Playing again builds a new graph; the old handles stay inert.
        T.Play(seq)
        assert(not root:IsValid() and not graph:IsValid())
        fails("the playable's graph is destroyed", T.PausePlayable, root)
        T.PausePlayable(director.playableGraph:GetRootPlayable(0))
    )lua");
    // The script ended by pausing the new graph's root, so time stays at 0. This shows that a
    // fresh handle works while the old ones stay dead.
    Step(2, 0.25f);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
}

// The listener helper's script form is (node, function, table): the table, when given, comes
// first in every call, and a removal of a guide-move handle reports whether it removed one.
TEST_F(TimelinePlayableLuaTest, TriggerListenersTakeTheirTableAfterTheFunction) {
    std::vector<std::string> console;
    // The subscriber writes to a local vector by reference, so it has to be unsubscribed before
    // the test returns.
    const auto id = engine::Console::Subscribe(
        [&](const std::string& line, const std::string&, engine::LogType) { console.push_back(line); });
    // table.pack stores the argument count in n, so a trailing nil object is still counted. An
    // explicit nil in place of the table acts as if it were left out, and a table in the
    // function's place is refused by argument position.
    Run(R"lua(
        H = EventTriggerHelper
        tbl = {}
        got = {}
        local function listen(name)
            return function(...) got[name] = table.pack(...) end
        end
        H.AddTriggerBehaviourPlayListener(seq, listen("with table"), tbl)
        H.AddTriggerBehaviourPlayListener(seq, listen("plain"))
        H.AddTriggerBehaviourPlayListener(seq, listen("nil table"), nil)
        guide = H.AddGuideBaseMoveListener(seq, listen("guide"), tbl)
        local ok, err = pcall(H.AddGraphStartListener, seq, tbl, function() end)
        assert(not ok and string.find(err, "bad argument #2 to 'EventTriggerHelper.AddGraphStartListener' (function expected, got table)", 1, true), err)
        T.Play(seq)
    )lua");
    Step(6, 0.25f);  // into the trigger clip at 1 s
    EventTriggerHelper::GetTimeLineEventBehaviour(seq)->OnGuideMove(0.25f, 0.75f, 0.5);
    struct Case {
        const char* listener;
        const char* args;  // what the listener received (the clip's object is nil)
    };
    for (const Case c : {Case{"with table", "table 1.5 7 boom nil"}, Case{"plain", "1.5 7 boom nil"},
                         Case{"nil table", "1.5 7 boom nil"}, Case{"guide", "table 0.25 0.75 0.5"}}) {
        // The listener's name is spliced into the Lua index. Nil arguments become the word "nil"
        // because table.concat fails on a missing element, and the shared table is recognised by
        // identity.
        Run(std::string(R"lua(
            local args, parts = got[")lua") + c.listener + R"lua("], {}
            assert(args, "not called")
            for i = 1, args.n do
                local v = args[i]
                if v == tbl then parts[i] = "table"
                elseif v ~= nil then parts[i] = tostring(v)
                else parts[i] = "nil" end
            end
            seen = table.concat(parts, " ")
        )lua");
        lua_getglobal(lua->L(), "seen");
        EXPECT_STREQ(lua_tostring(lua->L(), -1), c.args) << c.listener;
        lua_pop(lua->L(), 1);
    }
    // Removing the guide-move handle twice: the first removes it, the second finds nothing.
    console.clear();
    Run("H.RemoveGuideBaseMoveListener(seq, guide); H.RemoveGuideBaseMoveListener(seq, guide)");
    engine::Console::Unsubscribe(id);
    EXPECT_EQ(console, (std::vector<std::string>{"True", "False"}));
}

// A speed, start time, time or duration that is not a finite number is refused with a script
// error naming it: the sequence plays on and no stop callback runs. A negative start time is a
// time like any other.
TEST_F(TimelinePlayableLuaTest, ANumberThatIsNotFiniteIsAScriptErrorAndStopsNothing) {
    Run(R"lua(
        stops = 0
        T.SetTimeLineStopedCallBack(seq, function() stops = stops + 1 end)
        T.Play(seq, 1.0)
        root = director.playableGraph:GetRootPlayable(0)
    )lua");
    struct Case {
        const char* code;
        const char* error;
    };
    for (const Case c : {
             // The third case is a finite Lua number, but a speed is held in single precision,
             // whose largest value is about 3.4e38, so -1e300 turns into -inf and is refused like
             // the others. The check has to come after that conversion.
             Case{"T.SetPlayableSpeed(root, 0/0)", "bad argument #2 to 'TimelineManager.SetPlayableSpeed' (speed must be a finite number, got nan)"},
             Case{"T.SetPlayableSpeed(root, 1/0)", "bad argument #2 to 'TimelineManager.SetPlayableSpeed' (speed must be a finite number, got inf)"},
             Case{"T.SetPlayableSpeed(root, -1e300)", "(speed must be a finite number, got -inf)"},
             Case{"T.Play(seq, 0/0)", "bad argument #2 to 'TimelineManager.Play' (start time must be a finite number, got nan)"},
             Case{"T.PlayPreparedTimeline(seq, 1/0)", "bad argument #2 to 'TimelineManager.PlayPreparedTimeline' (start time must be a finite number, got inf)"},
             Case{"T.WarmupOverlayTimeline(seq, -1/0)", "bad argument #2 to 'TimelineManager.WarmupOverlayTimeline' (start time must be a finite number, got -inf)"},
             Case{"director.time = 0/0", "time must be a finite number, got nan"},
             Case{"director.duration = 1/0", "duration must be a finite number, got inf"},
         }) {
        const double before = director->time();
        // The pcall results go into globals so that the next Run and the C++ side can read them.
        // The function wrapper also allows plain assignments such as the one to director.time.
        Run(std::string("ok, err = pcall(function() ") + c.code + " end)");
        Run("assert(not ok, 'no error'); err = tostring(err)");
        lua_getglobal(lua->L(), "err");
        const std::string error = lua_tostring(lua->L(), -1) ? lua_tostring(lua->L(), -1) : "";
        // The text was copied into a std::string first, because the pointer from lua_tostring is
        // not guaranteed to stay valid once the value is popped.
        lua_pop(lua->L(), 1);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.code << ": " << error;
        Step(1, 0.1f);
        EXPECT_TRUE(director->isPlaying()) << c.code;
        // Shows that the refused call neither moved the time nor changed the speed. A tolerance is
        // needed since 0.1f is not exactly 0.1. Eight cases add 0.8 s to the 1.0 s start, well
        // short of the end.
        EXPECT_NEAR(director->time(), before + 0.1, 1e-6) << c.code;
    }
    Run("assert(stops == 0, 'a stop callback ran')");

    // Half a second before the start: the sequence plays on through 0 and is not stopped.
    Run("T.Play(seq, -0.5)");
    EXPECT_DOUBLE_EQ(director->time(), -0.5);
    // Four frames of 0.25 s add one second, from -0.5 through 0 to 0.5.
    Step(4, 0.25f);
    EXPECT_TRUE(director->isPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
    Run("assert(stops == 0, 'a stop callback ran')");
}

}  // namespace
}  // namespace stalwyn::test
