// Script binding of combo boxes.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/controls/GComboBox.h"

namespace stalwyn::ui {

namespace {
// Returns a copy, so editing the result does not alter the box; a script has to assign the whole
// list back.
std::vector<std::string> Items(GComboBox* c) { return c->items; }
// Replaces the list only. The selected index, the title and the rows of an open drop-down stay
// until they are next set or refilled.
void SetItems(GComboBox* c, std::vector<std::string> v) { c->items = std::move(v); }
std::vector<std::string> Values(GComboBox* c) { return c->values; }
void SetValues(GComboBox* c, std::vector<std::string> v) { c->values = std::move(v); }
std::string Value(GComboBox* c) { return c->value(); }
// Selects the first matching value, or clears the selection, without onChanged.
void SetValue(GComboBox* c, std::string v) { c->setValue(v); }
std::shared_ptr<EventListener> OnChanged(GComboBox* c) { return c->onChanged(); }
}  // namespace

void InstallGComboBoxLua(lua_State* L) {
    lua_support::UiClass<GComboBox>(L, "GComboBox")
        .Base<GLabel>()
        .Property<&Items, &SetItems>("items")
        .Property<&Values, &SetValues>("values")
        .Property<&Value, &SetValue>("value")
        .Property<&GComboBox::selectedIndex, &GComboBox::setSelectedIndex>("selectedIndex")
        .Property<&OnChanged>("onChanged");
}

}  // namespace stalwyn::ui
