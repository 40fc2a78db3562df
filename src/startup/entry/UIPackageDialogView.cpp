/*
 * Shows the update dialog's content through a view from a UI package. Creation loads the view and
 * adds it, still hidden, to the UI root; Show then copies a whole content record into the named
 * children, and closing disposes the view and removes the package. Children or controllers the
 * view lacks are skipped, so a different layout shows what it can.
 */
#include "startup/entry/UIPackageDialogView.h"

#include "core/log/Log.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/states/Controller.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/controls/GProgressBar.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

std::unique_ptr<UIPackageDialogView> UIPackageDialogView::Create() {
    // Without the loaded package or its "Main" view there is nothing to show; the caller gets null
    // and must check for it.
    if (!ui::UIPackage::GetByName(PackageName)) return nullptr;
    auto view = WidgetManager::loadView(PackageName, "Main");
    if (!view) return nullptr;
    Log::LogInfo("UpdateDialog", std::string("view: UI package ") + PackageName);
    return std::unique_ptr<UIPackageDialogView>(new UIPackageDialogView(std::move(view)));
}

UIPackageDialogView::UIPackageDialogView(std::shared_ptr<ui::GComponent> view) : view_(std::move(view)) {
    view_->name = "UpdateMain";
    view_->setVisible(false);
    if (auto root = ui::GRoot::inst()) root->AddChild(view_);
    SetText("text_titleTips", TitleTips);
}

UIPackageDialogView::~UIPackageDialogView() { Close(); }

void UIPackageDialogView::SetText(const char* child, const std::string& text) const {
    if (auto field = std::dynamic_pointer_cast<ui::GTextField>(view_->GetChild(child))) field->setText(text);
}

void UIPackageDialogView::SetVisible(const char* child, bool visible) const {
    if (auto object = view_->GetChild(child)) object->setVisible(visible);
}

void UIPackageDialogView::Show(const UpdateDialogContent& content) {
    if (!view_) return;
    SetText("text_checkTips", content.checkTips);
    SetText("text_progress", content.progressText);
    SetText("text_progressTips", content.progressTips);
    SetText("text_version", content.version);
    if (auto bar = std::dynamic_pointer_cast<ui::GProgressBar>(view_->GetChild("progressBar")))
        bar->setValue(content.progressBar);
    for (const char* child : {"n18", "text_checkTips", "text_progressTips", "text_progress", "progressBar"})
        SetVisible(child, content.updateContentVisible);
    // The bar has just followed the whole group; this brings it back alone when
    // updateContentVisible is false but progressBarVisible is true.
    if (content.progressBarVisible) SetVisible("progressBar", true);
    SetVisible("img_video", content.videoVisible);
    if (auto look = view_->GetController("c_type")) look->setSelectedIndex(content.page);
    view_->setVisible(content.visible);
}

void UIPackageDialogView::Close() {
    if (!view_) return;
    view_->Dispose();
    // The empty pointer marks the view as closed: a second Close, such as the destructor's,
    // returns before removing the package again, and a late Show does nothing.
    view_.reset();
    ui::UIPackage::RemovePackage(PackageName);
}

}  // namespace stalwyn
