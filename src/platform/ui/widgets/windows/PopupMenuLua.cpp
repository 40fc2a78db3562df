// Script binding of pop-up menus: menu:AddItem(caption, fn).
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/controls/GButton.h"
#include "platform/ui/widgets/windows/PopupMenu.h"

namespace stalwyn::ui {

namespace {
// The script shares ownership of the menu it creates.
std::shared_ptr<PopupMenu> New() { return std::make_shared<PopupMenu>(); }
// The button is returned so that a script can adjust it further; its caption, size and click
// handler are already set.
std::shared_ptr<GButton> AddItem(PopupMenu* m, std::string caption, std::function<void()> fn) {
    return m->AddItem(caption, std::move(fn));
}
void RemoveItem(PopupMenu* m, std::string caption) { m->RemoveItem(caption); }
void ClearItems(PopupMenu* m) { m->ClearItems(); }
// A null target is passed on as it is, which equals calling Show without an argument in C++.
void Show(PopupMenu* m, GObject* target) { m->Show(target); }
void Hide(PopupMenu* m) { m->Hide(); }
std::shared_ptr<GComponent> Pane(PopupMenu* m) { return m->contentPane(); }
}  // namespace

void InstallPopupMenuLua(lua_State* L) {
    // New is bound as a function because it needs no menu to be called on, while the rest act on
    // an instance. The item count, showing state and pane are properties without a setter; items
    // change through the methods.
    lua::LuaSharedClass<PopupMenu>(L, "PopupMenu")
        .Function<&New>("New")
        .Property<&PopupMenu::itemCount>("itemCount")
        .Property<&PopupMenu::isShowing>("isShowing")
        .Property<&Pane>("contentPane")
        .Method<&AddItem>("AddItem")
        .Method<&RemoveItem>("RemoveItem")
        .Method<&ClearItems>("ClearItems")
        .Method<&Show>("Show")
        .Method<&Hide>("Hide");
}

}  // namespace stalwyn::ui
