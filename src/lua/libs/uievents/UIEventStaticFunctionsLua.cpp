// Script binding of the UI event library. Each Add takes the node and either a plain function
// (function(eventData)) or a script function and its table (function(table, eventData), table).
#include "lua/libs/uievents/UIEventStaticFunctions.h"
#include "lua/libs/uievents/UIEventsLua.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

using F = UIEventStaticFunctions;
using NodePtr = std::shared_ptr<engine::Node>;

// Defines three free functions for one event kind. The plain and script forms of Add get different
// names, so Install can pass each address as a template argument without a cast to pick an
// overload. STALWYN_UI_LISTENER_LUA(Drag), for example, yields AddDragPlain, AddDragScript and
// RemoveDrag, which forward to F::AddDragListener and F::RemoveDragListener.
#define STALWYN_UI_LISTENER_LUA(Kind)                                                        \
    void Add##Kind##Plain(NodePtr n, PointerEvent f) { F::Add##Kind##Listener(n, std::move(f)); } \
    void Add##Kind##Script(NodePtr n, LuaFunction f, LuaTable t) {                          \
        F::Add##Kind##Listener(n, std::move(f), std::move(t));                              \
    }                                                                                        \
    void Remove##Kind(NodePtr n) { F::Remove##Kind##Listener(n); }

// A further kind needs a line here, its Add and Remove entries in Install, and matching listener
// functions in F.
STALWYN_UI_LISTENER_LUA(BeginDrag)
STALWYN_UI_LISTENER_LUA(Drag)
STALWYN_UI_LISTENER_LUA(EndDrag)
STALWYN_UI_LISTENER_LUA(PointerClick)
STALWYN_UI_LISTENER_LUA(PointerDown)
STALWYN_UI_LISTENER_LUA(PointerUp)
#undef STALWYN_UI_LISTENER_LUA

void Install(lua_State* L) {
    // Both Add forms share one script name, so a script chooses between them only by the arguments
    // it passes.
    LuaClass<F>(L, "UIEventStaticFunctions")
        .Function<&AddBeginDragPlain, &AddBeginDragScript>("AddBeginDragListener")
        .Function<&AddDragPlain, &AddDragScript>("AddDragListener")
        .Function<&AddEndDragPlain, &AddEndDragScript>("AddEndDragListener")
        .Function<&AddPointerClickPlain, &AddPointerClickScript>("AddPointerClickListener")
        .Function<&AddPointerDownPlain, &AddPointerDownScript>("AddPointerDownListener")
        .Function<&AddPointerUpPlain, &AddPointerUpScript>("AddPointerUpListener")
        .Function<&RemoveBeginDrag>("RemoveBeginDragListener")
        .Function<&RemoveDrag>("RemoveDragListener")
        .Function<&RemoveEndDrag>("RemoveEndDragListener")
        .Function<&RemovePointerClick>("RemovePointerClickListener")
        .Function<&RemovePointerDown>("RemovePointerDownListener")
        .Function<&RemovePointerUp>("RemovePointerUpListener");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// Install sits in an unnamed namespace because the neighbouring binding files define a function of
// the same name in stalwyn::lua; this wrapper is what other files can link to.
void InstallUIEventStaticFunctionsLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
