// The panel component takes its package reference through the package references: one request
// at a time, content once the package is there, and the reference given back exactly once
// however the panel goes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/windows/UIPanel.h"
#include "ui/packages/UiPackageFixture.h"

namespace stalwyn::test {
namespace {

class WidgetPanelTest : public UiPackageTest {
protected:
    void SetUp() override {
        UiPackageTest::SetUp();
        WidgetManager::InstallToolkitHooks();
    }
    void TearDown() override {
        WidgetManager::UninstallToolkitHooks();
        UiPackageTest::TearDown();
    }
    /// A panel showing `pkg`/Main, enabled once its names are set.
    std::shared_ptr<ui::UIPanel> Panel(const std::string& pkg) {
        node_ = engine::Node::Create("panel");
        node_->SetActive(false);
        auto panel = node_->AddComponent<ui::UIPanel>();
        panel->packageName = pkg;
        panel->componentName = "Main";
        node_->SetActive(true);
        return panel;
    }
    std::shared_ptr<engine::Node> node_;
};

TEST_F(WidgetPanelTest, APanelReferencesItsPackageAndGivesTheReferenceBackWhenDestroyed) {
    Build({{"Common", UiSource("cmn1", "Common")}});
    auto panel = Panel("Common");
    EXPECT_TRUE(panel->_isPkgLoading);
    EXPECT_EQ(panel->_isUIPkgRef, 1);
    EXPECT_FALSE(panel->contentCreated());
    panel->ui();  // asking again while it loads makes no second request
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(panel->_isPkgLoading);
    EXPECT_TRUE(panel->_isPkgReady);
    ASSERT_TRUE(panel->contentCreated());
    EXPECT_EQ(panel->ui()->width(), 100.0f);
    EXPECT_EQ(WidgetManager::GetPackageRef("Common"), 1);
    // Content made again takes no new reference: the package is there.
    panel->CreateUI();
    EXPECT_TRUE(panel->contentCreated());
    EXPECT_EQ(WidgetManager::GetPackageRef("Common"), 1);
    engine::Object::DestroyImmediate(node_);
    EXPECT_EQ(panel->_isUIPkgRef, 0);
    EXPECT_EQ(WidgetManager::GetPackageRef("Common"), 0);
}

TEST_F(WidgetPanelTest, APackageAlreadyInTheToolkitIsShownAtOnceWithoutAReference) {
    Build({{"Common", UiSource("cmn1", "Common")}});
    ui::UIPackage::AddPackage(ui::PackPackageSource(UiSource("cmn1", "Common")), "Common", nullptr);
    auto panel = Panel("Common");
    EXPECT_TRUE(panel->contentCreated());
    EXPECT_EQ(panel->_isUIPkgRef, 0);
    EXPECT_FALSE(WidgetManager::GetPackageRef("Common").has_value());
    engine::Object::DestroyImmediate(node_);
    EXPECT_FALSE(WidgetManager::GetPackageRef("Common").has_value());
}

TEST_F(WidgetPanelTest, APanelDestroyedWhileItsPackageLoadsGivesTheReferenceBackOnce) {
    Build({{"Common", UiSource("cmn1", "Common")}});
    auto panel = Panel("Common");
    ASSERT_TRUE(panel->_isPkgLoading);
    engine::Object::DestroyImmediate(node_);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(WidgetManager::GetPackageRef("Common"), 0);
    EXPECT_EQ(panel->_isUIPkgRef, 0);
    EXPECT_FALSE(panel->contentCreated());
    EXPECT_EQ(Errors("Package Common 减少引用的时候已经不存在."), 0u);
}

TEST_F(WidgetPanelTest, AMissingPackageLeavesThePanelEmptyAndLogged) {
    Build({});
    auto panel = Panel("Missing");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(panel->contentCreated());
    EXPECT_FALSE(panel->_isPkgReady);
    EXPECT_EQ(panel->_isUIPkgRef, 1);
    EXPECT_THAT(console, ::testing::Contains("E Create Missing/Main failed! package not ready"));
    EXPECT_FALSE(WidgetManager::GetPackageRef("Missing").has_value());
    engine::Object::DestroyImmediate(node_);
    EXPECT_EQ(panel->_isUIPkgRef, 0);
}

TEST_F(WidgetPanelTest, APanelDisabledDuringTheLoadKeepsItsReferenceAndShowsOnTheNextEnable) {
    Build({{"Common", UiSource("cmn1", "Common")}});
    auto panel = Panel("Common");
    panel->setEnabled(false);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(panel->contentCreated());
    EXPECT_EQ(WidgetManager::GetPackageRef("Common"), 1);
    panel->setEnabled(true);
    EXPECT_TRUE(panel->contentCreated());
    EXPECT_EQ(WidgetManager::GetPackageRef("Common"), 1);
    engine::Object::DestroyImmediate(node_);
    EXPECT_EQ(WidgetManager::GetPackageRef("Common"), 0);
}

TEST_F(WidgetPanelTest, ScriptsPutAPanelOnASceneNodeInWorldSpaceAndFindItsUi) {
    Build({{"Common", UiSource("cmn1", "Common")}});
    node_ = engine::Node::Create("sign");
    auto panel = WidgetManager::AddUIPanelToSceneNode("Common", "Main", node_);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->renderMode, ui::UIPanel::RenderMode::WorldSpace);
    EXPECT_EQ(panel->packageName, "Common");
    EXPECT_EQ(panel->componentName, "Main");
    EXPECT_TRUE(panel->_isPkgLoading);  // the package is loaded first
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(panel->contentCreated());
    EXPECT_EQ(WidgetManager::GetSceneUI_UIPanel(node_), panel->ui());
    // A second call reuses the node's panel and makes its content again.
    auto first = panel->ui();
    EXPECT_EQ(WidgetManager::AddUIPanelToSceneNode("Common", "Main", node_), panel);
    EXPECT_EQ(node_->GetComponents<ui::UIPanel>().size(), 1u);
    EXPECT_TRUE(first->isDisposed());
    EXPECT_NE(panel->ui(), first);
    EXPECT_EQ(WidgetManager::GetPackageRef("Common"), 1);

    EXPECT_EQ(WidgetManager::AddUIPanelToSceneNode("Common", "Main", nullptr), nullptr);
    EXPECT_EQ(WidgetManager::GetSceneUI_UIPanel(engine::Node::Create("bare")), nullptr);
    EXPECT_EQ(WidgetManager::GetSceneUI_UIPanel(nullptr), nullptr);
    EXPECT_EQ(log->Count("Erro GetSceneUI: Cannot Find UIPanel"), 2u);
    engine::Object::DestroyImmediate(node_);
    EXPECT_EQ(WidgetManager::GetPackageRef("Common"), 0);
}

}  // namespace
}  // namespace stalwyn::test
