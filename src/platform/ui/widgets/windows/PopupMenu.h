#pragma once
// A pop-up menu: captions with callbacks, shown as a pop-up of the UI root below a target (or at
// the last touch); choosing an item runs its callback and closes the menu, so does a touch
// outside it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/widgets/object/GComponent.h"

namespace stalwyn::ui {

class GButton;

class PopupMenu {
public:
    using Callback = std::function<void()>;
    static constexpr float kItemHeight = 40;
    static constexpr float kWidth = 200;

    PopupMenu();
    /// Adds an item; returns its button.
    std::shared_ptr<GButton> AddItem(const std::string& caption, Callback callback);
    void RemoveItem(const std::string& caption);
    void ClearItems();
    int itemCount() const { return static_cast<int>(items_.size()); }
    std::shared_ptr<GComponent> contentPane() const { return pane_; }

    void Show(const GObject* target = nullptr);
    void Hide();
    bool isShowing() const;
    /// What choosing item `index` does.
    void ChooseItem(int index);

private:
    void Layout();
    struct Item {
        std::string caption;
        Callback callback;
        std::shared_ptr<GButton> button;
    };
    std::shared_ptr<GComponent> pane_;
    std::vector<Item> items_;
};

}  // namespace stalwyn::ui
