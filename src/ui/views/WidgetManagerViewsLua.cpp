// Script binding of WidgetManager's layout, controller, star-list and coordinate functions.
// GetWidthAndX returns (width, x); setPageIndex takes a page index or a page name.
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaValueTypes.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/widgets/scrolling/GList.h"
#include "ui/RegisterUiLua.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

namespace {

// Exposes layout, controllers, transitions, touch queries, culling and the coin flight to scripts.
// Functions with several results, optional arguments or overloads are written by hand against the
// Lua stack, using ComponentAt, ObjectAt and FunctionAt to read arguments; the rest go through the
// class binder with plain C++ parameters. The installer puts both kinds on the WidgetManager class
// and adds some of the handwritten ones as methods of components or objects.
int GetWidthAndX(lua_State* L) {
    float width = 0, x = 0;
    WidgetManager::GetWidthAndX(width, x);
    lua_pushnumber(L, width);
    lua_pushnumber(L, x);
    return 2;
}

ui::GComponent* ComponentAt(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return nullptr;
    return static_cast<ui::GComponent*>(lua::detail::ToShared(L, index, lua::SharedInfoOf<ui::GComponent>()));
}

int SetPageIndex(lua_State* L) {
    ui::GComponent* component = ComponentAt(L, 1);
    // A missing controller name raises a Lua error, even when the component is nil.
    const std::string controller = luaL_checkstring(L, 2);
    // Tests the real type, not whether the value converts: the string "2" is therefore looked up
    // as a page name, while the number 2 is an index.
    if (lua_type(L, 3) == LUA_TNUMBER)
        WidgetManager::setPageIndex(component, controller, static_cast<int>(lua_tointeger(L, 3)));
    else
        WidgetManager::setPageIndex(component, controller, std::string(luaL_checkstring(L, 3)));
    return 0;
}

int GetPageIndex(lua_State* L) {
    // A nil component or unknown controller still returns 0 to the script, after an error is
    // logged.
    lua_pushinteger(L, WidgetManager::getPageIndex(ComponentAt(L, 1), luaL_checkstring(L, 2)));
    return 1;
}

WidgetManager::Callback FunctionAt(lua_State* L, int i) {
    // Anything but a function gives an empty callback, so the argument is optional. Code that
    // receives it has to test it before calling, as FlyCoin does.
    if (lua_type(L, i) != LUA_TFUNCTION) return {};
    // The reference is copied into the callback, which may run long after this binding has
    // returned and its stack slots are gone.
    lua::LuaFunction fn(lua::LuaRef(L, i));
    return [fn] { fn.Call(); };
}

int GotoAndPlay(lua_State* L) {
    ui::GComponent* c = ComponentAt(L, 1);
    bool ok = false;
    // A number in second place selects the delayed form, as in comp:gotoAndPlay(0.5, "show", fn).
    // Checking the real type keeps a transition named "2" a name.
    if (lua_type(L, 2) == LUA_TNUMBER) {
        ok = WidgetManager::gotoAndPlay(c, static_cast<float>(lua_tonumber(L, 2)), luaL_checkstring(L, 3), FunctionAt(L, 4));
    } else {
        const std::string name = luaL_checkstring(L, 2);
        // The third argument chooses the overload: false sets the time scale flag, 3 the number of
        // plays, and both expect the callback in fourth place. Otherwise the third argument itself
        // is read as the callback, so after a nil there a function in fourth place isn't used.
        if (lua_type(L, 3) == LUA_TBOOLEAN)
            ok = WidgetManager::gotoAndPlay(c, name, lua_toboolean(L, 3) != 0, FunctionAt(L, 4));
        else if (lua_type(L, 3) == LUA_TNUMBER)
            ok = WidgetManager::gotoAndPlay(c, name, static_cast<int>(lua_tointeger(L, 3)), FunctionAt(L, 4));
        else
            ok = WidgetManager::gotoAndPlay(c, name, FunctionAt(L, 3));
    }
    lua_pushboolean(L, ok);
    return 1;
}

int GotoAndStop(lua_State* L) {
    // Flags left out read as false, so by default the transition is stopped without jumping to its
    // end and without running its callback.
    lua_pushboolean(L, WidgetManager::gotoAndStop(ComponentAt(L, 1), luaL_checkstring(L, 2), lua_toboolean(L, 3) != 0,
                                                  lua_toboolean(L, 4) != 0));
    return 1;
}

int SetTransitionHook(lua_State* L) {
    // A fourth argument that isn't a function passes an empty hook on.
    WidgetManager::setTransitionHook(ComponentAt(L, 1), luaL_checkstring(L, 2), luaL_checkstring(L, 3), FunctionAt(L, 4));
    return 0;
}

int PlayListItemsTransition(lua_State* L) {
    WidgetManager::PlayListItemsTransition(ComponentAt(L, 1), luaL_checkstring(L, 2));
    return 0;
}

int IsWidgetComponent(lua_State* L) {
    const ui::GObject* o =
        lua_isnoneornil(L, 1) ? nullptr
                              : static_cast<ui::GObject*>(lua::detail::ToShared(L, 1, lua::SharedInfoOf<ui::GObject>()));
    // Nil gives false and no error, as the cast in isWidgetComponent accepts null.
    lua_pushboolean(L, WidgetManager::isWidgetComponent(o));
    return 1;
}

std::shared_ptr<ui::GObject> ObjectAt(lua_State* L, int i) {
    if (lua_isnoneornil(L, i)) return nullptr;
    auto* raw = static_cast<ui::GObject*>(lua::detail::ToShared(L, i, lua::SharedInfoOf<ui::GObject>()));
    // The shared pointer must come from the object itself: building one from the raw pointer would
    // create a second owner and delete the object twice. FlyCoin and SetScrollCulling need this
    // form because they keep weak references to it.
    return raw ? std::static_pointer_cast<ui::GObject>(raw->shared_from_this()) : nullptr;
}

int GetTouchCount(lua_State* L) {
    std::vector<int> ids;
    // The temporary shared pointer holds the object until the call ends. Scripts get the count
    // first, then the ids, which has the same length.
    const int n = WidgetManager::GetTouchCount(ObjectAt(L, 1).get(), &ids);
    lua_pushinteger(L, n);
    lua::LuaType<std::vector<int>>::Push(L, ids);
    return 2;
}

int GetTouchInfos(lua_State* L) {
    std::vector<int> ids;
    std::vector<Vector2> positions;
    // Returns three values: the count, the ids and the positions in the object's local space. The
    // two lists run in parallel, and for a nil object both are empty.
    const int n = WidgetManager::GetTouchInfosInWidgetObject(ObjectAt(L, 1).get(), ids, positions);
    lua_pushinteger(L, n);
    lua::LuaType<std::vector<int>>::Push(L, ids);
    lua::LuaType<std::vector<Vector2>>::Push(L, positions);
    return 3;
}

int IsTouchTarget(lua_State* L) {
    const ui::DisplayObject* target =
        lua_isnoneornil(L, 1) ? nullptr
                              : static_cast<ui::DisplayObject*>(lua::detail::ToShared(L, 1, lua::SharedInfoOf<ui::DisplayObject>()));
    // The target may be nil, for instance when a touch hit nothing; the answer is then false.
    lua_pushboolean(L, WidgetManager::IsTouchTargetInWidgetObject(target, ObjectAt(L, 2).get()));
    return 1;
}

int SetScrollCulling(lua_State* L) {
    // An object that isn't a component becomes null here and is ignored. A missing flag reads as
    // false and so turns culling off.
    WidgetManager::SetScrollCulling(std::dynamic_pointer_cast<ui::GComponent>(ObjectAt(L, 1)), lua_toboolean(L, 2) != 0);
    return 0;
}

int FlyCoin(lua_State* L) {
    // The flight time is required and raises a Lua error when absent; the callback may be left
    // out. If one of the three objects is nil, nothing flies and the callback isn't called.
    WidgetManager::FlyCoin(ObjectAt(L, 1), ObjectAt(L, 2), ObjectAt(L, 3), static_cast<float>(luaL_checknumber(L, 4)),
                           FunctionAt(L, 5));
    return 0;
}

// Taking the strings by value gives the binder plain types to convert to, and the returned shared
// pointer makes the script a co-owner of the view.
std::shared_ptr<ui::GComponent> LoadView(std::string pkg, std::string name) { return WidgetManager::loadView(pkg, name); }
std::shared_ptr<ui::GComponent> LoadChildView(std::string pkg, std::string name, std::shared_ptr<ui::GComponent> parent) {
    return WidgetManager::loadChildView(pkg, name, parent);
}

// A nil list or a maxStar below 1 leaves everything unchanged.
void SetStarMC(std::shared_ptr<ui::GList> list, int curStar, bool isNext, int maxStar) {
    WidgetManager::SetStarMC(list, curStar, isNext, maxStar);
}
bool IsInside(float x, float y, std::shared_ptr<ui::GObject> object) {
    return WidgetManager::IsLocalPositionInWidgetObject(x, y, object.get());
}

}  // namespace

void InstallWidgetManagerViewsLua(lua_State* L) {
    auto& registry = lua::LuaClassRegistry::Of(L);
    auto& cls = registry.Class("WidgetManager");
    // The last argument is true for functions called on the class and false for the method forms
    // below. In both cases the object is at stack index 1, so one C function serves both.
    registry.AddFunction(cls, "GetWidthAndX", &GetWidthAndX, true);
    registry.AddFunction(cls, "setPageIndex", &SetPageIndex, true);
    registry.AddFunction(cls, "getPageIndex", &GetPageIndex, true);
    // The method forms on components: comp:setPageIndex(name, page), comp:getPageIndex(name).
    registry.AddFunction(registry.Class("GComponent"), "setPageIndex", &SetPageIndex, false);
    registry.AddFunction(registry.Class("GComponent"), "getPageIndex", &GetPageIndex, false);
    // Each pair is registered twice, once on WidgetManager and once on GComponent, so the two
    // forms can't drift apart. A new transition function that needs both belongs in this list.
    for (const auto& [name, fn] : {std::pair<const char*, lua_CFunction>{"gotoAndPlay", &GotoAndPlay},
                                   {"gotoAndStop", &GotoAndStop},
                                   {"setTransitionHook", &SetTransitionHook}}) {
        registry.AddFunction(cls, name, fn, true);
        registry.AddFunction(registry.Class("GComponent"), name, fn, false);
    }
    registry.AddFunction(cls, "PlayListItemsTransition", &PlayListItemsTransition, true);
    registry.AddFunction(cls, "GetTouchCount", &GetTouchCount, true);
    // The same function as above, so obj:GetTouchCount() also returns both the count and the ids.
    registry.AddFunction(registry.Class("GObject"), "GetTouchCount", &GetTouchCount, false);
    registry.AddFunction(cls, "GetTouchInfosInWidgetObject", &GetTouchInfos, true);
    registry.AddFunction(cls, "IsTouchTargetInWidgetObject", &IsTouchTarget, true);
    registry.AddFunction(cls, "SetScrollCulling", &SetScrollCulling, true);
    // Registered on the base object type, so it can be called on any UI object, but it has an
    // effect only on components.
    registry.AddFunction(registry.Class("GObject"), "SetScrollCulling", &SetScrollCulling, false);
    registry.AddFunction(cls, "FlyCoin", &FlyCoin, true);
    registry.AddFunction(cls, "isWidgetComponent", &IsWidgetComponent, true);
    // On the base type as well, so a script can ask this of an object before using component
    // functions on it.
    registry.AddFunction(registry.Class("GObject"), "isWidgetComponent", &IsWidgetComponent, false);
    // Adds to the class already filled above, this time through the binder, which derives the
    // stack handling from each function's parameter types. Names here must not repeat those
    // registered by hand.
    lua::LuaClass<WidgetManager>(L, "WidgetManager")
        .Function<&WidgetManager::OnDebugSafeZone>("OnDebugSafeZone")
        .Function<&LoadView>("loadView")
        .Function<&LoadChildView>("loadChildView")
        .Function<&SetStarMC>("SetStarMC")
        .Function<&WidgetManager::GetSafeAreaSize>("GetSafeAreaSize")
        .Function<&WidgetManager::ScreenToWidgetPosition>("ScreenToWidgetPosition")
        .Function<&WidgetManager::WidgetToScreenPosition>("WidgetToScreenPosition")
        .Function<&WidgetManager::GetGlobalToLocal>("GetGlobalToLocal")
        .Function<&WidgetManager::GetWorldToSelfWidgetPos>("GetWorldToSelfWidgetPos")
        .Function<&WidgetManager::GetWidgetToWorldPos>("GetWidgetToWorldPos")
        .Function<&IsInside>("IsLocalPositionInWidgetObject")
        .Function<&WidgetManager::Bezier2>("Bezier2");
}

}  // namespace stalwyn
