// The blendable looks: queues combine to the lower one, interpolation keeps its endpoints, the
// fog's exposure and disabled sides, the sky's textures and tints, and the values they write.
#include <gtest/gtest.h>

#include "environment/EnvTestSupport.h"
#include "environment/drivers/ComEnvir.h"
#include "environment/drivers/EnvironmentPresets.h"
#include "environment/drivers/GrassColor.h"
#include "platform/engine/Node.h"
#include "platform/render/Material.h"

namespace stalwyn::test {
namespace {

using namespace environment;

// The height of 40 is set by hand so that a combined fog holding it can only have taken it from
// this base.
Fog BaseFogWithHeight() {
    Fog f = Fog::DefaultBase();
    f.m_HeightBase = 40.0f;
    return f;
}

TEST(BlendableParamsTest, CombiningTakesTheLowerQueueAndInterpolationKeepsItsEndpoints) {
    ComEnvir day = presets::DefaultBaseDay();
    ComEnvir rain = presets::RainDefaultDay();
    // CombineWith changes the object it is called on, so the copy keeps rain itself uncombined for
    // the interpolations below.
    ComEnvir combined = rain;
    combined.CombineWith(day);
    // Rain's queue of 2 meets the day's 0 and the lower one stays. The combined look therefore
    // counts as a base look, with rain's 0.8 and 0.25 applied over the day's values of 1.
    EXPECT_EQ(combined.m_EnvColor.m_Queue, 0);
    EXPECT_EQ(combined.m_Fog.m_Queue, 0);
    EXPECT_FLOAT_EQ(combined.m_EnvColor.m_SceneColor.r, 0.8f);
    EXPECT_FLOAT_EQ(combined.m_LightColor.m_MainLightIntensity, 0.25f);

    // t at or beyond the ends returns the combined end itself; the overlay is combined first.
    const ComEnvir at0 = ComEnvir::Lerp(day, rain, 0.0f);
    // The far end is compared with combined and not with rain, because Lerp puts an overlay onto
    // the base before it mixes.
    const ComEnvir at1 = ComEnvir::Lerp(day, rain, 1.0f);
    EXPECT_EQ(at0.m_EnvColor.m_SceneColor, day.m_EnvColor.m_SceneColor);
    EXPECT_EQ(at1.m_EnvColor.m_SceneColor, combined.m_EnvColor.m_SceneColor);
    // Values of t outside 0 to 1 are held at the nearer end, so -3 gives the day and 7 the
    // combined look.
    EXPECT_EQ(ComEnvir::Lerp(day, rain, -3.0f).m_Fog.m_Start, day.m_Fog.m_Start);
    EXPECT_EQ(ComEnvir::Lerp(day, rain, 7.0f).m_Fog.m_Start, combined.m_Fog.m_Start);
    // Halfway between the day's 1 and the combined values: (1 + 0.8) / 2 = 0.9 for the scene
    // colour and (1 + 0.25) / 2 = 0.625 for the main light.
    const ComEnvir half = ComEnvir::Lerp(day, rain, 0.5f);
    EXPECT_FLOAT_EQ(half.m_EnvColor.m_SceneColor.g, 0.9f);
    EXPECT_FLOAT_EQ(half.m_LightColor.m_MainLightIntensity, 0.625f);
}

TEST(BlendableParamsTest, AnOverlayFogCombinesOntoTheBaseFog) {
    Fog overlay = Fog::DefaultQueue(2);
    overlay.m_Enabled = true;
    overlay.m_DistanceEV = -2.0f;
    overlay.m_FogColor = {0.5f, 0.6f, 0.7f, 1};
    // Exposures add up, colours multiply channel by channel, and the height settings come from the
    // base. The green channel, for example, becomes 0.6 * 0.85 = 0.51.
    overlay.CombineWith(BaseFogWithHeight());
    EXPECT_EQ(overlay.m_Queue, 0);
    EXPECT_FLOAT_EQ(overlay.m_Start, 5.0f);  // 0 + 20 * 2^-2
    EXPECT_FLOAT_EQ(overlay.m_DistanceEV, -2.0f);
    EXPECT_TRUE(overlay.m_HeightEnabled);
    EXPECT_FLOAT_EQ(overlay.m_HeightBase, 40.0f);
    EXPECT_FLOAT_EQ(overlay.m_HeightDistanceEV, 0.0f);
    EXPECT_FLOAT_EQ(overlay.m_FogColor.g, 0.6f * 0.85f);

    Fog off = Fog::DefaultBase();
    Fog disabled = Fog::DefaultDisable();
    // The disabled side decides the enabled flag even though the fog being combined was on.
    off.CombineWith(disabled);
    EXPECT_FALSE(off.m_Enabled);
    EXPECT_FLOAT_EQ(off.m_Start, 20.0f);  // nothing else changes
}

TEST(BlendableParamsTest, FogInterpolationCountsADisabledSideByItsQueue) {
    Fog on = Fog::DefaultBase();
    on.m_DistanceEV = -3.0f;
    on.m_Start = 12.0f;
    const Fog off = Fog::DefaultDisable();
    // Both sides are base fogs here, so nothing is combined first and the result stays enabled
    // while the fog fades in.
    const Fog a = Fog::Lerp(off, on, 0.25f);
    EXPECT_TRUE(a.m_Enabled);
    // The disabled side counts as exposure 9, so a quarter of the way to -3 is 9 - 0.25 * 12 = 6.
    EXPECT_FLOAT_EQ(a.m_DistanceEV, 9.0f + 0.25f * (-3.0f - 9.0f));
    EXPECT_FLOAT_EQ(a.m_Start, 12.0f);  // the enabled side's start throughout

    // With both sides enabled their own exposures are mixed directly: (1 + 3) / 2 = 2.
    Fog e1 = Fog::DefaultBase(), e2 = Fog::DefaultBase();
    e1.m_DistanceEV = 1.0f;
    e2.m_DistanceEV = 3.0f;
    EXPECT_FLOAT_EQ(Fog::Lerp(e1, e2, 0.5f).m_DistanceEV, 2.0f);

    // An enabled overlay is first combined with the disabled base, which disables it.
    Fog overlay = Fog::DefaultQueue(2);
    overlay.m_Enabled = true;
    // Unlike the first case, the enabled side is an overlay. It takes on the base's disabled state
    // before the mix, so neither side is left to turn the result on.
    const Fog both = Fog::Lerp(off, overlay, 0.5f);
    EXPECT_FALSE(both.m_Enabled);
    EXPECT_FLOAT_EQ(both.m_Start, 20.0f);
    EXPECT_TRUE(both.m_HeightEnabled);
    EXPECT_EQ(both.m_FogColor, (Color{0.6f, 0.85f, 1.0f, 1.0f}));
}

TEST(BlendableParamsTest, SkyTexturesComeFromTheNearerLookAndOverlaysInheritTheBase) {
    // The texture fields hold materials, and the checks only compare which object each field
    // points to.
    auto texA = std::make_shared<render::Material>("tex-a");
    auto texB = std::make_shared<render::Material>("tex-b");
    SkyBox base;
    base.m_SkyTex = texA;
    base.m_SkyColor = {0.5f, 0.5f, 0.5f, 1};
    base.m_SunTex = texA;
    SkyBox overlay = SkyBox::DefaultQueue(2);
    overlay.m_SkyColor = {0.5f, 1, 1, 1};
    overlay.CombineWith(base);
    EXPECT_EQ(overlay.m_SkyTex, base.m_SkyTex);
    EXPECT_EQ(overlay.m_SunTex, base.m_SunTex);
    // Tints multiply like the fog colours: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(overlay.m_SkyColor.r, 0.25f);

    SkyBox other = base;
    other.m_SkyTex = texB;
    // A texture cannot be mixed in a single look, so Lerp picks one. Exactly 0.5 still belongs to
    // the first side, and anything above it to the second.
    EXPECT_EQ(SkyBox::Lerp(base, other, 0.5f).m_SkyTex, texA);
    EXPECT_EQ(SkyBox::Lerp(base, other, 0.5001f).m_SkyTex, texB);
    // The decision is made for each texture separately: the sky textures differ, while both looks
    // share the same sun texture.
    EXPECT_TRUE(SkyBox::NeedBlendSky(base, other));
    EXPECT_FALSE(SkyBox::NeedBlendSun(base, other));

    // A destroyed texture is none.
    SkyBox gone = base;
    gone.m_SkyTex = std::make_shared<render::Material>("tex-gone");
    // Destroying the object leaves the pointer in gone set, so comparing pointers would not be
    // enough. IsSame has to treat a pointer to a destroyed object like the null one in none.
    engine::Object::DestroyImmediate(gone.m_SkyTex);
    SkyBox none = base;
    none.m_SkyTex = nullptr;
    EXPECT_TRUE(gone.IsSame(none));
}

TEST(BlendableParamsTest, SameSkiesCompareTheirColoursWithinATinyDistance) {
    SkyBox a, b;
    // Four channels off by 4e-6 lie sqrt(4) * 4e-6 = 8e-6 apart, which still counts as the same
    // colour; one channel off by 2e-5 does not.
    b.m_SkyColor = {1 - 4e-6f, 1 - 4e-6f, 1 - 4e-6f, 1 - 4e-6f};
    EXPECT_TRUE(a.IsSame(b));
    b.m_SkyColor = {1 - 2e-5f, 1, 1, 1};
    EXPECT_FALSE(a.IsSame(b));
    // Copying a back removes the colour difference, so the next check depends on the queue alone,
    // which IsSame ignores.
    b = a;
    b.m_Queue = 3;
    EXPECT_TRUE(a.IsSame(b));
    // The literal rounds to the float just above 1, so the sun size gets none of the tolerance
    // that colours have.
    b.m_SunSize = 1.0000001f;
    EXPECT_FALSE(a.IsSame(b));
}

TEST(BlendableParamsTest, TwoSkiesBlendInTheMaterialsOnlyWhereTheirTexturesDiffer) {
    auto texA = std::make_shared<render::Material>("tex-a");
    auto texB = std::make_shared<render::Material>("tex-b");
    SkyBox a, b;
    a.m_SkyTex = texA;
    b.m_SkyTex = texB;
    a.m_SunColor = {0, 0, 0, 1};
    b.m_SunColor = {1, 1, 1, 1};
    render::Material sky, sun;
    // The sky textures differ, so both are bound and the material blends them at 0.25. Neither
    // look sets a sun texture, so the sun material needs no blending and gets an already mixed
    // tint: 0 + 0.25 * (1 - 0) = 0.25.
    SkyBox::ApplyParams(&sky, &sun, nullptr, a, b, 0.25f);
    EXPECT_TRUE(sky.IsKeywordEnabled(SkyBox::BLEND_SKY_KEYWORD));
    EXPECT_EQ(sky.GetTexture("_Tex"), texA);
    EXPECT_EQ(sky.GetTexture("_Tex1"), texB);
    EXPECT_FLOAT_EQ(sky.GetFloat("_SkyBlendRate"), 0.25f);
    EXPECT_FALSE(sun.IsKeywordEnabled(SkyBox::BLEND_SKY_KEYWORD));
    EXPECT_FLOAT_EQ(sun.GetColor("_Tint").r, 0.25f);

    // The same materials are used again on purpose. At t = 1 only the second look counts, so
    // ApplyParams has to switch off the keyword left by the call above and move texB into the
    // first slot.
    SkyBox::ApplyParams(&sky, &sun, nullptr, a, b, 1.0f);
    EXPECT_FALSE(sky.IsKeywordEnabled(SkyBox::BLEND_SKY_KEYWORD));
    EXPECT_EQ(sky.GetTexture("_Tex"), texB);
}

TEST(BlendableParamsTest, AnOverlayFogAppliesCombinedWithTheBaseAndSaysSo) {
    // The console capture has to exist before ApplyParams runs, because the error is logged during
    // that call.
    ConsoleLines console;
    Fog overlay = Fog::DefaultQueue(1);
    overlay.m_Enabled = true;
    // The values expected below fit together: with r = 0.008 and a start of 10, the third fog
    // value is 0.008 * 10 = 0.08.
    overlay.m_DistanceEV = -1.0f;
    render::CommandBuffer cmd;
    overlay.ApplyParams(cmd);
    EXPECT_EQ(console.Count(engine::LogType::Error, "Apply fog by not base data!"), 1);
    EXPECT_EQ(overlay.m_Queue, 1);  // the record itself is unchanged
    // Start 0 + 20 * 2^-1 = 10 at exposure -1: r = 2 * 0.004.
    EXPECT_TRUE(Near(Written(cmd, "_GlobalFogParams"), Vector4(-0.008f, 0.02f, 0.08f, -0.528766f)));
    EXPECT_TRUE(Near(Written(cmd, "_GlobalFarFogParams"), Vector4(-8, 8, 0.02f, 0)));
}

TEST(BlendableParamsTest, LightValuesFollowTheLightsAndNeverDivideZeroByZero) {
    auto mainNode = engine::Node::Create("main");
    auto mainLight = mainNode->AddComponent<render::Light>();
    mainLight->color = {1, 0.5f, 0.25f, 1};
    mainLight->intensity = 2.0f;
    EnvColor env;
    LightColor light;
    render::CommandBuffer cmd;
    // With no fill light the direction falls back to (0, 0, -1), and the w of the character's main
    // colour, the ratio of fill to main light, is 0.
    light.ApplyParams(cmd, mainLight.get(), nullptr, env);
    // The light's colour is scaled by its intensity of 2 while w stays 1.
    EXPECT_TRUE(Near(Written(cmd, "_GlobalSceneMainLightColor"), Vector4(2, 1, 0.5f, 1)));
    EXPECT_TRUE(Near(Written(cmd, "_GlobalCharacterFillLightDir"), Vector4(0, 0, -1, 0)));
    EXPECT_FLOAT_EQ(Written(cmd, "_GlobalCharacterMainLightColor").w, 0.0f);  // no fill light

    // A disabled light component counts as black, although the pointer passed in is still valid.
    mainLight->setEnabled(false);
    // Clearing drops the values of the previous call, so the checks read only what the next
    // ApplyParams writes.
    cmd.Clear();
    light.ApplyParams(cmd, mainLight.get(), nullptr, env);
    EXPECT_TRUE(Near(Written(cmd, "_GlobalSceneMainLightColor"), Vector4(0, 0, 0, 1)));
    // Neither the main nor the fill light reaches the character: the ratio is 0, not NaN.
    EXPECT_EQ(Written(cmd, "_GlobalCharacterMainLightColor"), Vector4(0, 0, 0, 0));
    EXPECT_EQ(Written(cmd, "_GlobalSkinMainLightColor"), Vector4(0, 0, 0, 0));

    // An active fill light: its colour times the half-saturated character colour, times 6.
    auto fillNode = engine::Node::Create("fill");
    auto fill = fillNode->AddComponent<render::Light>();
    fill->intensity = 0.5f;
    cmd.Clear();
    light.ApplyParams(cmd, nullptr, fill.get(), env);
    // The fill light is white at 0.5, so each channel is 1 * 0.5 * 6 = 3.
    EXPECT_TRUE(Near(Written(cmd, "_GlobalCharacterFillLightColor"), Vector4(3, 3, 3, 3)));
    // The main light is null here, yet the ratio divides by 1 and comes to 3, so a null main light
    // does not have the effect of a black one.
    EXPECT_FLOAT_EQ(Written(cmd, "_GlobalCharacterMainLightColor").w, 6.0f * 0.5f / 1.0f);
    // Switching off the node, not the component, also darkens the fill light: its colour goes to
    // 0, while w is now the plain factor 6.
    fillNode->SetActive(false);
    cmd.Clear();
    light.ApplyParams(cmd, nullptr, fill.get(), env);
    EXPECT_TRUE(Near(Written(cmd, "_GlobalCharacterFillLightColor"), Vector4(0, 0, 0, 6)));
    EXPECT_TRUE(Near(Written(cmd, "_GlobalCharacterFillLightDir"), Vector4(0, 0, -1, 0)));  // still the light's
}

TEST(BlendableParamsTest, DerivedColoursSaturateTheCharacterAndSkin) {
    EnvColor c;
    c.m_SceneColor = {1, 0, 0, 0.5f};
    c.m_CharacterSaturate = 0.0f;
    // The scene colour is pure red, so its luminance is just the weight of red. At saturation 0
    // all three channels take that value, and alpha stays 0.5.
    const float l = 0.299f;
    EXPECT_EQ(c.m_CharacterColor(), (Color{l, l, l, 0.5f}));
    c.m_CharacterSaturate = 2.0f;  // clamped to 1
    c.m_SkinSaturate = 0.5f;
    EXPECT_EQ(c.m_CharacterColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(c.m_SkinColor().r, 1.0f);  // 2 * 0.5 = 1
    // The effect colour starts from the same luminance, raised to the power 0.9: about 0.337.
    EXPECT_FLOAT_EQ(c.m_EffectColor().r, std::pow(l, 0.9f));
    render::CommandBuffer cmd;
    // The colour passed in is added to the scene colour. It is black with alpha 1, so only w
    // moves: 0.5 + 1 = 1.5.
    c.ApplyParams(cmd, Color{0, 0, 0, 1});
    EXPECT_FLOAT_EQ(Written(cmd, "_GlobalSceneColor").w, 1.5f);
    EXPECT_FLOAT_EQ(Written(cmd, "_GlobalEffectColor").w, 0.5f);  // the effect colour gets nothing added
}

TEST(BlendableParamsTest, PresetsStartFromTheirDefaults) {
    struct Row {
        const char* name;
        ComEnvir look;
        int queue;
        float scene, mainIntensity, fogEV;
        bool fogOn;
    };
    // Base looks sit in queue 0, the weather defaults in 1 and the weathers themselves in 2. The
    // numbers are each preset's own values before it is combined with a base, so rain at night has
    // a main intensity of 0.8 whatever the base night has.
    const Row rows[] = {
        {"base day", presets::DefaultBaseDay(), 0, 1.0f, 1.0f, 0.0f, true},
        {"base night", presets::DefaultBaseNight(), 0, 0.4f, 0.25f, -2.0f, true},
        {"weather default day", presets::DefaultWeatherDefaultDay(), 1, 1.0f, 1.0f, 0.0f, true},
        {"weather default night", presets::DefaultWeatherDefaultNight(), 1, 0.5f, 1.0f, 0.0f, true},
        {"rain day", presets::RainDefaultDay(), 2, 0.8f, 0.25f, -2.0f, true},
        {"rain night", presets::RainDefaultNight(), 2, 0.45f, 0.8f, -1.0f, true},
        {"snow day", presets::SnowDefaultDay(), 2, 1.0f, 0.25f, -2.0f, true},
        {"snow night", presets::SnowDefaultNight(), 2, 0.5f, 0.8f, -1.0f, true},
        {"dust day", presets::DustDefaultDay(), 2, 0.8f, 0.35f, -2.0f, true},
        {"dust night", presets::DustDefaultNight(), 2, 0.9f, 0.9f, -1.0f, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.look.m_EnvColor.m_Queue, r.queue);
        EXPECT_EQ(r.look.m_Fog.m_Queue, r.queue);
        // Only the red channel is compared, so a change to another channel of a preset would pass
        // this table.
        EXPECT_FLOAT_EQ(r.look.m_EnvColor.m_SceneColor.r, r.scene);
        EXPECT_FLOAT_EQ(r.look.m_LightColor.m_MainLightIntensity, r.mainIntensity);
        EXPECT_FLOAT_EQ(r.look.m_Fog.m_DistanceEV, r.fogEV);
        EXPECT_EQ(r.look.m_Fog.m_Enabled, r.fogOn);
    }
    // The sun colour goes far beyond 1, so a preset's colours must not be clamped to the 0 to 1
    // range.
    EXPECT_FLOAT_EQ(presets::DefaultBaseDay().m_SkyBox.m_SunColor.r, 500.0f);
    EXPECT_FLOAT_EQ(presets::SnowDefaultDay().m_EnvColor.m_CharacterIntensity, 1.2f);
    // The height part has its own flag: rain by day has its fog enabled but the height part off.
    EXPECT_FALSE(presets::RainDefaultDay().m_Fog.m_HeightEnabled);
}

TEST(BlendableParamsTest, GrassBlendingLeavesBothInputsUntouched) {
    // The noise colours sit behind a pointer. Each DefaultBase call makes its own set, so the
    // write to b below does not reach a.
    GrassColor a = GrassColor::DefaultBase(), b = GrassColor::DefaultBase();
    (*b.m_GrassNoiseColor)[0] = {1, 1, 1, 1};
    const GrassColor copyOfA = a;  // shares a's noise colours
    // Lerp has to put its result into new storage. Writing through a's pointer would also change
    // copyOfA, which the check on its first colour would show.
    const GrassColor mid = GrassColor::Lerp(a, b, 0.5f);
    EXPECT_EQ((*mid.m_GrassNoiseColor)[0], (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ((*copyOfA.m_GrassNoiseColor)[0], (Color{0, 0, 0, 1}));
    // This compares pointers, not colours: at t = 1 the result shares b's noise colours, so
    // writing to them through the result would change b as well.
    EXPECT_EQ(GrassColor::Lerp(a, b, 1.0f).m_GrassNoiseColor, b.m_GrassNoiseColor);
}

}  // namespace
}  // namespace stalwyn::test
