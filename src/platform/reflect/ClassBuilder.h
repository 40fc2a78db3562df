#pragma once
// Fluent registration of a class:
//
//   reflect::Class<Spinner>("Spinner")
//       .Base<engine::Component>()
//       .Field("speed", &Spinner::speed)
//       .Property("target", &Spinner::target, &Spinner::setTarget)
//       .Method("Reset", &Spinner::Reset)
//       .Method("Nudge", [](Spinner& s, float by) { s.speed += by; })
//       .StaticMethod("Count", &Spinner::Count)
//       .StaticProperty("maxSpeed", &Spinner::MaxSpeed, &Spinner::SetMaxSpeed);
//
// The constructor adds the class to the registry; each call appends a member. Member types
// convert through ValueTraits. A method parameter of non-const reference type (`Vector3& hit`) is
// an out-value: it takes no argument and comes back after the result, in parameter order.
// Overloaded functions need a cast or a lambda to pick one; several Method calls of one name
// register overloads.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/ValueTraits.h"

namespace stalwyn::reflect {

namespace detail {

template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {
    static constexpr bool isMember = false;  // a lambda or function object
};
#define STALWYN_REFLECT_MEMBER_TRAITS(QUALIFIERS)      \
    template <class R, class C, class... A>            \
    struct CallableTraits<R (C::*)(A...) QUALIFIERS> { \
        static constexpr bool isMember = true;         \
        using Class = C;                               \
        using Result = R;                              \
        using Args = std::tuple<A...>;                 \
    };
STALWYN_REFLECT_MEMBER_TRAITS()
STALWYN_REFLECT_MEMBER_TRAITS(const)
STALWYN_REFLECT_MEMBER_TRAITS(noexcept)
STALWYN_REFLECT_MEMBER_TRAITS(const noexcept)
#undef STALWYN_REFLECT_MEMBER_TRAITS
template <class R, class... A>
struct CallableTraits<R (*)(A...)> {
    static constexpr bool isMember = false;
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class R, class... A>
struct CallableTraits<R (*)(A...) noexcept> : CallableTraits<R (*)(A...)> {};

template <class Tuple>
struct TupleTail;
template <class First, class... Rest>
struct TupleTail<std::tuple<First, Rest...>> {
    using First_ = First;
    using Type = std::tuple<Rest...>;
};

/// Non-const lvalue reference parameters are out-values.
template <class A>
constexpr bool kIsOut =
    std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
template <class A>
using Stored = std::remove_cvref_t<A>;

/// For each parameter, its index among the in-parameters.
template <class... A>
constexpr std::array<size_t, sizeof...(A)> InIndices() {
    std::array<size_t, sizeof...(A)> indices{};
    constexpr std::array<bool, sizeof...(A)> outs{kIsOut<A>...};
    size_t next = 0;
    for (size_t i = 0; i < sizeof...(A); ++i) {
        indices[i] = next;
        if (!outs[i]) ++next;
    }
    return indices;
}

template <class T>
void DescribeShape(ValueKind& kind, std::string& typeName, std::type_index& namedType) {
    using Traits = ValueTraits<T>;
    kind = Traits::kind;
    typeName = Traits::TypeName();
    namedType = Traits::NamedType();
}

template <class Result, class Args>
struct Invoker;
template <class R, class... A>
struct Invoker<R, std::tuple<A...>> {
    static std::vector<ParamInfo> Params() {
        std::vector<ParamInfo> params;
        (params.push_back(Param<A>()), ...);
        return params;
    }
    static ValueKind ResultKind() {
        if constexpr (std::is_void_v<R>)
            return ValueKind::Nil;
        else
            return ValueTraits<std::remove_cvref_t<R>>::kind;
    }
    /// Converts `args`, calls `call` with the converted values and out-slots, and packs the
    /// result and out-values.
    template <class Call>
    static ValueList Run(const std::string& owner, const std::string& member,
                         std::span<const Value> args, Call&& call) {
        return RunImpl(owner, member, args, call, std::index_sequence_for<A...>{});
    }

private:
    template <class P>
    static ParamInfo Param() {
        ParamInfo p;
        DescribeShape<Stored<P>>(p.kind, p.typeName, p.namedType);
        p.isOut = kIsOut<P>;
        return p;
    }
    template <class P>
    static Stored<P> Load(std::span<const Value> args, size_t index, const std::string& owner,
                          const std::string& member) {
        if constexpr (kIsOut<P>) {
            return Stored<P>{};
        } else {
            Where where{owner, member, static_cast<int>(index) + 1};
            return ValueTraits<Stored<P>>::FromValue(args[index], where);
        }
    }
    template <class Call, size_t... I>
    static ValueList RunImpl(const std::string& owner, const std::string& member,
                             std::span<const Value> args, Call& call, std::index_sequence<I...>) {
        constexpr size_t inCount = (size_t{0} + ... + (kIsOut<A> ? 0 : 1));
        if (args.size() != inCount)
            throw ReflectError(owner + "." + member + ": expected " + std::to_string(inCount) +
                               " argument(s), got " + std::to_string(args.size()));
        [[maybe_unused]] constexpr auto in = InIndices<A...>();
        // Braced initialisation converts left to right, so the first bad argument is reported.
        [[maybe_unused]] std::tuple<Stored<A>...> values{Load<A>(args, in[I], owner, member)...};
        ValueList out;
        if constexpr (std::is_void_v<R>) {
            call(std::forward<A>(std::get<I>(values))...);
        } else {
            out.push_back(ValueTraits<std::remove_cvref_t<R>>::ToValue(
                call(std::forward<A>(std::get<I>(values))...)));
        }
        (
            [&] {
                if constexpr (kIsOut<A>)
                    out.push_back(ValueTraits<Stored<A>>::ToValue(std::get<I>(values)));
            }(),
            ...);
        return out;
    }
};

}  // namespace detail

template <class T>
class Class {
public:
    static constexpr bool kIsObject = std::is_base_of_v<engine::Object, T>;

    /// Adds the class to the registry (ReflectError when the name or type is taken). Classes
    /// that are not engine objects can only carry static members.
    explicit Class(std::string name) {
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        if constexpr (kIsObject) {
            info.isInstance = [](const engine::Object& o) {
                // Every object is an Object: no cast to test (its result could not be null).
                if constexpr (std::is_same_v<T, engine::Object>)
                    return true;
                else
                    return dynamic_cast<const T*>(&o) != nullptr;
            };
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                info.factory = [] {
                    return std::static_pointer_cast<engine::Object>(std::make_shared<T>());
                };
        }
        info_ = &TypeRegistry::Get().Add(std::move(info));
    }

    /// Names the registered base class; it must be registered first.
    template <class B>
    Class& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>,
                      "Base<B>: B must be a base of T");
        const TypeInfo* base = TypeRegistry::Get().Find(typeid(B));
        if (base == nullptr)
            throw ReflectError(info_->name + ": its base class is not registered yet");
        info_->baseName = base->name;
        return *this;
    }

    /// A data member (of T or a base); const members are read-only.
    template <class M, class C>
    Class& Field(std::string name, M C::*member) {
        static_assert(kIsObject, "instance members need an engine object class");
        static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to T or a base");
        using V = std::remove_cv_t<M>;
        FieldInfo f = Shape<V>(std::move(name));
        f.get = [owner = info_->name, member, fieldName = f.name](engine::Object* self) {
            return ValueTraits<V>::ToValue(SelfOf(self, owner, fieldName).*member);
        };
        if constexpr (std::is_const_v<M>) {
            MakeReadOnly(f);
        } else {
            f.set = [owner = info_->name, member, fieldName = f.name](engine::Object* self,
                                                                      const Value& v) {
                T& object = SelfOf(self, owner, fieldName);
                if constexpr (detail::RecordStruct<V>) {
                    // A record field is filled in place: what content leaves out keeps the value
                    // the component was built with (a driver's preset look, say).
                    V record = object.*member;
                    const Where where{owner, fieldName};
                    detail::FillRecord(detail::RecordType(typeid(V), where), &record, v, where);
                    object.*member = std::move(record);
                } else {
                    object.*member = ValueTraits<V>::FromValue(v, Where{owner, fieldName});
                }
            };
        }
        return Add(std::move(f));
    }

    /// A property over a getter and a setter: member functions of T (or a base), or callables
    /// taking `T&` (getter) and `(T&, value)` (setter). The getter's type is the property's type.
    template <class G, class S>
    Class& Property(std::string name, G getter, S setter) {
        static_assert(kIsObject, "instance members need an engine object class");
        using V = std::remove_cvref_t<std::invoke_result_t<G&, T&>>;
        FieldInfo f = PropertyShape<V>(std::move(name), getter);
        f.set = [owner = info_->name, setter, fieldName = f.name](engine::Object* self,
                                                                  const Value& v) {
            T& object = SelfOf(self, owner, fieldName);
            std::invoke(setter, object, ValueTraits<V>::FromValue(v, Where{owner, fieldName}));
        };
        return Add(std::move(f));
    }
    /// A read-only property.
    template <class G>
    Class& Property(std::string name, G getter) {
        static_assert(kIsObject, "instance members need an engine object class");
        using V = std::remove_cvref_t<std::invoke_result_t<G&, T&>>;
        FieldInfo f = PropertyShape<V>(std::move(name), getter);
        MakeReadOnly(f);
        return Add(std::move(f));
    }

    /// A static property over `getter()` and `setter(value)`.
    template <class G, class S>
    Class& StaticProperty(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G&>>;
        FieldInfo f = StaticShape<V>(std::move(name), getter);
        f.set = [owner = info_->name, setter, fieldName = f.name](engine::Object*, const Value& v) {
            std::invoke(setter, ValueTraits<V>::FromValue(v, Where{owner, fieldName}));
        };
        return Add(std::move(f));
    }
    template <class G>
    Class& StaticProperty(std::string name, G getter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G&>>;
        FieldInfo f = StaticShape<V>(std::move(name), getter);
        MakeReadOnly(f);
        return Add(std::move(f));
    }

    /// An instance method: a member function of T (or a base), or a callable whose first
    /// parameter is `T&` / `const T&`.
    template <class F>
    Class& Method(std::string name, F function) {
        static_assert(kIsObject, "instance members need an engine object class");
        using Traits = detail::CallableTraits<F>;
        MethodInfo m;
        m.name = std::move(name);
        if constexpr (Traits::isMember) {
            static_assert(std::is_base_of_v<typename Traits::Class, T>,
                          "Method: the member must belong to T or a base");
            using Inv = detail::Invoker<typename Traits::Result, typename Traits::Args>;
            Describe<Inv>(m);
            m.invoke = [owner = info_->name, methodName = m.name, function](
                           engine::Object* self, std::span<const Value> args) {
                T& object = SelfOf(self, owner, methodName);
                return Inv::Run(owner, methodName, args, [&](auto&&... a) -> decltype(auto) {
                    return (object.*function)(std::forward<decltype(a)>(a)...);
                });
            };
        } else {
            using Tail = detail::TupleTail<typename Traits::Args>;
            static_assert(std::is_base_of_v<std::remove_cvref_t<typename Tail::First_>, T> &&
                              std::is_lvalue_reference_v<typename Tail::First_>,
                          "Method: a callable's first parameter must be T& or const T&");
            using Inv = detail::Invoker<typename Traits::Result, typename Tail::Type>;
            Describe<Inv>(m);
            m.invoke = [owner = info_->name, methodName = m.name, function](
                           engine::Object* self, std::span<const Value> args) {
                T& object = SelfOf(self, owner, methodName);
                return Inv::Run(owner, methodName, args, [&](auto&&... a) -> decltype(auto) {
                    return std::invoke(function, object, std::forward<decltype(a)>(a)...);
                });
            };
        }
        info_->methods.push_back(std::move(m));
        TypeRegistry::Get().ResolveNames();
        return *this;
    }

    /// A static method: a function pointer or a callable.
    template <class F>
    Class& StaticMethod(std::string name, F function) {
        using Traits = detail::CallableTraits<F>;
        static_assert(!Traits::isMember, "StaticMethod takes a free function or a callable");
        using Inv = detail::Invoker<typename Traits::Result, typename Traits::Args>;
        MethodInfo m;
        m.name = std::move(name);
        m.isStatic = true;
        Describe<Inv>(m);
        m.invoke = [owner = info_->name, methodName = m.name, function](
                       engine::Object*, std::span<const Value> args) {
            return Inv::Run(owner, methodName, args, [&](auto&&... a) -> decltype(auto) {
                return std::invoke(function, std::forward<decltype(a)>(a)...);
            });
        };
        info_->methods.push_back(std::move(m));
        TypeRegistry::Get().ResolveNames();
        return *this;
    }

    /// Marks the member added last as secret: value inspectors never show it.
    Class& Secret() {
        if (info_->fields.empty())
            throw ReflectError(info_->name + ": Secret() follows the member it marks");
        info_->fields.back().secret = true;
        return *this;
    }

    /// Limits the numeric member added last to values from `lo` to `hi`: content that asks for
    /// more fails its load naming the member, and a script's assignment is refused the same way.
    Class& Range(double lo, double hi) {
        if (info_->fields.empty() || info_->fields.back().readOnly)
            throw ReflectError(info_->name + ": Range() follows the writable member it limits");
        FieldInfo& f = info_->fields.back();
        f.check = [check = std::move(f.check), owner = info_->name, fieldName = f.name, lo, hi](const Value& v) {
            check(v);
            CheckWithin(Where{owner, fieldName}, v, lo, hi);
        };
        f.set = [set = std::move(f.set), owner = info_->name, fieldName = f.name, lo, hi](engine::Object* self,
                                                                                       const Value& v) {
            CheckWithin(Where{owner, fieldName}, v, lo, hi);
            set(self, v);
        };
        return *this;
    }

    /// Content checks the writable member added last with `check` as well, after its value's
    /// shape: for a setter that refuses more than the shape does (names it looks up, values it
    /// builds), so content it would refuse fails its load, not its instantiation. `check` throws
    /// ReflectError as the setter does.
    Class& Check(std::function<void(const Value& value)> check) {
        if (info_->fields.empty() || info_->fields.back().readOnly)
            throw ReflectError(info_->name + ": Check() follows the writable member it checks");
        FieldInfo& f = info_->fields.back();
        f.check = [shape = std::move(f.check), check = std::move(check)](const Value& v) {
            shape(v);
            check(v);
        };
        return *this;
    }

    TypeInfo& info() { return *info_; }

private:
    static T& SelfOf(engine::Object* self, const std::string& owner, const std::string& member) {
        T* object = self ? dynamic_cast<T*>(self) : nullptr;
        if (object == nullptr)
            throw ReflectError(
                owner + "." + member + ": " +
                (self ? "the object is a " + DescribeObject(*self) + ", not a " + owner
                      : std::string("no object given")));
        return *object;
    }

    template <class V>
    FieldInfo Shape(std::string name) {
        FieldInfo f;
        f.name = std::move(name);
        detail::DescribeShape<V>(f.kind, f.typeName, f.namedType);
        f.check = [owner = info_->name, fieldName = f.name](const Value& v) {
            (void)ValueTraits<V>::FromValue(v, Where{owner, fieldName});
        };
        if constexpr (requires { typename ValueTraits<V>::Element; })
            detail::DescribeShape<typename ValueTraits<V>::Element>(
                f.elementKind, f.elementTypeName, f.elementNamedType);
        return f;
    }
    template <class V, class G>
    FieldInfo PropertyShape(std::string name, G getter) {
        FieldInfo f = Shape<V>(std::move(name));
        f.isProperty = true;
        f.get = [owner = info_->name, getter, fieldName = f.name](engine::Object* self) {
            return ValueTraits<V>::ToValue(std::invoke(getter, SelfOf(self, owner, fieldName)));
        };
        return f;
    }
    template <class V, class G>
    FieldInfo StaticShape(std::string name, G getter) {
        FieldInfo f = Shape<V>(std::move(name));
        f.isProperty = true;
        f.isStatic = true;
        f.get = [getter](engine::Object*) { return ValueTraits<V>::ToValue(std::invoke(getter)); };
        return f;
    }
    Class& Add(FieldInfo f) {
        info_->fields.push_back(std::move(f));
        TypeRegistry::Get().ResolveNames();
        return *this;
    }
    void MakeReadOnly(FieldInfo& f) {
        f.readOnly = true;
        auto refuse = [owner = info_->name, fieldName = f.name] {
            throw ReflectError(owner + "." + fieldName + " is read-only");
        };
        f.set = [refuse](engine::Object*, const Value&) { refuse(); };
        f.check = [refuse](const Value&) { refuse(); };
    }
    template <class Inv>
    static void Describe(MethodInfo& m) {
        m.params = Inv::Params();
        m.result = Inv::ResultKind();
    }

    TypeInfo* info_;
};

}  // namespace stalwyn::reflect
