// Rendering values authored as content reach their objects as the file means them: the sphere
// scan's edge matrix is written row by row, a camera's temporal anti-aliasing settings take the
// fields the file names and keep the others at their defaults, and the shadow configurations'
// data asset reads its records with their defaults.
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "core/module/Module.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/reflect/DataAssetJson.h"
#include "platform/render/pipeline/Camera.h"
#include "rendering/RenderingModule.h"
#include "rendering/features/SphereScan.h"
#include "rendering/quality/SceneQualityHiddenCtl.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

// Each test loads its values through the content reader and checks the resulting object, comparing
// both what the text names and what it leaves out.
class RenderingContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A static local is initialised once per program run, so the types are registered on the
        // first test only and not again for each one.
        static const bool registered = (RegisterCoreTypes(), RegisterModuleSurface(RenderingModule()), true);
        (void)registered;
    }
    void TearDown() override {
        for (const auto& root : roots) engine::Object::DestroyImmediate(root);
        EngineTest::TearDown();
    }
    // Builds one node with a single component from the given type name and fields. The node is
    // inactive, so the component is inspected as loaded, without being enabled. The roots are
    // replaced on every call and TearDown destroys only the latest, so a test should load once.
    template <class C>
    std::shared_ptr<C> Load(const std::string& type, const std::string& fields) {
        roots = reflect::ContentLoader::InstantiateText(
            R"({"nodes": [{"name": "N", "active": false, "components": [{"type": ")" + type +
                R"(", "fields": )" + fields + "}]}]}",
            "rendering.json");
        return roots.at(0)->GetComponent<C>();
    }
    std::vector<std::shared_ptr<engine::Node>> roots;
};

TEST_F(RenderingContentTest, TheEdgeMatrixIsWrittenRowByRow) {
    auto scan = Load<rendering::SphereScanConfig>(
        "SphereScanConfig", R"({"vpMatrix": [2, 0, 0, 5,  0, 1, 0, 6,  0, 0, 1, 7,  0, 0, 0, 1]})");
    ASSERT_NE(scan, nullptr);
    // With rows read as written, x = 2 * 1 + 5 = 7, y = 6 and z = 7. Taking the same numbers
    // column by column would give (2, 0, 0, 6) instead.
    EXPECT_EQ(scan->vpMatrix * Vector4(1, 0, 0, 1), Vector4(7, 6, 7, 1));  // scale x, then move
    // The flat form is also row by row, so index 3 is the end of the first row, the x offset.
    EXPECT_EQ(scan->vpMatrixRows()[3], 5.0f);
}

TEST_F(RenderingContentTest, ACamerasTemporalSettingsKeepWhatTheFileLeavesOut) {
    // One enum is given by name and the other by number; both forms have to be accepted.
    auto camera = Load<engine::Camera>("Camera", R"({"taaSettings": {"mode": "Legacy", "taauScaleMode": 2}})");
    ASSERT_NE(camera, nullptr);
    const auto& s = camera->taaSettings;
    EXPECT_EQ(s.mode, render::TemporalAAMode::Legacy);
    EXPECT_EQ(s.taauScaleMode, render::TAAUScaleMode::Quality);
    EXPECT_EQ(s.quality, render::TemporalAAQuality::High);
    EXPECT_FLOAT_EQ(s.frameInfluence, 0.1f);
    EXPECT_FLOAT_EQ(s.varianceClampScale, 0.9f);
}

TEST_F(RenderingContentTest, ShadowConfigurationsReadWithTheirDefaults) {
    // Parse returns a general asset pointer, so the cast yields null if the text produced another
    // type, which the first ASSERT catches.
    auto asset = std::dynamic_pointer_cast<rendering::RenderingStateSettings>(reflect::DataAssetJson::Parse(
        R"({"type": "RenderingStateSettings", "fields": {"ShadowConfigs": [
             {"ConfigName": "Low", "ShadowDistance": 5}, {"ShadowResolution": 1024}]}})",
        "assets/res/quality/states"));
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(asset->ShadowConfigs.size(), 2u);
    EXPECT_EQ(asset->ShadowConfigs[0].ConfigName, "Low");
    EXPECT_FLOAT_EQ(asset->ShadowConfigs[0].ShadowDistance, 5.0f);
    // The two records leave out different fields, so each one shows the default that the other
    // overrides: 2048 for the resolution here, 10 for the distance below.
    EXPECT_EQ(asset->ShadowConfigs[0].ShadowResolution, 2048);
    EXPECT_FLOAT_EQ(asset->ShadowConfigs[1].ShadowDistance, 10.0f);
    EXPECT_EQ(asset->ShadowConfigs[1].ShadowResolution, 1024);
}

}  // namespace
}  // namespace stalwyn::test
