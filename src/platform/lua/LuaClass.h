#pragma once
// Registers a script-facing class in a Lua state through compile-time bindings:
//
//   LuaClass<TransformStaticFunctions>(L, "TransformStaticFunctions")
//       .Function<&TransformStaticFunctions::GetPosition>("GetPosition")
//       .Function<&Find, &FindByPath>("Find")               // overloads, first fit wins
//       .Property<&GetSpeed, &SetSpeed>("speed");           // static property
//   LuaClass<Spinner>(L, "Spinner").Base<engine::Component>()
//       .Method<&Spinner::Reset>("Reset")
//       .Field<&Spinner::speed>("speed");
//
// Static members land in the global class table; instance members are reached on the userdata
// of the objects the scripts hold. A class also registered in the type registry shares the entry.
#include <initializer_list>
#include <string_view>
#include <typeindex>
#include <utility>

#include "platform/lua/LuaBinder.h"
#include "platform/lua/LuaClassRegistry.h"

namespace stalwyn::lua {

template <class T>
class LuaClass {
public:
    LuaClass(lua_State* L, std::string_view name)
        : L_(L), registry_(LuaClassRegistry::Of(L)), cls_(registry_.Class(name)) {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            registry_.MapType(typeid(T), cls_, [](const engine::Object& o) {
                return dynamic_cast<const T*>(&o) != nullptr;
            });
    }

    template <class B>
    LuaClass& Base() {
        static_assert(std::is_base_of_v<B, T>);
        registry_.SetBase(cls_, registry_.NameOf(typeid(B)));
        return *this;
    }

    /// Static functions; several make an overload set.
    template <auto... Fns>
    LuaClass& Function(std::string_view name) {
        static_assert((!binder::kIsMethod<Fns> && ...), "use Method for member functions");
        registry_.AddFunction(cls_, name, binder::ThunkFor<Fns...>(), true);
        (AddShape<Fns>(name, 0), ...);
        return *this;
    }
    /// Member functions, or free functions taking the object first as a T*; called with the
    /// object first (obj:Name(...)).
    template <auto... Fns>
    LuaClass& Method(std::string_view name) {
        static_assert(((binder::kIsMethod<Fns> || binder::kTakesSelf<Fns, T>) && ...),
                      "use Function for static functions");
        registry_.AddFunction(cls_, name, binder::ThunkFor<Fns...>(), false);
        (AddShape<Fns>(name, binder::kIsMethod<Fns> ? 0 : 1), ...);  // a free function takes self first
        return *this;
    }
    /// Static property from a getter and an optional setter.
    template <auto Get, auto Set = nullptr>
    LuaClass& Property(std::string_view name) {
        registry_.AddProperty(cls_, name, &binder::Thunk<Get>, SetterOf<Set>(),
                              !binder::kIsMethod<Get>);
        return *this;
    }
    /// Instance property from a data member.
    template <auto Member>
    LuaClass& Field(std::string_view name, bool readOnly = false) {
        registry_.AddProperty(cls_, name, &binder::FieldGet<Member>,
                              readOnly ? nullptr : &binder::FieldSet<Member>, false);
        return *this;
    }
    /// Static property from a static variable.
    template <auto Var>
    LuaClass& Variable(std::string_view name, bool readOnly = false) {
        registry_.AddProperty(cls_, name, &binder::VariableGet<Var>,
                              readOnly ? nullptr : &binder::VariableSet<Var>, true);
        return *this;
    }
    /// A constant in the class table.
    template <class V>
    LuaClass& Constant(std::string_view name, const V& value) {
        LuaType<V>::Push(L_, value);
        registry_.AddValue(cls_, name);
        return *this;
    }

    LuaClassMeta& meta() { return cls_; }

private:
    template <auto Fn>
    void AddShape(std::string_view name, size_t skip) {
        registry_.AddShape(cls_, name,
                           binder::ShapeOf(typename binder::FnTraits<decltype(Fn)>::Params{}, skip));
    }
    template <auto Set>
    static lua_CFunction SetterOf() {
        if constexpr (std::is_null_pointer_v<decltype(Set)>)
            return nullptr;
        else
            return &binder::Thunk<Set>;
    }

    lua_State* L_;
    LuaClassRegistry& registry_;
    LuaClassMeta& cls_;
};

/// An enumeration as a table of integers (a dotted name nests it in its class table).
template <class E>
void LuaEnum(lua_State* L, std::string_view name,
             std::initializer_list<std::pair<const char*, E>> values) {
    auto& registry = LuaClassRegistry::Of(L);
    LuaClassMeta& cls = registry.Class(name);
    for (const auto& [key, value] : values) {
        lua_pushinteger(L, static_cast<lua_Integer>(value));
        registry.AddValue(cls, key);
    }
}

}  // namespace stalwyn::lua
