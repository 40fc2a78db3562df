// Script binding of WidgetManager's placement over the world (SetWorldPosToUI(obj, x, y, z,
// ox, oy, oz), SetWorldPosToTarget(obj, node, ox, oy, oz), SetWorldPosToUIWithUIOffset(obj, x, y,
// z, ux, uy), SetCardUIPos(node, uiNode, far)), the canvas touch arbitration
// (IsRaycastLocationValid(displayObject) or (canvasNode, sortingOrder)) and the scroll-culling
// steps (UpdateScrollCulling(list), IsChildInScrollView(list, child)).
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaStack.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/widgets/scrolling/GList.h"
#include "platform/ui/widgets/object/GObject.h"
#include "ui/RegisterUiLua.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

namespace {

// These bindings read their arguments straight off the Lua stack, turn absent or nil objects into
// null and absent numbers into zero, and hand them to the WidgetManager function of the same name.
// The two culling steps first narrow the object to a component, and UpdateScrollCulling then works
// on the state that SetScrollCulling left in the component's data. The installer at the end
// registers them all under one script class.
ui::GObject* ObjectAt(lua_State* L, int i) {
    if (lua_isnoneornil(L, i)) return nullptr;
    return static_cast<ui::GObject*>(lua::detail::ToShared(L, i, lua::SharedInfoOf<ui::GObject>()));
}

// A value of another type gives null too, because the type is tested before Check runs. The shared
// pointer returned is a temporary that lives until the end of the caller's full expression, so the
// .get() in the calls below stays valid for the whole call.
std::shared_ptr<engine::Node> NodeAt(lua_State* L, int i) {
    if (lua_isnoneornil(L, i) || !lua::LuaType<std::shared_ptr<engine::Node>>::Is(L, i)) return nullptr;
    return lua::LuaType<std::shared_ptr<engine::Node>>::Check(L, i, i);
}

// An absent or nil argument reads as 0, so trailing offsets can be left out. A value that can't be
// converted to a number still raises a Lua error.
float Num(lua_State* L, int i) { return static_cast<float>(luaL_optnumber(L, i, 0.0)); }

int SetWorldPosToUI(lua_State* L) {
    WidgetManager::SetWorldPosToUI(ObjectAt(L, 1), Vector3(Num(L, 2), Num(L, 3), Num(L, 4)),
                                   Vector3(Num(L, 5), Num(L, 6), Num(L, 7)));
    return 0;
}

int SetWorldPosToTarget(lua_State* L) {
    WidgetManager::SetWorldPosToTarget(ObjectAt(L, 1), NodeAt(L, 2).get(), Vector3(Num(L, 3), Num(L, 4), Num(L, 5)));
    return 0;
}

int SetWorldPosToUIWithUIOffset(lua_State* L) {
    WidgetManager::SetWorldPosToUIWithUIOffset(ObjectAt(L, 1), Vector3(Num(L, 2), Num(L, 3), Num(L, 4)),
                                               Vector2(Num(L, 5), Num(L, 6)));
    return 0;
}

int SetCardUIPos(lua_State* L) {
    WidgetManager::SetCardUIPos(NodeAt(L, 1).get(), NodeAt(L, 2).get(), Num(L, 3));
    return 0;
}

int IsRaycastLocationValid(lua_State* L) {
    bool valid = false;
    // The second argument picks the overload. lua_isnumber also accepts numeric strings, so "12"
    // takes the canvas path with order 12.
    if (lua_isnumber(L, 2)) {
        valid = WidgetManager::IsRaycastLocationValid(NodeAt(L, 1), static_cast<int>(lua_tointeger(L, 2)));
    } else {
        // A nil hit is a valid question: the overload answers true while no canvas object is
        // selected and false while one is, since a null object has no sorting order to compare.
        const ui::DisplayObject* hit =
            lua_isnoneornil(L, 1)
                ? nullptr
                : static_cast<ui::DisplayObject*>(lua::detail::ToShared(L, 1, lua::SharedInfoOf<ui::DisplayObject>()));
        valid = WidgetManager::IsRaycastLocationValid(hit);
    }
    lua_pushboolean(L, valid);
    return 1;
}

/// The list's culling state, when culling is on.
WidgetManager::ScrollCullingState* CullingOf(ui::GComponent& list) {
    // The pointer form of any_cast gives null when data holds something else, where the reference
    // form would throw.
    auto* held = std::any_cast<std::shared_ptr<WidgetManager::ScrollCullingState>>(&list.data);
    return held ? held->get() : nullptr;
}

int UpdateScrollCulling(lua_State* L) {
    auto* list = dynamic_cast<ui::GComponent*>(ObjectAt(L, 1));
    // Without culling state this does nothing, so scripts may call it on a list whose culling is
    // off.
    if (list)
        if (auto* state = CullingOf(*list)) WidgetManager::UpdateScrollCulling(*list, *state);
    return 0;
}

int IsChildInScrollView(lua_State* L) {
    auto* list = dynamic_cast<ui::GComponent*>(ObjectAt(L, 1));
    const ui::GObject* child = ObjectAt(L, 2);
    // A null or non-component argument gives false, while a component without a scroll pane gives
    // true.
    lua_pushboolean(L, list && child && WidgetManager::IsChildInScrollView(*list, *child));
    return 1;
}

}  // namespace

void InstallWidgetManagerPlacementLua(lua_State* L) {
    auto& registry = lua::LuaClassRegistry::Of(L);
    auto& cls = registry.Class("WidgetManager");
    registry.AddFunction(cls, "SetWorldPosToUI", &SetWorldPosToUI, true);
    registry.AddFunction(cls, "SetWorldPosToTarget", &SetWorldPosToTarget, true);
    registry.AddFunction(cls, "SetWorldPosToUIWithUIOffset", &SetWorldPosToUIWithUIOffset, true);
    registry.AddFunction(cls, "SetCardUIPos", &SetCardUIPos, true);
    registry.AddFunction(cls, "IsRaycastLocationValid", &IsRaycastLocationValid, true);
    registry.AddFunction(cls, "UpdateScrollCulling", &UpdateScrollCulling, true);
    registry.AddFunction(cls, "IsChildInScrollView", &IsChildInScrollView, true);
}

}  // namespace stalwyn
