// The update dialog drawn by UI package "Update": texts, bar, look and visibility follow the
// dialog; closing disposes the view and removes the package; without the package there is none.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/ui/package/PackageSource.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/states/Controller.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/controls/GProgressBar.h"
#include "platform/ui/widgets/elements/GLoader.h"
#include "platform/ui/widgets/textfields/GRichTextField.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "startup/entry/UIPackageDialogView.h"
#include "startup/entry/UpdateDialog.h"
#include "support/EngineFixture.h"

namespace stalwyn {
namespace {

// Runs the package-drawn view twice: through a live UpdateDialog over a small package written here
// as JSON, then by hand over the binary package from the content directory. In the first test the
// view factory keeps a second reference to the component, so each dialog call can be checked on
// the widgets it changes, even after the dialog has let go. The factory and the package registry
// are static state shared by the tests, so the fixture resets both after each one.
constexpr const char* kUpdateSource = R"({"id": "upd1", "name": "Update", "version": 3, "dependencies": [], "items": [
  {"type": "component", "id": "p0", "name": "Bar", "extension": "progressbar", "width": 300, "height": 20,
   "children": [{"type": "graph", "name": "bar", "width": 300, "height": 20}]},
  {"type": "component", "id": "m0", "name": "Main", "width": 640, "height": 360,
   "controllers": [{"name": "c_type", "pages": ["update", "login"], "selected": 1}],
   "children": [
     {"type": "graph", "name": "n18", "width": 640, "height": 360},
     {"type": "loader", "name": "img_video", "width": 640, "height": 360},
     {"type": "text", "name": "text_titleTips", "width": 400, "height": 20},
     {"type": "text", "name": "text_checkTips", "width": 400, "height": 20},
     {"type": "text", "name": "text_progressTips", "width": 400, "height": 20},
     {"type": "text", "name": "text_progress", "width": 100, "height": 20},
     {"type": "progressbar", "src": "p0", "name": "progressBar", "y": 300, "max": 100}]}]})";

class UIPackageDialogViewTest : public test::EngineTest {
protected:
    void TearDown() override {
        // The factory set by a test captures a local of that test by reference, so it must not
        // outlive the test body.
        UpdateDialog::SetViewFactory(nullptr);
        // Also removes what a test that stopped at a failed assertion left registered; a leftover
        // "Update" would break the next test that expects Create() to find nothing.
        ui::UIPackage::RemoveAllPackages();
        EngineTest::TearDown();
    }
    static std::string Text(const ui::GComponent& view, const char* name) {
        auto field = std::dynamic_pointer_cast<ui::GTextField>(view.GetChild(name));
        return field ? field->text() : "<none>";
    }
};

TEST_F(UIPackageDialogViewTest, TheDialogDrawsThroughTheUpdatePackage) {
    // Has to come before AddPackage: it pins that Create() gives null, not a half-bound view,
    // while the package is absent.
    EXPECT_EQ(UIPackageDialogView::Create(), nullptr);
    std::string error;
    ASSERT_NE(ui::UIPackage::AddPackage(ui::PackPackageSource(kUpdateSource), "Update", {}, &error), nullptr) << error;
    std::shared_ptr<ui::GComponent> view;
    // The dialog owns the view it gets from here, so the component is copied out on the way. The
    // null check keeps a failed Create() from being dereferenced and lets the assertion on view
    // report it.
    UpdateDialog::SetViewFactory([&view]() -> std::unique_ptr<UpdateDialogView> {
        auto made = UIPackageDialogView::Create();
        if (made) view = made->view();
        return made;
    });
    UpdateDialog dialog;
    int starts = 0;
    // No video node: the update starts at once and the view shows the update look.
    dialog.InitWidgetComponent([&] { ++starts; });
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(view->name, "UpdateMain");
    EXPECT_TRUE(view->visible());
    // The JSON selects page 1, "login", so index 0 proves that the dialog switched the controller
    // to "update".
    EXPECT_EQ(view->GetController("c_type")->selectedIndex(), 0);
    EXPECT_EQ(Text(*view, "text_titleTips"), UIPackageDialogView::TitleTips);
    EXPECT_EQ(Text(*view, "text_checkTips"), "Orvek正在便利店买炒面，同时检查版本");
    EXPECT_FALSE(view->GetChild("img_video")->visible());
    dialog.SetNeedUpdateTotalSize(2048);
    // 1024 of 2048 bytes is one half: the text shows it with two decimals, and the bar, whose max
    // is 100, stands at 50.
    dialog.SetProgress(1024, 2048, 512);
    EXPECT_EQ(Text(*view, "text_progress"), "50.00%");
    EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<ui::GProgressBar>(view->GetChild("progressBar"))->value(), 50);
    dialog.ChangeToLogin();
    EXPECT_EQ(view->GetController("c_type")->selectedIndex(), 1);
    dialog.Destory();
    // Can still be asked because the local reference keeps the component alive after the dialog
    // has dropped its view.
    EXPECT_TRUE(view->isDisposed());
    EXPECT_EQ(ui::UIPackage::GetByName("Update"), nullptr);
}

TEST_F(UIPackageDialogViewTest, TheSampleContentsUpdatePackageLoadsAndBindsEveryChild) {
    std::ifstream in(std::string(STALWYN_SOURCE_DIR) + "/content/Resources/Update_fui.bytes", std::ios::binary);
    // Reads the whole file as raw bytes. A file that cannot be opened yields an empty vector,
    // which the next assertion reports before the package parser sees it.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(bytes.empty());
    std::string error;
    ASSERT_NE(ui::UIPackage::AddPackage(std::move(bytes), "Update", {}, &error), nullptr) << error;
    auto made = UIPackageDialogView::Create();
    ASSERT_NE(made, nullptr);
    const auto view = made->view();
    for (const char* text : {"text_titleTips", "text_checkTips", "text_progress", "text_version"})
        EXPECT_NE(std::dynamic_pointer_cast<ui::GTextField>(view->GetChild(text)), nullptr) << text;
    // Checked apart from the other texts because this child must be the rich kind; the plain cast
    // above would accept either.
    EXPECT_NE(std::dynamic_pointer_cast<ui::GRichTextField>(view->GetChild("text_progressTips")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ui::GLoader>(view->GetChild("img_video")), nullptr);
    EXPECT_NE(view->GetChild("n18"), nullptr);
    auto bar = std::dynamic_pointer_cast<ui::GProgressBar>(view->GetChild("progressBar"));
    ASSERT_NE(bar, nullptr);
    // The dialog hands over percentages, so the bar's range has to be 100 for them to fit
    // unscaled.
    EXPECT_DOUBLE_EQ(bar->max(), 100);
    // Created on the video and login look; the two pages the dialog selects exist.
    auto look = view->GetController("c_type");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->selectedIndex(), 1);
    look->setSelectedIndex(0);
    EXPECT_EQ(look->selectedIndex(), 0);

    // Filled by hand, without an UpdateDialog, so what appears on the widgets comes from Show()
    // alone.
    UpdateDialogContent content;
    content.visible = true;
    content.updateContentVisible = true;
    content.checkTips = "tips";
    content.progressTips = "下载中";
    content.progressText = "42%";
    content.progressBar = 42;
    content.version = "main : 1.2.3";
    made->Show(content);
    // No field was set for the title: the view supplies this constant itself.
    EXPECT_EQ(Text(*view, "text_titleTips"), UIPackageDialogView::TitleTips);
    EXPECT_EQ(Text(*view, "text_version"), "main : 1.2.3");
    EXPECT_EQ(Text(*view, "text_progressTips"), "下载中");
    EXPECT_DOUBLE_EQ(bar->value(), 42);
    EXPECT_TRUE(view->visible());
    // Closing the view directly also removes the package, so the removal does not depend on a
    // dialog.
    made->Close();
    EXPECT_EQ(ui::UIPackage::GetByName("Update"), nullptr);
}

}  // namespace
}  // namespace stalwyn
