/*
 * Creates a panel's content on demand and ties its life to the component's. Enable, start, ui()
 * and CreateUI all go through Ensure, which leaves the work to the installed hook or else calls
 * CreateContent once the package is loaded. The created_ flag makes repeated calls harmless.
 */
#include "platform/ui/widgets/windows/UIPanel.h"

#include "platform/ui/display/Container.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/GComponent.h"

namespace stalwyn::ui {

UIPanel::Hooks& UIPanel::hooks() {
    static Hooks hooks;
    return hooks;
}

std::shared_ptr<GComponent> UIPanel::ui() {
    if (!created_) Ensure();
    // Still null when Ensure could not make the content yet, so callers have to check.
    return ui_;
}

void UIPanel::CreateUI() {
    // Must come first: Ensure returns at once while created_ is set.
    DisposeContent();
    Ensure();
}

void UIPanel::CreateContent() {
    if (created_ || !container_) return;
    ui_ = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject(packageName, componentName));
    // created_ stays false on failure, so a later Ensure tries again.
    if (!ui_) return;
    created_ = true;
    container_->AddChild(ui_->displayObject());
}

void UIPanel::OnEnable() {
    _isDestroyed = false;
    if (!container_) container_ = std::make_shared<Container>();
    if (!created_) Ensure();
}

void UIPanel::Start() {
    if (!created_) Ensure();
}

void UIPanel::OnDestroy() {
    _isDestroyed = true;
    // Runs while content and container still exist, so the hook can use both.
    if (hooks().destroyed) hooks().destroyed(*this);
    DisposeContent();
    if (container_) {
        container_->Dispose();
        container_.reset();
    }
}

void UIPanel::Ensure() {
    if (created_ || packageName.empty() || componentName.empty()) return;
    // An installed hook replaces the default step entirely and has to call CreateContent itself.
    if (hooks().ensure) {
        hooks().ensure(*this);
        return;
    }
    if (UIPackage::GetByName(packageName)) CreateContent();
}

void UIPanel::DisposeContent() {
    if (ui_) {
        ui_->Dispose();
        ui_.reset();
    }
    created_ = false;
}

}  // namespace stalwyn::ui
