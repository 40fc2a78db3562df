// The toolkit's callback types by their names. The scripts never build one: a plain function
// handed to the toolkit where it wants an event callback (without or with the event context), a
// list item renderer, a play-complete callback or a transition hook is turned into that callback
// by the binder, and the (function, table) pair the listeners also take is the same conversion.
#include "platform/lua/LuaClass.h"
#include "platform/ui/events/EventDispatcher.h"
#include "ui/RegisterUiLua.h"

namespace stalwyn {
namespace {

// One tag per name, so each name has a class table of its own.
template <int>
struct CallbackTypeTag {};

}  // namespace

void InstallUiCallbackTypesLua(lua_State* L) {
    lua::LuaClass<CallbackTypeTag<0>>(L, "EventCallback0");
    lua::LuaClass<CallbackTypeTag<1>>(L, "EventCallback1");
    lua::LuaClass<CallbackTypeTag<2>>(L, "ListItemRenderer");
    lua::LuaClass<CallbackTypeTag<3>>(L, "PlayCompleteCallback");
    lua::LuaClass<CallbackTypeTag<4>>(L, "TransitionHook");
}

}  // namespace stalwyn
