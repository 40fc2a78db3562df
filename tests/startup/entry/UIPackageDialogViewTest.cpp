// The update dialog drawn by UI package "Update": texts, bar, look and visibility follow the
// dialog; closing disposes the view and removes the package; without the package there is none.
#include <gtest/gtest.h>

#include "platform/ui/package/PackageSource.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/Controller.h"
#include "platform/ui/widgets/GComponent.h"
#include "platform/ui/widgets/GProgressBar.h"
#include "platform/ui/widgets/GTextField.h"
#include "startup/entry/UIPackageDialogView.h"
#include "startup/entry/UpdateDialog.h"
#include "support/EngineFixture.h"

namespace stalwyn {
namespace {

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
        UpdateDialog::SetViewFactory(nullptr);
        ui::UIPackage::RemoveAllPackages();
        EngineTest::TearDown();
    }
    static std::string Text(const ui::GComponent& view, const char* name) {
        auto field = std::dynamic_pointer_cast<ui::GTextField>(view.GetChild(name));
        return field ? field->text() : "<none>";
    }
};

TEST_F(UIPackageDialogViewTest, TheDialogDrawsThroughTheUpdatePackage) {
    EXPECT_EQ(UIPackageDialogView::Create(), nullptr);
    std::string error;
    ASSERT_NE(ui::UIPackage::AddPackage(ui::PackPackageSource(kUpdateSource), "Update", {}, &error), nullptr) << error;
    std::shared_ptr<ui::GComponent> view;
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
    EXPECT_EQ(view->GetController("c_type")->selectedIndex(), 0);
    EXPECT_EQ(Text(*view, "text_titleTips"), UIPackageDialogView::TitleTips);
    EXPECT_EQ(Text(*view, "text_checkTips"), "Orvek正在便利店买炒面，同时检查版本");
    EXPECT_FALSE(view->GetChild("img_video")->visible());
    dialog.SetNeedUpdateTotalSize(2048);
    dialog.SetProgress(1024, 2048, 512);
    EXPECT_EQ(Text(*view, "text_progress"), "50.00%");
    EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<ui::GProgressBar>(view->GetChild("progressBar"))->value(), 50);
    dialog.ChangeToLogin();
    EXPECT_EQ(view->GetController("c_type")->selectedIndex(), 1);
    dialog.Destory();
    EXPECT_TRUE(view->isDisposed());
    EXPECT_EQ(ui::UIPackage::GetByName("Update"), nullptr);
}

}  // namespace
}  // namespace stalwyn
