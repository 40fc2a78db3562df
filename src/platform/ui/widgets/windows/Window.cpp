/*
 * Shows a component by making it a direct child of the UI root and hides it by taking it off
 * again, with an event for each change. That parent link is the sole record of being shown:
 * isShowing reads it, and Hide and setModal act on what it says. After a change of order or
 * modality the root's modal layer is adjusted last, so it works from the final state.
 */
#include "platform/ui/widgets/windows/Window.h"

#include <cmath>

#include "platform/ui/widgets/object/GRoot.h"

namespace stalwyn::ui {

std::shared_ptr<Window> Window::Create(const std::shared_ptr<GComponent>& content) {
    auto w = std::make_shared<Window>();
    w->Init();
    w->name = "Window";
    if (content) w->setContentPane(content);
    return w;
}

void Window::setContentPane(const std::shared_ptr<GComponent>& content) {
    if (content_ == content) return;
    if (content_) RemoveChild(content_.get());
    content_ = content;
    if (content) {
        AddChild(content);
        content->SetXY(0, 0);
        SetSize(content->width(), content->height());
    }
}

bool Window::isShowing() const {
    return parent() != nullptr && parent() == GRoot::inst().get();
}

void Window::Show() {
    if (isDisposed()) return;
    auto root = GRoot::inst();
    // Read before AddChild, because afterwards the window counts as showing either way; a repeated
    // Show raises it without a second onShown.
    const bool was = isShowing();
    root->AddChild(std::static_pointer_cast<GObject>(shared_from_this()));
    BringToFront();
    root->AdjustModalLayer();
    if (!was) DispatchEvent("onShown");
}

void Window::Hide() {
    if (!isShowing()) return;
    // Keeps the window alive through the removal, as the root may hold the last reference and the
    // dispatch below still needs the object.
    auto keep = shared_from_this();
    RemoveFromParent();
    GRoot::inst()->AdjustModalLayer();
    DispatchEvent("onHidden");
}

void Window::CenterOn(const GObject* target) {
    if (!target) target = GRoot::inst().get();
    SetXY(std::round((target->width() - width()) * 0.5f), std::round((target->height() - height()) * 0.5f));
}

void Window::BringToFront() {
    auto* p = parent();
    if (!p) return;
    p->SetChildIndex(this, p->numChildren() - 1);
    if (p == GRoot::inst().get()) GRoot::inst()->AdjustModalLayer();
}

void Window::setModal(bool m) {
    if (modal == m) return;
    modal = m;
    if (isShowing()) GRoot::inst()->AdjustModalLayer();
}

}  // namespace stalwyn::ui
