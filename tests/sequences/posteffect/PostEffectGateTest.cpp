// The post-effect quality gate over a real director: post-effect tracks of a family whose quality
// key holds 0 are unbound at activation and bound again at a level where it does not, once per
// level with the instance component and at every activation without it; what it saved goes with
// the user who bound it.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "client/ClientContext.h"
#include "core/quality/QualityConfigManager.h"
#include "platform/engine/Node.h"
#include "platform/render/volume/Volume.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/AsyncTimelinePool.h"
#include "sequences/TimeLineLuaBehaviour.h"
#include "sequences/TimelineManager.h"
#include "sequences/posteffect/PostEffectGate.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::PlayableDirector;

// Mixers made since the fixture started: a rebuilt graph makes each track's mixer anew.
std::atomic<int> mixersMade{0};

class CountedMixer : public engine::PlayableBehaviour {};

// Called by the engine for each track of a registered kind when a graph is built, so the growth of
// the counter reveals a rebuild. The mixer itself does nothing.
std::shared_ptr<engine::PlayableBehaviour> MakeCountedMixer(PlayableDirector&, const engine::TrackAsset&) {
    ++mixersMade;
    return std::make_shared<CountedMixer>();
}

// Turns a node into the object a track of these kinds is bound to. This is why binding a node by
// track name later leaves its volume, not the node, as the binding.
std::shared_ptr<engine::Object> VolumeOn(engine::Node& node) { return node.GetComponent<render::Volume>(); }

// The registry is global and keyed by name, so every kind registered here has to be unregistered
// in TearDown.
void RegisterVolumeKind(const std::string& name) {
    engine::TrackType kind;
    kind.name = name;
    kind.targetType = "Volume";
    kind.bindingOn = &VolumeOn;
    kind.makeMixer = &MakeCountedMixer;
    engine::TrackTypes::Register(std::move(kind));
}

// Level 1 and 3 switch depth of field off, level 2 keeps it; no level holds a "Vignette" key.
constexpr const char* kLevels[] = {R"({"DepthOfField": 0})", R"({"DepthOfField": 1})", R"({"DepthOfField": 0})"};

// The order matters: MakeSequence picks the three tracks out of the director's outputs by
// position.
constexpr const char* kSequence = R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
    {"name": "Dof", "type": "DepthOfFieldTrackAsset"},
    {"name": "Look", "type": "DepthOfFieldLookalike"},
    {"name": "Edge", "type": "VignetteTrackAsset"}]})";

// Each test sets a quality level, activates the sequence and looks at two things: which bindings
// remain, and how many mixers were made. Three new mixers mean one rebuild of the three-track
// graph, none means no rebuild.
class PostEffectGateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        client = std::make_unique<ClientContext>();
        RegisterVolumeKind("DepthOfFieldTrackAsset");
        RegisterVolumeKind("VignetteTrackAsset");
        RegisterVolumeKind("DepthOfFieldLookalike");  // alike, but not a gated kind
        // Levels count from 1, so the first template is level 1.
        QualityConfigManager::Instance().SetQualityTemplates({kLevels[0], kLevels[1], kLevels[2]});
        volume = engine::Node::Create("PP")->AddComponent<render::Volume>();
        MakeSequence();
    }
    // A fresh instance with every track bound to `volume`.
    void MakeSequence() {
        // Replaces any earlier instance, so a test can call this again for a fresh director with
        // its own asset. The track pointers below belong to that asset and change with it.
        seq = engine::Node::Create("Seq");
        director = seq->AddComponent<PlayableDirector>();
        director->setPlayableAsset(engine::ReadTimeline(kSequence, "gate.playable"));
        const auto outputs = director->playableAsset()->outputs();
        dof = outputs[0].sourceObject;
        look = outputs[1].sourceObject;
        edge = outputs[2].sourceObject;
        for (const auto* track : {dof, look, edge}) director->SetGenericBinding(track, volume);
    }
    void TearDown() override {
        seq.reset();
        director.reset();
        volume.reset();
        // The kinds are removed only after the sequence and director using them have been
        // released.
        for (const char* name : {"DepthOfFieldTrackAsset", "VignetteTrackAsset", "DepthOfFieldLookalike"})
            engine::TrackTypes::Unregister(name);
        client.reset();
        EngineTest::TearDown();
    }
    static void AtLevel(int level) { QualityConfigManager::Instance().OverwriteCfg(level); }
    // Mixers made by the gate's run (a rebuild makes one per track).
    int Activate() {
        // The counter is never reset and runs on through all tests, so only the difference across
        // the activation is meaningful.
        const int before = mixersMade;
        TimelineManager::SetTimelineActive(seq, true);
        return mixersMade - before;
    }
    void Build() {
        director->RebuildGraph();
        // A failed ASSERT in a helper returns from the helper only; the test that called it goes
        // on, already marked as failed.
        ASSERT_TRUE(director->playableGraphValid());
    }

    std::unique_ptr<ClientContext> client;
    std::shared_ptr<engine::Node> seq;
    std::shared_ptr<PlayableDirector> director;
    std::shared_ptr<render::Volume> volume;
    const engine::TrackAsset* dof = nullptr;
    const engine::TrackAsset* look = nullptr;
    const engine::TrackAsset* edge = nullptr;
};

TEST_F(PostEffectGateTest, OnlyTheEightPostEffectKindsAreGated) {
    EXPECT_EQ(PostEffectGate::QualityKeyOf("CircleBlurTrackAsset"), "CircleBlur");
    EXPECT_EQ(PostEffectGate::QualityKeyOf("PostProcessTrackAsset"), "PostProcess");
    EXPECT_EQ(PostEffectGate::QualityKeyOf("VignetteTrackAsset"), "Vignette");
    // The bare quality key is not a track kind: only the full kind name is mapped, and anything
    // else yields an empty result.
    EXPECT_FALSE(PostEffectGate::QualityKeyOf("DepthOfField"));
    EXPECT_FALSE(PostEffectGate::QualityKeyOf("Audio"));
}

TEST_F(PostEffectGateTest, TheGateRunsOncePerLevelAndPutsBindingsBackAtAnotherLevel) {
    auto behaviour = seq->AddComponent<TimeLineLuaBehaviour>();
    AtLevel(1);
    Build();
    EXPECT_EQ(Activate(), 3) << "clearing a binding rebuilds the graph";
    EXPECT_EQ(director->GetGenericBinding(dof), nullptr);
    EXPECT_EQ(director->GetGenericBinding(edge), nullptr) << "a missing key counts as 0";
    EXPECT_EQ(director->GetGenericBinding(look), volume) << "a kind of another name is left alone";
    EXPECT_EQ(behaviour->_lastQualityLevel, 1);

    // Binding directly on the director does not make the gate run again, so the binding stays
    // until the level changes.
    director->SetGenericBinding(dof, volume);  // the scripts bind it again
    EXPECT_EQ(Activate(), 0);
    EXPECT_EQ(director->GetGenericBinding(dof), volume) << "the gate already ran at this level";

    // Unbound by hand so that a binding found at level 2 can only have come from the saved map.
    director->SetGenericBinding(dof, nullptr);
    AtLevel(2);
    // Level 2 keeps depth of field but has no vignette key either. The vignette is put back and
    // cleared once more, and that clearing causes the rebuild.
    EXPECT_EQ(Activate(), 3) << "the vignette is still cleared, so the graph is rebuilt";
    EXPECT_EQ(director->GetGenericBinding(dof), volume) << "restored from the saved map";
    ASSERT_TRUE(behaviour->_timelineBindingInfo);
    EXPECT_EQ(behaviour->_timelineBindingInfo->size(), 1u) << "only the vignette is saved now";

    AtLevel(3);
    EXPECT_EQ(Activate(), 3) << "restored and cleared again in the same run";
    EXPECT_EQ(director->GetGenericBinding(dof), nullptr);
    EXPECT_EQ(director->GetGenericBinding(edge), nullptr);
}

TEST_F(PostEffectGateTest, ABindingTheGateSavedIsForgottenOnARebindAndOnTheWayBackToThePool) {
    // The first user's depth of field writes into `volume`; the gate saves and clears it at level
    // 1. The next user binds its own volume (or none) and plays at level 1; at level 2 the depth
    // of field must write into that user's volume, never into the first user's.
    auto next = engine::Node::Create("PP2");
    const auto nextVolume = next->AddComponent<render::Volume>();
    AsyncTimelinePool pool("gate", PoolType::Stack, false, 4);
    struct Case {
        const char* what;
        bool givenBack, rebound;
        std::shared_ptr<render::Volume> expected;
    };
    // The first case rebinds without the pool, the second returns the instance to the pool and
    // leaves it unbound, the third does both. Each starts from a fresh sequence bound to the first
    // user's volume.
    for (const Case& c : {Case{"rebound", false, true, nextVolume}, Case{"given back", true, false, nullptr},
                          Case{"given back and rebound", true, true, nextVolume}}) {
        MakeSequence();
        auto behaviour = seq->AddComponent<TimeLineLuaBehaviour>();
        AtLevel(1);
        Build();
        Activate();
        ASSERT_EQ(director->GetGenericBinding(dof), nullptr) << c.what;
        if (c.givenBack) pool.OnReturnedToPool(seq);
        // Binds by track name and hands over the node; the track ends up with the node's volume.
        if (c.rebound) TimelineManager::BindTimeline(seq, {{"Dof", next}});
        // A second activation at the same level, now with the next user's binding in place. If the
        // first user's saved entry were still there, level 2 below would put back `volume` instead
        // of the expected one.
        Activate();
        AtLevel(2);
        Activate();
        EXPECT_EQ(director->GetGenericBinding(dof), c.expected) << c.what;
    }
}

TEST_F(PostEffectGateTest, RestoringAloneDoesNotRebuildTheGraph) {
    auto behaviour = seq->AddComponent<TimeLineLuaBehaviour>();
    director->SetGenericBinding(edge, nullptr);
    // Added after the three templates from SetUp, so this is level 4. Level 1 keeps its meaning
    // and still switches depth of field off.
    QualityConfigManager::Instance().SetQualityTemplates({R"({"DepthOfField": 1, "Vignette": 1})"});
    AtLevel(1);
    Build();
    // The vignette is already unbound, so clearing depth of field alone causes this rebuild.
    EXPECT_EQ(Activate(), 3);
    AtLevel(4);
    EXPECT_EQ(Activate(), 0) << "putting the depth of field back rebuilds nothing";
    EXPECT_EQ(director->GetGenericBinding(dof), volume);
    // Level 4 allows both kinds, so entries are taken out of the map as they are restored and none
    // is saved again.
    EXPECT_TRUE(behaviour->_timelineBindingInfo->empty());
    EXPECT_EQ(behaviour->_lastQualityLevel, 4);
}

TEST_F(PostEffectGateTest, AnAlreadyUnboundTrackIsSavedAndRestoredUnbound) {
    auto behaviour = seq->AddComponent<TimeLineLuaBehaviour>();
    director->SetGenericBinding(dof, nullptr);
    director->SetGenericBinding(edge, nullptr);
    AtLevel(1);
    Build();
    // Only taking away an existing binding rebuilds the graph. Both gated tracks are still saved,
    // each with an empty binding, which gives the map its two entries.
    EXPECT_EQ(Activate(), 0) << "nothing was cleared";
    ASSERT_TRUE(behaviour->_timelineBindingInfo);
    EXPECT_EQ(behaviour->_timelineBindingInfo->size(), 2u);
    EXPECT_EQ(behaviour->_lastQualityLevel, 1);
    AtLevel(2);
    Activate();
    // Restoring puts back what was saved, here nothing, even though level 2 allows depth of field.
    EXPECT_EQ(director->GetGenericBinding(dof), nullptr);
}

TEST_F(PostEffectGateTest, AnInstanceWithoutGatedTracksStillRecordsTheLevel) {
    auto behaviour = seq->AddComponent<TimeLineLuaBehaviour>();
    // Replaces the asset, so `dof`, `look` and `edge` from MakeSequence no longer name tracks of
    // this director and are not used here.
    director->setPlayableAsset(engine::ReadTimeline(R"({"format": "stalwyn-timeline", "version": 1,
        "tracks": [{"name": "Look", "type": "DepthOfFieldLookalike"}]})", "plain.playable"));
    AtLevel(1);
    Build();
    EXPECT_EQ(Activate(), 0);
    EXPECT_EQ(behaviour->_lastQualityLevel, 1);
}

TEST_F(PostEffectGateTest, WithoutTheComponentTheGateRunsEveryTimeAndKeepsNothing) {
    AtLevel(1);
    Build();
    EXPECT_EQ(Activate(), 3);
    EXPECT_EQ(director->GetGenericBinding(dof), nullptr);
    // Without the behaviour there is no place to record the level, so this binding is cleared
    // again by the next activation, unlike in the test with the component.
    director->SetGenericBinding(dof, volume);
    EXPECT_EQ(Activate(), 3) << "cleared again at the same level";
    AtLevel(2);
    Activate();
    // Level 2 would allow depth of field, but the map of cleared bindings lives in the component
    // as well, so there is nothing to restore from.
    EXPECT_EQ(director->GetGenericBinding(dof), nullptr) << "nothing saved, nothing put back";
}

TEST_F(PostEffectGateTest, NoPlayableAssetLeavesTheLevelUnrecorded) {
    auto behaviour = seq->AddComponent<TimeLineLuaBehaviour>();
    director->setPlayableAsset(nullptr);
    AtLevel(1);
    TimelineManager::SwitchTimelineVolume(seq);
    // -1 is the value before any run. Keeping it means the gate can still do its work at this
    // level once an asset is there.
    EXPECT_EQ(behaviour->_lastQualityLevel, -1);
    // Passes by returning: a null sequence has to be tolerated.
    TimelineManager::SwitchTimelineVolume(nullptr);
}

TEST_F(PostEffectGateTest, ASequenceNotYetBuiltIsUnboundWithoutARebuild) {
    AtLevel(1);
    // Build is left out on purpose. The binding is cleared all the same, but with no valid graph
    // there is nothing to rebuild, and activation does not create one.
    EXPECT_EQ(Activate(), 0);
    EXPECT_FALSE(director->playableGraphValid());
    EXPECT_EQ(director->GetGenericBinding(dof), nullptr);
}

}  // namespace
}  // namespace stalwyn::test
