#pragma once
// Script-facing classes that are not engine objects (network clients, byte buffers, plain
// records): their instances cross as userdata holding a shared_ptr, with the members registered
// in the class registry like any other class.
//
//   LuaSharedClass<ProtocolBuffer>(L, "ProtocolBuffer")
//       .Base<StalwynByteBuffer>()
//       .Constructor<int32_t, int32_t>()                      // ProtocolBuffer.New(size, prepend)
//       .Function<&ProtocolBuffer::Create>("Create")
//       .Method<&ProtocolBuffer::ReadProtocolString>("ReadProtocolString")
//       .Method<&SendBytes>("Send")            // a free function taking the object first
//       .Field<&Record::count>("count");
//
// Such an object has no destroyed state: the userdata keeps it alive, and nil is the only null.
// The same object pushed twice gives the same userdata while Lua holds it. Where a parameter is a
// class, an instance of a class registered with Base<> of it is accepted too.
#include <lua.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/lua/LuaBinder.h"
#include "platform/lua/LuaClassRegistry.h"
#include "platform/lua/LuaStack.h"

namespace stalwyn::lua {

/// What every state knows of one shared class; one per C++ type, filled when it is registered.
struct SharedClassInfo {
    std::string name;
    const SharedClassInfo* base = nullptr;
    /// This class's pointer to its base's.
    void* (*toBase)(void*) = nullptr;
};

template <class T>
SharedClassInfo& SharedInfoOf() {
    static SharedClassInfo info;
    return info;
}

namespace detail {

template <class T>
concept SharedType = std::is_class_v<T> && !ObjectType<T>;

/// The held object at `index` as a pointer to `want` (or a class derived from it); null when the
/// value is no shared userdata or of an unrelated class.
void* ToShared(lua_State* L, int index, const SharedClassInfo& want);
/// The owner of the object at `index`; only valid when ToShared gave non-null.
const std::shared_ptr<void>& SharedOwner(lua_State* L, int index);
void PushShared(lua_State* L, std::shared_ptr<void> owner, void* object,
                const SharedClassInfo& info);
/// What the collector is told a userdata owning a native object holds: a userdata box is a few
/// bytes to Lua while the object behind it (a UI object, a pooled node tree) is kilobytes, so
/// without this a script that makes and drops one per frame lets native memory climb far before
/// a collection.
inline constexpr int kNativeObjectKb = 16;
/// A new userdata owns a native object: the collector steps as if kNativeObjectKb had been
/// allocated.
void ChargeNativeObject(lua_State* L);
/// The class name of the value at `index` for messages: shared classes by name, else as
/// TypeNameAt.
std::string SharedTypeName(lua_State* L, int index);
/// Creates the userdata metatable of `info` in this state; members are looked up in `cls`.
void CreateSharedMeta(lua_State* L, const SharedClassInfo& info, const LuaClassMeta& cls);

template <class T>
const std::string& SharedNameOf() {
    static const std::string unnamed = "object";
    const auto& name = SharedInfoOf<std::remove_cv_t<T>>().name;
    return name.empty() ? unnamed : name;
}

template <class T>
std::remove_cv_t<T>* CheckShared(lua_State* L, int index, int arg) {
    using U = std::remove_cv_t<T>;
    if (void* p = ToShared(L, index, SharedInfoOf<U>())) return static_cast<U*>(p);
    throw ArgError{arg, SharedNameOf<U>() + " expected, got " + SharedTypeName(L, index)};
}

}  // namespace detail

/// How a (non-null) shared object of class U goes to a script: by default as U's own class. A
/// family of classes that pushes some other way (for example as the most derived registered
/// class) specialises this for its members; the rest of the shared-object conversion stays.
template <class U>
struct SharedPush {
    static void Push(lua_State* L, const std::shared_ptr<U>& v) {
        U* p = v.get();
        detail::PushShared(L, std::shared_ptr<void>(v, static_cast<void*>(p)), p,
                           SharedInfoOf<U>());
    }
};

/// Shared objects; nil is null.
template <detail::SharedType T>
struct LuaType<std::shared_ptr<T>> {
    using U = std::remove_cv_t<T>;
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) {
        return lua_isnoneornil(L, i) || detail::ToShared(L, i, SharedInfoOf<U>()) != nullptr;
    }
    static std::shared_ptr<T> Check(lua_State* L, int i, int arg) {
        if (lua_isnoneornil(L, i)) return nullptr;
        U* p = detail::CheckShared<U>(L, i, arg);
        return std::shared_ptr<T>(detail::SharedOwner(L, i), p);
    }
    static void Push(lua_State* L, const std::shared_ptr<T>& v) {
        if (!v) {
            lua_pushnil(L);
            return;
        }
        SharedPush<U>::Push(L, std::const_pointer_cast<U>(v));
    }
};

/// A raw pointer is valid for the call: the userdata on the stack keeps the object. nil is null.
template <detail::SharedType T>
struct LuaType<T*> {
    using U = std::remove_cv_t<T>;
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return LuaType<std::shared_ptr<U>>::Is(L, i); }
    static T* Check(lua_State* L, int i, int arg) {
        if (lua_isnoneornil(L, i)) return nullptr;
        return detail::CheckShared<U>(L, i, arg);
    }
};

namespace binder {

template <class P>
struct SelfClass {
    using Type = void;
};
template <class T>
struct SelfClass<T*> {
    using Type = std::remove_cv_t<T>;
};
template <class T>
struct SelfClass<std::shared_ptr<T>> {
    using Type = std::remove_cv_t<T>;
};

/// The object a member is called on, at stack index 1; never null.
template <class C>
C* SharedSelf(lua_State* L) {
    if (lua_isnoneornil(L, 1))
        throw ArgError{
            0, detail::SharedNameOf<C>() + " expected, got " + detail::SharedTypeName(L, 1)};
    return detail::CheckShared<C>(L, 1, 0);
}

/// A member function called on a shared object: self at index 1, its parameters after it. Self is
/// taken as the bound class `Self` when given (a member the class inherits from an unbound base),
/// else as the member's own class.
template <auto Fn, class Self, class... P, size_t... I>
int InvokeShared(lua_State* L, TypeList<P...>, std::index_sequence<I...>) {
    using Tr = FnTraits<decltype(Fn)>;
    using C = std::conditional_t<std::is_void_v<Self>, typename Tr::Class, Self>;
    using R = typename Tr::Ret;
    C* self = SharedSelf<C>(L);
    [[maybe_unused]] const auto offsets = OffsetsAt<P...>(L, 2);
    [[maybe_unused]] std::tuple<Bare<P>...> args{
        Fetch<P>(L, 2 + offsets[I], 1 + offsets[I], offsets[I + 1] - offsets[I])...};
    int count = 0;
    if constexpr (std::is_void_v<R>) {
        (self->*Fn)(static_cast<P&&>(std::get<I>(args))...);
    } else {
        LuaType<Bare<R>>::Push(L, (self->*Fn)(static_cast<P&&>(std::get<I>(args))...));
        count = LuaType<Bare<R>>::Slots;
    }
    (PushOut<P>(L, std::get<I>(args), count), ...);
    return count;
}

template <class First, class... Rest>
First FirstOf(TypeList<First, Rest...>);

/// A free function used as a method: its first parameter is the object (T* or shared_ptr<T>),
/// which must be present; an engine object must also be of the right class.
template <auto Fn>
void CheckFreeSelf(lua_State* L) {
    using Tr = FnTraits<decltype(Fn)>;
    using First = Bare<decltype(FirstOf(typename Tr::Params{}))>;
    using C = typename SelfClass<First>::Type;
    static_assert(!std::is_void_v<C>, "the first parameter of a method is the object");
    if constexpr (detail::ObjectType<C>) {
        if (lua_isnoneornil(L, 1) || !LuaType<First>::Is(L, 1))
            throw ArgError{0, LuaClassRegistry::Of(L).NameOf(typeid(C)) + " expected, got " +
                                  detail::TypeNameAt(L, 1)};
    } else {
        SharedSelf<C>(L);
    }
}

template <auto Fn, class Self = void>
int SharedMethodThunk(lua_State* L) {
    const int n = Guard(L, [L] {
        using Tr = FnTraits<decltype(Fn)>;
        if constexpr (kIsMethod<Fn>) {
            return InvokeShared<Fn, Self>(L, typename Tr::Params{},
                                    std::make_index_sequence<Tr::Arity>{});
        } else {
            CheckFreeSelf<Fn>(L);
            // Self is argument 0, so the first real argument is reported as #1.
            return InvokeWith<Fn>(L, 1, 1, typename Tr::Params{},
                                  std::make_index_sequence<Tr::Arity>{});
        }
    });
    return n < 0 ? lua_error(L) : n;
}

template <auto Member>
int SharedFieldGet(lua_State* L) {
    using Tr = MemberTraits<decltype(Member)>;
    const int n = Guard(L, [L] {
        LuaType<Bare<typename Tr::Type>>::Push(L, SharedSelf<typename Tr::Class>(L)->*Member);
        return 1;
    });
    return n < 0 ? lua_error(L) : n;
}

template <auto Member>
int SharedFieldSet(lua_State* L) {
    using Tr = MemberTraits<decltype(Member)>;
    const int n = Guard(L, [L] {
        SharedSelf<typename Tr::Class>(L)->*Member =
            LuaType<Bare<typename Tr::Type>>::Check(L, 2, 1);
        return 0;
    });
    return n < 0 ? lua_error(L) : n;
}

template <class T, class... A>
std::shared_ptr<T> Construct(A... args) {
    return std::make_shared<T>(std::move(args)...);
}

}  // namespace binder

template <class T>
class LuaSharedClass {
public:
    LuaSharedClass(lua_State* L, std::string_view name)
        : L_(L), registry_(LuaClassRegistry::Of(L)), cls_(registry_.Class(name)) {
        SharedInfoOf<T>().name = std::string(name);
        detail::CreateSharedMeta(L, SharedInfoOf<T>(), cls_);
    }

    /// Instances get the members of B's class too, and are accepted where a B is expected.
    template <class B>
    LuaSharedClass& Base() {
        static_assert(std::is_base_of_v<B, T>);
        SharedClassInfo& info = SharedInfoOf<T>();
        info.base = &SharedInfoOf<B>();
        info.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        registry_.SetBase(cls_, SharedInfoOf<B>().name);
        return *this;
    }

    /// `Class.New(args...)`.
    template <class... A>
    LuaSharedClass& Constructor(std::string_view name = "New") {
        registry_.AddFunction(cls_, name, &binder::Thunk<&binder::Construct<T, A...>>, true);
        return *this;
    }
    /// Static functions; several make an overload set.
    template <auto... Fns>
    LuaSharedClass& Function(std::string_view name) {
        static_assert((!binder::kIsMethod<Fns> && ...), "use Method for member functions");
        registry_.AddFunction(cls_, name, binder::ThunkFor<Fns...>(), true);
        (AddShape<Fns>(name, 0), ...);
        return *this;
    }
    /// A member function, or a free function taking the object first; called as obj:Name(...).
    template <auto Fn>
    LuaSharedClass& Method(std::string_view name) {
        registry_.AddFunction(cls_, name, &binder::SharedMethodThunk<Fn, T>, false);
        AddShape<Fn>(name, binder::kIsMethod<Fn> ? 0 : 1);  // a free function takes self first
        return *this;
    }
    /// Instance property from a getter and an optional setter (members or free functions).
    template <auto Get, auto Set = nullptr>
    LuaSharedClass& Property(std::string_view name) {
        lua_CFunction set = nullptr;
        if constexpr (!std::is_null_pointer_v<decltype(Set)>) set = &binder::SharedMethodThunk<Set, T>;
        registry_.AddProperty(cls_, name, &binder::SharedMethodThunk<Get, T>, set, false);
        return *this;
    }
    /// Instance property from a data member (read-only when the member is const).
    template <auto Member>
    LuaSharedClass& Field(std::string_view name, bool readOnly = false) {
        lua_CFunction set = nullptr;
        if constexpr (!std::is_const_v<typename binder::MemberTraits<decltype(Member)>::Type>)
            if (!readOnly) set = &binder::SharedFieldSet<Member>;
        registry_.AddProperty(cls_, name, &binder::SharedFieldGet<Member>, set, false);
        return *this;
    }
    /// Static property from a getter and an optional setter.
    template <auto Get, auto Set = nullptr>
    LuaSharedClass& StaticProperty(std::string_view name) {
        lua_CFunction set = nullptr;
        if constexpr (!std::is_null_pointer_v<decltype(Set)>) set = &binder::Thunk<Set>;
        registry_.AddProperty(cls_, name, &binder::Thunk<Get>, set, true);
        return *this;
    }
    template <class V>
    LuaSharedClass& Constant(std::string_view name, const V& value) {
        LuaType<V>::Push(L_, value);
        registry_.AddValue(cls_, name);
        return *this;
    }

private:
    template <auto Fn>
    void AddShape(std::string_view name, size_t skip) {
        registry_.AddShape(cls_, name,
                           binder::ShapeOf(typename binder::FnTraits<decltype(Fn)>::Params{}, skip));
    }

    lua_State* L_;
    LuaClassRegistry& registry_;
    LuaClassMeta& cls_;
};

/// Adds a free function taking an engine object first as a method of that object's class (the
/// way extension methods reach the scripts): node:GetFullPath().
template <auto Fn>
void AddObjectMethod(lua_State* L, std::string_view cls, std::string_view name) {
    auto& registry = LuaClassRegistry::Of(L);
    registry.AddFunction(registry.Class(cls), name, &binder::SharedMethodThunk<Fn>, false);
}

}  // namespace stalwyn::lua
