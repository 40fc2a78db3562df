// The height fog writes its globals every frame while enabled and switches its keyword by density.
#include <gtest/gtest.h>

#include "environment/ExponentialHeightFogController.h"
#include "platform/engine/Node.h"
#include "platform/render/Shader.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using render::Shader;

// Takes one fog component through three states: some density, both densities at zero, and
// disabled. The results are read back from the shader's static globals, which are cleared first so
// that earlier writes cannot satisfy a check.
class ExponentialHeightFogControllerTest : public EngineTest {};

TEST_F(ExponentialHeightFogControllerTest, WritesEveryFrameAndTheKeywordFollowsTheDensities) {
    Shader::ClearGlobals();
    auto node = engine::Node::Create("MaInLight");
    auto fog = node->AddComponent<environment::ExponentialHeightFogController>();
    fog->fogDensity = 0.5f;
    fog->DensityFactor = 2.0f;
    fog->fogHeight = 3.0f;
    fog->fogMaxOpacity = 0.25f;
    Step();
    EXPECT_TRUE(Shader::IsKeywordEnabled("_ENABLE_HEIGHTFOG"));
    // The first component is fogDensity times DensityFactor, 0.5 * 2 = 1, and the second is
    // fogHeight.
    EXPECT_EQ(Shader::GetGlobalVector("ExponentialFogParameters3"), Vector4(1.0f, 3.0f, 0, 0));
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("ExponentialFogColorParameter").w, 0.75f);
    // The node is not rotated, so it faces +z and the vector against its forward is (0, 0, -1).
    EXPECT_EQ(Shader::GetGlobalVector("InscatteringLightDirection"), Vector4(0, 0, -1, 0));

    fog->fogDensity = 0.0f;
    fog->fogDensity2 = 0.0f;
    fog->fogHeight = 4.0f;
    Step();
    EXPECT_FALSE(Shader::IsKeywordEnabled("_ENABLE_HEIGHTFOG"));
    EXPECT_EQ(Shader::GetGlobalVector("ExponentialFogParameters3").y, 4.0f);  // still written

    fog->fogDensity = 1.0f;
    Step();
    fog->setEnabled(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_ENABLE_HEIGHTFOG"));
}

}  // namespace
}  // namespace stalwyn::test
