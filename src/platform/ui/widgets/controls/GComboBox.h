#pragma once
// A drop-down choice: items (shown texts), values and icons, the selected index and its text.
// A click opens the drop-down, a pop-up list of the items on the UI root below the box (the
// package's drop-down component when it has a list named "list", else a plain list of buttons);
// choosing an item closes it and, when the choice changed, raises onChanged; a click on the box
// again or a touch anywhere outside closes it without a choice.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/widgets/controls/GLabel.h"

namespace stalwyn::ui {

class GList;

class GComboBox : public GLabel {
public:
    using Sound = std::function<void(GComboBox& box)>;
    /// Called when the drop-down opens (the layer above plays a sound).
    static inline Sound clickSound;

    std::vector<std::string> items, values, icons;
    int visibleItemCount = 10;
    std::string dropdownURL;
    std::string sound;

    int selectedIndex() const { return selectedIndex_; }
    /// Changes the selection without onChanged; out of range clears it.
    void setSelectedIndex(int index);
    std::string value() const;
    void setValue(const std::string& v);
    /// What a choice in the drop-down does: select and raise onChanged.
    void SelectByUser(int index);
    bool dropdownShown() const;
    /// The drop-down's list (built on first opening); null before.
    std::shared_ptr<GList> dropdownList() const { return list_; }
    void ShowDropdown();
    void HideDropdown();
    std::shared_ptr<EventListener> onChanged() { return GetListener("onChanged"); }

    void ConstructExtension(const ComponentData& data) override;
    void Setup_AfterAdd(const ObjectData& data) override;
    void Dispose() override;

private:
    void BuildDropdown();
    void FillDropdown();

    int selectedIndex_ = -1;
    std::shared_ptr<GComponent> dropdown_;
    std::shared_ptr<GList> list_;
};

}  // namespace stalwyn::ui
