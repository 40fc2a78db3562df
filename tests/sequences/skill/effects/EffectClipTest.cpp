// The effect clip read from a sequence file and played on a director: the instance it places
// and shows, the particle systems it drives from clip time (seeds, roots, restarts on a backward
// scrub or an outside change), its duration, the mirror sides, what goes with the graph, edit
// mode, its Lua fragment and the editor's mirror copy of its track.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/device/Application.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticlesLibrary.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/reflect/NodeTreePlan.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/CommonFuns.h"
#include "sequences/skill/SkillTrackFixture.h"
#include "sequences/skill/effects/ActivationControlPlayable.h"
#include "sequences/skill/effects/ClipSubgraph.h"
#include "sequences/skill/effects/ParticleSystemClip.h"
#include "sequences/skill/effects/ParticleSystemTrack.h"
#include "sequences/skill/effects/TimeControlPlayable.h"
#include "sequences/skill/effects/TindleParticleControlPlayable.h"
#include "sequences/skill/effects/TindleTemplateControlPlayable.h"
#include "sequences/skill/playback/AnimatorControlPlayable.h"
#include "sequences/skill/playback/PlaybackAnimator.h"

namespace stalwyn::test {
namespace {

using engine::ParticleSystem;

// A burst with a spark sub-emitter below it and a trail beside it: two roots.
constexpr const char* kBurst = R"({"nodes": [{"name": "Burst",
    "components": [{"type": "ParticleSystem", "fields": {"duration": 2, "loop": false, "startLifetime": 0.5,
                    "emissionRate": 20, "startSpeed": 3, "subEmitters": [{"ref": "Burst/Spark"}]}}],
    "children": [
      {"name": "Spark", "components": [{"type": "ParticleSystem", "fields": {"duration": 1, "startLifetime": 0.3}}]},
      {"name": "Trail", "components": [{"type": "ParticleSystem", "fields": {"duration": 3, "loop": true}}]}]}]})";

// Adds a hero with an attach node that clips name as "Attach", and runs in play mode unless a test
// switches it off. The helpers find the clip's instance as the first child of the attach node, so
// a test that plays twice has to let the old instance go first.
class EffectClipTest : public SkillTrackTest {
protected:
    void SetUp() override {
        SkillTrackTest::SetUp();
        engine::RegisterParticleTypes();
        // Play mode is held by the application, not by this fixture, so the earlier value is kept
        // and put back in TearDown.
        wasPlaying_ = engine::Application::isPlaying();
        engine::Application::SetPlaying(true);
        hero = Make("Hero");
        // A child of the hero, so it is not in the fixture's list and is destroyed along with the
        // hero.
        attach = Make("S_Hit", hero);
        director->SetReferenceValue("Attach", attach);
    }
    void TearDown() override {
        engine::Application::SetPlaying(wasPlaying_);
        SkillTrackTest::TearDown();
    }

    // The asset is named "Fx" whatever its root node is called, which lets tests tell the asset's
    // name from the instance's, such as "Burst".
    static SkillEditorAgent::TemplatePtr Template(const std::string& json) {
        return std::make_shared<pkg::TemplateAsset>("Fx", reflect::NodeTreePlan::Parse(json, "fx.template"));
    }
    /// One effect clip from 0 to 1.5 s under the attach node with these extra asset fields.
    ParticleSystemClip& LoadClip(const std::string& fields = "", const std::string& templateJson = kBurst) {
        Load("ParticleSystemTrack", R"([{"start": 0, "duration": 1.5, "asset": {"parent": "Attach")" +
                                        (fields.empty() ? "" : ", " + fields) + "}}]");
        auto& clip = Clip();
        // The template is set on the loaded clip directly and has to be there before the graph is
        // built, since the build makes the instance from it. The returned reference points into
        // the director's present asset, so it is not to be used after another Load.
        clip.templateSceneNode = Template(templateJson);
        return clip;
    }
    // Casting to a reference throws std::bad_cast if the asset is of another type, so a wrong
    // track kind fails the test at once.
    ParticleSystemClip& Clip() const { return dynamic_cast<ParticleSystemClip&>(*Track()->clips.at(0).asset); }
    // Null when no behaviour was built for the clip or when it is not a ClipSubgraph.
    std::shared_ptr<ClipSubgraph> Subgraph() const {
        return std::dynamic_pointer_cast<ClipSubgraph>(director->GetClipBehaviour(Track(), 0));
    }
    // Relies on the instance being the attach node's first child; a test that adds other children
    // there has to look it up itself.
    std::shared_ptr<engine::Node> Instance() const { return attach->GetChild(0); }
    // An empty path means the instance's own root; otherwise the path is looked up below it. Null
    // when there is no instance, no such node or no particle system on it.
    std::shared_ptr<ParticleSystem> System(const std::string& path = "") const {
        auto node = Instance();
        if (node && !path.empty()) node = node->Find(path);
        return node ? node->GetComponent<ParticleSystem>() : nullptr;
    }
    /// The burst's particles, to compare two runs exactly.
    std::vector<Vector3> Positions() const {
        std::vector<Vector3> out;
        for (const auto& p : System()->particles()) out.push_back(p.position);
        return out;
    }

    std::shared_ptr<engine::Node> hero, attach;
    bool wasPlaying_ = true;
};

// Building the graph alone, without playing, already creates the instance, seeds its systems and
// works out the clip's duration; only showing it waits for the first play.
TEST_F(EffectClipTest, BuildPlacesAnInactiveInstanceAndDrivesItsRootSystems) {
    auto& clip = LoadClip(R"("particleRandomSeed": 40)");
    director->RebuildGraph();
    auto instance = Instance();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->name(), "Burst");
    EXPECT_FALSE(instance->activeSelf()) << "made inactive at graph build";
    EXPECT_EQ(clip.container, instance);
    EXPECT_EQ(clip.localFieldID, clip.GetInstanceID());
    EXPECT_TRUE(clip.controllingParticles);
    EXPECT_FALSE(clip.controllingAnimators);
    auto subgraph = Subgraph();
    ASSERT_TRUE(subgraph);
    // The template control, no time control (the instance was inactive, so its PlaybackAnimator
    // was not found), then the burst and the trail: the spark is the burst's sub-emitter.
    ASSERT_EQ(subgraph->inputs().size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<TindleTemplateControlPlayable>(subgraph->inputs()[0].behaviour));
    auto burst = std::dynamic_pointer_cast<TindleParticleControlPlayable>(subgraph->inputs()[1].behaviour);
    auto trail = std::dynamic_pointer_cast<TindleParticleControlPlayable>(subgraph->inputs()[2].behaviour);
    ASSERT_TRUE(burst && trail);
    EXPECT_EQ(burst->particleSystem(), System());
    // The order of the inputs follows the hierarchy, and the spark has no input of its own because
    // it is driven through the burst.
    EXPECT_EQ(trail->particleSystem(), System("Trail"));
    // Seeds: the clip's for each root, its sub-emitter the next one.
    EXPECT_EQ(System()->randomSeed, 40u);
    EXPECT_EQ(System("Spark")->randomSeed, 41u);
    EXPECT_EQ(System("Trail")->randomSeed, 40u);
    EXPECT_FALSE(System()->useAutoRandomSeed);
    // The longest system counts, and the looping trail makes the clip loop.
    EXPECT_DOUBLE_EQ(clip.duration(), 3.0);
    EXPECT_TRUE(clip.m_SupportLoop);
    EXPECT_EQ(clip.clipCaps(), engine::kClipCapsClipIn | engine::kClipCapsSpeedMultiplier | engine::kClipCapsLooping);
    auto playback = instance->GetComponent<PlaybackAnimator>();
    ASSERT_TRUE(playback);
    // 3 s at 30 frames a second make 90 frames.
    EXPECT_EQ(playback->Frame(), 90);
}

// Only a scale that is near zero on all three axes is replaced: 0.000001 still counts as zero,
// while [2, 0, 0] is kept with its two zero axes. The clip's own field and the params handed on
// must both hold the result, or the editor and the instance would disagree.
TEST_F(EffectClipTest, ZeroScaleBecomesOneAndIsStoredBack) {
    struct Case {
        const char* scale;
        Vector3 built;
    };
    const Case cases[] = {{"[0, 0, 0]", Vector3(1.0f)}, {"[0.000001, 0, 0]", Vector3(1.0f)},
                          {"[2, 0, 0]", Vector3(2, 0, 0)}, {"[0.5, 0.5, 0.5]", Vector3(0.5f)}};
    for (const auto& c : cases) {
        auto& clip = LoadClip(std::string(R"("scale": )") + c.scale);
        director->RebuildGraph();
        ExpectNear(clip.scale, c.built);
        ASSERT_TRUE(clip.particleParams);
        ExpectNear(clip.particleParams->scale, c.built);
        // Ends this row's graph before the next row loads a new clip on the same director.
        director->Stop();
    }
}

// A missing parent gives no behaviour at all, unlike a missing template, which gives an empty one.
// Nothing may be left under the attach node or in the clip's container.
TEST_F(EffectClipTest, AnUnresolvedParentBuildsNothing) {
    Load("ParticleSystemTrack", R"([{"start": 0, "duration": 1, "asset": {"parent": "Missing"}}])");
    Clip().templateSceneNode = Template(kBurst);
    director->RebuildGraph();
    EXPECT_EQ(director->GetClipBehaviour(Track(), 0), nullptr);
    EXPECT_EQ(attach->childCount(), 0);
    EXPECT_FALSE(Clip().container);
}

// The reference name and the default path can each be written in a short and a long form. The two
// kinds may stand together, as in the first clip, but both forms of the same kind are refused,
// since neither could be preferred over the other.
TEST_F(EffectClipTest, TheParentIsNamedUnderEitherSpellingButNotBoth) {
    Load("ParticleSystemTrack", R"([{"start": 0, "duration": 1,
        "asset": {"parentSceneNode": "Attach", "parentSceneNodePath": "Hero/S_Hit"}}])");
    EXPECT_EQ(Clip().parentSceneNode.exposedName, "Attach");
    EXPECT_EQ(Clip().parentSceneNode.defaultPath, "Hero/S_Hit");
    for (const char* asset : {R"({"parentSceneNode": "Attach", "parent": "Attach"})",
                              R"({"parentSceneNodePath": "S_Hit", "parentPath": "S_Hit"})"}) {
        try {
            Load("ParticleSystemTrack", std::string(R"([{"start": 0, "duration": 1, "asset": )") + asset + "}]");
            ADD_FAILURE() << asset << " read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("given together with"), std::string::npos) << e.what();
        }
    }
}

TEST_F(EffectClipTest, WithoutATemplateTheClipIsEmptyAndLastsNothing) {
    Load("ParticleSystemTrack", R"([{"start": 0, "duration": 1, "asset": {"parent": "Attach"}}])");
    director->RebuildGraph();
    auto subgraph = Subgraph();
    ASSERT_TRUE(subgraph) << "an empty playable, not none";
    EXPECT_TRUE(subgraph->inputs().empty());
    // This is the clip asset's own length, worked out at the build; the 1 s in the file is its
    // length on the track.
    EXPECT_DOUBLE_EQ(Clip().duration(), 0.0);
    EXPECT_FALSE(Clip().controllingParticles);
}

// The seed is fixed, so a run is repeatable. The test goes forward to 1.0, scrubs back to 0.4 and
// keeps the particles, then plays afresh straight to 0.4 and expects the same particles in the
// same places.
TEST_F(EffectClipTest, TheParticleTimeFollowsTheClipAndABackwardScrubReplaysAFreshPlay) {
    LoadClip(R"("particleRandomSeed": 7)");
    director->Play();
    At(0.0);
    EXPECT_TRUE(Instance()->activeSelf()) << "shown at the first play";
    // Each step goes forward, so the systems are only moved on by the difference. The burst's
    // particles live 0.5 s, so by 1.0 the early ones have died and set off the spark.
    for (double t : {0.25, 0.5, 1.0}) {
        At(t);
        EXPECT_NEAR(System()->time(), t, 1e-5) << t;
        EXPECT_NEAR(System("Trail")->time(), t, 1e-5) << t;
    }
    EXPECT_GT(System()->particleCount(), 0);
    EXPECT_GT(System("Spark")->particleCount(), 0) << "dead burst particles feed the spark";
    At(0.4);  // backwards: simulated again from 0
    const float scrubbedTime = System()->time();
    const auto scrubbed = Positions();
    // The spark is not driven by an input of its own, so its count shows that a restart reaches
    // sub-emitters too.
    const int sparks = System("Spark")->particleCount();
    EXPECT_NEAR(scrubbedTime, 0.4f, 1e-5f);

    director->Stop();
    // Without this frame the old instance would still be the attach node's first child, and the
    // helpers would read it in place of the new one.
    Step();  // the old instance goes at the end of the frame
    EXPECT_EQ(attach->childCount(), 0);
    director->Play();
    At(0.4);
    // Compared exactly, not within a tolerance: both runs have to go from 0 to 0.4 with the same
    // seed and in the same steps.
    EXPECT_EQ(System()->time(), scrubbedTime);
    EXPECT_EQ(System("Spark")->particleCount(), sparks);
    const auto fresh = Positions();
    ASSERT_EQ(fresh.size(), scrubbed.size());
    // Order matters as well as place, because particles are compared index by index.
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(fresh[i], scrubbed[i]) << i;
}

// The clip left the system at 0.5, but the outside call has moved it to 0.5 + 0.2 = 0.7. Adding
// the next step to that would drift from the sequence, so the system has to start over and arrive
// at the clip's 0.6. The last check shows that ordinary following goes on afterwards.
TEST_F(EffectClipTest, AParticleTimeChangedFromOutsideRestartsTheSimulation) {
    LoadClip();
    director->Play();
    At(0.5);
    System()->Simulate(0.2f, false, false, false);  // someone else moved it on
    At(0.6);
    EXPECT_NEAR(System()->time(), 0.6f, 1e-5f) << "restarted from 0, not 0.9";
    At(0.7);
    EXPECT_NEAR(System()->time(), 0.7f, 1e-5f);
}

// A left-side effect is hidden while the preview is mirrored and a right-side one while it is not;
// an effect with no side is shown in both. The rule takes hold from the second play on, since the
// first play shows the instance whatever its side.
TEST_F(EffectClipTest, PlayAndPauseShowAndHideByMirrorSide) {
    struct Case {
        MirrorViewEnum side;
        bool mirrored;
        bool shownLater;
    };
    const Case cases[] = {{MirrorViewEnum::None, false, true},  {MirrorViewEnum::None, true, true},
                          {MirrorViewEnum::Left, false, true},  {MirrorViewEnum::Left, true, false},
                          {MirrorViewEnum::Right, false, false}, {MirrorViewEnum::Right, true, true}};
    for (const auto& c : cases) {
        // Names the row by side and mirror state, so Right (2) while mirrored reads 21.
        SCOPED_TRACE(static_cast<int>(c.side) * 10 + c.mirrored);
        LoadClip(R"("mirrorView": )" + std::to_string(static_cast<int>(c.side)));
        const bool mirrored = c.mirrored;
        SkillEditorAgent::IsMirrorPreview = [mirrored] { return mirrored; };
        int placed = 0;
        // The handler captures the row's local count by reference, so the Reset at the end of the
        // row has to remove it before that count goes out of scope.
        SkillEditorAgent::ApplyParticleParamsHandle = [&](auto instance, auto parent, const ParticleParams& params) {
            ++placed;
            EXPECT_EQ(instance, Instance());
            EXPECT_EQ(parent, attach);
            EXPECT_EQ(params.mirrorView, Clip().mirrorView);
        };
        director->Play();
        At(0.5);
        EXPECT_TRUE(Instance()->activeSelf()) << "the first play always shows";
        // The clip ends at 1.5, so 1.6 pauses it; going back to 0.5 then plays it a second time,
        // which is where the mirror side decides.
        At(1.6);  // past the clip: paused
        EXPECT_FALSE(Instance()->activeSelf());
        At(0.5);
        EXPECT_EQ(Instance()->activeSelf(), c.shownLater);
        // The second play must not place the instance again, or changes made to it since the first
        // play would be overwritten.
        EXPECT_EQ(placed, 1) << "placed once";
        director->Stop();
        // Lets the old instance go, so that Instance() finds the next row's at index 0.
        Step();
        SkillEditorAgent::Reset();
    }
}

// When the graph goes in play mode, the instance goes with it. Its parent goes too only if it is
// named "container" and holds nothing else; any other name, or another child, keeps it. In edit
// mode both stay and the instance is only hidden.
TEST_F(EffectClipTest, WhatGoesWithTheGraph) {
    struct Case {
        const char* parentName;
        bool sibling;
        bool playing;
        bool parentStays;
        bool instanceStays;
    };
    const Case cases[] = {
        {"container", false, true, false, false},  // the wrapper goes with its instance
        {"container", true, true, true, false},    // an authored node of that name keeps its other children
        {"Holder", false, true, true, false},
        {"container", false, false, true, true},   // edit mode only hides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.parentName) + (c.sibling ? " +sibling" : "") + (c.playing ? " play" : " edit"));
        engine::Application::SetPlaying(c.playing);
        auto wrapper = Make(c.parentName, attach);
        // Added before the graph is built, so it takes index 0 and the instance comes after it at
        // index 1.
        if (c.sibling) Make("Other", wrapper);
        // The clip reaches the wrapper through the reference name "Holder" in every row, whatever
        // the node itself is called, so the node's name alone makes the difference.
        director->SetReferenceValue("Holder", wrapper);
        LoadClip(R"("parent": "Holder")");
        director->Play();
        At(0.5);
        auto instance = wrapper->GetChild(c.sibling ? 1 : 0);
        ASSERT_TRUE(instance);
        // Held as a shared pointer, the instance can still be asked whether it is alive after the
        // engine has destroyed it, which happens at the end of the frame stepped below.
        director->Stop();
        Step();
        EXPECT_EQ(wrapper->IsAlive(), c.parentStays);
        EXPECT_EQ(instance->IsAlive(), c.instanceStays);
        if (c.instanceStays) {
            EXPECT_FALSE(instance->activeSelf());
        }
        // A wrapper that stayed would remain under the attach node for the next row, and children
        // are not in the fixture's list.
        if (wrapper->IsAlive()) engine::Object::DestroyImmediate(wrapper);
    }
}

// The instance is still shown in edit mode, but its systems are left at time 0 with no particles,
// even though the clip time moves from 0.5 to 1.0.
TEST_F(EffectClipTest, InEditModeNothingIsSimulated) {
    engine::Application::SetPlaying(false);
    LoadClip();
    director->Play();
    At(0.5);
    At(1.0);
    EXPECT_TRUE(Instance()->activeSelf());
    EXPECT_FLOAT_EQ(System()->time(), 0.0f);
    EXPECT_EQ(System()->particleCount(), 0);
}

// A controller counts the sum of its clips' lengths, and the longest controller or particle system
// gives the duration. The clip loops if any system or any controller's clip loops, even one that
// is not the longest.
TEST_F(EffectClipTest, DurationComesFromAnimatorsAndParticleSystems) {
    auto clipOf = [](float length, bool loop) {
        auto clip = std::make_shared<engine::AnimationClip>("c");
        clip->length = length;
        clip->isLooping = loop;
        return clip;
    };
    // One state per clip, in the order given; an empty list makes a controller with no states,
    // which is not the same as an animator without a controller.
    auto controllerOf = [](std::vector<std::shared_ptr<engine::AnimationClip>> clips) {
        auto controller = std::make_shared<engine::AnimatorController>();
        for (auto& clip : clips) {
            engine::AnimatorState state("s", clip->length, clip->isLooping);
            state.clip = clip;
            controller->states.push_back(state);
        }
        return controller;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<float, bool>> systems;  // duration, loop
        std::vector<int> animators;                   // -1: no controller; else which controller
        double duration;
        bool loop;
    };
    // Index 0 sums to 0, index 1 to 1.0 + 0.5 = 1.5 with a looping part, and index 2 to 4.0.
    const std::vector<std::shared_ptr<engine::AnimatorController>> controllers = {
        controllerOf({}), controllerOf({clipOf(1.0f, false), clipOf(0.5f, true)}), controllerOf({clipOf(4.0f, false)})};
    // In the fourth row 1.5 beats the system's 1.2, and the loop comes from the controller's
    // second clip. In the last row the controller's 4.0 beats 2.0 and 3.0, while the loop comes
    // from the 3.0 system; the animator without a controller beside it does not bring in the
    // default.
    const Case cases[] = {
        {"nothing keeps the duration", {}, {}, 0.0, false},
        {"animators without controllers give the default", {}, {-1, -1}, engine::kDefaultClipDuration, false},
        {"a controller without clips counts 0", {}, {0}, 0.0, false},
        {"a controller's clips add up, one looping", {{1.2f, false}}, {1}, 1.5, true},
        {"the longest counts", {{2.0f, false}, {3.0f, true}}, {2, -1}, 4.0, true},
    };
    auto root = Make("Root");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystemClip clip;
        // Starts from a known value, so the first row, with no systems and no animators, shows
        // that the duration is left as it was.
        clip.m_Duration = 0.0;
        std::vector<std::shared_ptr<ParticleSystem>> systems;
        std::vector<std::shared_ptr<engine::Animator>> animators;
        for (auto [length, loop] : c.systems) {
            // The nodes of earlier rows stay under the root, which does no harm because the
            // systems and animators are passed in as lists and not searched for.
            auto system = Make("S", root)->AddComponent<ParticleSystem>();
            system->duration = length;
            system->loop = loop;
            systems.push_back(system);
        }
        for (int which : c.animators) {
            auto animator = Make("A", root)->AddComponent<engine::Animator>();
            if (which >= 0) animator->runtimeAnimatorController = controllers[static_cast<size_t>(which)];
            animators.push_back(animator);
        }
        clip.UpdateDurationAndLoopFlag(systems, animators);
        EXPECT_DOUBLE_EQ(clip.duration(), c.duration);
        EXPECT_EQ(clip.m_SupportLoop, c.loop);
    }
    // 30 frames a second, rounded up: 1.01 s is 30.3 frames and gives 31. A count that does not
    // fit in 32 bits, from infinity or from 1e12 s, gives INT_MIN.
    const std::pair<double, int32_t> frames[] = {
        {0.0, 0}, {1.5, 45}, {1.01, 31}, {std::numeric_limits<double>::infinity(), INT_MIN}, {1e12, INT_MIN}};
    for (auto [seconds, count] : frames) EXPECT_EQ(ParticleSystemClip::FrameCountFor(seconds), count) << seconds;
}

// A root is a system that no system met earlier in the scan has named as its sub-emitter, so the
// order of siblings changes the result. Without the hierarchy search only the given node itself is
// looked at.
TEST_F(EffectClipTest, RootSystemsOfAHierarchy) {
    // Owner (sub-emitter: Sub) and Sub as siblings, in both orders, and a system below a node
    // without one.
    struct Case {
        bool subFirst;
        bool searchHierarchy;
        std::vector<std::string> roots;
    };
    const Case cases[] = {{false, true, {"Owner", "Leaf"}},
                          {true, true, {"Sub", "Owner", "Leaf"}},  // met before its owner: a root
                          {false, false, {}}};                     // the root node has no system
    for (const auto& c : cases) {
        auto root = Make("Root");
        auto make = [&](const char* name) {
            auto system = Make(name, root)->AddComponent<ParticleSystem>();
            return system;
        };
        std::shared_ptr<ParticleSystem> sub, owner;
        if (c.subFirst) sub = make("Sub");
        owner = make("Owner");
        if (!c.subFirst) sub = make("Sub");
        // The node between has no system, which shows that the search goes on below such nodes.
        Make("Leaf", Make("Plain", root))->AddComponent<ParticleSystem>();
        // Set once both systems exist, since the order in which they were made is what the row
        // varies.
        owner->subEmitters = {sub};
        ParticleSystemClip clip;
        clip.searchHierarchy = c.searchHierarchy;
        std::vector<std::string> names;
        for (const auto& system : clip.GetControllableParticleSystems(root)) names.push_back(system->node()->name());
        EXPECT_EQ(names, c.roots);
        // The scan leaves nothing behind for the next one.
        clip.searchHierarchy = true;
        // Scanned alone, Sub is a root. Had the earlier scan's record of sub-emitters been kept,
        // Sub would be left out here and the size would be 0.
        EXPECT_EQ(clip.GetControllableParticleSystems(sub->nodeShared()).size(), 1u);
    }
}

// The owner's seed is handed down the tree of sub-emitters, so one clip seed fixes the whole
// effect. Systems that had an automatic seed get a new one; a system that had its own keeps it.
TEST_F(EffectClipTest, SeedsGoDownTheSubEmitters) {
    auto root = Make("Root");
    auto system = [&](const char* name, bool autoSeed = true) {
        auto s = Make(name, root)->AddComponent<ParticleSystem>();
        s->useAutoRandomSeed = autoSeed;
        // A value that the hand-down does not produce here, so a system still holding it was
        // plainly not reseeded.
        s->randomSeed = 999;
        return s;
    };
    auto owner = system("Owner"), a = system("A"), b = system("B", false), c = system("C"), d = system("D");
    owner->subEmitters = {a, b};
    a->subEmitters = {c, d};
    b->subEmitters = {d};
    d->subEmitters = {owner};  // a loop ends where the chain is cut
    // Lets the systems start by themselves, so that Initialize has running systems to stop and
    // clear.
    Step(2);
    ASSERT_TRUE(owner->isPlaying());
    TindleParticleControlPlayable playable;
    // The loop from D back to the owner must neither hang this call nor change the owner's seed,
    // which the first row below expects to be 1 still.
    playable.Initialize(owner, 0);
    EXPECT_EQ(playable.m_RandomSeed, 1u) << "seed 0 becomes 1";
    struct Case {
        std::shared_ptr<ParticleSystem> system;
        uint32_t seed;
    };
    // Owner 1; A = 1 + 0 + 1 = 2, its C = 2 + 0 + 1 and D = 2 + 1 + 1; B (no automatic seed)
    // keeps its own but hands 1 + 1 + 1 = 3 on, which gives D 3 + 0 + 1 = 4 again.
    const Case cases[] = {{owner, 1u}, {a, 2u}, {b, 999u}, {c, 3u}, {d, 4u}};
    // Stopping, clearing and switching off the automatic seed apply to all five systems, B
    // included, though B keeps its 999.
    for (const auto& k : cases) {
        EXPECT_EQ(k.system->randomSeed, k.seed) << k.system->node()->name();
        EXPECT_FALSE(k.system->useAutoRandomSeed);
        EXPECT_TRUE(k.system->isStopped());
        EXPECT_EQ(k.system->particleCount(), 0);
    }
    auto graph = engine::PlayableGraph::Create("g");
    // A null system gives an entry without a behaviour instead of throwing, unlike the template
    // playable with a null template.
    EXPECT_EQ(TindleParticleControlPlayable::Create(*graph, nullptr, 3).behaviour, nullptr);
}

// A playable keeps the first instance it made. A second template is not an exception but a
// warning, and nothing new is built from it.
TEST_F(EffectClipTest, TheTemplatePlayableRefusesANullTemplateAndASecondOne) {
    TindleTemplateControlPlayable playable;
    EXPECT_THROW(playable.Initialize(1, nullptr, attach, nullptr), std::invalid_argument);
    playable.Initialize(1, Template(kBurst), attach, nullptr);
    auto first = playable.templateInstance();
    ASSERT_TRUE(first);
    playable.Initialize(1, Template(R"({"nodes": [{"name": "Other"}]})"), attach, nullptr);
    EXPECT_EQ(playable.templateInstance(), first);
    // The first name is the template asset's and the second is the name of the instance already
    // there. Both assets are called "Fx" here, while "Burst" is the root node of the first.
    EXPECT_EQ(Count("Warning Template Control Playable (Fx) has already been initialized with a Template (Burst)."), 1u);
    EXPECT_FALSE(playable.IsMirrorHidden()) << "no params, never hidden";
}

// The fixed fields are written for every clip and in this order. The optional ones follow only
// when they differ from their plain value: a zero isNotDestroy, a false flag, no mirror side and a
// zero clipIn are all left out.
TEST_F(EffectClipTest, ExportLuaWritesTheEffectFragment) {
    struct Case {
        double isNotDestroy;
        int clipIn;
        bool follow, noLayer;
        MirrorViewEnum side;
        const char* tail;
    };
    // The two paths and the target type come from the call's arguments; the rest comes from the
    // clip, with fixedRotation and isfullyFollow left at their defaults.
    const char* head =
        R"(type = "load", isApplyPause = true, path = "fx/hit", targetType = 2, posOffset = {1, 0.5, -2}, )"
        R"(rotOffset = {0, 90, 0}, scale = {1, 1, 1}, fixedPosition = true, fixedRotation = false, )"
        R"(isfullyFollow = false, isIgnorePointRot = true, assetPath = "assets/fx/hit")";
    // isNotDestroy is held in seconds and written in whole milliseconds, rounded up: 1.5 gives
    // 1500, and 0.0004 is 0.4 ms and gives 1. A negative value is written as 0, not left out, so
    // it stays distinct from an unset one. clipIn is written as passed.
    const Case cases[] = {
        {0.0, 0, false, false, MirrorViewEnum::None, ""},
        {-0.5, 0, false, false, MirrorViewEnum::None, ", isNotDestroy = 0"},
        {0.0004, 0, false, false, MirrorViewEnum::None, ", isNotDestroy = 1"},
        {1.5, 250, true, true, MirrorViewEnum::Right,
         ", isNotDestroy = 1500, isFollowCamera = true, isNoToLayer = true, mirrorView = 2, clipIn = 250"},
    };
    for (const auto& c : cases) {
        ParticleSystemClip clip;
        clip.isApplyPause = true;
        clip.offset = Vector3(1, 0.5f, -2);
        clip.rotOffset = Vector3(0, 90, 0);
        clip.scale = Vector3(1);
        clip.fixedPosition = true;
        clip.isIgnorePointRot = true;
        clip.isNotDestroy = c.isNotDestroy;
        clip.isFollowCamera = c.follow;
        clip.isNoToLayer = c.noLayer;
        clip.mirrorView = c.side;
        EXPECT_EQ(clip.ExportLua("fx/hit", 2, "assets/fx/hit", c.clipIn), std::string(head) + c.tail);
    }
}

// Copies a whole track next to its source, inside the same group, with "_Mirror" added to its
// name. Clip times and settings are carried over, but each clip gets an asset of its own, a new
// random seed and a parent asked for from the editor.
TEST_F(EffectClipTest, TheMirrorCopyOfAnEffectTrack) {
    const std::string text = R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
        {"name": "Own", "type": "Group", "tracks": [{"name": "Fx", "type": "Group", "tracks": [
          {"name": "Hit", "type": "ParticleSystemTrack", "clips": [
            {"start": 0.2, "duration": 1, "name": "spark", "asset": {"parent": "Attach", "scale": [2, 2, 2],
              "mirrorView": 1, "isNotDestroy": 0.5, "updateParticle": false, "template": "assets/fx/spark"}},
            {"start": 1.5, "duration": 0.5, "asset": {"isFollowCamera": true}}]}]}]}]})";
    director->setPlayableAsset(engine::ReadTimeline(text, "skill.playable"));
    auto timeline = director->playableAsset();
    auto* source = timeline->outputs().at(0).sourceObject;
    std::vector<std::string> asked;
    // Called once per copied clip, with the nearest group, the topmost group and an index; for a
    // track in "Fx" inside "Own" that is "Fx|Own|-1".
    SkillEditorAgent::GetParentNodeHandle = [&](const std::string& group, const std::string& top, int32_t index) {
        asked.push_back(group + "|" + top + "|" + std::to_string(index));
        return attach;
    };
    // The track is found through one of its clip assets, so passing the first clip's asset copies
    // both clips.
    auto* mirror = CommonFuns::DuplicateParticleTrack(timeline.get(), director.get(), source->clips[0].asset.get());
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->name(), "Hit_Mirror");
    EXPECT_EQ(mirror->parent(), source->parent());
    EXPECT_EQ(mirror->type().name, "ParticleSystemTrack");
    EXPECT_EQ(timeline->outputs().size(), 2u);
    ASSERT_EQ(mirror->clips.size(), 2u);
    EXPECT_EQ(asked, (std::vector<std::string>{"Fx|Own|-1", "Fx|Own|-1"}));
    for (size_t i = 0; i < 2; ++i) {
        const auto& from = source->clips[i];
        const auto& to = mirror->clips[i];
        EXPECT_EQ(to.start, from.start);
        EXPECT_EQ(to.duration, from.duration);
        EXPECT_EQ(to.displayName, from.displayName);
        auto& a = dynamic_cast<ParticleSystemClip&>(*from.asset);
        auto& b = dynamic_cast<ParticleSystemClip&>(*to.asset);
        // Separate objects, so a later change to the mirror clip leaves the source as it is.
        EXPECT_NE(&a, &b);
        EXPECT_EQ(b.templateLocation, a.templateLocation);
        ExpectNear(b.scale, a.scale);
        EXPECT_EQ(b.mirrorView, a.mirrorView);
        EXPECT_EQ(b.isNotDestroy, a.isNotDestroy);
        EXPECT_EQ(b.updateParticle, a.updateParticle);
        EXPECT_EQ(b.isFollowCamera, a.isFollowCamera);
        // The source sets no seed, so the copy's has to be made during the copying; zero would
        // mean that it was not.
        EXPECT_NE(b.particleRandomSeed, 0u);
        // The parent comes from the editor's hook, not from the source.
        EXPECT_EQ(b.parentSceneNode.Resolve(*director), attach);
        // The copy holds its parent directly and not through a reference name, so it still
        // resolves although the file's second clip names no parent at all.
        EXPECT_TRUE(b.parentSceneNode.exposedName.empty());
    }
    EXPECT_EQ(Count("Log 复制轨道成功: Hit -> Hit_Mirror"), 1u);

    // A null timeline or director is reported as a logged error and a null result, without an
    // exception.
    EXPECT_EQ(CommonFuns::DuplicateParticleTrack(nullptr, director.get(), source->clips[0].asset.get()), nullptr);
    EXPECT_EQ(CommonFuns::DuplicateParticleTrack(timeline.get(), nullptr, source->clips[0].asset.get()), nullptr);
    EXPECT_EQ(Count("Error 参数无效"), 2u);
    // This clip is in no track of the timeline, so the search for its track finds nothing and a
    // different error is logged.
    ParticleSystemClip stranger;
    EXPECT_EQ(CommonFuns::DuplicateParticleTrack(timeline.get(), director.get(), &stranger), nullptr);
    EXPECT_EQ(Count("Error 未找到匹配的粒子轨道"), 1u);
}

TEST_F(EffectClipTest, TheEditorsTemplateChangeAndPropertyPreview) {
    auto& clip = LoadClip();
    // The ID under which the editor is asked for the preview instance, set by hand because no
    // graph has been built here to fill it in.
    clip.localFieldID = 12;
    std::vector<std::string> calls;
    auto previewNode = Make("Preview");
    SkillEditorAgent::RemoveParticleByIDHandle = [&](int64_t id) { calls.push_back("remove " + std::to_string(id)); };
    SkillEditorAgent::GetParticleByIDHandle = [&](int64_t id, SkillEditorAgent::TemplatePtr t) {
        calls.push_back("get " + std::to_string(id) + " " + t->name());
        return previewNode;
    };
    SkillEditorAgent::RebuildGraph = [&] { calls.push_back("rebuild"); };
    // The order counts: the old instance is removed by ID before a new one is asked for under the
    // same ID, and the graph is rebuilt last, when the clip's container already is the new node.
    clip.OnTemplateSceneNodeChange();
    EXPECT_EQ(calls, (std::vector<std::string>{"remove 12", "get 12 Fx", "rebuild"}));
    EXPECT_EQ(clip.container, previewNode);

    // The preview registers each system's seed switches under the parent and each time-controlled
    // component once (a second, nested request for the same director adds nothing).
    struct Collector : IPropertyCollector {
        std::vector<std::string> seen;
        void AddFromName(engine::Node& node, std::string_view type, std::string_view property) override {
            seen.push_back(node.name() + "." + std::string(type) + "." + std::string(property));
        }
        void AddFromComponent(engine::Node& node, engine::Component& component) override {
            seen.push_back(node.name() + "." + component.name());
        }
    } collector;
    // Placed under the attach node, which the clip finds as its parent through the director, so
    // the preview's search meets it without any instance being built.
    auto fx = Make("Spark", attach);
    fx->AddComponent<ParticleSystem>();
    fx->AddComponent<PlaybackAnimator>();
    clip.GatherProperties(director.get(), collector);
    // Without a director there is no parent to find, so this call adds nothing and the list keeps
    // the three entries of the first.
    clip.GatherProperties(nullptr, collector);
    EXPECT_EQ(collector.seen, (std::vector<std::string>{"Spark.ParticleSystem.randomSeed",
                                                        "Spark.ParticleSystem.autoRandomSeed",
                                                        "Spark.PlaybackAnimator"}));
}

// These routines are called directly with a graph of their own, not through a director, so the
// test itself sends the behaviour's start, play and pause calls.
TEST_F(EffectClipTest, TheEditorToolsRoutinesAddActivationAndAnimatorPlayables) {
    struct Case {
        ActivationPostPlayback post;
        bool startsActive;
        bool after;
    };
    // Active and Inactive fix the state after playing, whatever it was before, and the rows start
    // from the opposite state to show it. Revert goes back to the starting state, so it needs one
    // row for each.
    const Case cases[] = {{ActivationPostPlayback::Active, false, true},
                          {ActivationPostPlayback::Inactive, true, false},
                          {ActivationPostPlayback::Revert, false, false},
                          {ActivationPostPlayback::Revert, true, true}};
    auto graph = engine::PlayableGraph::Create("tools");
    for (const auto& c : cases) {
        auto node = Make("Switched");
        node->SetActive(c.startsActive);
        ParticleSystemClip clip;
        clip.postPlayback = c.post;
        std::vector<PlayableEntry> outputs;
        clip.CreateActivationPlayable(node, *graph, outputs);
        // A null node adds no entry, which the size of 1 below confirms.
        clip.CreateActivationPlayable(nullptr, *graph, outputs);
        ASSERT_EQ(outputs.size(), 1u);
        auto& behaviour = *outputs[0].behaviour;
        // Comes before play, while the node still has its starting state; play switches it on, and
        // Revert needs the state from before that.
        behaviour.OnGraphStart(outputs[0].playable);
        behaviour.OnBehaviourPlay(outputs[0].playable, {});
        EXPECT_TRUE(node->activeSelf());
        behaviour.OnBehaviourPause(outputs[0].playable, {});
        EXPECT_EQ(node->activeSelf(), c.after) << static_cast<int>(c.post);
    }
    auto root = Make("Rig");
    std::vector<std::shared_ptr<engine::Animator>> animators = {Make("A", root)->AddComponent<engine::Animator>(),
                                                                Make("B", root)->AddComponent<engine::Animator>()};
    ParticleSystemClip clip;
    clip.postPlayback = ActivationPostPlayback::Inactive;
    std::vector<PlayableEntry> outputs;
    // Adds one entry per animator, in the order of the list, so the first entry belongs to A.
    clip.SearchHierarchyAndConnectAnimator(animators, *graph, outputs);
    ASSERT_EQ(outputs.size(), 2u);
    auto first = std::dynamic_pointer_cast<AnimatorControlPlayable>(outputs[0].behaviour);
    ASSERT_TRUE(first);
    // The clip's setting has to be carried over to the animator playable's own enum, a separate
    // type with a state of the same name.
    EXPECT_EQ(first->postPlayback, AnimatorControlPlayable::PostPlaybackState::Inactive);
    // The playable holds its node weakly, so it does not keep a destroyed rig's node in memory.
    EXPECT_EQ(first->sceneNode.lock(), animators[0]->nodeShared());
}

}  // namespace
}  // namespace stalwyn::test
