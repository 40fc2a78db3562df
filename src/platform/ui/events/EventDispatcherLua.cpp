// Script binding of the event base, the event context, the input record and listener objects.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/events/EventListener.h"

namespace stalwyn::ui {

namespace {
bool Dispatch(EventDispatcher* d, std::string type) { return d->DispatchEvent(type); }
bool Bubble(EventDispatcher* d, std::string type) { return d->BubbleEvent(type); }
bool HasListeners(EventDispatcher* d, std::string type) { return d->hasEventListeners(type); }
void RemoveAll(EventDispatcher* d) { d->RemoveEventListeners(); }
}  // namespace

void InstallEventDispatcherLua(lua_State* L) {
    lua_support::UiClass<EventDispatcher>(L, "EventDispatcher")
        .Method<&Dispatch>("DispatchEvent")
        .Method<&Bubble>("BubbleEvent")
        .Method<&HasListeners>("hasEventListeners")
        .Method<&RemoveAll>("RemoveEventListeners");
}

}  // namespace stalwyn::ui
