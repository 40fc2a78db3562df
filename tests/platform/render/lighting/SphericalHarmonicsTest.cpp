// Spherical-harmonics light: evaluation against hand-worked basis values, the shader constants a
// renderer's property block carries, probe interpolation and per-slot property blocks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/lighting/LightProbes.h"
#include "platform/render/lighting/LightmapSettings.h"
#include "platform/render/lighting/SphericalHarmonicsL2.h"
#include "support/EngineFixture.h"

namespace stalwyn::render {
namespace {

// The light a shader gets from the seven constants.
Vector3 FromConstants(const std::array<Vector4, 7>& k, Vector3 n) {
    // With w = 1, each dot product below adds the constant's w unchanged, which is the part of the
    // light that does not depend on direction.
    const Vector4 n1{n, 1.0f};
    // The order xy, yz, zz, zx has to match the component order of constants 3 to 5.
    const Vector4 quad{n.x * n.y, n.y * n.z, n.z * n.z, n.z * n.x};
    const float x2y2 = n.x * n.x - n.y * n.y;
    Vector3 out;
    // Constants 0 to 2 hold the linear part of red, green and blue, 3 to 5 the quadratic part, and
    // constant 6 holds the x² - y² factor of all three channels in its x, y and z.
    for (int ch = 0; ch < 3; ++ch) out[ch] = glm::dot(k[ch], n1) + glm::dot(k[3 + ch], quad) + k[6][ch] * x2y2;
    return out;
}

TEST(SphericalHarmonicsTest, OneCoefficientLightsEachDirectionByItsBasisFunction) {
    // Two equal components of this length make a unit direction whose product is 1/2.
    const float r2 = std::sqrt(0.5f);
    struct Case {
        int coefficient;
        Vector3 n;
        float red;  // worked by hand from the basis factors
    };
    const Case cases[] = {
        {0, {0, 1, 0}, 0.2820948f},        // constant band
        {1, {0, 1, 0}, 0.4886025f},        // y
        {2, {0, 0, -1}, -0.4886025f},      // z
        {3, {1, 0, 0}, 0.4886025f},        // x
        {3, {0, 1, 0}, 0.0f},
        {4, {r2, r2, 0}, 0.5462742f},      // 1.0925484 * xy with xy = 1/2
        {5, {0, r2, r2}, 0.5462742f},      // yz
        {6, {0, 0, 1}, 0.6307831f},        // 0.3153916 * (3 - 1)
        {6, {1, 0, 0}, -0.3153916f},       // 0.3153916 * (0 - 1)
        {7, {r2, 0, r2}, 0.5462742f},      // xz
        {8, {1, 0, 0}, 0.5462742f},        // x² - y²
        {8, {0, 1, 0}, -0.5462742f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.coefficient);
        SphericalHarmonicsL2 sh;
        // Red gets 1, blue 2 and green nothing, so swapped channels would show. Coefficient 1
        // along +y gives 0.4886025, 0 and 0.977205.
        sh(0, k.coefficient) = 1.0f;
        sh(2, k.coefficient) = 2.0f;
        const Vector3 light = sh.Evaluate(k.n);
        EXPECT_NEAR(light.r, k.red, 1e-5f);
        EXPECT_NEAR(light.g, 0.0f, 1e-6f);
        // The tolerance doubles along with the value.
        EXPECT_NEAR(light.b, 2.0f * k.red, 2e-5f);
        // The packed constants must give the same light as the direct evaluation.
        EXPECT_NEAR(FromConstants(sh.ShaderConstants(), k.n).r, k.red, 1e-5f);
    }
}

TEST(SphericalHarmonicsTest, AmbientLightIsTheSameFromEveryDirectionAndSitsInTheConstantTerm) {
    SphericalHarmonicsL2 sh;
    sh.AddAmbientLight(Color{0.5f, 0.25f, 1.0f, 1.0f});
    // The stored coefficient is the light divided by the constant basis factor, so evaluating
    // gives it back: 1.7724539 * 0.2820948 = 0.5.
    EXPECT_NEAR(sh(0, 0), 1.7724539f, 1e-5f);  // 0.5 * 2 sqrt(pi)
    for (Vector3 n : {Vector3{1, 0, 0}, Vector3{0, -1, 0}, glm::normalize(Vector3{1, 2, 3})}) {
        const Vector3 light = sh.Evaluate(n);
        EXPECT_NEAR(light.r, 0.5f, 1e-6f);
        EXPECT_NEAR(light.g, 0.25f, 1e-6f);
        EXPECT_NEAR(light.b, 1.0f, 1e-6f);
    }
    // A direction-free light ends up in the w of the first three constants, one per channel, and
    // leaves the linear and quadratic parts at zero.
    const auto k = sh.ShaderConstants();
    EXPECT_NEAR(k[0].w, 0.5f, 1e-6f);
    EXPECT_NEAR(k[1].w, 0.25f, 1e-6f);
    EXPECT_NEAR(k[2].w, 1.0f, 1e-6f);
    EXPECT_EQ(k[0].x, 0.0f);
    EXPECT_EQ(k[3], Vector4(0.0f));
    // The last constant's w is 1 even with no x² - y² light; FromConstants reads only its first
    // three components.
    EXPECT_EQ(k[6], Vector4(0, 0, 0, 1));
}

TEST(SphericalHarmonicsTest, ShaderConstantsGiveTheLightOfEveryCoefficientTogether) {
    SphericalHarmonicsL2 sh;
    // Values rise by 0.1 per coefficient and drop by 0.3 per channel, so within a channel no two
    // are equal and a mixed-up pair would change the light.
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < SphericalHarmonicsL2::kCoefficients; ++i) sh(ch, i) = 0.1f * (i + 1) - 0.3f * ch;
    const auto k = sh.ShaderConstants();
    // The z² term folds 3 * 0.3153916 of L20 into B.z and takes 0.3153916 of it off A.w.
    EXPECT_NEAR(k[3].z, 0.9461747f * sh(0, 6), 1e-5f);
    // Here sh(0, 0) is 0.1 and sh(0, 6) is 0.7, giving 0.0282 - 0.2208 = -0.1926.
    EXPECT_NEAR(k[0].w, 0.2820948f * sh(0, 0) - 0.3153916f * sh(0, 6), 1e-5f);
    // Directions are unit length, as the basis functions require; the mixed signs make the cross
    // products negative as well as positive.
    for (Vector3 n : {Vector3{0, 0, 1}, Vector3{-1, 0, 0}, glm::normalize(Vector3{1, -2, 0.5f}),
                      glm::normalize(Vector3{-3, 1, -1})}) {
        const Vector3 direct = sh.Evaluate(n);
        const Vector3 shader = FromConstants(k, n);
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(shader[ch], direct[ch], 1e-5f);
    }
}

class LightProbesTest : public test::EngineTest {
protected:
    // The installed probe set is static and would reach the next test, so it is removed before the
    // base fixture tears down.
    void TearDown() override {
        LightmapSettings::setLightProbes(nullptr);
        test::EngineTest::TearDown();
    }
    // Light equal in all directions lets a blend be read straight from one channel: the result is
    // the weighted mean of the v values.
    static SphericalHarmonicsL2 Ambient(float v) {
        SphericalHarmonicsL2 sh;
        sh.AddAmbientLight(Color{v, v, v, 1});
        return sh;
    }
};

TEST_F(LightProbesTest, TheInstalledSetBlendsByInverseSquaredDistance) {
    // With no set installed the result is zero light rather than a failure.
    EXPECT_EQ(LightProbes::GetInterpolatedProbe(Vector3{0.0f}), SphericalHarmonicsL2{});
    auto probes = std::make_shared<LightProbes>();
    probes->positions = {{1, 0, 0}, {0, 2, 0}, {9, 9, 9}};
    probes->bakedProbes = {Ambient(1.0f), Ambient(0.0f)};  // the third position has no light: ignored
    LightmapSettings::setLightProbes(probes);
    // Weights 1 and 1/4, normalised to 0.8 and 0.2.
    EXPECT_NEAR(LightProbes::GetInterpolatedProbe(Vector3{0.0f}).Evaluate({0, 1, 0}).r, 0.8f, 1e-5f);
    // On a probe: that probe's light.
    EXPECT_EQ(LightProbes::GetInterpolatedProbe(Vector3{0, 2, 0}), Ambient(0.0f));
    // The set is changed through the shared pointer without installing it again, so lookups must
    // read its current contents. Positions without any light give zero.
    probes->bakedProbes.clear();
    EXPECT_EQ(LightProbes::GetInterpolatedProbe(Vector3{0.0f}), SphericalHarmonicsL2{});
}

class SlotBlockTest : public test::EngineTest {};

TEST_F(SlotBlockTest, BlocksCarryTheShaderConstantsAndEachMaterialSlotKeepsItsOwn) {
    SphericalHarmonicsL2 sh;
    sh.AddAmbientLight(Color{0.5f, 0.25f, 1.0f, 1.0f});
    MaterialPropertyBlock block;
    // Empty input must add no property at all; zeroed constants would make the block count as
    // filled.
    block.CopySHCoefficientArraysFrom({});
    block.CopyProbeOcclusionArrayFrom({});
    EXPECT_TRUE(block.isEmpty());
    const std::array<SphericalHarmonicsL2, 1> sets{sh};
    const std::array<Vector4, 1> occlusion{Vector4{1, 0.5f, 1, 1}};
    block.CopySHCoefficientArraysFrom(sets);
    block.CopyProbeOcclusionArrayFrom(occlusion);
    const auto k = sh.ShaderConstants();
    // Names and constants pair by index, so _SHAr, read from the renderer further down, is
    // constant 0.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(block.GetVector(Shader::PropertyToID(MaterialPropertyBlock::kSHNames[i])), k[i]);
    EXPECT_EQ(block.GetVector(Shader::PropertyToID("_ProbesOcclusion")), occlusion[0]);

    auto r = engine::Node::Create("R")->AddComponent<MeshRenderer>();
    EXPECT_FALSE(r->HasPropertyBlock());
    r->SetPropertyBlock(block, 1);
    // A negative slot must not fall through to the renderer-wide block, which is read further down
    // and has to be empty.
    r->SetPropertyBlock(block, -1);  // ignored
    EXPECT_TRUE(r->HasPropertyBlock());
    MaterialPropertyBlock read;
    // A leftover value goes in first, so an empty result proves that reading replaces the block's
    // contents instead of merging into them.
    read.SetFloat(Shader::PropertyToID("_Stale"), 1.0f);
    r->GetPropertyBlock(read, 0);
    EXPECT_TRUE(read.isEmpty());  // a slot without a block reads empty
    r->GetPropertyBlock(read, 1);
    EXPECT_EQ(read.GetVector(Shader::PropertyToID("_SHAr")), k[0]);
    r->GetPropertyBlock(read);
    EXPECT_TRUE(read.isEmpty());  // the renderer-wide block is apart
    // Setting an empty block takes the slot's block away; it was the only one, so the renderer
    // reports none.
    r->SetPropertyBlock(MaterialPropertyBlock{}, 1);
    EXPECT_FALSE(r->HasPropertyBlock());
}

}  // namespace
}  // namespace stalwyn::render
