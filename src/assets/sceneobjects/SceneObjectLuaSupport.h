#pragma once
// Shared by the scene-object bindings: the components keep plain std::function slots, and the
// scripts hand over (table, function) pairs; instance members that take such a pair are free
// functions receiving the object first.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/lua/LuaBinder.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::scene_object_lua {

/// The (table, function) pair as the component's slot.
template <class Slot>
Slot ToSlot(lua::LuaCallback callback) {
    return lua::ToFunction<Slot>(std::move(callback));
}

/// The object a free-function member was called on; a destroyed one is the script's error.
template <class T>
T& Live(T* self, const char* className) {
    if (self == nullptr || !self->IsAlive())
        throw std::runtime_error(std::string("the ") + className + " is null or destroyed");
    return *self;
}

/// Adds `Fn` (a free function taking the object first) as an instance member: obj:Name(...).
template <auto Fn, class T>
void AddMember(lua_State* L, lua::LuaClass<T>& cls, std::string_view name) {
    lua::LuaClassRegistry::Of(L).AddFunction(cls.meta(), name, &lua::binder::Thunk<Fn>, false);
}

}  // namespace stalwyn::scene_object_lua
