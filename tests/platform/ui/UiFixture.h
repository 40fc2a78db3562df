#pragma once
// Fixture for toolkit tests: a fresh engine and stage of 1920 x 1080 fed by the tests' own
// touches, and everything the toolkit keeps between uses cleared afterwards.
#include <string>

#include "platform/ui/TextLayoutHook.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/package/PackageSource.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui::UIContentScaler::ResetStatics();
        ui::Stage& stage = ui::Stage::inst();
        stage.readEngineInput = false;
        stage.SetStageSize(1920, 1080);
    }
    void TearDown() override {
        ui::Stage::Shutdown();
        ui::UIPackage::RemoveAllPackages();
        ui::UIPackage::ClearVars();
        ui::SetTextLayoutHook(nullptr);
        ui::UIObjectFactory::SetLoaderExtension(nullptr);
        ui::UIContentScaler::ResetStatics();
        EngineTest::TearDown();
    }

    ui::Stage& stage() { return ui::Stage::inst(); }

    /// Packs and adds a package from its JSON source; fails the test when it is refused.
    std::shared_ptr<ui::UIPackage> AddSource(const std::string& json, ui::UIPackage::LoadResource loader = nullptr) {
        std::string error;
        auto pkg = ui::UIPackage::AddPackage(ui::PackPackageSource(json), "ui/", std::move(loader), &error);
        EXPECT_TRUE(pkg) << error;
        return pkg;
    }

    void Touch(int id, ui::TouchPhase phase, float x, float y) { stage().HandleTouch(id, phase, {x, y}); }
    void Tap(int id, float x, float y) {
        Touch(id, ui::TouchPhase::Began, x, y);
        Touch(id, ui::TouchPhase::Ended, x, y);
    }
};

}  // namespace stalwyn::test
