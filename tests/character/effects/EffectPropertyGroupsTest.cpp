// The effect group records on single materials, and the effect lights that feed FX lighting.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "character/effects/EffectPropertyGroups.h"
#include "character/effects/FXLight.h"
#include "platform/engine/Node.h"
#include "platform/render/Shader.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using effects::DissolvePropertyData;
using engine::Node;
using render::Material;
using Mode = DissolvePropertyData::DissolveMode;

// Applies the effect groups to single materials and checks the floats, keywords, shader names and
// global light arrays they write. Each group takes a flag word and a material; some tests first
// let a backup record what the material held, so that it can be returned to. Effect lights enter a
// shared list when enabled and leave it when disabled, and the lighting group copies from that
// list in its order. Materials on the shader "Undescribed" have just the properties set on them,
// until the last test describes a shader and lets the description decide.
class EffectPropertyGroupsTest : public EngineTest {};

TEST_F(EffectPropertyGroupsTest, TheDissolveModeIsTheNearestEvenIntegerClampedToItsRange) {
    struct Case {
        float value;
        Mode mode;
    };
    // Off, Dissolve and Dither are 0, 1 and 2. Halves go to the even neighbour, so 0.5 gives 0
    // where rounding up would give 1, and 1.5 gives 2. Values outside are clamped, -3 to 0 and 7
    // to 2, and a value that is not a number reads as Off.
    const Case cases[] = {{1.5f, Mode::Dither}, {0.5f, Mode::Off},    {2.5f, Mode::Dither},
                          {-3, Mode::Off},      {7, Mode::Dither},    {1, Mode::Dissolve},
                          {1.4f, Mode::Dissolve}, {std::numeric_limits<float>::quiet_NaN(), Mode::Off}};
    for (const auto& c : cases) {
        Material m("Undescribed");
        m.SetFloat("_DissolveMode", c.value);
        EXPECT_EQ(DissolvePropertyData::ReadDissolveMode(&m), c.mode) << c.value;
    }
}

TEST_F(EffectPropertyGroupsTest, OlderMaterialsReadTheirModeFromTheLegacySwitches) {
    struct Case {
        float enable, dither;
        Mode mode;
    };
    // The enable switch decides first: dither alone gives Off, and it only picks between Dissolve
    // and Dither once dissolve is enabled.
    for (const Case& c : {Case{1, 0, Mode::Dissolve}, Case{1, 1, Mode::Dither}, Case{0, 1, Mode::Off},
                          Case{0, 0, Mode::Off}}) {
        Material m("Undescribed");
        m.SetFloat("_EnableDissolve", c.enable);
        m.SetFloat("_DitherOn", c.dither);
        EXPECT_EQ(DissolvePropertyData::ReadDissolveMode(&m), c.mode) << c.enable << " " << c.dither;
    }
    Material legacy("Undescribed");
    legacy.SetFloat("_EnableDissolve", 1);
    legacy.EnableKeyword("_ENABLEDISSOLVE_ON");
    // Applying a mode replaces the old keyword with the new one but does not add the
    // `_DissolveMode` property to a material that lacks it.
    DissolvePropertyData::ApplyDissolveMode(&legacy, Mode::Dissolve);
    EXPECT_FALSE(legacy.IsKeywordEnabled("_ENABLEDISSOLVE_ON"));
    EXPECT_TRUE(legacy.IsKeywordEnabled("_DISSOLVEMODE_DISSOLVE"));
    EXPECT_FALSE(legacy.HasProperty("_DissolveMode"));
}

TEST_F(EffectPropertyGroupsTest, ToonFXSwapsTheShaderKeepingTheQueueAndReturnsToTheBackup) {
    Material m("Character/Body");
    m.SetColor("_ToonLightColor", Color{1, 1, 1, 1});
    m.renderQueue = 2450;
    effects::ToonFXData backup;
    // The backup must come before the swap, since it is what remembers the shader to return to.
    backup.BackupProperty(&m);
    effects::ToonFXData toon(true);
    // Gives the group its toon shader. Without this call the group has none to swap in, as `bare`
    // shows below.
    toon.setShader();
    toon.SetupMaterial(0, &m, backup.oldShader);
    EXPECT_EQ(m.shader(), "Corvane/Effect/ToonFX");
    EXPECT_EQ(m.renderQueue, 2450);
    toon.useToonFX = false;
    toon.SetupMaterial(0, &m, backup.oldShader);
    EXPECT_EQ(m.shader(), "Character/Body");
    EXPECT_EQ(m.renderQueue, 2450);
    // Switched on without a toon shader, the material keeps its own.
    effects::ToonFXData bare(true);
    bare.SetupMaterial(0, &m, backup.oldShader);
    EXPECT_EQ(m.shader(), "Character/Body");
}

TEST_F(EffectPropertyGroupsTest, ACoatBackupKeepsTheWhiteDefaultForAMissingColour) {
    Material m("Undescribed");
    // Only the switch is set, not the colour, so the backup reads the coat as on and leaves its
    // own default colour alone.
    m.SetFloat("_UseCoatTex", 1);
    effects::CoatPropertyData coat;
    coat.BackupProperty(&m);
    EXPECT_TRUE(coat.useCoat);
    EXPECT_EQ(coat.coatColor, (Color{1, 1, 1, 1}));
}

TEST_F(EffectPropertyGroupsTest, AGroupActsOnlyWhenTheFlagWordHasItsBitOrIsZero) {
    effects::DamagedData damaged(true);
    Material m("Undescribed");
    // The word is not zero and names only the coat group, so the damage group does nothing. A zero
    // word lets every group act.
    damaged.SetupMaterial(effects::Bits(effects::PropCtrlFlags::Coat), &m);
    EXPECT_FALSE(m.HasProperty("_UseDamagedColor"));
    damaged.SetupMaterial(0, &m);
    EXPECT_EQ(m.GetFloat("_UseDamagedColor"), 1.0f);
    damaged.SetupMaterial(0, nullptr);  // nothing for a null material
}

// Reads one entry of a global array. The array must have been set by an earlier SetupMaterial,
// because the result is used without a check.
Vector4 Global(const char* name, size_t i) { return (*render::Shader::GetGlobalVectorArray(name))[i]; }

TEST_F(EffectPropertyGroupsTest, FXLightingFillsTheGlobalArraysFromTheFirstThreeLights) {
    Material m("Undescribed");
    effects::FXLightingPropertyData fx(true);
    fx.SetupMaterial(0, &m);
    EXPECT_TRUE(m.IsKeywordEnabled("_FXADDITIONALLIGHT_ON"));
    EXPECT_EQ(m.GetFloat("_FXAdditionalLight"), 1.0f);
    // With no lights yet, the arrays are still written, filled with zeros, so no entry from
    // earlier lights lingers.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Global("_FXLightPosWS", i), Vector4(0.0f)) << i;

    auto a = Node::Create("A")->AddComponent<effects::FXLight>();
    auto b = Node::Create("B")->AddComponent<effects::FXLight>();
    a->node()->setPosition(Vector3(1, 2, 3));
    fx.SetupMaterial(0, &m);
    // The entry holds the light's position with w = 1; a directional light stores w = 0 instead.
    // With two lights, the third entry stays zero.
    EXPECT_EQ(Global("_FXLightPosWS", 0), Vector4(1, 2, 3, 1));
    EXPECT_EQ(Global("_FXLightPosWS", 2), Vector4(0.0f));
    EXPECT_EQ(Global("_FXLightColor", 2), Vector4(0.0f));

    // Disabled and enabled again, a light moves to the end of the list.
    auto c = Node::Create("C")->AddComponent<effects::FXLight>();
    a->setEnabled(false);
    a->setEnabled(true);
    ASSERT_EQ(effects::FXLight::lights().size(), 3u);
    EXPECT_EQ(effects::FXLight::lights()[0], b.get());
    EXPECT_EQ(effects::FXLight::lights()[2], a.get());

    fx.enableFXLighting = false;
    fx.SetupMaterial(0, &m);
    EXPECT_FALSE(m.IsKeywordEnabled("_FXADDITIONALLIGHT_ON"));
    EXPECT_EQ(m.GetFloat("_FXAdditionalLight"), 0.0f);
}

TEST_F(EffectPropertyGroupsTest, ALightDescribesItselfAsArrayEntries) {
    std::array<Vector4, 3> pos{}, color{};
    auto sun = Node::Create("Sun")->AddComponent<effects::FXLight>();
    sun->LightType = effects::FXLight::FXLightType::directional;
    // A turn of 90 degrees about y points the light's z axis along +x; the entry holds the
    // opposite direction, (-1, 0, 0).
    sun->node()->setEulerAngles(Vector3(0, 90, 0));
    sun->SetDataArray(pos, color, 1);
    EXPECT_NEAR(pos[1].x, -1, 1e-5);
    EXPECT_NEAR(pos[1].y, 0, 1e-5);
    EXPECT_NEAR(pos[1].z, 0, 1e-5);
    EXPECT_EQ(pos[1].w, 0);

    auto lamp = Node::Create("Lamp")->AddComponent<effects::FXLight>();
    lamp->LightColor = Color{1, 0.5f, 0, 1};
    lamp->LightAtten = 2;
    lamp->LightRange = 4;
    // The colour is multiplied by the attenuation, (1, 0.5, 0) * 2 = (2, 1, 0), and w holds one
    // over the range, 1 / 4 = 0.25.
    lamp->SetDataArray(pos, color, 0);
    EXPECT_EQ(color[0], Vector4(2, 1, 0, 0.25f));
    // The arrays have three entries, so index 3 is one past the end and throws.
    EXPECT_THROW(lamp->SetDataArray(pos, color, 3), std::out_of_range);

    auto twin = Node::Create("Twin")->AddComponent<effects::FXLight>();
    twin->LightColor = lamp->LightColor;
    twin->LightAtten = lamp->LightAtten;
    // Equal lights compare as 1 in both directions; there is no 0 for a tie. A stronger
    // attenuation, 3 against 2, gives -1 and so comes first.
    EXPECT_EQ(effects::FXLight::compare(*lamp, *twin), 1);
    EXPECT_EQ(effects::FXLight::compare(*twin, *lamp), 1);
    twin->LightAtten = 3;
    EXPECT_EQ(effects::FXLight::compare(*twin, *lamp), -1);
}

TEST_F(EffectPropertyGroupsTest, AShaderDescriptionDecidesPresenceAndDefaults) {
    render::ShaderDescription d;
    d.name = "Test/Described";
    d.properties = {{"_Alpha", render::ShaderPropertyType::Float, Vector4(0.5f, 0, 0, 0)}};
    d.passes = {"ShadowCaster"};
    render::Shader::Describe(d);
    Material m("Test/Described");
    EXPECT_TRUE(m.HasProperty("_Alpha"));
    EXPECT_EQ(m.GetFloat("_Alpha"), 0.5f);
    m.SetFloat("_Other", 1);  // kept, but not the shader's
    EXPECT_FALSE(m.HasProperty("_Other"));
    EXPECT_TRUE(m.GetShaderPassEnabled("ShadowCaster"));
    m.SetShaderPassEnabled("ShadowCaster", false);
    EXPECT_FALSE(m.GetShaderPassEnabled("ShadowCaster"));
    // A copy keeps the passes that were switched off on the original.
    EXPECT_EQ(Material::Copy(m)->disabledPasses(), std::vector<std::string>{"ShadowCaster"});
    // Descriptions are shared by all materials, so they are cleared here. The value set for
    // `_Other` was stored all along and counts as a property again once no description rules it
    // out.
    render::Shader::ClearDescriptions();
    EXPECT_TRUE(m.HasProperty("_Other"));
}

}  // namespace
}  // namespace stalwyn::test
