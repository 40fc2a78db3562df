// The debug surface's read-back of a volume's values: a field of a component in the profile of
// the volume on a node, by class and field name; nil wherever one of them is missing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Node.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/volume/Vignette.h"
#include "platform/render/volume/Volume.h"
#include "rendering/debug/RenderPipelineDebug.h"
#include "rendering/pipeline/EffectVolumeTypes.h"
#include "rendering/volumes/EffectVolumes.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using rendering::RenderPipelineDebug;

// Fields are found by name through the volume component types the engine and the rendering module
// register; a program running this test alone has registered nothing yet.
class RenderPipelineDebugTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        render::RegisterRenderTypes();
        rendering::RegisterEffectVolumeTypes();
    }
};

TEST_F(RenderPipelineDebugTest, AVolumesValuesAreReadBackByComponentAndFieldName) {
    auto staged = engine::Node::Create("PostVolume");
    auto volume = staged->AddComponent<render::Volume>();
    volume->profile = std::make_shared<render::VolumeProfile>();
    volume->profile->Add<render::Vignette>()->intensity.value = 0.3f;
    volume->profile->Get<render::Vignette>()->rounded.value = true;
    volume->profile->Add<rendering::RadialBlurV2Volume>()->BlurRadius.value = -0.5f;
    auto bare = engine::Node::Create("Bare");
    auto empty = engine::Node::Create("Empty");
    empty->AddComponent<render::Volume>();

    struct Case {
        const char* what;
        std::shared_ptr<engine::Node> node;
        const char* component;
        const char* field;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"a number field", staged, "Vignette", "intensity", 0.3f},
        {"a switch", staged, "Vignette", "rounded", 1.0},
        {"a game effect's field", staged, "RadialBlurV2Volume", "BlurRadius", -0.5f},
        {"a field at its initial value", staged, "Vignette", "smoothness", 0.2f},
        {"a colour field", staged, "Vignette", "color", std::nullopt},
        {"an unknown field", staged, "Vignette", "brightness", std::nullopt},
        {"a component the profile lacks", staged, "Bloom", "intensity", std::nullopt},
        {"a node without a volume", bare, "Vignette", "intensity", std::nullopt},
        {"a volume without a profile", empty, "Vignette", "intensity", std::nullopt},
        {"no node", nullptr, "Vignette", "intensity", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RenderPipelineDebug::VolumeValue(c.node, c.component, c.field), c.expected);
    }
    engine::Object::DestroyImmediate(staged);
    EXPECT_EQ(RenderPipelineDebug::VolumeValue(staged, "Vignette", "intensity"), std::nullopt) << "a destroyed node";
}

}  // namespace
}  // namespace stalwyn::test
