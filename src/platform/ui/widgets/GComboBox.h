#pragma once
// A drop-down choice: items (shown texts), values and icons, the selected index and its text.
// A choice made by the user raises onChanged; a click opens or closes the drop-down.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/widgets/GLabel.h"

namespace stalwyn::ui {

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
    bool dropdownShown() const { return dropdownShown_; }
    std::shared_ptr<EventListener> onChanged() { return GetListener("onChanged"); }

    void ConstructExtension(const ComponentData& data) override;
    void Setup_AfterAdd(const ObjectData& data) override;

private:
    int selectedIndex_ = -1;
    bool dropdownShown_ = false;
};

}  // namespace stalwyn::ui
