/*
 * Builds the named component on demand, hangs its display node under this node and disposes it on
 * destruction.
 */
#include "platform/ui/display/UIPainter.h"

#include "platform/engine/Node.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/GComponent.h"

namespace stalwyn::ui {

std::shared_ptr<GComponent> UIPainter::ui() {
    if (!ui_ || ui_->isDisposed()) CreateUI();
    return ui_;
}

void UIPainter::CreateUI() {
    if (ui_ && !ui_->isDisposed()) ui_->Dispose();
    // The cast gives null for an object that is not a GComponent; ui() then tries again at its
    // next call.
    ui_ = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject(packageName, componentName));
    if (ui_ && node()) ui_->displayObject()->node()->SetParent(nodeShared(), false);
}

void UIPainter::OnDestroy() {
    if (ui_ && !ui_->isDisposed()) ui_->Dispose();
    ui_.reset();
}

}  // namespace stalwyn::ui
