// Script binding of controllers.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/states/Controller.h"

namespace stalwyn::ui {

namespace {
// Strings go out by value, since the controller returns references into its page list, which
// AddPage may reallocate.
std::string Name(Controller* c) { return c->name; }
std::string Page(Controller* c) { return c->selectedPage(); }
// A name that matches no page leaves the selection unchanged; if several pages share the name, the
// first is selected.
void SetPage(Controller* c, std::string p) { c->setSelectedPage(p); }
std::string PageId(Controller* c) { return c->selectedPageId(); }
void SetPageId(Controller* c, std::string p) { c->setSelectedPageId(p); }
std::string PageName(Controller* c, int i) { return c->GetPageName(i); }
bool HasPage(Controller* c, std::string p) { return c->HasPage(p); }
// The first page added to an empty controller becomes the selected one, without onChanged.
void AddPage(Controller* c, std::string p) { c->AddPage(p); }
std::shared_ptr<EventListener> OnChanged(Controller* c) { return c->onChanged(); }
}  // namespace

// Assigning selectedIndex, selectedPage or selectedPageId raises onChanged when the page really
// changes; SetSelectedIndexSilently and ClearPages are not bound.
void InstallControllerLua(lua_State* L) {
    lua_support::UiClass<Controller>(L, "Controller")
        .Base<EventDispatcher>()
        .Property<&Name>("name")
        .Property<&Controller::selectedIndex, &Controller::setSelectedIndex>("selectedIndex")
        .Property<&Controller::previsousIndex>("previsousIndex")
        .Property<&Page, &SetPage>("selectedPage")
        .Property<&PageId, &SetPageId>("selectedPageId")
        .Property<&Controller::pageCount>("pageCount")
        .Property<&OnChanged>("onChanged")
        .Method<&PageName>("GetPageName")
        .Method<&HasPage>("HasPage")
        .Method<&AddPage>("AddPage");
}

}  // namespace stalwyn::ui
