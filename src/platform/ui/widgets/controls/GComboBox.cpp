/*
 * Runs a drop-down choice from click to selection. The click listener toggles the pop-up; opening
 * builds the drop-down once, refills its rows from items and icons, and shows it through GRoot. A
 * click on a row is mapped back to an item index and goes to SelectByUser, the path that raises
 * the change event. items, values and icons are parallel lists matched by index, and
 * selectedIndex_ is -1 when nothing is selected.
 */
#include "platform/ui/widgets/controls/GComboBox.h"

#include <exception>

#include "platform/device/Console.h"
#include "platform/ui/events/EventContext.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/controls/GButton.h"
#include "platform/ui/widgets/scrolling/GList.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"

namespace stalwyn::ui {

void GComboBox::setSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        selectedIndex_ = -1;
        setTitle("");
        return;
    }
    selectedIndex_ = index;
    setTitle(items[static_cast<size_t>(index)]);
    // icons may be shorter than items, hence its own bound check.
    if (static_cast<size_t>(index) < icons.size()) setIcon(icons[static_cast<size_t>(index)]);
}

std::string GComboBox::value() const {
    // Gives an empty string when nothing is selected or values is shorter than items.
    return selectedIndex_ >= 0 && static_cast<size_t>(selectedIndex_) < values.size() ? values[static_cast<size_t>(selectedIndex_)]
                                                                                      : std::string();
}

void GComboBox::setValue(const std::string& v) {
    // The first match wins: with values a, b, b, setting b selects index 1. A value that is not
    // found clears the selection.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == v) return setSelectedIndex(static_cast<int>(i));
    setSelectedIndex(-1);
}

void GComboBox::SelectByUser(int index) {
    // Closes before the checks, so picking the current item again also dismisses the list.
    HideDropdown();
    if (index == selectedIndex_ || index < 0 || index >= static_cast<int>(items.size())) return;
    setSelectedIndex(index);
    // Raised after the selection is stored, so listeners read the new index and value.
    DispatchEvent(events::kChanged);
}

void GComboBox::ConstructExtension(const ComponentData& d) {
    dropdownURL = d.dropdown;
    visibleItemCount = d.visibleItemCount;
    sound = d.sound;
    std::weak_ptr<GComboBox> weak = std::static_pointer_cast<GComboBox>(shared_from_this());
    AddEventListener(events::kClick, [weak]() {
        auto b = weak.lock();
        if (!b || b->grayed()) return;
        if (b->dropdownShown()) return b->HideDropdown();
        b->ShowDropdown();
        // Checked again because ShowDropdown opens nothing when there are no items; the sound then
        // stays off.
        if (b->dropdownShown() && clickSound) {
            try {
                clickSound(*b);
            } catch (const std::exception& e) {
                engine::Console::LogException(e);
            }
        }
    });
}

bool GComboBox::dropdownShown() const {
    // Asks the root rather than keeping a flag, because the pop-up can also be closed from outside
    // this class.
    return dropdown_ && GRoot::exists() && GRoot::inst()->IsPopupShowing(dropdown_.get());
}

void GComboBox::BuildDropdown() {
    if (dropdown_) return;
    if (!dropdownURL.empty())
        if (auto made = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObjectFromURL(dropdownURL)))
            if (auto list = std::dynamic_pointer_cast<GList>(made->GetChild("list"))) {
                // A package component is accepted only with a GList child named "list"; otherwise
                // dropdown_ stays null and the plain one below is built.
                dropdown_ = made;
                list_ = list;
            }
    if (!dropdown_) {
        dropdown_ = std::static_pointer_cast<GComponent>(UIObjectFactory::NewObject(ObjectType::Component));
        dropdown_->name = "dropdown";
        list_ = std::static_pointer_cast<GList>(UIObjectFactory::NewObject(ObjectType::List));
        list_->name = "list";
        dropdown_->AddChild(list_);
    }
    std::weak_ptr<GComboBox> weak = std::static_pointer_cast<GComboBox>(shared_from_this());
    // The list owns the listener, so capturing it strongly would form a cycle that never frees it.
    std::weak_ptr<GList> weakList = list_;
    list_->onClickItem()->Add([weak, weakList](EventContext& c) {
        auto box = weak.lock();
        auto list = weakList.lock();
        // The event data is a variant; testing it with get_if first keeps std::get from throwing
        // when it holds another type.
        auto item = std::dynamic_pointer_cast<GObject>(std::get_if<std::shared_ptr<EventDispatcher>>(&c.data)
                                                            ? std::get<std::shared_ptr<EventDispatcher>>(c.data)
                                                            : nullptr);
        if (!box || !list || !item) return;
        // The child position is converted to an item index, since the two need not be equal in a
        // list.
        box->SelectByUser(list->ChildIndexToItemIndex(list->GetChildIndex(item.get())));
    });
}

void GComboBox::FillDropdown() {
    // Rows are rebuilt on each opening, so changes to items or icons appear the next time the list
    // opens.
    list_->RemoveChildrenToPool();
    const float itemHeight = height() > 0 ? height() : 40.0f;
    for (size_t i = 0; i < items.size(); ++i) {
        GObject::Ptr item = list_->defaultItem.empty() ? nullptr : list_->GetFromPool();
        // A plain button stands in when no default item is set or the pool yields nothing.
        if (!item) item = UIObjectFactory::NewObject(ObjectType::Button);
        item->SetSize(width(), item->height() > 0 ? item->height() : itemHeight);
        if (auto* label = dynamic_cast<GLabel*>(item.get())) {
            label->setTitle(items[i]);
            if (i < icons.size() && !icons[i].empty()) label->setIcon(icons[i]);
        }
        if (auto* button = dynamic_cast<GButton*>(item.get())) button->setSelected(static_cast<int>(i) == selectedIndex_);
        list_->AddItem(item);
    }
    // Up to visibleItemCount rows show; the rest scroll.
    const int shown = std::min<int>(static_cast<int>(items.size()), std::max<int>(1, visibleItemCount));
    float h = 0;
    // The height is the lowest bottom edge among the shown rows. With 12 items, a limit of 10 and
    // rows of 30 stacked without gaps, h is 300; a limit of 0 counts as 1.
    for (int i = 0; i < shown; ++i) h = std::max(h, list_->GetChildAt(i)->y() + list_->GetChildAt(i)->height());
    list_->SetSize(width(), h);
    // Adding the list's y keeps room for whatever the component has above it.
    dropdown_->SetSize(width(), list_->y() + h);
}

void GComboBox::ShowDropdown() {
    if (items.empty() || isDisposed()) return;
    BuildDropdown();
    FillDropdown();
    GRoot::inst()->ShowPopup(dropdown_, this);
}

void GComboBox::HideDropdown() {
    if (dropdown_ && GRoot::exists()) GRoot::inst()->HidePopup(dropdown_.get());
}

void GComboBox::Dispose() {
    if (isDisposed()) return;
    // The pop-up must leave the root while dropdown_ still points to it; the drop-down is then
    // disposed before the pointers are dropped.
    HideDropdown();
    if (dropdown_) dropdown_->Dispose();
    dropdown_.reset();
    list_.reset();
    GLabel::Dispose();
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
    // The first item starts selected, without a change event.
    if (!items.empty()) setSelectedIndex(0);
}

}  // namespace stalwyn::ui
