#pragma once
// The update dialog drawn by UI package "Update": its component "Main", named "UpdateMain" on
// the UI root, with the children the dialog writes ("text_checkTips", "text_progress",
// "text_progressTips", "progressBar", "img_video", "text_titleTips", "text_version", the
// background "n18") and the look controller
// "c_type". Closing disposes the view and removes the package.
#include <memory>

#include "startup/entry/UpdateDialog.h"

namespace stalwyn::ui {
class GComponent;
}

namespace stalwyn {

class UIPackageDialogView final : public UpdateDialogView {
public:
    static constexpr const char* PackageName = "Update";
    static constexpr const char* TitleTips = "本公司积极履行《网络游戏行业防沉迷自律公约》";

    /// The view, or null when package "Update" is not loaded or has no component "Main".
    static std::unique_ptr<UIPackageDialogView> Create();
    ~UIPackageDialogView() override;

    void Show(const UpdateDialogContent& content) override;
    void Close() override;

    const std::shared_ptr<ui::GComponent>& view() const { return view_; }

private:
    explicit UIPackageDialogView(std::shared_ptr<ui::GComponent> view);
    void SetText(const char* child, const std::string& text) const;
    void SetVisible(const char* child, bool visible) const;

    std::shared_ptr<ui::GComponent> view_;
};

}  // namespace stalwyn
