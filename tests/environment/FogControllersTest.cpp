// The fog controllers: the two height fogs write their globals every frame while enabled (and
// nothing, with one error line, without a light), switch the shared keyword and say which fog
// function is in force; the band fog writes once when enabled.
#include <gtest/gtest.h>

#include "environment/DistanceHeightFogController.h"
#include "environment/EnvTestSupport.h"
#include "environment/ExponentialHeightFogController.h"
#include "environment/VannicFogControl.h"
#include "platform/engine/Node.h"
#include "platform/render/Shader.h"
#include "platform/render/lighting/Light.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using render::Shader;

// Puts fog controllers on a node and reads back what they leave in the shader's static globals and
// keyword. The fixture's node carries a light because the height fogs refuse to work without one.
// The height fogs are read after a Step(), since field changes reach the shader with the next
// frame, while the band fog is read straight after setEnabled(). The globals are shared by all
// tests, so they are cleared before and after each one.
class FogControllersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Shader::ClearGlobals();
        node = engine::Node::Create("MaInLight");
        node->AddComponent<render::Light>();
    }
    void TearDown() override {
        // A test may have destroyed the node already, hence the IsAlive() check. The node goes
        // before the globals are cleared, so nothing its components write on their way out reaches
        // the next test.
        if (node && node->IsAlive()) engine::Object::DestroyImmediate(node);
        Shader::ClearGlobals();
        EngineTest::TearDown();
    }
    std::shared_ptr<engine::Node> node;
};

TEST_F(FogControllersTest, TheExponentialFogWritesEveryFrameAndTheKeywordFollowsTheDensities) {
    node->setEulerAngles({0.0f, 90.0f, 0.0f});
    auto fog = node->AddComponent<environment::ExponentialHeightFogController>();
    fog->fogDensity = 0.5f;
    fog->DensityFactor = 2.0f;
    fog->fogHeight = 3.0f;
    fog->fogMaxOpacity = 0.25f;
    Step();
    EXPECT_TRUE(Shader::IsKeywordEnabled("_ENABLE_HEIGHTFOG"));
    EXPECT_EQ(Shader::GetGlobalVector("ExponentialFogParameters3"), Vector4(1.0f, 3.0f, 0, 0));
    // The w component is what the maximum opacity leaves over: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("ExponentialFogColorParameter").w, 0.75f);
    // Against the light's forward (+x after a quarter turn about y).
    EXPECT_TRUE(Near(Shader::GetGlobalVector("InscatteringLightDirection"), Vector4(-1, 0, 0, 0)));
    EXPECT_TRUE(Near(Shader::GetGlobalVector("DirectionalInscatteringColor"), Vector4(0.25f, 0.25f, 0.125f, 4.0f)));
    // The exponential fog goes with 0 here and the distance fog with 1, which tells the shader
    // which function applies.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FogFunctionParameter"), 0.0f);

    fog->fogDensity = 0.0f;
    fog->fogDensity2 = 0.0f;
    fog->fogHeight = 4.0f;
    Step();
    EXPECT_FALSE(Shader::IsKeywordEnabled("_ENABLE_HEIGHTFOG"));
    EXPECT_EQ(Shader::GetGlobalVector("ExponentialFogParameters3").y, 4.0f);  // still written

    fog->fogDensity = 1.0f;
    Step();
    // The density of 1 had switched the keyword on again. Disabling must clear it by itself, as no
    // Step() follows.
    fog->setEnabled(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_ENABLE_HEIGHTFOG"));
}

TEST_F(FogControllersTest, TheDistanceHeightFogWritesItsGlobalsWithTheInscatteringDirection) {
    auto fog = node->AddComponent<environment::DistanceHeightFogController>();
    struct Row {
        const char* what;
        float lightHeight, lightAngle;
        bool useFog;
        Vector4 direction;
        float heightFlag;
    };
    // lightAngle counts in whole turns, so 0.25 points to +z. At lightHeight 1 nothing is left for
    // the horizontal part; a height of 2 has no unit direction and gives the zero vector, not a
    // clamped one.
    const Row rows[] = {
        {"defaults", 0.0f, 0.0f, true, {1, 0, 0, 0}, 1.0f},
        {"straight up", 1.0f, 0.0f, true, {0, 1, 0, 0}, 1.0f},
        {"quarter turn", 0.0f, 0.25f, false, {0, 0, 1, 0}, 0.0f},
        {"beyond straight up", 2.0f, 0.0f, true, {0, 0, 0, 0}, 1.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fog->lightHeight = r.lightHeight;
        fog->lightAngle = r.lightAngle;
        fog->useFog = r.useFog;
        Step();
        EXPECT_TRUE(Near(Shader::GetGlobalVector("_InscatteringLightDirection"), r.direction, 1e-4f));
        // The vector is written even in the row with useFog off; only its last component and the
        // keyword follow the flag.
        EXPECT_EQ(Shader::GetGlobalVector("_FogHeightParameters"), Vector4(0, 100, 1, r.heightFlag));
        EXPECT_EQ(Shader::IsKeywordEnabled("_ENABLE_HEIGHTFOG"), r.useFog);
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FogFunctionParameter"), 1.0f);
    }
    fog->fogLayersMode = environment::DistanceHeightFogController::FogLayersMode::AdditiveDistanceAndHeight;
    fog->SkyBoxFogDuo = 0.5f;
    Step();
    EXPECT_EQ(Shader::GetGlobalVector("_FogDistanceParameters"), Vector4(0, 100, 1, 1));
    EXPECT_EQ(Shader::GetGlobalVector("_SkyBoxFogParameters2"), Vector4(0, 0, 500, 0));
    EXPECT_EQ(Shader::GetGlobalVector("_SkyBoxFogParameters3"), Vector4(0.5f, 0.75f, 1.0f, 0.5f));
    EXPECT_EQ(Shader::GetGlobalVector("_DirectionalInscatteringColor"), Vector4(1.0f, 0.75f, 0.5f, 1.0f));
}

TEST_F(FogControllersTest, AHeightFogWithoutALightLogsAndWritesNothing) {
    auto bare = engine::Node::Create("NoLight");
    bare->AddComponent<environment::DistanceHeightFogController>();
    bare->AddComponent<environment::ExponentialHeightFogController>();
    ConsoleLines console;
    Step();
    // One line from each of the two controllers, for the one frame that ran.
    EXPECT_EQ(console.Count(engine::LogType::Error, "Missing light"), 2);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_ENABLE_HEIGHTFOG"));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FogFunctionParameter"), 0.0f);
    // A global nobody has written reads as zero; the distance fog would have put 100 and 1 into
    // this one.
    EXPECT_EQ(Shader::GetGlobalVector("_FogHeightParameters"), Vector4(0.0f));
    engine::Object::DestroyImmediate(bare);
}

TEST_F(FogControllersTest, TheBandFogWritesOnceWhenEnabledAndSwitchesOffWhenDisabled) {
    auto fog = node->AddComponent<environment::VannicFogControl>();
    // The component was already enabled when it was added, so this change needs the off and on
    // below to be written.
    fog->fogInfo2 = {0, 0, 7, 8};
    fog->setEnabled(false);
    fog->setEnabled(true);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_VannicFogEnable"), 1.0f);
    EXPECT_TRUE(Near(Shader::GetGlobalVector("FogInfo"), Vector4(15.0f, 0.011542f, -1.0f / 680.0f, 0.7f), 1e-5f));
    // Only z and w come from the field set above; its zeros for x and y do not reach the shader.
    EXPECT_EQ(Shader::GetGlobalVector("FogInfo2"), Vector4(5, 1, 7, 8));
    EXPECT_TRUE(Near(Shader::GetGlobalVector("FogColor"), Vector4(0.12f, 0.23f, 0.5f, 0.4325f)));
    EXPECT_TRUE(Near(Shader::GetGlobalVector("FogColor2"), Vector4(1.0f, 0.92f, 0.62f, 0.3953f)));
    EXPECT_TRUE(Near(Shader::GetGlobalVector("FogColor3"), Vector4(10.0f, 4.9725f, 1.2f, 0.3025f)));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("FogMaxPercent"), 1.0f);
    // Changes wait for the next enable; disabling only switches the fog off.
    fog->_FogParams.FogColor = {0.1f, 0.2f, 0.3f, 0.0f};
    fog->setEnabled(false);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_VannicFogEnable"), 0.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("FogColor").w, 0.4325f);
    fog->setEnabled(true);
    // The first component of the new _FogParams.FogColor, 0.1, ends up in the global's w.
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("FogColor").w, 0.1f);
}

}  // namespace
}  // namespace stalwyn::test
