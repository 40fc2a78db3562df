// The account dialog on its UI package: the page state reaches the view, clicks and typing reach
// the handlers, and the view is released when the dialog closes.
#include <gtest/gtest.h>

#include "platform/ui/package/PackageSource.h"
#include "platform/ui/widgets/states/Controller.h"
#include "platform/ui/widgets/controls/GButton.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/textfields/GTextInput.h"
#include "startup/sdk/account/CorvaneEngineSdk.h"
#include "startup/sdk/account/CorvaneSdkView.h"
#include "ui/UiLayerFixture.h"

namespace stalwyn::test {
namespace {

// The package source the dialog is built from. An item is placed by its id through "src", so
// btn_back is an instance of b0 and btn_confirm one of b1. The two button kinds name their text
// child differently, "title" and "text_confirm", which is why the test reads the confirm caption
// through the child. The "type" controller starts on page 0, so another index seen later was set
// by the dialog.
constexpr const char* kIdentification = R"({"id": "idn1", "name": "Identification", "version": 3, "items": [
  {"type": "component", "id": "b0", "name": "Button", "width": 10, "height": 10, "extension": "button",
   "children": [{"type": "text", "name": "title"}]},
  {"type": "component", "id": "b1", "name": "Confirm", "width": 10, "height": 10, "extension": "button",
   "children": [{"type": "text", "name": "text_confirm"}]},
  {"type": "component", "id": "c0", "name": "Content", "width": 10, "height": 10,
   "children": [{"type": "text", "name": "text_content"}]},
  {"type": "component", "id": "t0", "name": "Tips", "width": 10, "height": 10,
   "children": [{"type": "text", "name": "text_tips"}], "transitions": [{"name": "show", "items": []}]},
  {"type": "component", "id": "l0", "name": "Cell", "width": 100, "height": 100,
   "controllers": [{"name": "type", "pages": ["0", "1", "2", "3"], "selected": 0}],
   "children": [
     {"type": "component", "src": "c0", "name": "text_content"},
     {"type": "text", "name": "text_title"},
     {"type": "input", "name": "text_name"},
     {"type": "input", "name": "text_IDcard"},
     {"type": "text", "name": "text_nameTitle"},
     {"type": "text", "name": "text_IDcardTitle"},
     {"type": "button", "src": "b0", "name": "btn_loginORenter1"},
     {"type": "button", "src": "b0", "name": "btn_loginORenter2"},
     {"type": "button", "src": "b0", "name": "btn_back"},
     {"type": "button", "src": "b1", "name": "btn_confirm"},
     {"type": "text", "name": "text_emailTips2"},
     {"type": "text", "name": "text_emailTips"}]},
  {"type": "component", "id": "m0", "name": "mc_login", "width": 200, "height": 200, "children": [
     {"type": "component", "src": "t0", "name": "mc_tips"},
     {"type": "component", "src": "l0", "name": "mc_loginCell"},
     {"type": "graph", "name": "mc_noClick"}]}]})";

class AccountDialogViewTest : public UiLayerTest {
protected:
    // The base set-up and StartOn come first, and the package is registered here because the
    // test's Login() opens the view at once and looks for its children by name. The in-memory
    // store keeps credentials out of any file.
    void SetUp() override {
        UiLayerTest::SetUp();
        StartOn(1920, 1080);
        ui::UIPackage::AddPackage(ui::PackPackageSource(kIdentification), "Identification", nullptr);
        CorvaneSdkClient::SetCredentialStore(std::make_shared<sdk::MemoryCredentialStore>());
    }
    // Gives null when the child is not a T, so a wrong type in the package shows up as a null
    // pointer. The parent itself must not be null, as it is dereferenced without a check.
    template <class T>
    static std::shared_ptr<T> Find(const std::shared_ptr<ui::GComponent>& parent, const char* name) {
        return std::dynamic_pointer_cast<T>(parent->GetChild(name));
    }
};

TEST_F(AccountDialogViewTest, ThePagesShowOnTheViewAndTheViewDrivesTheHandlers) {
    auto sdk = CorvaneEngineSdk::Instance();
    sdk->Login();
    CorvaneSdkClient* c = sdk->client();
    // The rest of the test dereferences the view, so a missing one has to end it here.
    ASSERT_NE(c->view(), nullptr);
    // This pointer is held past CloseDialog() so that isDisposed() can still be asked of the root
    // at the end.
    auto main = c->view()->root();
    auto cell = Find<ui::GComponent>(main, "mc_loginCell");
    ASSERT_TRUE(cell);
    auto title = Find<ui::GTextField>(cell, "text_title");
    auto first = Find<ui::GTextInput>(cell, "text_name");
    auto second = Find<ui::GTextInput>(cell, "text_IDcard");
    auto firstPlaceholder = Find<ui::GTextField>(cell, "text_nameTitle");
    EXPECT_EQ(title->text(), "邮箱登录");
    // Page 3 is the e-mail login page. The package selects 0, so this proves that the dialog
    // switched the controller.
    EXPECT_EQ(cell->GetController("type")->selectedIndex(), 3);
    EXPECT_FALSE(first->password());
    EXPECT_TRUE(second->password());
    EXPECT_EQ(firstPlaceholder->text(), "请输入邮箱");
    EXPECT_TRUE(firstPlaceholder->visible());
    EXPECT_FALSE(cell->GetChild("btn_back")->visible());
    EXPECT_EQ(Find<ui::GButton>(cell, "btn_loginORenter1")->title(), "用户注册");
    EXPECT_EQ(Find<ui::GButton>(cell, "btn_loginORenter2")->title(), "进入游戏");
    EXPECT_EQ(Find<ui::GTextField>(Find<ui::GComponent>(cell, "btn_confirm"), "text_confirm")->text(), "确定");

    // The register button, typing, then confirm.
    cell->GetChild("btn_loginORenter1")->onClick()->Call();
    // Registration uses page 2 of the same cell: no second view is made, and the pointers taken
    // above stay in use.
    EXPECT_EQ(cell->GetController("type")->selectedIndex(), 2);
    EXPECT_EQ(title->text(), "邮箱注册");
    EXPECT_TRUE(cell->GetChild("btn_back")->visible());
    first->InsertText("me@example.com");
    EXPECT_FALSE(firstPlaceholder->visible()) << "typing hides the placeholder";
    cell->GetChild("btn_confirm")->onClick()->Call();
    EXPECT_EQ(c->_currentStageType, CorvaneSdkClient::StageType::RegisterByEmail_Password);
    // The field that took the e-mail is reused for the first password, so its masking has to
    // change with the stage.
    EXPECT_TRUE(first->password());
    EXPECT_EQ(Find<ui::GTextField>(cell, "text_emailTips")->text(), "您填写的邮箱是me@example.com，请确认后设置密码");
    // The two entries differ, so confirm must stop with the mismatch message.
    first->InsertText("a");
    second->InsertText("b");
    cell->GetChild("btn_confirm")->onClick()->Call();
    auto tips = Find<ui::GComponent>(main, "mc_tips");
    EXPECT_EQ(Find<ui::GTextField>(tips, "text_tips")->text(), "两次密码不一样");
    // A click on mc_noClick while the dialog is open puts the waiting message in place of the
    // mismatch one.
    main->GetChild("mc_noClick")->onClick()->Call();
    EXPECT_EQ(Find<ui::GTextField>(tips, "text_tips")->text(), "正在等待请求");
    cell->GetChild("btn_back")->onClick()->Call();
    // The field has held a password entry since, so the address must come from the dialog's own
    // state and not from what was left in the input.
    EXPECT_EQ(first->text(), "me@example.com") << "back restores the e-mail";

    // Closing also drops the client: client() is null below, so the raw pointer c is not used
    // after this call.
    c->CloseDialog();
    EXPECT_TRUE(main->isDisposed());
    EXPECT_TRUE(sdk->HasFinished());
    EXPECT_EQ(sdk->client(), nullptr);
}

}  // namespace
}  // namespace stalwyn::test
