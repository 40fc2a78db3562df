// Global shader values, keywords, fog settings and material values, read back as set.
#include <gtest/gtest.h>

#include "platform/render/pipeline/RenderTexture.h"
#include "platform/render/Material.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/render/Shader.h"

namespace stalwyn::test {
namespace {

using render::Material;
using render::Shader;

// Drives the static values behind Shader and RenderSettings, then the per-object values of
// Material. Shader globals are shared by the whole process, so each test that uses them starts
// with ClearGlobals and sees nothing left by an earlier one. PropertyToID turns a name into an
// integer id, and several tests write through one form and read through the other to show that
// both reach one slot. Material is checked through Copy: the copy is compared with its source,
// then changed, and the source is read again.
TEST(ShaderGlobalsTest, ValuesReadBackAndDefaultWhenUnset) {
    Shader::ClearGlobals();
    EXPECT_EQ(Shader::GetGlobalFloat("_EnvironmentFade"), 0.0f);
    EXPECT_EQ(Shader::GetGlobalColor("_EffectTint01"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(Shader::GetGlobalVector("_Dir"), Vector4(0));
    EXPECT_EQ(Shader::GetGlobalTexture("_CaptureColorTexture"), nullptr);

    Shader::SetGlobalFloat("_EnvironmentFade", 1.5f);
    Shader::SetGlobalColor("_EffectTint01", Color{1, 0, 0, 1});
    Shader::SetGlobalVector("_Dir", Vector4(1, 2, 3, 4));
    auto texture = std::make_shared<engine::RenderTexture>(64, 32);
    Shader::SetGlobalTexture("_CaptureColorTexture", texture);
    EXPECT_EQ(Shader::GetGlobalFloat("_EnvironmentFade"), 1.5f);
    EXPECT_EQ(Shader::GetGlobalColor("_EffectTint01"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(Shader::GetGlobalVector("_Dir"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(Shader::GetGlobalTexture("_CaptureColorTexture"), texture);
    // Names are distinct per kind and exact.
    EXPECT_EQ(Shader::GetGlobalFloat("_environmentFade"), 0.0f);

    // Null is how a single texture global is cleared; it then reads back like one never set.
    Shader::SetGlobalTexture("_CaptureColorTexture", nullptr);
    EXPECT_EQ(Shader::GetGlobalTexture("_CaptureColorTexture"), nullptr);
}

TEST(ShaderGlobalsTest, KeywordsSwitchOnAndOff) {
    Shader::ClearGlobals();
    EXPECT_FALSE(Shader::IsKeywordEnabled("WEATHER_RAIN_ON"));
    Shader::EnableKeyword("WEATHER_RAIN_ON");
    Shader::EnableKeyword("WEATHER_RAIN_ON");
    // A second keyword stays on throughout, so the checks below can tell switching one off from
    // switching all off.
    Shader::EnableKeyword("_ENABLE_HEIGHTFOG");
    EXPECT_TRUE(Shader::IsKeywordEnabled("WEATHER_RAIN_ON"));
    Shader::DisableKeyword("WEATHER_RAIN_ON");  // once is enough, however often enabled
    EXPECT_FALSE(Shader::IsKeywordEnabled("WEATHER_RAIN_ON"));
    EXPECT_TRUE(Shader::IsKeywordEnabled("_ENABLE_HEIGHTFOG"));
    // Disabling a keyword that is not on must do nothing; returning normally is the whole check.
    Shader::DisableKeyword("NEVER_ON");
}

// Setting by name and by the name's id reach the same value, whichever form reads it back.
TEST(ShaderGlobalsTest, NameAndIdFormsShareOneValue) {
    Shader::ClearGlobals();
    struct Case {
        const char* name;
        // Chooses the form that writes. The reads use both forms, and the clearing at the end uses
        // the opposite one.
        bool setById;
    };
    // Each row has its own name, because the globals are not cleared between passes and a shared
    // name would let the second pass read values left by the first.
    const Case cases[] = {{"_IdFormFloat", true}, {"_NameFormFloat", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = Shader::PropertyToID(c.name);
        auto texture = std::make_shared<engine::RenderTexture>(4, 4);
        if (c.setById) {
            Shader::SetGlobalFloat(id, 2.5f);
            Shader::SetGlobalColor(id, Color{0, 1, 0, 1});
            Shader::SetGlobalVector(id, Vector4(4, 3, 2, 1));
            Shader::SetGlobalTexture(id, texture);
            Shader::EnableKeyword(id);
        } else {
            Shader::SetGlobalFloat(c.name, 2.5f);
            Shader::SetGlobalColor(c.name, Color{0, 1, 0, 1});
            Shader::SetGlobalVector(c.name, Vector4(4, 3, 2, 1));
            Shader::SetGlobalTexture(c.name, texture);
            Shader::EnableKeyword(c.name);
        }
        // The float survives the colour and vector writes made under the same name, so it is held
        // apart from them, although those two share a slot.
        EXPECT_EQ(Shader::GetGlobalFloat(c.name), 2.5f);
        EXPECT_EQ(Shader::GetGlobalFloat(id), 2.5f);
        // A colour and a vector of one name are one global: the vector set last.
        EXPECT_EQ(Shader::GetGlobalColor(c.name), (Color{4, 3, 2, 1}));
        EXPECT_EQ(Shader::GetGlobalColor(id), (Color{4, 3, 2, 1}));
        EXPECT_EQ(Shader::GetGlobalVector(c.name), Vector4(4, 3, 2, 1));
        EXPECT_EQ(Shader::GetGlobalVector(id), Vector4(4, 3, 2, 1));
        EXPECT_EQ(Shader::GetGlobalTexture(c.name), texture);
        EXPECT_EQ(Shader::GetGlobalTexture(id), texture);
        EXPECT_TRUE(Shader::IsKeywordEnabled(c.name));
        EXPECT_TRUE(Shader::IsKeywordEnabled(id));

        // Clearing through the other form clears it for both.
        if (c.setById) {
            Shader::SetGlobalTexture(c.name, nullptr);
            Shader::DisableKeyword(c.name);
        } else {
            Shader::SetGlobalTexture(id, nullptr);
            Shader::DisableKeyword(id);
        }
        EXPECT_EQ(Shader::GetGlobalTexture(id), nullptr);
        EXPECT_EQ(Shader::GetGlobalTexture(c.name), nullptr);
        EXPECT_FALSE(Shader::IsKeywordEnabled(id));
        EXPECT_FALSE(Shader::IsKeywordEnabled(c.name));
    }
    // Clearing drops the values but leaves the name usable: asking for its id again and reading
    // through it gives the default 0.
    Shader::ClearGlobals();
    EXPECT_EQ(Shader::GetGlobalFloat(Shader::PropertyToID("_IdFormFloat")), 0.0f);
}

// One global per name, whatever the setter: a colour reads back as a vector and a vector as a
// colour, and the last write wins.
TEST(ShaderGlobalsTest, AColourAndAVectorOfOneNameAreOneGlobal) {
    Shader::ClearGlobals();
    Shader::SetGlobalColor("_GlobalCharacterMainLightColor", Color{1, 1, 1, 1});
    // Components map in order, r, g, b, a to x, y, z, w.
    EXPECT_EQ(Shader::GetGlobalVector("_GlobalCharacterMainLightColor"), Vector4(1, 1, 1, 1));
    // The 2 in w must come back as alpha 2: values above 1 are not clamped on the way to a colour.
    Shader::SetGlobalVector("_GlobalCharacterMainLightColor", Vector4(0.5f, 0.25f, 0.125f, 2));
    EXPECT_EQ(Shader::GetGlobalColor("_GlobalCharacterMainLightColor"), (Color{0.5f, 0.25f, 0.125f, 2}));
    const int id = Shader::PropertyToID("_GlobalCharacterMainLightColor");
    // A write by id lands in the slot filled by name above and replaces all four components, so
    // nothing of 0.5, 0.25, 0.125, 2 remains.
    Shader::SetGlobalColor(id, Color{0, 0, 1, 0});
    EXPECT_EQ(Shader::GetGlobalVector(id), Vector4(0, 0, 1, 0));
    Shader::ClearGlobals();
    // The id was fetched before the clear and still works after it; callers may keep ids across
    // ClearGlobals.
    EXPECT_EQ(Shader::GetGlobalVector(id), Vector4(0.0f));
    EXPECT_EQ(Shader::GetGlobalColor(id), (Color{0, 0, 0, 0}));
}

// Ids PropertyToID never gave are ignored; reading a name never set does not make it known.
TEST(ShaderGlobalsTest, UnknownIdsAndNamesStayUnset) {
    Shader::ClearGlobals();
    // A million above an id just handed out, to stand for a positive number that PropertyToID has
    // not issued.
    const int unissued = Shader::PropertyToID("_LastIssuedBeforeUnknown") + 1000000;
    for (int id : {0, -1, -7, unissued}) {
        SCOPED_TRACE(id);
        Shader::SetGlobalFloat(id, 1.0f);
        Shader::SetGlobalVector(id, Vector4(1));
        Shader::EnableKeyword(id);
        EXPECT_EQ(Shader::GetGlobalFloat(id), 0.0f);
        EXPECT_EQ(Shader::GetGlobalVector(id), Vector4(0));
        EXPECT_FALSE(Shader::IsKeywordEnabled(id));
        // The three writes above must not register the id as a side effect.
        EXPECT_FALSE(Shader::IsPropertyID(id));
    }
    // FindPropertyID only looks a name up and answers 0 when it is unknown, which is why 0 is
    // among the rejected ids above.
    EXPECT_EQ(Shader::FindPropertyID("_NeverNamedAnywhere"), 0);
    EXPECT_EQ(Shader::GetGlobalFloat("_NeverNamedAnywhere"), 0.0f);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_NeverNamedAnywhere"));
    // Disabling a keyword and setting a null texture have nothing to store, so like the reads they
    // must leave the name unknown.
    Shader::DisableKeyword("_NeverNamedAnywhere");
    Shader::SetGlobalTexture("_NeverNamedAnywhere", nullptr);
    EXPECT_EQ(Shader::FindPropertyID("_NeverNamedAnywhere"), 0);
    // PropertyToID, unlike the calls above, registers the name on first use; from then on
    // FindPropertyID returns that same id.
    const int id = Shader::PropertyToID("_NeverNamedAnywhere");
    EXPECT_EQ(Shader::FindPropertyID("_NeverNamedAnywhere"), id);
}

// Every setting is written before it is read, so the result does not depend on what the static
// settings held at the start.
TEST(ShaderGlobalsTest, FogSettings) {
    using render::FogMode;
    using render::RenderSettings;
    RenderSettings::setFog(true);
    RenderSettings::setFogColor(Color{0.2f, 0.3f, 0.4f, 1});
    RenderSettings::setFogMode(FogMode::Linear);
    RenderSettings::setFogStartDistance(5);
    RenderSettings::setFogEndDistance(50);
    // Density has a floor: -1 is kept as 0, while the 0.05 set later passes through unchanged.
    RenderSettings::setFogDensity(-1);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
    EXPECT_EQ(RenderSettings::fogStartDistance(), 5);
    EXPECT_EQ(RenderSettings::fogEndDistance(), 50);
    EXPECT_EQ(RenderSettings::fogDensity(), 0);
    RenderSettings::setFogDensity(0.05f);
    EXPECT_EQ(RenderSettings::fogDensity(), 0.05f);
}

TEST(MaterialTest, CopyTakesEverythingAndStaysIndependent) {
    Material source("Corvane/Effect/ToonFX", "Toon");
    source.SetFloat("_Cutoff", 0.5f);
    source.SetColor("_Color", Color{1, 1, 0, 1});
    source.SetVector("_Offset", Vector4(1, 0, 0, 0));
    source.EnableKeyword("_RIM_ON");
    // The render queue is a plain public field rather than a named property, and Copy has to carry
    // it as well.
    source.renderQueue = 3000;

    auto copy = Material::Copy(source);
    EXPECT_EQ(copy->shader(), "Corvane/Effect/ToonFX");
    EXPECT_EQ(copy->name(), "Toon");
    EXPECT_EQ(copy->GetFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(copy->GetColor("_Color"), (Color{1, 1, 0, 1}));
    EXPECT_EQ(copy->GetVector("_Offset"), Vector4(1, 0, 0, 0));
    EXPECT_TRUE(copy->IsKeywordEnabled("_RIM_ON"));
    EXPECT_EQ(copy->renderQueue, 3000);
    // The instance id is the one thing that must differ, since the copy is an object in its own
    // right.
    EXPECT_NE(copy->GetInstanceID(), source.GetInstanceID());

    // Had the two shared their storage, the source would now read 0.9 instead of 0.5 and its
    // keyword would be off.
    copy->SetFloat("_Cutoff", 0.9f);
    copy->DisableKeyword("_RIM_ON");
    EXPECT_EQ(source.GetFloat("_Cutoff"), 0.5f);
    EXPECT_TRUE(source.IsKeywordEnabled("_RIM_ON"));

    EXPECT_TRUE(copy->HasProperty("_Color"));
    EXPECT_FALSE(copy->HasProperty("_Missing"));
    // Keywords read back sorted, not in the order given: B, A becomes A, B.
    copy->setShaderKeywords({"B", "A"});
    EXPECT_EQ(copy->shaderKeywords(), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace stalwyn::test
