#pragma once
// A window: a component shown on the UI root with a content pane, centred on request, brought to
// the front when shown; onShown and onHidden tell the owner.
#include "platform/ui/widgets/object/GComponent.h"

namespace stalwyn::ui {

class Window : public GComponent {
public:
    /// A window over `content` (its size becomes the window's).
    static std::shared_ptr<Window> Create(const std::shared_ptr<GComponent>& content = nullptr);

    std::shared_ptr<GComponent> contentPane() const { return content_; }
    void setContentPane(const std::shared_ptr<GComponent>& content);
    /// A modal window shows over a layer that takes the touches meant for what lies beneath.
    bool modal = false;
    void setModal(bool m);
    bool isShowing() const;
    void Show();
    void Hide();
    void CenterOn(const GObject* target = nullptr);
    void BringToFront();
    std::shared_ptr<EventListener> onShown() { return GetListener("onShown"); }
    std::shared_ptr<EventListener> onHidden() { return GetListener("onHidden"); }

private:
    std::shared_ptr<GComponent> content_;
};

}  // namespace stalwyn::ui
