/*
 * Carries objects, event data and callbacks between C++ and Lua. Going out, PushDynamic looks up
 * an object's runtime type in the table that RegisterDynamic fills, and PushData turns a std::any
 * into a script value. Coming in, DataFromStack reads values and FromStack wraps functions. The
 * listener methods take their EventListener from stack index 1 and script arguments from index 2
 * on; AddListenerMembers attaches them to the script class.
 */
#include "platform/ui/UiLuaSupport.h"

#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"
#include "platform/ui/events/EventListener.h"

namespace stalwyn::ui::lua_support {

std::unordered_map<std::type_index, DynamicClass>& DynamicClasses() {
    static std::unordered_map<std::type_index, DynamicClass> classes;
    return classes;
}

// The lookup is by exact runtime type and does not walk up the bases: an object whose own class is
// not registered, or has no name yet, goes out as `fallback`. `object` must not be null, because
// it is dereferenced to find the type.
void PushDynamic(lua_State* L, const std::shared_ptr<EventDispatcher>& object, const lua::SharedClassInfo& fallback,
                 void* fallbackPtr) {
    auto& classes = DynamicClasses();
    EventDispatcher& ref = *object;
    if (auto it = classes.find(typeid(ref)); it != classes.end() && !it->second.info->name.empty()) {
        // The cast may shift the address when EventDispatcher is not the first base, so the typed
        // pointer is passed on while the aliasing shared_ptr still shares ownership of `object`.
        void* p = it->second.cast(object.get());
        lua::detail::PushShared(L, std::shared_ptr<void>(object, p), p, *it->second.info);
        return;
    }
    lua::detail::PushShared(L, std::shared_ptr<void>(object, fallbackPtr), fallbackPtr, fallback);
}

// any_cast matches the stored type exactly, so an int or a float in the slot is not converted to
// double but ends up as nil, like an empty slot.
void PushData(lua_State* L, const std::any& data) {
    if (const auto* s = std::any_cast<std::string>(&data)) {
        lua_pushlstring(L, s->data(), s->size());
    } else if (const auto* d = std::any_cast<double>(&data)) {
        lua_pushnumber(L, *d);
    } else if (const auto* b = std::any_cast<bool>(&data)) {
        lua_pushboolean(L, *b);
    } else if (const auto* r = std::any_cast<lua::LuaRef>(&data)) {
        r->Push(L);
    } else {
        lua_pushnil(L);
    }
}

// The stored types are the ones PushData asks for, so a value survives the round trip. Tables,
// functions and userdata are held as a LuaRef.
std::any DataFromStack(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TSTRING: {
            size_t len = 0;
            const char* s = lua_tolstring(L, index, &len);
            return std::string(s, len);
        }
        case LUA_TNUMBER: return lua_tonumber(L, index);
        case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0;
        case LUA_TNIL:
        case LUA_TNONE: return {};
        default: return lua::LuaRef(L, index);
    }
}

namespace {

EventListener* SelfListener(lua_State* L) {
    void* p = lua::detail::ToShared(L, 1, lua::SharedInfoOf<EventListener>());
    // luaL_error does not return, so callers use the result without a null check.
    if (!p) luaL_error(L, "EventListener expected");
    return static_cast<EventListener*>(p);
}

/// (function, table-or-nil) at `at` as a callback and its key.
struct ScriptCallback {
    EventCallback1 callback;
    CallbackKey key;
};

ScriptCallback FromStack(lua_State* L, int at) {
    // Checked before any C++ object is built here, since a Lua error may leave by longjmp and skip
    // destructors.
    luaL_checktype(L, at, LUA_TFUNCTION);
    // The key is the pair of object addresses, with null for a missing table. Two closures made
    // from the same source text are different objects and so give different keys.
    CallbackKey key{lua_topointer(L, at), lua_isnoneornil(L, at + 1) ? nullptr : lua_topointer(L, at + 1)};
    lua::LuaFunction fn(lua::LuaRef(L, at));
    lua::LuaTable self;
    const bool hasSelf = !lua_isnoneornil(L, at + 1);
    if (hasSelf) self = lua::LuaTable(lua::LuaRef(L, at + 1));
    auto callback = [fn, self, hasSelf](EventContext& context) {
        // The script gets its own copy; what it marks on it comes back to the dispatch.
        auto copy = std::make_shared<EventContext>(context);
        // The copy starts with its flags reset, so the checks after the call see what this script
        // marked.
        copy->ResetFlags();
        if (hasSelf)
            fn.Call(self, copy);
        else
            fn.Call(copy);
        // Marks are only ever set on the original: a script cannot undo one made by an earlier
        // listener, and marking a kept copy after the call has no effect.
        if (copy->stopsPropagation()) context.StopPropagation();
        if (copy->isDefaultPrevented) context.PreventDefault();
        if (copy->touchCaptured()) context.CaptureTouch();
    };
    return {std::move(callback), key};
}

int ClickDelay(lua_State* L) {
    lua_pushinteger(L, SelfListener(L)->clickDelay());
    return 1;
}

int SetClickDelay(lua_State* L) {
    SelfListener(L)->setClickDelay(static_cast<int32_t>(luaL_checkinteger(L, 2)));
    return 0;
}

int Add(lua_State* L) {
    auto* l = SelfListener(L);
    auto cb = FromStack(L, 2);
    l->Add(std::move(cb.callback), cb.key);
    return 0;
}

int AddCapture(lua_State* L) {
    auto* l = SelfListener(L);
    auto cb = FromStack(L, 2);
    l->AddCapture(std::move(cb.callback), cb.key);
    return 0;
}

// Builds the key as FromStack does: Add(f, t) is matched by Remove(f, t), while Remove(f) yields a
// different key.
int Remove(lua_State* L) {
    auto* l = SelfListener(L);
    l->Remove(CallbackKey{lua_topointer(L, 2), lua_isnoneornil(L, 3) ? nullptr : lua_topointer(L, 3)});
    return 0;
}

int RemoveCapture(lua_State* L) {
    auto* l = SelfListener(L);
    l->RemoveCapture(CallbackKey{lua_topointer(L, 2), lua_isnoneornil(L, 3) ? nullptr : lua_topointer(L, 3)});
    return 0;
}

// Replaces through Set, or clears when given nil or nothing; any other non-function raises a Lua
// error in FromStack.
int Set(lua_State* L) {
    auto* l = SelfListener(L);
    if (lua_isnoneornil(L, 2)) {
        l->Clear();
        return 0;
    }
    auto cb = FromStack(L, 2);
    l->Set(std::move(cb.callback), cb.key);
    return 0;
}

int Clear(lua_State* L) {
    SelfListener(L)->Clear();
    return 0;
}

int Call(lua_State* L) {
    auto* l = SelfListener(L);
    // Unlike DataFromStack, only strings, numbers and booleans are taken; for anything else the
    // data stays empty.
    EventData data;
    if (lua_type(L, 2) == LUA_TSTRING) data = std::string(lua_tostring(L, 2));
    else if (lua_type(L, 2) == LUA_TNUMBER) data = lua_tonumber(L, 2);
    else if (lua_type(L, 2) == LUA_TBOOLEAN) data = lua_toboolean(L, 2) != 0;
    lua_pushboolean(L, l->Call(std::move(data)));
    return 1;
}

int IsEmpty(lua_State* L) {
    lua_pushboolean(L, SelfListener(L)->isEmpty());
    return 1;
}

int IsDispatching(lua_State* L) {
    lua_pushboolean(L, SelfListener(L)->isDispatching());
    return 1;
}

}  // namespace

void AddListenerMembers(lua_State* L) {
    auto& registry = lua::LuaClassRegistry::Of(L);
    auto& cls = registry.Class("EventListener");
    registry.AddFunction(cls, "Add", &Add, false);
    registry.AddFunction(cls, "AddCapture", &AddCapture, false);
    registry.AddFunction(cls, "Remove", &Remove, false);
    registry.AddFunction(cls, "RemoveCapture", &RemoveCapture, false);
    registry.AddFunction(cls, "Set", &Set, false);
    registry.AddFunction(cls, "Clear", &Clear, false);
    registry.AddFunction(cls, "Call", &Call, false);
    registry.AddProperty(cls, "isEmpty", &IsEmpty, nullptr, false);
    registry.AddProperty(cls, "isDispatching", &IsDispatching, nullptr, false);
    registry.AddProperty(cls, "clickDelay", &ClickDelay, &SetClickDelay, false);
}

// Drops the key, so a caller that wants to remove by function and table has to build it itself.
EventCallback1 ContextCallbackFromStack(lua_State* L, int at) {
    return FromStack(L, at).callback;
}

}  // namespace stalwyn::ui::lua_support
