#pragma once
// What the toolkit's script bindings share: objects reach the scripts as their most derived
// registered class (a button held as a UI object still has its button members), listener objects
// take script functions with an optional table, and the user-data slot carries script values.
#include <any>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaRef.h"
#include "platform/ui/events/EventDispatcher.h"

namespace stalwyn::ui::lua_support {

template <class T>
concept UiObject = std::is_base_of_v<EventDispatcher, T>;

struct DynamicClass {
    const lua::SharedClassInfo* info;
    void* (*cast)(EventDispatcher*);
};

/// Classes by their C++ type, filled as they are registered.
std::unordered_map<std::type_index, DynamicClass>& DynamicClasses();

template <class T>
void RegisterDynamic() {
    DynamicClasses()[typeid(T)] = {&lua::SharedInfoOf<T>(),
                                   [](EventDispatcher* d) -> void* { return static_cast<T*>(d); }};
}

/// A toolkit class: a shared class that pushes by dynamic type.
template <class T>
lua::LuaSharedClass<T> UiClass(lua_State* L, std::string_view name) {
    lua::LuaSharedClass<T> cls(L, name);
    if constexpr (UiObject<T>) RegisterDynamic<T>();
    return cls;
}

/// Pushes `object` as its most derived registered class.
void PushDynamic(lua_State* L, const std::shared_ptr<EventDispatcher>& object, const lua::SharedClassInfo& fallback,
                 void* fallbackPtr);

/// The user-data slot to a script value and back (texts, numbers, flags, tables and functions).
void PushData(lua_State* L, const std::any& data);
std::any DataFromStack(lua_State* L, int index);

/// Adds the script-facing members of the listener class (Add, Remove, AddCapture, RemoveCapture,
/// Set, Clear, Call, isEmpty, isDispatching); called by the EventListener binding.
void AddListenerMembers(lua_State* L);
/// The function at `at` (with an optional table after it) as a listener taking the event context.
EventCallback1 ContextCallbackFromStack(lua_State* L, int at);

}  // namespace stalwyn::ui::lua_support

namespace stalwyn::lua {

/// Toolkit objects go to the scripts as their most derived registered class.
template <class U>
    requires ui::lua_support::UiObject<U>
struct SharedPush<U> {
    static void Push(lua_State* L, const std::shared_ptr<U>& v) {
        ui::lua_support::PushDynamic(L, std::static_pointer_cast<ui::EventDispatcher>(v),
                                     SharedInfoOf<U>(), v.get());
    }
};

}  // namespace stalwyn::lua
