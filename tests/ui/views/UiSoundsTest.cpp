// The system's button, combo-box and transition sounds and the list rules, through a recorder.
#include "ui/views/UiSounds.h"

#include <gtest/gtest.h>

#include "platform/ui/widgets/states/Controller.h"
#include "platform/ui/widgets/controls/GButton.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/scrolling/GList.h"
#include "platform/ui/widgets/textfields/GRichTextField.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "ui/UiLayerFixture.h"

namespace stalwyn::test {
namespace {

constexpr const char* kSource = R"({"id": "snd1", "name": "Snd", "version": 3,
  "variables": {"buttonCommond": "event:/ui/click", "buttonCheck": "event:/ui/check", "buttonNotClick": "event:/ui/denied"},
  "items": [
  {"type": "component", "id": "b0", "name": "Plain", "width": 10, "height": 10, "extension": "button"},
  {"type": "component", "id": "b1", "name": "Loud", "width": 10, "height": 10, "extension": "button", "sound": "event:/ui/own"},
  {"type": "component", "id": "b2", "name": "Check", "width": 10, "height": 10, "extension": "button", "mode": "check",
   "controllers": [{"name": "grayed", "pages": ["no", "yes"], "selected": 0}]},
  {"type": "component", "id": "r0", "name": "Row", "width": 100, "height": 20},
  {"type": "component", "id": "p0", "name": "Panel", "width": 100, "height": 400, "children": [
     {"type": "list", "name": "fit", "defaultItem": "ui://snd1r0", "customData": "autoResize=TRUE"},
     {"type": "list", "name": "fixed", "defaultItem": "ui://snd1r0"}]}]})";

class UiSoundsTest : public UiLayerTest {
protected:
    void SetUp() override {
        UiLayerTest::SetUp();
        StartOn(1920, 1080);
        ui::UIPackage::AddPackage(ui::PackPackageSource(kSource), "Snd", nullptr);
        ui_sounds::Install();
        ui_sounds::SetPlayer([this](const std::optional<std::string>& s) { played.push_back(s.value_or("<none>")); });
    }
    void TearDown() override {
        ui_sounds::Uninstall();
        ui::UIPackage::ClearVars();
        UiLayerTest::TearDown();
    }
    std::shared_ptr<ui::GButton> Button(const std::string& name) {
        return std::dynamic_pointer_cast<ui::GButton>(ui::UIPackage::CreateObject("Snd", name));
    }
    std::vector<std::string> played;
};

TEST_F(UiSoundsTest, ButtonsSoundTheirOwnEventOrTheirModesVariable) {
    Button("Plain")->FireClick();
    Button("Loud")->FireClick();
    auto check = Button("Check");
    check->FireClick();
    EXPECT_TRUE(check->selected());
    EXPECT_EQ(played, (std::vector<std::string>{"event:/ui/click", "event:/ui/own", "event:/ui/check"}));
}

TEST_F(UiSoundsTest, AGrayedControllerPlaysTheRefusalAndTheModeHandlingStillRuns) {
    auto check = Button("Check");
    check->GetController("grayed")->setSelectedIndex(1);
    check->FireClick();
    EXPECT_EQ(played, (std::vector<std::string>{"event:/ui/denied"}));
    EXPECT_TRUE(check->selected());
}

TEST_F(UiSoundsTest, ListsWithAutoResizeFitTheirItems) {
    auto panel = std::dynamic_pointer_cast<ui::GComponent>(ui::UIPackage::CreateObject("Snd", "Panel"));
    auto fit = std::dynamic_pointer_cast<ui::GList>(panel->GetChild("fit"));
    auto fixed = std::dynamic_pointer_cast<ui::GList>(panel->GetChild("fixed"));
    const float before = fixed->height();
    fit->setNumItems(3);
    fixed->setNumItems(3);
    EXPECT_FLOAT_EQ(fit->height(), 60.0f);
    EXPECT_FLOAT_EQ(fixed->height(), before);
}

TEST_F(UiSoundsTest, NumspaceSpacesOutTheNumbersOfRichText) {
    auto field = std::dynamic_pointer_cast<ui::GRichTextField>(ui::UIObjectFactory::NewObject(ui::ObjectType::RichText));
    ASSERT_TRUE(field);
    field->setText("获得100金币");
    EXPECT_EQ(field->displayText(), "获得100金币");  // no custom data: unchanged
    field->data = std::string("numspace=4");
    const std::string tag = "<size=4> </size>";
    EXPECT_EQ(field->displayText(), "获得" + tag + "100" + tag + "金币");
    EXPECT_TRUE(field->ubbEnabled());
    field->data = std::string("numspace=four");
    EXPECT_EQ(field->displayText(), "获得100金币");
    field->data = std::string("numspace=0");
    EXPECT_EQ(field->displayText(), "获得100金币");
}

}  // namespace
}  // namespace stalwyn::test
