#pragma once
// Registration of a value record: a plain struct that components hold by value (a light state, a
// show/hide item, a group of effect properties) and that content writes as a nested object:
//
//   struct FadeItem {
//       using ContentRecord = void;  // read from content field by field
//       std::string path;
//       float fadeTime = 0.5f;       // the default when content leaves it out
//   };
//   reflect::Record<FadeItem>("FadeItem")
//       .Field("path", &FadeItem::path)
//       .Field("fadeTime", &FadeItem::fadeTime);
//
// A component then registers `std::vector<FadeItem> items` (or a single FadeItem) with
// Class::Field like any other member; content writes {"path": "Lamp", "fadeTime": 1} and every
// field it leaves out keeps the struct's default. Records may hold records, lists, enums and
// references. Scripts see them as tables.
#include <string>
#include <type_traits>

#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::reflect {

template <class T>
class Record {
    static_assert(detail::RecordStruct<T>,
                  "Record<T>: T declares `using ContentRecord = void;`");
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "Record<T>: T is built from its defaults and assigned field by field");

public:
    /// Adds the record to the registry (ReflectError when the name or type is taken).
    explicit Record(std::string name) {
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        info.isRecord = true;
        info_ = &TypeRegistry::Get().Add(std::move(info));
    }

    /// A data member of T (or of a struct T derives from).
    template <class M, class C>
    Record& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to T or a base");
        static_assert(!std::is_const_v<M>, "Field: record fields are written by content");
        using V = std::remove_cv_t<M>;
        if (info_->FindField(name) != nullptr)
            throw ReflectError(info_->name + " has two fields named '" + name + "'");
        FieldInfo f;
        f.name = std::move(name);
        detail::DescribeShape<V>(f.kind, f.typeName, f.namedType);
        if constexpr (requires { typename ValueTraits<V>::Element; })
            detail::DescribeShape<typename ValueTraits<V>::Element>(
                f.elementKind, f.elementTypeName, f.elementNamedType);
        f.getRecord = [member](const void* record) {
            return ValueTraits<V>::ToValue(static_cast<const T*>(record)->*member);
        };
        f.setRecord = [member](void* record, const Value& v, const Where& where) {
            if constexpr (detail::RecordStruct<V>) {
                // A nested record is filled in place, so it keeps the outer record's defaults.
                detail::FillRecord(detail::RecordType(typeid(V), where), &(static_cast<T*>(record)->*member), v,
                                   where);
            } else {
                static_cast<T*>(record)->*member = ValueTraits<V>::FromValue(v, where);
            }
        };
        f.check = [owner = info_->name, fieldName = f.name](const Value& v) {
            (void)ValueTraits<V>::FromValue(v, Where{owner, fieldName});
        };
        info_->fields.push_back(std::move(f));
        TypeRegistry::Get().ResolveNames();
        return *this;
    }

    TypeInfo& info() { return *info_; }

private:
    TypeInfo* info_;
};

}  // namespace stalwyn::reflect
