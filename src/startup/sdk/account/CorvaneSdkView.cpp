#include "startup/sdk/account/CorvaneSdkView.h"

#include "platform/ui/widgets/controls/GButton.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/textfields/GTextInput.h"
#include "startup/sdk/account/CorvaneSdkClient.h"
#include "ui/WidgetManager.h"

namespace stalwyn {
namespace {

template <class T>
std::shared_ptr<T> Child(const std::shared_ptr<ui::GComponent>& parent, const char* name) {
    return parent ? std::dynamic_pointer_cast<T>(parent->GetChild(name)) : nullptr;
}

void SetText(const std::shared_ptr<ui::GTextField>& field, const std::string& text) {
    if (field && field->text() != text) field->setText(text);
}

}  // namespace

std::unique_ptr<CorvaneSdkView> CorvaneSdkView::Open(CorvaneSdkClient& client) {
    auto main = WidgetManager::loadView("Identification", "mc_login");
    if (!main) return nullptr;
    std::unique_ptr<CorvaneSdkView> view(new CorvaneSdkView());
    view->main_ = main;
    if (auto root = ui::GRoot::inst()) root->AddChild(main);
    view->Bind(client);
    return view;
}

CorvaneSdkView::~CorvaneSdkView() { Close(); }

void CorvaneSdkView::Bind(CorvaneSdkClient& client) {
    tipCell_ = Child<ui::GComponent>(main_, "mc_tips");
    tipText_ = Child<ui::GTextField>(tipCell_, "text_tips");
    loginCell_ = Child<ui::GComponent>(main_, "mc_loginCell");
    noClick_ = main_->GetChild("mc_noClick");
    content_ = Child<ui::GComponent>(loginCell_, "text_content");
    realNameTip_ = Child<ui::GTextField>(content_, "text_content");
    title_ = Child<ui::GTextField>(loginCell_, "text_title");
    first_ = Child<ui::GTextInput>(loginCell_, "text_name");
    second_ = Child<ui::GTextInput>(loginCell_, "text_IDcard");
    firstPlaceholder_ = Child<ui::GTextField>(loginCell_, "text_nameTitle");
    secondPlaceholder_ = Child<ui::GTextField>(loginCell_, "text_IDcardTitle");
    auto registerButton = Child<ui::GButton>(loginCell_, "btn_loginORenter1");
    auto enterButton = Child<ui::GButton>(loginCell_, "btn_loginORenter2");
    back_ = loginCell_ ? loginCell_->GetChild("btn_back") : nullptr;
    confirm_ = Child<ui::GComponent>(loginCell_, "btn_confirm");
    emailTip_ = Child<ui::GTextField>(loginCell_, "text_emailTips2");
    passwordTip_ = Child<ui::GTextField>(loginCell_, "text_emailTips");

    if (registerButton) registerButton->setTitle(CorvaneSdkClient::UserRegisterText);
    if (enterButton) enterButton->setTitle(CorvaneSdkClient::EnterGameText);
    SetText(Child<ui::GTextField>(confirm_, "text_confirm"), CorvaneSdkClient::ConfirmButtonText);
    if (tipCell_) {
        tipCell_->setVisible(true);
        tipCell_->setAlpha(0.0f);
    }
    // Every handler first takes what the user typed, then shows the state it left.
    CorvaneSdkClient* c = &client;
    const auto pull = [this, c] {
        if (first_) c->firstInput.text = first_->text();
        if (second_) c->secondInput.text = second_->text();
    };
    const auto on = [pull, c](void (CorvaneSdkClient::*handler)()) {
        return [pull, c, handler] {
            pull();
            (c->*handler)();
        };
    };
    WidgetManager::setClick(registerButton.get(), on(&CorvaneSdkClient::OnRegisterButtonClicked), std::nullopt);
    WidgetManager::setClick(enterButton.get(), on(&CorvaneSdkClient::OnEnterGameButtonClicked), std::nullopt);
    WidgetManager::setClick(back_.get(), on(&CorvaneSdkClient::OnBackButtonClicked), std::nullopt);
    WidgetManager::setClick(confirm_.get(), on(&CorvaneSdkClient::OnConfirmButtonClicked), std::nullopt);
    WidgetManager::setClick(noClick_.get(), on(&CorvaneSdkClient::OnNoClickCellClicked), std::nullopt);
    if (first_) first_->onChanged()->Add(ui::EventCallback0(on(&CorvaneSdkClient::OnFirstInputChanged)));
    if (second_) second_->onChanged()->Add(ui::EventCallback0(on(&CorvaneSdkClient::OnSecondInputChanged)));
}

void CorvaneSdkView::Show(const CorvaneSdkClient& c) {
    if (!main_ || main_->isDisposed()) return;
    if (loginCell_) WidgetManager::setPageIndex(loginCell_.get(), "type", c.typePage);
    SetText(title_, c.title);
    SetText(realNameTip_, c.realNameTip);
    SetText(emailTip_, c.emailTip);
    SetText(passwordTip_, c.passwordPageTip);
    for (auto [input, state, placeholder] :
         {std::tuple{first_, &c.firstInput, firstPlaceholder_}, std::tuple{second_, &c.secondInput, secondPlaceholder_}}) {
        if (input) {
            SetText(input, state->text);
            if (input->password() != state->masked) input->setPassword(state->masked);
        }
        if (placeholder) {
            SetText(placeholder, state->placeholder);
            placeholder->setVisible(state->placeholderVisible);
        }
    }
    if (back_) back_->setVisible(c.backVisible);
    if (noClick_) noClick_->setTouchable(c.touchBlocked);
    if (c.tipPlays != tipsShown_) {
        tipsShown_ = c.tipPlays;
        SetText(tipText_, c.tipText);
        WidgetManager::gotoAndPlay(tipCell_.get(), "show", 1, nullptr);
    }
}

void CorvaneSdkView::Close() {
    if (main_ && !main_->isDisposed()) main_->Dispose();
    main_.reset();
}

}  // namespace stalwyn
