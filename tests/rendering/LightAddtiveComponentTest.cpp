// Light-state components: applying by index and by blend, the list edits, which component is
// current as they come and go, and the light-probe refresh the scene managers forward.
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "rendering/light/LightAddtiveComponent.h"
#include "rendering/light/LightStateCtl.h"
#include "platform/render/lighting/LightmapSettings.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using render::Shader;
using rendering::LightAddtiveComponent;
using rendering::LightState;

// Components from Make sit on inactive nodes, so a test can edit their states first and choose
// when SetActive(true) enables them. nodes lists the nodes in the order of the Make calls:
// nodes[0] belongs to the first component made, nodes[1] to the second.
class LightAddtiveComponentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        // Shader globals are static and outlive a test. Several tests read 0 as "nothing applied",
        // which holds only if no earlier value is left behind.
        Shader::ClearGlobals();
        // The callback captures this, so TearDown has to unsubscribe it before the fixture is
        // destroyed. Only the first string is kept, which is what the index test compares.
        consoleId_ = engine::Console::Subscribe([this](const std::string& c, const std::string&,
                                                       engine::LogType) { console.push_back(c); });
    }
    void TearDown() override {
        engine::Console::Unsubscribe(consoleId_);
        EngineTest::TearDown();
    }

    /// A component with two states: 0 with a custom value and the environment switch on, 1 dark.
    std::shared_ptr<LightAddtiveComponent> Make(const std::string& name) {
        auto node = engine::Node::Create(name);
        // Deactivated before the component is added, so that adding it does not enable it and
        // publish state 0. The list test depends on this when it expects _ShadowDarker to stay 0.
        node->SetActive(false);
        auto c = node->AddComponent<LightAddtiveComponent>();
        // A new component already holds one state, so the values go into index 0 and the dark
        // state added below lands at index 1.
        c->lightStates[0]->ShadowDarker = 0.2f;
        c->lightStates[0]->enableEnvAdjust = true;
        c->lightStates[0]->customScalars = {{"_Custom", 5.0f}};
        auto dark = std::make_shared<LightState>();
        dark->ShadowDarker = 0.8f;
        c->AddLightState(dark);
        nodes.push_back(node);
        return c;
    }

    std::vector<std::string> console;
    std::vector<std::shared_ptr<engine::Node>> nodes;

private:
    uint64_t consoleId_ = 0;
};

TEST_F(LightAddtiveComponentTest, TheDrivenLightTakesEachStateAndItsShadowModeReachesTheShaders) {
    auto node = engine::Node::Create("MaInLight");
    node->SetActive(false);
    auto light = node->AddComponent<render::Light>();
    light->shadows = render::LightShadows::Soft;
    auto c = node->AddComponent<LightAddtiveComponent>();
    c->lightStates[0]->lightColor = Color{1.0f, 0.5f, 0.25f, 1.0f};
    c->lightStates[0]->lightIntensity = 2.0f;
    auto dim = std::make_shared<LightState>();
    dim->lightIntensity = 0.4f;
    c->AddLightState(dim);
    nodes.push_back(node);

    node->SetActive(true);  // enabling takes the node's light and applies state 0
    EXPECT_EQ(c->light.lock(), light);
    EXPECT_EQ(light->color, (Color{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(light->intensity, 2.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_MainLightShadowsControl"), 1.0f);

    c->ApplyLightStateLerp(0, 1, 0.5f);
    // Halfway from 2.0 to 0.4: 2.0 + (0.4 - 2.0) * 0.5 = 1.2.
    EXPECT_FLOAT_EQ(light->intensity, 1.2f);
    c->ApplyLightState(1);
    EXPECT_FLOAT_EQ(light->intensity, 0.4f);

    // Setting the mode is only half of the change: the light and the shader control are checked
    // after a Step, because the component picks the new mode up in its frame update.
    c->SetRetimeShadow(0);
    Step();  // the frame notices the changed mode
    EXPECT_EQ(light->shadows, render::LightShadows::None);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_MainLightShadowsControl"), 0.0f);
    c->SetRetimeShadow(7);  // not a shadow mode
    EXPECT_EQ(light->shadows, render::LightShadows::None);
    c->SetRetimeShadow(1);
    Step();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_MainLightShadowsControl"), 1.0f);
}

TEST_F(LightAddtiveComponentTest, ApplyingAStatePublishesTheShadowDistanceInForce) {
    // The default pipeline is shared by the whole program, so it is saved here and put back on the
    // last line. The checks between are EXPECTs, which let the test run on to that line even when
    // a comparison fails.
    const auto previous = render::GraphicsSettings::defaultRenderPipeline();
    auto asset = std::make_shared<render::PipelineAsset>("ShadowDistanceAsset");
    asset->shadowDistance = 72.5f;
    render::GraphicsSettings::setDefaultRenderPipeline(asset);
    LightState state;
    state.ApplySate();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShadowDistance"), 72.5f);
    // The same state object is applied twice with only the asset changed in between, so a distance
    // cached in the state at its first use would show up as 72.5 again.
    asset->shadowDistance = 30.0f;  // a later state takes the distance of its own moment
    state.ApplySate();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShadowDistance"), 30.0f);
    render::GraphicsSettings::setDefaultRenderPipeline(previous);
}

TEST_F(LightAddtiveComponentTest, TheLightStateControllerLeavesEveryValueAsItWas) {
    // Publishes a default state first, so that the controller is compared against a value really
    // in force and not against cleared globals.
    LightState().ApplySate();
    const float darker = Shader::GetGlobalFloat("_ShadowDarker");
    rendering::LightStateCtl ctl;
    ctl.Enable();
    ctl.Update();
    ctl.Disable();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShadowDarker"), darker);
    // Checked at compile time: giving the controller a non-static data member stops the build.
    static_assert(std::is_empty_v<rendering::LightStateCtl>, "the controller holds no state");
}

TEST_F(LightAddtiveComponentTest, IndexesOutsideTheListAreLoggedAndChangeNothing) {
    auto c = Make("Light");
    // The list has two states, so -1 and 2 are the nearest invalid indexes on either side.
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        console.clear();
        // Both fields start away from their initial values, so a call that reset them before
        // checking the index would be noticed.
        c->stateIndex = 1;
        c->UseLerp = true;
        c->ApplyLightState(index);
        // Comparing the whole list also requires that the message is logged exactly once per call,
        // which is why the console is cleared in each round.
        EXPECT_EQ(console, std::vector<std::string>{"Index out of range."});
        EXPECT_EQ(c->stateIndex, 1);
        EXPECT_TRUE(c->UseLerp);
        EXPECT_EQ(Shader::GetGlobalFloat("_ShadowDarker"), 0.0f);
    }
}

TEST_F(LightAddtiveComponentTest, BlendEndsApplyTheStatesThemselvesAndBeyondThemTheBlendState) {
    struct Case {
        // The two states differ in ShadowDarker, 0.2 and 0.8. At 0.5 the blend gives 0.2 + 0.6 *
        // 0.5 = 0.5; at 1.5 an unclamped blend would give 1.1, so the expected 0.8 shows the
        // factor being held at 1.
        float lerp;
        float shadowDarker, envEnable, custom;
    } cases[] = {
        {0.0f, 0.2f, 1.0f, 5.0f},  // state 0 exactly, with its switches and custom values
        {1.0f, 0.8f, 0.0f, 0.0f},  // state 1 exactly
        {1.5f, 0.8f, 0.0f, 0.0f},  // the blend state at 1: no switches, no custom values
        {0.5f, 0.5f, 0.0f, 0.0f},
    };
    auto c = Make("Light");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.lerp);
        // Without this, _EnvEnable = 1 and _Custom = 5 from the first case could linger and spoil
        // the zeros expected in the later ones.
        Shader::ClearGlobals();
        c->ApplyLightStateLerp(0, 1, k.lerp);
        EXPECT_TRUE(c->UseLerp);
        // The index becomes the second of the pair whatever the factor. Even at 0, where state 0
        // supplies the published values, stateIndex reads 1.
        EXPECT_EQ(c->stateIndex, 1);
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShadowDarker"), k.shadowDarker);
        EXPECT_EQ(Shader::GetGlobalFloat("_EnvEnable"), k.envEnable);
        EXPECT_EQ(Shader::GetGlobalFloat("_Custom"), k.custom);
    }
    // Reset by hand, because the loop left it true and a call that is ignored must not turn it on
    // again.
    c->UseLerp = false;
    c->ApplyLightStateLerp(0, 2, 0.5f);  // an index outside the list: ignored silently
    EXPECT_FALSE(c->UseLerp);
}

TEST_F(LightAddtiveComponentTest, AddAndRemoveEditTheListOnly) {
    auto c = Make("Light");
    // The return value is the index of the new state: Make left two, so the third gets 2.
    EXPECT_EQ(c->AddLightState(std::make_shared<LightState>()), 2);
    c->RemoveLightState(5);
    EXPECT_EQ(c->lightStates.size(), 3u);
    // Later states move down by one, so the dark state with 0.8 is now at index 0. stateIndex is
    // not adjusted to follow it.
    c->RemoveLightState(0);
    EXPECT_EQ(c->lightStates.size(), 2u);
    EXPECT_FLOAT_EQ(c->lightStates[0]->ShadowDarker, 0.8f);
    EXPECT_EQ(c->stateIndex, 0);
    EXPECT_EQ(Shader::GetGlobalFloat("_ShadowDarker"), 0.0f);  // nothing applied
}

TEST_F(LightAddtiveComponentTest, TheLastEnabledIsCurrentAndDisablingReappliesTheOneBefore) {
    auto a = Make("A");
    auto b = Make("B");
    // Lets B start on its dark state, so the published value tells which component is current: 0.8
    // for B, 0.2 for A.
    b->stateIndex = 1;
    nodes[0]->SetActive(true);
    nodes[1]->SetActive(true);
    EXPECT_EQ(LightAddtiveComponent::CurrentLightAddtiveComponent(), b.get());
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShadowDarker"), 0.8f);

    // Only the component is switched off; its node stays active. A was enabled before B and
    // becomes current again, with its own state 0 published anew.
    b->setEnabled(false);
    EXPECT_EQ(LightAddtiveComponent::CurrentLightAddtiveComponent(), a.get());
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShadowDarker"), 0.2f);
    a->setEnabled(false);
    EXPECT_EQ(LightAddtiveComponent::CurrentLightAddtiveComponent(), nullptr);
    EXPECT_TRUE(LightAddtiveComponent::AddtiveComponents().empty());
}

TEST_F(LightAddtiveComponentTest, RefreshReactivatesTheLastEnabledWithItsProbes) {
    LightAddtiveComponent::RefreshLightProbes();  // none enabled: nothing
    EXPECT_EQ(render::LightmapSettings::lightProbes(), nullptr);

    auto a = Make("A");
    auto b = Make("B");
    auto probesB = std::make_shared<render::LightProbes>("b");
    b->m_LightProbes = probesB;
    // Enabled in the reverse order of creation, so being current is shown to depend on enabling
    // and not on which was made first.
    nodes[1]->SetActive(true);
    nodes[0]->SetActive(true);  // A enabled last: current
    EXPECT_EQ(LightAddtiveComponent::CurrentLightAddtiveComponent(), a.get());

    // Something else took over the scene's probes and globals meanwhile.
    render::LightmapSettings::setLightProbes(nullptr);
    // With the globals wiped, the 0.2 read below can only come from the refresh applying A's state
    // again.
    Shader::ClearGlobals();
    LightAddtiveComponent::RefreshLightProbes();
    EXPECT_EQ(LightAddtiveComponent::CurrentLightAddtiveComponent(), a.get());
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShadowDarker"), 0.2f);
    EXPECT_EQ(render::LightmapSettings::lightProbes(), nullptr);  // A carries none

    // B is the one left enabled, so it becomes current and its probes replace the empty setting
    // that A left.
    a->setEnabled(false);
    EXPECT_EQ(render::LightmapSettings::lightProbes(), probesB);
}

TEST_F(LightAddtiveComponentTest, TheDirectionNodeIsTheCharacterLightWhileItIsOnElseTheOwnNode) {
    auto c = Make("Light");
    nodes[0]->setLocalEulerAngles(Vector3(0, 90, 0));  // backward is -X
    nodes[0]->SetActive(true);
    auto dir = engine::Node::Create("Dir");
    dir->setLocalEulerAngles(Vector3(0, 180, 0));  // backward is +Z
    c->CharacterLightDir = dir;
    // Set to 3 but expected as 2 in the shader, so the published scale is not a plain copy of the
    // field.
    c->olc.OutLineScale = 3.0f;
    Step();
    // Compared with a tolerance, since turning a vector by a quaternion leaves tiny residues where
    // the exact answer is 0.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(Shader::GetGlobalVector("_CharacterLightDir"),
                                           Vector4(0, 0, 1, 0), 1e-5f)));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_OutLineScale"), 2.0f);

    dir->SetActive(false);
    Step();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(Shader::GetGlobalVector("_CharacterLightDir"),
                                           Vector4(-1, 0, 0, 0), 1e-5f)));
    // The direction node is off, so the rotation goes to the component's own node. That node stood
    // at 90 degrees, which makes identity a visible change.
    c->SetPlayerLightQuaternion(math::Identity());
    EXPECT_TRUE(glm::all(glm::epsilonEqual(nodes[0]->rotation(), math::Identity(), 1e-5f)));
}

TEST_F(LightAddtiveComponentTest, TheInspectorNamesTheFirstStatesWhoseCustomValuesDisagreeAndKeepsProbeSets) {
    auto c = Make("Inspector");
    EXPECT_TRUE(c->ShowErrInfo());  // state 0 has a custom scalar, state 1 none
    EXPECT_EQ(c->info, "第0个状态与第1个状态不一致");
    // The name now matches while the values still differ, 5 against 1. The check is about which
    // custom names the states have, not about their values.
    c->lightStates[1]->customScalars = {{"_Custom", 1.0f}};
    // Emptied by hand, so that the check below shows a successful comparison writes no message.
    c->info.clear();
    EXPECT_FALSE(c->ShowErrInfo());
    EXPECT_TRUE(c->info.empty());

    auto probes = std::make_shared<render::LightProbes>("Baked");
    render::LightmapSettings::setLightProbes(probes);
    // Takes the probes in force into the component. The setting is then cleared, so finding them
    // there again proves that EnableProbe restored them from the component.
    c->GrabProbe();
    render::LightmapSettings::setLightProbes(nullptr);
    c->EnableProbe();
    EXPECT_EQ(render::LightmapSettings::lightProbes(), probes);
}

}  // namespace
}  // namespace stalwyn::test
