/*
 * Keeps a selected index over parallel lists of texts, values and icons, and mirrors the selected
 * text in the title. Code changes the selection silently through setSelectedIndex or setValue,
 * while SelectByUser goes through the same setter and then dispatches the change event. The open
 * state is only a flag here, flipped by clicks and cleared by a choice.
 */
#include "platform/ui/widgets/GComboBox.h"

#include <exception>

#include "platform/engine/Console.h"
#include "platform/ui/events/EventTypes.h"

namespace stalwyn::ui {

void GComboBox::setSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        selectedIndex_ = -1;
        setTitle("");
        return;
    }
    selectedIndex_ = index;
    setTitle(items[static_cast<size_t>(index)]);
    if (static_cast<size_t>(index) < icons.size()) setIcon(icons[static_cast<size_t>(index)]);
}

// Gives an empty string when nothing is selected or when values is shorter than items.
std::string GComboBox::value() const {
    return selectedIndex_ >= 0 && static_cast<size_t>(selectedIndex_) < values.size() ? values[static_cast<size_t>(selectedIndex_)]
                                                                                      : std::string();
}

void GComboBox::setValue(const std::string& v) {
    // The first of several equal values wins; a value that isn't found clears the selection.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == v) return setSelectedIndex(static_cast<int>(i));
    setSelectedIndex(-1);
}

void GComboBox::SelectByUser(int index) {
    // The drop-down closes even if the choice is then ignored for being out of range or already
    // selected.
    dropdownShown_ = false;
    if (index == selectedIndex_ || index < 0 || index >= static_cast<int>(items.size())) return;
    setSelectedIndex(index);
    DispatchEvent(events::kChanged);
}

void GComboBox::ConstructExtension(const ComponentData& d) {
    dropdownURL = d.dropdown;
    visibleItemCount = d.visibleItemCount;
    sound = d.sound;
    // The listener is stored on the box itself, so a strong pointer in it would keep the box alive
    // for good.
    std::weak_ptr<GComboBox> weak = std::static_pointer_cast<GComboBox>(shared_from_this());
    AddEventListener(events::kClick, [weak]() {
        auto b = weak.lock();
        if (!b || b->grayed()) return;
        b->dropdownShown_ = !b->dropdownShown_;
        if (b->dropdownShown_ && clickSound) {
            try {
                clickSound(*b);
            } catch (const std::exception& e) {
                engine::Console::LogException(e);
            }
        }
    });
}

void GComboBox::Setup_AfterAdd(const ObjectData& d) {
    GLabel::Setup_AfterAdd(d);
    items.clear();
    values.clear();
    icons.clear();
    for (const auto& item : d.items) {
        items.push_back(item.title);
        values.push_back(item.name);
        icons.push_back(item.url);
    }
    // Runs after the base setup, so the first item's text replaces whatever title that step left.
    // With no items the selection is not touched.
    if (!items.empty()) setSelectedIndex(0);
}

}  // namespace stalwyn::ui
