// The render settings control (frame rate by quality level, direct shadow writes) and the
// graphics-setting priority list.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/device/Application.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "rendering/quality/GraphicsSettingsManager.h"
#include "rendering/quality/QualityTestSupport.h"
#include "rendering/quality/RenderingSettingCtrl.h"

namespace stalwyn::test {
namespace {

using render::QualitySettings;
using rendering::GraphicsSetComponent;
using rendering::GraphicsSettingsManager;
using rendering::RenderingSettingCtrl;

class RenderSettingsTest : public QualityTest {
protected:
    // The base SetUp has to come first, as it installs the pipeline that is read here. A failed
    // ASSERT in SetUp makes gtest skip the test body, so the tests can use the asset without
    // checking it for null.
    void SetUp() override {
        QualityTest::SetUp();
        asset = render::GraphicsSettings::currentRenderPipeline();
        ASSERT_TRUE(asset);
    }
    std::shared_ptr<RenderingSettingCtrl> MakeCtrl() {
        auto node = engine::Node::Create("RenderingSetting");
        nodes.push_back(node);
        return node->AddComponent<RenderingSettingCtrl>();
    }
    // The node is made inactive before the component is added, so priority and distance are in
    // place before the setting can take part. A test enters it into the contest by activating its
    // node.
    std::shared_ptr<GraphicsSetComponent> MakeSetting(int priority, float distance) {
        auto node = engine::Node::Create("GraphicsSet");
        node->SetActive(false);
        nodes.push_back(node);
        auto c = node->AddComponent<GraphicsSetComponent>();
        c->priority = priority;
        c->shadowDistance = distance;
        return c;
    }
    std::shared_ptr<render::PipelineAsset> asset;
};

TEST_F(RenderSettingsTest, TheFrameRateFollowsTheQualityLevelWhileEnabled) {
    QualitySettings::SetLevels({"L0", "L1", "L2", "L3", "L4"});
    // The level is set before the control exists, so the 60 below shows that the control applies
    // the current level when it starts and does not wait for a change.
    QualitySettings::SetQualityLevel(4);
    auto ctrl = MakeCtrl();
    EXPECT_EQ(RenderingSettingCtrl::GetInstance(), ctrl);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    // Level 4 gave 60 before. The rate staying at 30 shows that a disabled control no longer
    // follows the level.
    ctrl->setEnabled(false);
    QualitySettings::SetQualityLevel(4);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

TEST_F(RenderSettingsTest, ShadowWritesGoStraightIntoTheAsset) {
    auto ctrl = MakeCtrl();
    struct DistanceRow {
        float in, out;
    };
    // A negative distance is replaced by 14, while 0 is a distance of its own and is written as it
    // stands.
    for (auto row : {DistanceRow{-1, 14}, DistanceRow{0, 0}, DistanceRow{35.5f, 35.5f}}) {
        ctrl->SetShadowDistance(row.in);
        EXPECT_FLOAT_EQ(asset->shadowDistance, row.out) << row.in;
    }
    EXPECT_EQ(console.back(), "set shadow distance 35.5");
    struct ResolutionRow {
        int in, out;
    };
    // The size goes to the nearest power of two. 1500 is 476 above 1024 and 548 below 2048, so it
    // becomes 1024; 1536 lies exactly halfway and goes up to 2048. Zero and negative sizes end at
    // 1.
    for (auto row : {ResolutionRow{3000, 2048}, ResolutionRow{1500, 1024}, ResolutionRow{1536, 2048},
                     ResolutionRow{2048, 2048}, ResolutionRow{0, 1}, ResolutionRow{-5, 1}}) {
        ctrl->SetShadowResolution(row.in);
        EXPECT_EQ(asset->mainLightShadowmapResolution, row.out) << row.in;
    }
    ctrl->SetShadowProjectionCtrl(true, 2.0f, 0.1f, 0.2f);
    EXPECT_TRUE(asset->m_bShadowProjectionCtrl);
    EXPECT_FLOAT_EQ(asset->m_ShadowProjectionScale, 2.0f);
    ctrl->SetRGBA32Mode(true);
    EXPECT_TRUE(asset->m_UIRGBA8);
}

TEST_F(RenderSettingsTest, ShadowCascadesWriteByCountAndAResetWritesOnce) {
    // The resets below pass 0 for each split, yet 0.15 and 0.4 are expected afterwards. Nonzero
    // values here make it visible that a reset does not write its own split arguments.
    asset->cascade3Split[0] = 0.15f;
    asset->cascade3Split[1] = 0.4f;
    asset->cascadeBorder = 0.3f;
    auto ctrl = MakeCtrl();
    ctrl->SetShadowData(false, 0.5f, 0.6f, 0.7f, -1.0f, 4);
    EXPECT_EQ(asset->shadowCascadeCount, 4);
    EXPECT_FLOAT_EQ(asset->cascade4Split[2], 0.7f);
    EXPECT_FLOAT_EQ(asset->cascadeBorder, 0.3f);  // -1 keeps the border
    ctrl->SetShadowData(true, 0, 0, 0, 0, 3);
    EXPECT_EQ(asset->shadowCascadeCount, 3);
    EXPECT_FLOAT_EQ(asset->cascade3Split[0], 0.15f);
    EXPECT_FLOAT_EQ(asset->cascade3Split[1], 0.4f);
    // The count is changed by hand as a marker. A second reset that wrote anything would turn it
    // back to 3.
    asset->shadowCascadeCount = 1;
    ctrl->SetShadowData(true, 0, 0, 0, 0, 3);  // already reset: nothing
    EXPECT_EQ(asset->shadowCascadeCount, 1);
    // An ordinary write ends the reset state, which is why the reset after it writes the count 3
    // again.
    ctrl->SetShadowData(false, 0.2f, 0, 0, 0.1f, 2);
    EXPECT_FLOAT_EQ(asset->cascade2Split, 0.2f);
    ctrl->SetShadowData(true, 0, 0, 0, 0, 3);
    EXPECT_EQ(asset->shadowCascadeCount, 3);
}

TEST_F(RenderSettingsTest, ARefusedCascadeCountRaisesBeforeAnyWriteAndMarksNothing) {
    asset->cascade3Split[0] = 0.15f;
    asset->cascade3Split[1] = 0.4f;
    asset->cascadeBorder = 0.3f;
    asset->shadowCascadeCount = 2;
    auto ctrl = MakeCtrl();
    // The counts lie on both sides of the accepted ones used above (2, 3 and 4). Each is tried
    // with and without reset, since both paths have to refuse it.
    for (int count : {0, 5, -1}) {
        for (bool reset : {false, true}) {
            // The border argument 0.9 differs from the stored 0.3, so a write made before the
            // count is checked would show up in the border check below.
            EXPECT_THROW(ctrl->SetShadowData(reset, 0.2f, 0, 0, 0.9f, count), std::invalid_argument) << count;
            EXPECT_EQ(asset->shadowCascadeCount, 2) << count;
            EXPECT_FLOAT_EQ(asset->cascadeBorder, 0.3f) << count;
            EXPECT_FALSE(ctrl->defaultFlag) << count;
        }
    }
    // The refused reset did not mark the defaults applied, so the next reset writes them.
    ctrl->SetShadowData(true, 0, 0, 0, 0, 3);
    EXPECT_EQ(asset->shadowCascadeCount, 3);
    EXPECT_TRUE(ctrl->defaultFlag);
}

TEST_F(RenderSettingsTest, TheHighestPriorityWinsTiesGoToTheLaterAndTheDefaultComesBack) {
    // This is the asset's own distance, from before a setting takes over. It has to come back once
    // the last setting is switched off.
    asset->shadowDistance = 50.0f;
    auto a = MakeSetting(1, 10.0f);
    auto b = MakeSetting(1, 20.0f);
    auto low = MakeSetting(0, 5.0f);
    a->node()->SetActive(true);
    EXPECT_FLOAT_EQ(asset->shadowDistance, 10.0f);
    EXPECT_TRUE(a->isActived);
    b->node()->SetActive(true);  // equal priority, enabled later
    EXPECT_FLOAT_EQ(asset->shadowDistance, 20.0f);
    EXPECT_FALSE(a->isActived);
    EXPECT_TRUE(b->isActived);
    low->node()->SetActive(true);  // lower: nothing changes
    EXPECT_FLOAT_EQ(asset->shadowDistance, 20.0f);
    EXPECT_FALSE(low->isActived);
    // The 7 is stored in the component although the asset keeps 20. It reaches the asset further
    // down, when low is the only setting left and its current value is applied, not the 5 it was
    // made with.
    low->setShadowDistance(7.0f);  // not applied: only the component changes
    EXPECT_FLOAT_EQ(asset->shadowDistance, 20.0f);
    // b is the applied setting, so its change goes through to the asset at once.
    b->setShadowDistance(25.0f);
    EXPECT_FLOAT_EQ(asset->shadowDistance, 25.0f);
    // a and low are left. a wins with priority 1 over 0, and its 10 is applied again.
    b->node()->SetActive(false);  // the best remaining one takes over
    EXPECT_TRUE(a->isActived);
    EXPECT_FLOAT_EQ(asset->shadowDistance, 10.0f);
    a->node()->SetActive(false);
    EXPECT_FLOAT_EQ(asset->shadowDistance, 7.0f);
    low->node()->SetActive(false);
    EXPECT_FLOAT_EQ(asset->shadowDistance, 50.0f);
    // The saved defaults are dropped after they have been written back, so none are left over for
    // a later setting.
    EXPECT_TRUE(GraphicsSettingsManager::Instance().defalutValue.empty());
}

TEST_F(RenderSettingsTest, SettingTextIsInvariantAndBadTextReadsAsZero) {
    EXPECT_EQ(GraphicsSettingsManager::FormatFloat(12.5f), "12.5");
    EXPECT_FLOAT_EQ(GraphicsSettingsManager::ParseFloat("12.5"), 12.5f);
    // The usual C and C++ parsers accept "nan" and "inf" as floats, so these two need a refusal of
    // their own. Text with a decimal comma or trailing letters gives 0 too, not the part that
    // could be read.
    for (const char* bad : {"", "12,5x", "abc", "nan", "inf"})
        EXPECT_EQ(GraphicsSettingsManager::ParseFloat(bad), 0.0f) << bad;
}

}  // namespace
}  // namespace stalwyn::test
