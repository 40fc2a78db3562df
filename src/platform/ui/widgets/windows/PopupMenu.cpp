/*
 * Keeps a list of items in step with the buttons on one pane, and shows that pane through the UI
 * root. Every change to the list ends in Layout, which restacks the buttons and fits the pane's
 * height. A click looks up its button's current index and passes it to ChooseItem, which hides the
 * menu before running the callback.
 */
#include "platform/ui/widgets/windows/PopupMenu.h"

#include <exception>

#include "platform/device/Console.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/widgets/controls/GButton.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"

namespace stalwyn::ui {

PopupMenu::PopupMenu() {
    pane_ = std::static_pointer_cast<GComponent>(UIObjectFactory::NewObject(ObjectType::Component));
    pane_->name = "PopupMenu";
    pane_->SetSize(kWidth, 0);
}

std::shared_ptr<GButton> PopupMenu::AddItem(const std::string& caption, Callback callback) {
    auto button = std::static_pointer_cast<GButton>(UIObjectFactory::NewObject(ObjectType::Button));
    button->name = caption;
    button->setTitle(caption);
    button->SetSize(kWidth, kItemHeight);
    pane_->AddChild(button);
    items_.push_back({caption, std::move(callback), button});
    // A click on the item chooses it; the menu may be gone by then.
    std::weak_ptr<GComponent> pane = pane_;
    // A bare pointer, used only for comparison: a shared one held by the button's own listener
    // would keep the button alive through itself.
    GButton* raw = button.get();
    button->AddEventListener(events::kClick, [this, pane, raw]() {
        if (!pane.lock()) return;
        // The index is looked up at click time because removing an earlier item shifts those after
        // it.
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].button.get() == raw) return ChooseItem(static_cast<int>(i));
    });
    Layout();
    return button;
}

void PopupMenu::RemoveItem(const std::string& caption) {
    // Only the first item with this caption goes; duplicates stay, and an unknown caption changes
    // nothing.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].caption == caption) {
            pane_->RemoveChild(items_[i].button.get(), true);
            items_.erase(items_.begin() + static_cast<long>(i));
            Layout();
            return;
        }
}

void PopupMenu::ClearItems() {
    pane_->RemoveChildren(true);
    items_.clear();
    Layout();
}

void PopupMenu::Layout() {
    for (size_t i = 0; i < items_.size(); ++i) items_[i].button->SetXY(0, kItemHeight * static_cast<float>(i));
    // Three items give a height of 120, with buttons at 0, 40 and 80; an empty menu has height 0.
    pane_->SetSize(kWidth, kItemHeight * static_cast<float>(items_.size()));
}

void PopupMenu::Show(const GObject* target) {
    GRoot::inst()->ShowPopup(pane_, target);
}

void PopupMenu::Hide() {
    // With no root the pop-up step is skipped, yet the pane still leaves its parent, which is what
    // isShowing tests.
    if (GRoot::exists()) GRoot::inst()->HidePopup(pane_.get());
    pane_->RemoveFromParent();
}

bool PopupMenu::isShowing() const {
    return pane_->parent() != nullptr;
}

void PopupMenu::ChooseItem(int index) {
    if (index < 0 || index >= itemCount()) return;
    // A copy, because the callback may remove its own item or clear the menu, which would destroy
    // the function while it runs. No member is used after the call.
    Callback cb = items_[static_cast<size_t>(index)].callback;
    Hide();
    if (!cb) return;
    try {
        cb();
    } catch (const std::exception& e) {
        // A standard exception from a callback is logged here and does not reach the event
        // dispatch; other thrown types pass on.
        engine::Console::LogException(e);
    }
}

}  // namespace stalwyn::ui
