// Script binding of the drag-and-drop manager: DragDropManager.inst:StartDrag(source, icon, data).
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/events/DragDropManager.h"
#include "platform/ui/widgets/elements/GLoader.h"

namespace stalwyn::ui {

namespace {
bool Dragging() { return DragDropManager::inst().dragging(); }
void Cancel() { DragDropManager::inst().Cancel(); }
// Reading this property builds the loader when there is none, even if nothing is being dragged.
std::shared_ptr<GLoader> Agent() { return DragDropManager::inst().dragAgent(); }
void StartDrag(std::shared_ptr<GObject> source, std::string icon, std::optional<std::string> data, std::optional<int> touchId) {
    // Without data the event carries the empty variant. Script data always travels as text, so a
    // listener finds it in the context's data property, and dataNumber gives 0 for it.
    EventData d;
    if (data) d = *data;
    // A missing touch id becomes -1, which makes the manager choose the touch itself.
    DragDropManager::inst().StartDrag(source, icon, std::move(d), touchId.value_or(-1));
}
}  // namespace

void InstallDragDropManagerLua(lua_State* L) {
    auto& registry = lua::LuaClassRegistry::Of(L);
    auto& cls = registry.Class("DragDropManager");
    registry.AddFunction(cls, "StartDrag", &lua::binder::Thunk<&StartDrag>, true);
    registry.AddFunction(cls, "Cancel", &lua::binder::Thunk<&Cancel>, true);
    registry.AddProperty(cls, "dragging", &lua::binder::Thunk<&Dragging>, nullptr, true);
    registry.AddProperty(cls, "dragAgent", &lua::binder::Thunk<&Agent>, nullptr, true);
}

}  // namespace stalwyn::ui
