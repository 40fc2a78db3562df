// The main-light control track on a light with its light-state component: a temporary state per
// play with the clip's enabled fields, applied each frame; the first state applied again and the
// temporary one taken out at the clip's end; the light direction turned and given back; and the
// clip's Lua fragment.
#include <gtest/gtest.h>

#include "client/ClientContext.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/render/lighting/Light.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "rendering/tracks/MainLightControlTrack.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using rendering::LightAddtiveComponent;
using rendering::LightState;
using rendering::MainLightControlClip;

// Holds a light with three states and a director on a separate node. A test calls Load to build
// and bind a one-track timeline, then At to move to chosen times; no frames are stepped, so clips
// start and end only through those jumps.
class MainLightControlTrackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        client = std::make_unique<ClientContext>();
        engine::Console::SetEchoToStderr(false);
        lightNode = engine::Node::Create("MaInLight");
        light = lightNode->AddComponent<render::Light>();
        states = lightNode->AddComponent<LightAddtiveComponent>();
        // State 0 is the one a clip copies, so these values are what a temporary state should show
        // wherever the clip leaves a field disabled.
        states->lightStates[0]->lightIntensity = 1.5f;
        states->lightStates[0]->lightColor = Color{1, 0.5f, 0.25f, 1};
        states->lightStates[0]->envHue = 30;
        states->lightStates[0]->fogDensity = 0.5f;  // not copied: the copy keeps its default
        // Two more states bring the list to three, so the first temporary state is appended at
        // index 3.
        for (float intensity : {0.5f, 0.25f}) {
            auto s = std::make_shared<LightState>();
            s->lightIntensity = intensity;
            states->AddLightState(s);
        }
        seq = engine::Node::Create("Skill");
        director = seq->AddComponent<engine::PlayableDirector>();
    }
    void TearDown() override {
        // The nodes are destroyed before the director and the client context are released, so both
        // still exist while the components on those nodes are torn down.
        engine::Object::DestroyImmediate(seq);
        engine::Object::DestroyImmediate(lightNode);
        director.reset();
        client.reset();
        EngineTest::TearDown();
    }
    // Wraps the clip array in a timeline with a single track, which is why outputs()[0] is the
    // right binding key. The bound object is the light and not the state component; the track has
    // to reach the component from there.
    void Load(const std::string& clips) {
        director->setPlayableAsset(engine::ReadTimeline(
            R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"name": "Light", "type": "MainLightControlTrack", "clips": )" +
                clips + "}]}",
            "skill.playable"));
        director->SetGenericBinding(director->playableAsset()->outputs()[0].sourceObject, light);
    }
    // Evaluates once at an absolute time, forwards or backwards. Going from 1.5 back to 0.2 enters
    // the clip again and counts as a new play.
    void At(double t) {
        director->setTime(t);
        director->Evaluate();
    }

    std::unique_ptr<ClientContext> client;
    std::shared_ptr<engine::Node> lightNode, seq;
    std::shared_ptr<render::Light> light;
    std::shared_ptr<LightAddtiveComponent> states;
    std::shared_ptr<engine::PlayableDirector> director;
};

TEST_F(MainLightControlTrackTest, AClipAppliesACopyOfTheFirstStateWithItsFieldsAndTakesItOutAtTheEnd) {
    // The clip names a green light colour but does not set useLightColor, so that value must be
    // ignored in favour of the first state's.
    Load(R"([{"start": 0, "duration": 1, "asset": {"useLightIntensity": true, "lightIntensity": 2.5,
             "lightColor": [0, 1, 0, 1]}}])");
    // Copies the list of shared pointers, so comparing with it later checks that the very same
    // state objects remain in the same order, not just equal values.
    const auto first = states->lightStates;
    At(0.5);
    ASSERT_EQ(states->lightStates.size(), 4u);
    const LightState& temporary = *states->lightStates[3];
    EXPECT_EQ(states->stateIndex, 3);
    EXPECT_EQ(temporary.lightIntensity, 2.5f);
    EXPECT_EQ(temporary.lightColor.g, 0.5f);  // disabled: the first state's value
    EXPECT_EQ(temporary.envHue, 30.0f);
    EXPECT_EQ(temporary.fogDensity, LightState().fogDensity);
    EXPECT_EQ(light->intensity, 2.5f);
    // The clip ended at 1, so this jump removes the temporary state, resets the index to 0 and
    // applies state 0, bringing the intensity back from 2.5 to 1.5.
    At(1.5);
    EXPECT_EQ(states->lightStates, first);
    EXPECT_EQ(states->stateIndex, 0);
    EXPECT_EQ(light->intensity, 1.5f);
    // Every play appends a fresh copy and takes it out again.
    At(0.2);
    EXPECT_EQ(states->lightStates.size(), 4u);
    At(1.2);
    EXPECT_EQ(states->lightStates, first);
}

TEST_F(MainLightControlTrackTest, EveryEnabledFieldReachesTheState) {
    Load(R"([{"start": 0, "duration": 1, "asset": {
        "useLightColor": true, "lightColor": [0.1, 0.2, 0.3, 0.4], "useShadowDarker": true, "ShadowDarker": 0.3,
        "useCharacterShadowAtten": true, "CharacterShadowAtten": 0.6,
        "useCharacterLightColor": true, "characterLightColor": [0.5, 0.5, 0.5, 1],
        "useCharacterEnvLightTint": true, "characterEnvLightTint": [0.2, 0.2, 0.2, 1],
        "useCharacterRimColor": true, "characterRimColor": [1, 0, 0, 1],
        "useCharacterRimColorBlack": true, "characterRimColorBlack": [0, 0, 1, 1]}}])");
    At(0.5);
    // The temporary state is appended, so it is the last one while the clip plays.
    const LightState& s = *states->lightStates.back();
    EXPECT_EQ(s.lightColor.a, 0.4f);  // the whole colour, alpha included
    // The only field here that the clip leaves disabled; 1.5 comes from state 0.
    EXPECT_EQ(s.lightIntensity, 1.5f);
    EXPECT_EQ(s.ShadowDarker, 0.3f);
    EXPECT_EQ(s.CharacterShadowAtten, 0.6f);
    EXPECT_EQ(s.characterLightColor.r, 0.5f);
    EXPECT_EQ(s.characterEnvLightTint.g, 0.2f);
    EXPECT_EQ(s.characterRimColor.r, 1.0f);
    // The two rim colours are given as red and blue, so swapping the fields would be caught by the
    // channels read here.
    EXPECT_EQ(s.characterRimColorBlack.b, 1.0f);
}

TEST_F(MainLightControlTrackTest, TheCharacterLightTurnsDuringTheClipAndTurnsBack) {
    // Differs from the clip's angles, so the direction during the clip cannot match by chance.
    lightNode->setRotation(math::Euler({50, 30, 0}));
    Load(R"([{"start": 0, "duration": 1, "asset": {"useRotation": true, "eulerAngles": [10, 20, 0]}}])");
    At(0.5);
    // Forward vectors are compared instead of quaternions, because q and -q describe the same
    // rotation and would differ component by component.
    const Vector3 during = states->GetPlayerLightQuaternion() * Vector3(0, 0, 1);
    const Vector3 expected = math::Euler({10, 20, 0}) * Vector3(0, 0, 1);
    EXPECT_NEAR(glm::distance(during, expected), 0.0f, 1e-4f);
    At(1.5);
    const Vector3 after = states->GetPlayerLightQuaternion() * Vector3(0, 0, 1);
    EXPECT_NEAR(glm::distance(after, lightNode->rotation() * Vector3(0, 0, 1)), 0.0f, 1e-4f);
}

// The first clip, A, covers 0 to 2 and the second, B, covers 1 to 3, so the four times used fall
// in A alone, in both, in B alone and after both.
TEST_F(MainLightControlTrackTest, OverlappingClipsAndStatesAddedMeanwhileLeaveTheListAsItWas) {
    // A plays, B plays, A ends, B ends: each takes out its own state, whatever its index now.
    Load(R"([{"start": 0, "duration": 2, "asset": {"useLightIntensity": true, "lightIntensity": 4}},
             {"start": 1, "duration": 2, "asset": {"useLightIntensity": true, "lightIntensity": 5}}])");
    const auto first = states->lightStates;
    At(0.5);
    auto scripts = std::make_shared<LightState>();
    states->AddLightState(scripts);  // the scripts add one meanwhile
    At(1.5);
    ASSERT_EQ(states->lightStates.size(), 6u);  // s0 s1 s2 A scripts B
    // The list becomes s0 s2 A scripts B. Had the clip remembered its starting index 3, it would
    // now take out the scripts' state instead of its own.
    states->RemoveLightState(1);                // and take one out before them: A now stands at 2
    At(2.5);                                    // A ends: its own state goes, not the scripts' at 3
    // Left are s0, s2, scripts and B, so the scripts' state has moved to index 2.
    ASSERT_EQ(states->lightStates.size(), 4u);
    EXPECT_EQ(states->lightStates[2], scripts);
    At(3.5);                                    // B ends
    ASSERT_EQ(states->lightStates.size(), 3u);
    EXPECT_EQ(states->lightStates[0], first[0]);
    EXPECT_EQ(states->lightStates[1], first[2]);
    EXPECT_EQ(states->lightStates[2], scripts);
}

TEST_F(MainLightControlTrackTest, OnAComponentWithoutStatesTheFirstPlayLeavesItsStateBehind) {
    // Takes away state 0 as well, so the clip has no state to copy and its own becomes the first
    // in the list.
    states->lightStates.clear();
    Load(R"([{"start": 0, "duration": 1, "asset": {"useLightIntensity": true, "lightIntensity": 3}}])");
    At(0.5);
    At(1.5);
    // Unlike the normal case, the state survives the clip's end, still carrying the clip's
    // intensity of 3.
    ASSERT_EQ(states->lightStates.size(), 1u);
    EXPECT_EQ(states->lightStates[0]->lightIntensity, 3.0f);
    // Without the component, or bound to no light, nothing happens.
    engine::Object::DestroyImmediate(states);
    // There is nothing left to compare: these two calls pass by entering and leaving the clip
    // without failing.
    At(0.5);
    At(1.5);
}

TEST_F(MainLightControlTrackTest, TheClipExportsItsEnabledFields) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this function pointer type, which also fixes their
        // auto& parameter to the behaviour class.
        void (*set)(rendering::MainLightControlBehaviour&);
        const char* fragment;
    } cases[] = {
        {"nothing", [](auto&) {}, "cfg = { }"},
        {"intensity in the general format",
         [](auto& t) {
             t.useLightIntensity = true;
             t.lightIntensity = 2.3456f;
         },
         "cfg = { intensity = 2.3456 }"},
        {"all of them, in order",
         [](auto& t) {
             // Switches every field on but sets only some values. The rest export their defaults:
             // intensity 1, white for the character light and environment tint, black for both rim
             // colours.
             t.useRotation = t.useLightColor = t.useLightIntensity = t.useShadowDarker = true;
             t.useCharacterShadowAtten = t.useCharacterLightColor = t.useCharacterEnvLightTint = true;
             t.useCharacterRimColor = t.useCharacterRimColorBlack = true;
             // Numbers are written without padding, so 10 stays "10" beside 0.25 and -30.
             t.eulerAngles = {10, 0.25f, -30};
             // The alpha of 0.3 does not appear in the fragment, because colours are exported as
             // red, green and blue only.
             t.lightColor = Color{1, 0.5f, 0, 0.3f};
             t.ShadowDarker = 0.5f;
             t.CharacterShadowAtten = 0.75f;
         },
         "cfg = { rot = \"10,0.25,-30\", color = \"1,0.5,0\", intensity = 1, shadowDarker = 0.5, "
         "characterShadowAtten = 0.75, characterLightColor = \"1,1,1\", characterEnvLightTint = \"1,1,1\", "
         "characterRimColor = \"0,0,0\", characterRimColorBlack = \"0,0,0\" }"},
    };
    for (const auto& c : cases) {
        // A fresh clip for each case keeps fields enabled by one case out of the next one's
        // fragment.
        MainLightControlClip clip;
        c.set(clip.template_);
        EXPECT_EQ(clip.ExportLua(), c.fragment) << c.what;
    }
}

}  // namespace
}  // namespace stalwyn::test
