#pragma once
// The account dialog's view: the component "mc_login" of the UI package "Identification" on the
// UI root. It shows the client's dialog state after every change and hands clicks and typing back
// to the client's handlers.
#include <memory>

namespace stalwyn::ui {
class GComponent;
class GObject;
class GTextInput;
class GTextField;
}  // namespace stalwyn::ui

namespace stalwyn {

class CorvaneSdkClient;

class CorvaneSdkView {
public:
    /// The view for `client`, or null when the package is not loaded (the dialog then keeps its
    /// state without showing it).
    static std::unique_ptr<CorvaneSdkView> Open(CorvaneSdkClient& client);
    ~CorvaneSdkView();

    /// Shows the client's state.
    void Show(const CorvaneSdkClient& client);
    /// Releases the view.
    void Close();
    const std::shared_ptr<ui::GComponent>& root() const { return main_; }

private:
    CorvaneSdkView() = default;
    void Bind(CorvaneSdkClient& client);

    std::shared_ptr<ui::GComponent> main_, loginCell_, tipCell_, content_, confirm_;
    std::shared_ptr<ui::GObject> noClick_, back_;
    std::shared_ptr<ui::GTextInput> first_, second_;
    std::shared_ptr<ui::GTextField> tipText_, realNameTip_, title_, firstPlaceholder_, secondPlaceholder_, emailTip_,
        passwordTip_;
    int tipsShown_ = 0;
};

}  // namespace stalwyn
