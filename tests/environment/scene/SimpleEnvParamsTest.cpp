// The simple environment source and the defaults every camera without a source gets.
#include <gtest/gtest.h>

#include "environment/EnvTestSupport.h"
#include "environment/core/WeatherMaskMgr.h"
#include "environment/drivers/EnvironmentType.h"
#include "environment/scene/EnvironmentAttributes.h"
#include "environment/scene/SimpleEnvParams.h"
#include "platform/engine/Node.h"
#include "platform/render/Material.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace environment;

// Runs without the engine fixture, because ApplyDefault is static and needs just a command buffer
// to write to.
TEST(SimpleEnvParamsTest, TheDefaultsAreAWholeSetOfNeutralGlobals) {
    render::CommandBuffer cmd;
    SimpleEnvParams::ApplyDefault(cmd);
    // Each row is a global shader value that has to be in the buffer.
    const std::pair<const char*, Vector4> rows[] = {
        {"_GlobalSceneColor", {1, 1, 1, 1}},
        {"_GlobalCharacterColor", {1, 1, 1, 1}},
        {"_GlobalSkinColor", {1, 1, 1, 1}},
        {"_GlobalEffectColor", {1, 1, 1, 1}},
        {"_GlobalSceneMainLightColor", {1, 1, 1, 1}},
        {"_GlobalCharacterFillLightColor", {0, 0, 0, 6}},
        {"_GlobalCharacterFillLightDir", {0, 0, -1, 0}},
        {"_GlobalSceneGISpecAdjust", {0.375f, 0.625f, 0, 0}},
        {"_GlobalCharacterGISpecAdjust", {0.375f, 0.875f, 0, 0}},
        {"_GlobalFogParams", {0, 0, 0, 0}},
        {"_GlobalFogColor", {0, 0, 0, 0}},
        {"_GlobalFarFogParams", {0, 1, 0, 0}},
    };
    for (auto [name, value] : rows) EXPECT_TRUE(Near(Written(cmd, name), value)) << name;
    // Both weather keywords are switched off, shown by the leading minus, so rain or snow from an
    // earlier camera does not carry over.
    EXPECT_EQ(Keywords(cmd), (std::vector<std::string>{"-WEATHER_RAIN_ON", "-WEATHER_SNOW_ON"}));
}

class SimpleEnvParamsSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = engine::Node::Create("scene");
    }
    // The node goes first and at once, so the source on it is removed while the engine is still
    // running.
    void TearDown() override {
        if (node) engine::Object::DestroyImmediate(node);
        EngineTest::TearDown();
    }
    std::shared_ptr<engine::Node> node;
};

TEST_F(SimpleEnvParamsSceneTest, ItsOwnValuesGoOutWithTheFogAndTheLightsItHolds) {
    auto source = node->AddComponent<SimpleEnvParams>();
    source->m_fog.m_Enabled = true;
    render::CommandBuffer cmd;
    source->OnApply(cmd);
    EXPECT_TRUE(Near(Written(cmd, "_GlobalFogParams"), Vector4(-0.004f, 0.02f, 0.08f, -0.528766f)));
    // These numbers match a far-fog rate of 0.125 and a height distance of 50, the values put back
    // further down: 1 / 0.125 = 8, once with each sign, and 1 / 50 = 0.02.
    EXPECT_TRUE(Near(Written(cmd, "_GlobalFarFogParams"), Vector4(-8, 8, 0.02f, 0)));
    EXPECT_EQ(Keywords(cmd).size(), 2u);

    // The far fog's rate and height distance are the source's own.
    source->m_fog.m_FarFogDisRate = 0.25f;
    source->m_fog.m_FarFogHeightDis = 20.0f;
    // Applying appends to the buffer, so it is emptied first and the next read sees this apply
    // alone.
    cmd.Clear();
    source->OnApply(cmd);
    // The same sums with the new values: 1 / 0.25 = 4 and 1 / 20 = 0.05.
    EXPECT_TRUE(Near(Written(cmd, "_GlobalFarFogParams"), Vector4(-4, 4, 0.05f, 0)));
    source->m_fog.m_FarFogDisRate = 0.125f;
    source->m_fog.m_FarFogHeightDis = 50.0f;

    // Created under the source's node, so TearDown destroys the light along with it.
    auto lightNode = engine::Node::Create("MaInLight", node);
    source->m_lightData.m_MainLight = lightNode->AddComponent<render::Light>();
    source->m_lightData.m_MainLight->setEnabled(false);
    cmd.Clear();
    source->Apply(cmd, true);
    // A main light that is held but disabled goes out as black with an alpha of 1, not as the
    // white default.
    EXPECT_TRUE(Near(Written(cmd, "_GlobalSceneMainLightColor"), Vector4(0, 0, 0, 1)));

    // Applying switched off writes the defaults; the disable counter it saw is kept.
    EnvironmentGlobals::s_WeatherDisableCounter = 41;
    cmd.Clear();
    source->Apply(cmd, false);
    EXPECT_TRUE(Near(Written(cmd, "_GlobalSceneMainLightColor"), Vector4(1, 1, 1, 1)));
    // The source records the counter even on the path that writes only the defaults.
    EXPECT_EQ(source->m_LastWeatherDisableCounter, 41);
    EXPECT_FALSE(source->GetWeatherMaskData().enable);
}

// A layered (non-base) fog on the simple source combines with the source's own base, which is
// off: the fog goes out off, with the error logged.
TEST_F(SimpleEnvParamsSceneTest, ANonBaseFogIsAppliedOff) {
    auto source = node->AddComponent<SimpleEnvParams>();
    source->m_fog.m_Enabled = true;
    // The fog stays enabled, so the queue alone is what makes the source put it out as off.
    source->m_fog.m_Queue = 2;
    ConsoleLines console;
    render::CommandBuffer cmd;
    source->OnApply(cmd);
    // The three fog values are the ones ApplyDefault writes, so shaders see the same state as with
    // no source.
    EXPECT_TRUE(Near(Written(cmd, "_GlobalFogParams"), Vector4(0, 0, 0, 0)));
    EXPECT_TRUE(Near(Written(cmd, "_GlobalFogColor"), Vector4(0, 0, 0, 0)));
    EXPECT_TRUE(Near(Written(cmd, "_GlobalFarFogParams"), Vector4(0, 1, 0, 0)));
    EXPECT_EQ(console.Count(engine::LogType::Error, "Apply fog by not base data!"), 1);
    EXPECT_EQ(source->m_fog.m_Queue, 2);  // the record itself is unchanged
    EXPECT_TRUE(source->m_fog.m_Enabled);
}

TEST_F(SimpleEnvParamsSceneTest, ItRegistersAndFollowsTheFogEventWhileEnabled) {
    auto source = node->AddComponent<SimpleEnvParams>();
    // Adding the component is enough to register it; no frame has to pass.
    EXPECT_EQ(WeatherMaskMgr::Instance().driverCount(), 1u);
    // The event reaches the source before the call returns, so the flag can be checked right after
    // it.
    events::Common::IsOpenFog.SafeInvoke(true);
    EXPECT_TRUE(source->m_fog.m_Enabled);
    // The counter is static and may hold any value from earlier tests, so the check below is
    // relative to it.
    const int counter = EnvironmentGlobals::s_WeatherDisableCounter;
    source->setEnabled(false);
    EXPECT_EQ(EnvironmentGlobals::s_WeatherDisableCounter, counter + 1);
    EXPECT_EQ(WeatherMaskMgr::Instance().driverCount(), 0u);
    // The value sent is the opposite of the current flag. If the source were still listening,
    // m_Enabled would turn false.
    events::Common::IsOpenFog.SafeInvoke(false);
    EXPECT_TRUE(source->m_fog.m_Enabled);  // no longer subscribed
    EXPECT_TRUE(events::Common::IsOpenFog.IsNull());
}

TEST_F(SimpleEnvParamsSceneTest, TheTestVariantCanBeSilencedAndAsksForTheMaskOncePerSwitch) {
    auto source = node->AddComponent<TestSceneEnvParams>();
    source->m_disableInRunning = true;
    render::CommandBuffer cmd;
    source->OnApply(cmd);
    EXPECT_TRUE(cmd.ops().empty());  // nothing written, keywords left as they were
    // The buffer is still empty from the silenced apply, so it needs no clearing here.
    source->m_disableInRunning = false;
    source->m_weatherMaskEnable = true;
    source->OnApply(cmd);
    EXPECT_TRUE(source->GetWeatherMaskData().enable);
    EXPECT_TRUE(Keywords(cmd).empty());  // this variant leaves the weather keywords alone
    // The mask request lasts for one apply: the first after the switch raises it, and this second
    // one, with the switch unchanged, lowers it again.
    source->OnApply(cmd);
    EXPECT_FALSE(source->GetWeatherMaskData().enable);
}

TEST(TestSceneEnvParamsTest, SnowAndRainParametersFailWhereTheirRangesCannotHold) {
    TestSceneEnvParams::Snow snow;
    Vector4 strength, range, color;
    // A percentage left at its default counts as no snow, and the call reports that by returning
    // false.
    EXPECT_FALSE(snow.GetSnowParams(strength, range, color));  // no snow at all
    snow.percent = 0.5f;
    EXPECT_TRUE(snow.GetSnowParams(strength, range, color));
    // The range is stored as a reciprocal, here 1 / 0.15, about 6.67.
    EXPECT_FLOAT_EQ(range.x, 1.0f / 0.15f);
    // A start of 1.0 leaves no range to work with. The call fails and zeroes the output, so the
    // 6.67 from the previous call does not remain in it.
    snow.normalStart = 1.0f;
    EXPECT_FALSE(snow.GetSnowParams(strength, range, color));
    EXPECT_EQ(range, Vector4(0.0f));
    render::CommandBuffer cmd;
    // Although called with true, parameters that fail switch the keyword off, so the snow shader
    // variant does not run with zeroed values.
    EXPECT_FALSE(snow.ApplyParams(cmd, true));
    EXPECT_EQ(Keywords(cmd), (std::vector<std::string>{"-WEATHER_SNOW_ON"}));

    TestSceneEnvParams::Rain rain;
    Vector4 s, p, c, uvS, uvA, n;
    float smooth;
    // Passing a percentage alone would not be enough to tell the cases apart, so this first call
    // has neither rain nor a normal map; both are set before the call that must succeed.
    EXPECT_FALSE(rain.GetRainParams(0.0f, s, p, c, uvS, uvA, n, smooth));  // no rain, no normal map
    rain.percent = 0.5f;
    rain.normalMap = std::make_shared<render::Material>("normals");
    ASSERT_TRUE(rain.GetRainParams(1.0f, s, p, c, uvS, uvA, n, smooth));
    // Frame 24 of a 4 x 4 sheet: column 0, row 3 - (6 mod 4) = 1.
    EXPECT_TRUE(Near(uvA, Vector4(-0.125f, 0.1875f, -0.125f, 0.0625f)));
    // The last two numbers are the size of one cell in the 4 x 4 sheet, 1 / 4 = 0.25 each way.
    EXPECT_TRUE(Near(uvS, Vector4(24, 40, 0.25f, 0.25f)));
}

TEST(EnvironmentAttributesTest, AClassCarriesOnlyItsOwnMark) {
    // The virtual destructor makes the type polymorphic, so an object passed as Base still carries
    // its real type. That is what lets the lookup below tell the two objects apart.
    struct Base {
        virtual ~Base() = default;
    };
    struct Derived : Base {};
    EnvironmentTypeAttribute::Declare<Base>(EnvironmentType::Rain);
    EnvironmentTypeAttribute::Declare<Base>(EnvironmentType::Snow);  // the first mark counts
    const Base base;
    const Derived derived;
    EXPECT_EQ(EnvironmentTypeAttribute::GetTypeFlag<Base>(base), EnvironmentType::Rain);
    // Derived has no mark of its own and does not inherit Rain from Base.
    EXPECT_EQ(EnvironmentTypeAttribute::GetTypeFlag<Base>(derived), EnvironmentType::None);
    const PropertyDisplayAttribute field("Fade", PropertyDisplayAttribute::EUIType::FloatSlider);
    EXPECT_EQ(field.DisplayName(), "Fade");
    // Pins the number behind the enumerator, so reordering the enum would fail here.
    EXPECT_EQ(static_cast<int>(field.UIType()), 8);
}

}  // namespace
}  // namespace stalwyn::test
