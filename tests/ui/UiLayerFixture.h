#pragma once
// Fixture for the UI layer: the toolkit fixture plus a main camera and the start-up's stage set-up
// for a screen size of the test's choosing.
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/ui/TextLayoutHook.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/package/PackageSource.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"

namespace stalwyn::test {

class UiLayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui::UIContentScaler::ResetStatics();
        auto node = engine::Node::Create("Main Camera");
        node->setTag("MainCamera");
        camera_ = node->AddComponent<engine::Camera>();
        camera_->fieldOfView = 30.0f;
        ui::Stage::inst().readEngineInput = false;
    }
    void TearDown() override {
        ui::Stage::Shutdown();
        ui::UIPackage::RemoveAllPackages();
        ui::UIContentScaler::ResetStatics();
        engine::Screen::RestoreDefaults();
        EngineTest::TearDown();
    }
    /// A screen of w x h and the start-up's UI set-up on it.
    void StartOn(int w, int h) {
        engine::Screen::SetResolution(w, h, true);
        ui::Stage::inst().SetStageSize(w, h);
        UIManager::SetupStage();
    }
    std::shared_ptr<engine::Camera> camera_;
};

}  // namespace stalwyn::test
