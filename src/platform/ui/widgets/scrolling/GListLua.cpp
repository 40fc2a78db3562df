// Script binding of lists: list.itemRenderer = function(index, item) ... end (from 1, items named item_1, ..., for lists that keep every item; item indexes from 0 for virtual lists).
#include "platform/lua/LuaFunction.h"
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/scrolling/GList.h"

namespace stalwyn::ui {

namespace {
std::string DefaultItem(GList* l) { return l->defaultItem; }
void SetDefaultItem(GList* l, std::string u) { l->defaultItem = std::move(u); }
void SetRenderer(GList* l, std::function<void(int, std::shared_ptr<GObject>)> fn) {
    // An empty function clears the renderer. Wrapped in the lambda below it would look set, and
    // calling it would throw.
    if (!fn) {
        l->itemRenderer = nullptr;
        return;
    }
    // The lambda holds its own copy of the function. Setting it renders nothing by itself; that
    // waits for the next time items are rendered.
    l->itemRenderer = [fn](int i, const GObject::Ptr& item) { fn(i, item); };
}
// Gives back an empty function whatever is set, so a script can assign itemRenderer but cannot
// read it back.
std::function<void(int, std::shared_ptr<GObject>)> Renderer(GList*) { return nullptr; }
std::shared_ptr<GObject> AddItem(GList* l, std::optional<std::string> url) { return l->AddItemFromPool(url.value_or("")); }
void RemoveToPool(GList* l, GObject* o) { l->RemoveChildToPool(o); }
void RemoveAllToPool(GList* l) { l->RemoveChildrenToPool(); }
void SetVirtual(GList* l) { l->SetVirtual(); }
void ScrollToView(GList* l, int i, std::optional<bool> ani, std::optional<bool> setFirst) {
    // Left-out arguments mean a jump without a tween and the smallest move that shows the item.
    l->ScrollToView(i, ani.value_or(false), setFirst.value_or(false));
}
void ResizeToFit(GList* l, int n, std::optional<int> min) { l->ResizeToFit(n, min.value_or(0)); }
// Both indexes count from 0, even in a plain list whose renderer is called from 1: child 0 is item
// 0, rendered as 1.
int ChildToItem(GList* l, int i) { return l->ChildIndexToItemIndex(i); }
int ItemToChild(GList* l, int i) { return l->ItemIndexToChildIndex(i); }
std::shared_ptr<EventListener> OnClickItem(GList* l) { return l->onClickItem(); }
int LineGap(GList* l) { return l->lineGap; }
// Moves the children of a plain list at once. A virtual list skips UpdateLayout and reads the gap
// through VirtualStep when it next renders.
void SetLineGap(GList* l, int g) { l->lineGap = g; l->UpdateLayout(); }
int ColumnGap(GList* l) { return l->columnGap; }
void SetColumnGap(GList* l, int g) { l->columnGap = g; l->UpdateLayout(); }
}  // namespace

void InstallGListLua(lua_State* L) {
    // Properties given just a getter, isVirtual and onClickItem, have no setter for scripts;
    // SetVirtual is the way to switch the mode.
    lua_support::UiClass<GList>(L, "GList")
        .Base<GComponent>()
        .Property<&DefaultItem, &SetDefaultItem>("defaultItem")
        .Property<&GList::numItems, &GList::setNumItems>("numItems")
        .Property<&GList::selectedIndex, &GList::setSelectedIndex>("selectedIndex")
        .Property<&GList::isVirtual>("isVirtual")
        .Property<&Renderer, &SetRenderer>("itemRenderer")
        .Property<&LineGap, &SetLineGap>("lineGap")
        .Property<&ColumnGap, &SetColumnGap>("columnGap")
        .Property<&OnClickItem>("onClickItem")
        .Method<&AddItem>("AddItemFromPool")
        .Method<&RemoveToPool>("RemoveChildToPool")
        .Method<&RemoveAllToPool>("RemoveChildrenToPool")
        .Method<&SetVirtual>("SetVirtual")
        .Method<&ScrollToView>("ScrollToView")
        .Method<&ResizeToFit>("ResizeToFit")
        .Method<&ChildToItem>("ChildIndexToItemIndex")
        .Method<&ItemToChild>("ItemIndexToChildIndex");
}

}  // namespace stalwyn::ui
