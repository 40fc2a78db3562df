// The skill track bases over a real director: the clip behaviour's start / update / stop cycle,
// reference collection by field name, typed mixers, and the hook table's fallbacks when the
// editor set nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/DTBaseBehaviour.h"
#include "sequences/skill/DTBaseClipAsset.h"
#include "sequences/skill/DTBaseTrackAsset.h"
#include "sequences/skill/ParticleParams.h"
#include "sequences/skill/SkillEditorAgent.h"
#include "sequences/skill/SkillEditorConst.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::PlayableDirector;

// What a behaviour saw, as one line per callback.
class Journal : public DTBaseBehaviour {
public:
    // Filled in call order, so comparing the whole vector checks the order of the callbacks and
    // also that no extra one came.
    std::vector<std::string> seen;

protected:
    void OnCreate() override { seen.push_back("create"); }
    void OnDestroy() override { seen.push_back("destroy"); }
    void OnStart(engine::Object* binding) override { seen.push_back("start " + Name(binding)); }
    void OnUpdate(engine::Object* binding, float) override { seen.push_back("update " + Name(binding)); }
    void OnStop(engine::Object* binding) override { seen.push_back("stop " + Name(binding)); }

private:
    // A callback can come without a binding, for example a stop before any frame, and is then
    // logged as "none".
    static std::string Name(engine::Object* o) { return o ? o->name() : "none"; }
};

class JournalClip : public DTBaseClipAsset<Journal> {
public:
    // A reference is looked up under its exposed name in the director first. The default path
    // below the director's node serves when the director holds no value for it.
    engine::ExposedReference target{.exposedName = "target", .defaultPath = "Target"};
    engine::ExposedReference second{.exposedName = "second", .defaultPath = "Second"};

protected:
    std::vector<ExposedField> ExposedFields() const override {
        // "target" appears twice with different references, to check that collection keeps the
        // first and ignores the repeat.
        return {{"target", &target}, {"second", &second}, {"target", &second}};
    }
};

class SkillTrackBasesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SkillEditorAgent::Reset();
        // Must precede the Find below, which looks the kind up by this name. The registry is
        // shared between tests, so TearDown takes the kind out again.
        engine::TrackTypes::Register(DTBaseTypedTrackAsset<Journal>::Kind("JournalTrack", nullptr));
        root = engine::Node::Create("Seq");
        bound = engine::Node::Create("Bound");
        director = root->AddComponent<PlayableDirector>();
        director->timeUpdateMode = engine::DirectorUpdateMode::GameTime;
        auto timeline = std::make_shared<engine::TimelineAsset>("skill");
        // A plain pointer into the timeline, which owns the track. It stays usable after SetUp
        // because the director keeps the timeline as its playable asset.
        track = timeline->AddTrack(
            std::make_shared<engine::TrackAsset>("J", engine::TrackTypes::Find("JournalTrack")));
        clipAsset = std::make_shared<JournalClip>();
        engine::TimelineClip clip;
        // The clip covers 0.5 to 1.5 s. The ticks in the tests are chosen around these two edges.
        clip.start = 0.5;
        clip.duration = 1.0;
        clip.asset = clipAsset;
        track->clips.push_back(clip);
        director->setPlayableAsset(timeline);
        director->SetGenericBinding(track, bound);
    }
    void TearDown() override {
        // The director and its nodes go before the kind is unregistered and before the engine
        // fixture is torn down.
        director.reset();
        root.reset();
        bound.reset();
        engine::TrackTypes::Unregister("JournalTrack");
        SkillEditorAgent::Reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<Journal> ClipBehaviour() const {
        // Gives null both when the clip has no behaviour yet and when it is of another type, so
        // callers assert the result before using it. The graph has to exist first, through Play or
        // RebuildGraph.
        return std::dynamic_pointer_cast<Journal>(director->GetClipBehaviour(track, 0));
    }

    std::shared_ptr<engine::Node> root, bound;
    std::shared_ptr<PlayableDirector> director;
    engine::TrackAsset* track = nullptr;
    std::shared_ptr<JournalClip> clipAsset;
};

TEST_F(SkillTrackBasesTest, AClipStartsOnItsFirstFrameUpdatesWithTheStoredBindingAndStopsAtItsEnd) {
    director->Play();
    // Time 0.6 lies inside the clip. This first frame yields both the start and the first update;
    // the next tick, at 1.1, gives the second update, and the one at 1.6 gives the stop.
    director->Tick(0.6, 0.6);  // enters the clip
    auto clip = ClipBehaviour();
    ASSERT_TRUE(clip);
    // If the behaviour asked the director for its binding on each frame, the journal would read
    // "update Other" from here on.
    director->SetGenericBinding(track, engine::Node::Create("Other"));
    director->Tick(0.5, 0.5);  // still inside: the stored binding, not the new one
    director->Tick(0.5, 0.5);  // past the clip's end, which is the sequence's: it stops
    // The behaviour is still readable after "destroy" because the local shared pointer holds it
    // beyond the end of the graph.
    EXPECT_EQ(clip->seen, (std::vector<std::string>{"create", "start Bound", "update Bound", "update Bound",
                                                    "stop Bound", "destroy"}));
    EXPECT_FALSE(clip->played());
    EXPECT_EQ(clip->GetData<JournalClip>(), clipAsset.get());
    EXPECT_EQ(clip->GetData<engine::TrackAsset>(), nullptr) << "a clip's behaviour was not made by a track";
}

TEST_F(SkillTrackBasesTest, APauseBeforeAnyFrameStopsWithoutStartingAndTwoPlaysStartOnce) {
    // Builds the behaviours without playing, so the test can call the callbacks itself in orders
    // that a running director wouldn't easily produce.
    director->RebuildGraph();
    auto clip = ClipBehaviour();
    ASSERT_TRUE(clip);
    const engine::FrameData frame;
    clip->OnBehaviourPause(clip->playable(), frame);  // never played: nothing
    clip->OnBehaviourPlay(clip->playable(), frame);
    // The binding is stored on the first processed frame. None has come yet, so the stop has no
    // object to report and "start" is missing before it.
    clip->OnBehaviourPause(clip->playable(), frame);  // played, no frame: stop with no binding
    clip->OnBehaviourPlay(clip->playable(), frame);
    // Two plays in a row still lead to one "start": it is issued by the first ProcessFrame that
    // follows, not by the play callback.
    clip->OnBehaviourPlay(clip->playable(), frame);
    clip->ProcessFrame(clip->playable(), frame, bound.get());
    clip->ProcessFrame(clip->playable(), frame, bound.get());
    EXPECT_EQ(clip->seen, (std::vector<std::string>{"create", "stop none", "start Bound", "update Bound",
                                                    "update Bound"}));
}

TEST_F(SkillTrackBasesTest, PercentIsTimeOverDurationAndZeroAtZeroDuration) {
    director->RebuildGraph();
    auto clip = ClipBehaviour();
    ASSERT_TRUE(clip);
    auto p = clip->playable();
    // The clip lasts 1 s, so a time of 0.25 gives 0.25 / 1.0 = 0.25.
    p.graph->SetTime(p, 0.25);
    EXPECT_FLOAT_EQ(clip->Percent(), 0.25f);
    // The time stays at 0.25, so a bare division would give infinity. The result must be 0
    // instead.
    p.graph->SetDuration(p, 0.0);
    EXPECT_FLOAT_EQ(clip->Duration(), 0.0f);
    EXPECT_FLOAT_EQ(clip->Percent(), 0.0f);
}

TEST_F(SkillTrackBasesTest, TheTypedMixerIsMadeWithItsTrackAndReferencesResolveByFieldName) {
    // Created below the director's node and before the graph is built, so the default path
    // "Target" can find it. The other node is outside that tree and can be reached only through
    // the director's reference.
    auto target = engine::Node::Create("Target", root);
    auto named = engine::Node::Create("Named");
    director->SetReferenceValue("second", named);
    director->RebuildGraph();
    auto mixer = std::dynamic_pointer_cast<Journal>(director->GetTrackBehaviour(track));
    ASSERT_TRUE(mixer);
    // The mixer and the clip behaviour are both Journal, so the data is what tells them apart: a
    // mixer answers for its track and gives null for a clip asset.
    EXPECT_EQ(mixer->GetData<engine::TrackAsset>(), track);
    EXPECT_EQ(mixer->GetData<JournalClip>(), nullptr);
    EXPECT_EQ(mixer->playable().graph->GetInputCount(mixer->playable()), 1);

    // Three fields are listed, two of them named "target", so two entries remain.
    EXPECT_EQ(clipAsset->collectedReferences().size(), 2u) << "a repeated field name keeps its first value";
    EXPECT_EQ(clipAsset->collectedReferences().at("target").exposedName, "target");
    EXPECT_EQ(clipAsset->GetValue<engine::Node>("target"), target) << "by the default path below the director";
    EXPECT_EQ(clipAsset->GetValue<engine::Node>("second"), named) << "by the director's reference";
    EXPECT_EQ(clipAsset->GetValue("missing"), nullptr);
}

TEST(SkillEditorAgentTest, EveryHookLeftUnsetGivesItsFallback) {
    SkillEditorAgent::Reset();
    const auto unit = engine::Node::Ptr();
    EXPECT_TRUE(SkillEditorAgent::PathNodes().empty());
    EXPECT_EQ(SkillEditorAgent::ParticleByID(7, nullptr), nullptr);
    EXPECT_EQ(SkillEditorAgent::ParentNode("S_Hit", "敌人挂点组"), nullptr);
    EXPECT_EQ(SkillEditorAgent::EnemyPos(), Vector3(0.0f));
    EXPECT_EQ(SkillEditorAgent::OwnPos(), Vector3(0.0f));
    EXPECT_FALSE(SkillEditorAgent::MirrorPreview());
    EXPECT_TRUE(SkillEditorAgent::UnitsNode(0).empty());
    EXPECT_EQ(SkillEditorAgent::EnemyControl(), nullptr);
    EXPECT_EQ(SkillEditorAgent::BattleSceneRoot(), nullptr);
    // The acting hooks do nothing rather than fail.
    SkillEditorAgent::PlayHitEffect(1, 1.0f);
    SkillEditorAgent::ApplyParticleParams(unit, unit, ParticleParams{});
    SkillEditorAgent::RemoveParticleByID(1);
    // The action is dropped, not run at once. If it ran, FAIL would report it.
    SkillEditorAgent::Delay([] { FAIL() << "no editor loop runs it"; });
    SkillEditorAgent::AddUpdate(nullptr, [](double) {});
    SkillEditorAgent::RemoveUpdate(nullptr);

    std::string asked;
    // Captures a local by reference, so the Reset further down also keeps the hook from outliving
    // the string it writes to.
    SkillEditorAgent::GetParentNodeHandle = [&asked](const std::string& path, const std::string& group, int index) {
        asked = path + "|" + group + "|" + std::to_string(index);
        return engine::Node::Ptr();
    };
    SkillEditorAgent::IsStoryEditor = true;
    SkillEditorAgent::ParentNode("S_Hit", "");
    // The group is empty, hence the two bars side by side. The caller passes no index, and the
    // hook still receives -1.
    EXPECT_EQ(asked, "S_Hit||-1") << "the index is always -1";
    SkillEditorAgent::Reset();
    EXPECT_FALSE(SkillEditorAgent::GetParentNodeHandle);
    EXPECT_FALSE(SkillEditorAgent::IsStoryEditor);
}

TEST(SkillEditorConstTest, ModelPointsMatchByWholeNameOrBySubstring) {
    struct Case {
        const char* name;
        bool exists;
        bool matches;
        const char* matched;
    };
    // "exists" needs a whole name, while "matches" accepts a name contained in a point's name.
    // "Point" is therefore no point itself but matches, and the first hit "Point001" is returned
    // although "Point001/skillCameraPoint" contains it too. No match gives an empty string.
    const Case cases[] = {
        {"Point", false, true, "Point001"},
        {"S_Weapon01", false, false, ""},
        {"S_Hit", true, true, "S_Hit"},
        {"skillCamera", false, true, "Point001/skillCameraPoint"},
        {"Root", true, true, "Root"},
        {"S_EMotion", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkillEditorConst::NameExistModelPoints(c.name), c.exists);
        EXPECT_EQ(SkillEditorConst::CanMatchModelPoints(c.name), c.matches);
        EXPECT_EQ(SkillEditorConst::GetMatchedModelPoints(c.name), c.matched);
    }
    // The sizes and the end entries pin the lists, so adding, removing or reordering names shows
    // up here.
    EXPECT_EQ(SkillEditorConst::ModelPoints().size(), 15u);
    EXPECT_EQ(SkillEditorConst::GetTargetModeNames().size(), 9u);
    EXPECT_EQ(SkillEditorConst::GetCameraModeNames().back(), "UIActionFollowVcm");
    EXPECT_EQ(SkillEditorConst::GetHideModeNames().front(), "ExceptTarget");
    EXPECT_EQ(SkillEditorConst::Instance(), nullptr) << "only the editor host assigns it";
}

TEST(ParticleParamsTest, AUnitIsFollowedOnlyWithoutFixedOrFullFollowFlags) {
    struct Case {
        bool fixedPosition, fixedRotation, fullyFollow, follows;
    };
    // One row with no flag set and one for each flag alone: any single flag is enough to stop the
    // following.
    const Case cases[] = {{false, false, false, true}, {true, false, false, false},
                          {false, true, false, false}, {false, false, true, false}};
    for (const auto& c : cases) {
        ParticleParams params;
        params.fixedPosition = c.fixedPosition;
        params.fixedRotation = c.fixedRotation;
        params.isfullyFollow = c.fullyFollow;
        EXPECT_EQ(params.IsFollowUnit(), c.follows);
    }
    ParticleParams params;
    EXPECT_EQ(params.scale, Vector3(1.0f));
    int changes = 0;
    // The address of the counter serves as the subscriber's key, and Remove must be given the same
    // one. The first Change raises the counter to 1; the second comes after the removal and leaves
    // it there.
    params.OnChange.Add(&changes, [&changes] { ++changes; });
    params.Change();
    params.OnChange.Remove(&changes);
    params.Change();
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace stalwyn::test
