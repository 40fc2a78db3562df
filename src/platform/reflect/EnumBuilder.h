#pragma once
// Registration of an enumeration, which then crosses as Int wherever a member uses it:
//
//   reflect::Enum<LoadSceneMode>("LoadSceneMode")
//       .Value("Single", LoadSceneMode::Single)
//       .Value("Additive", LoadSceneMode::Additive);
//
// A flag set adds .Flags(); content then writes either a number or a list of names.
#include <string>
#include <type_traits>

#include "platform/reflect/TypeRegistry.h"

namespace stalwyn::reflect {

template <class E>
class Enum {
    static_assert(std::is_enum_v<E>);

public:
    /// Adds the enum to the registry (ReflectError when the name or type is taken).
    explicit Enum(std::string name) {
        EnumInfo info;
        info.name = std::move(name);
        info.type = typeid(E);
        info_ = &TypeRegistry::Get().AddEnum(std::move(info));
    }

    Enum& Value(std::string name, E value) {
        if (info_->Find(name) != nullptr)
            throw ReflectError("enum '" + info_->name + "' names '" + name + "' twice");
        info_->values.emplace_back(std::move(name), static_cast<int64_t>(value));
        return *this;
    }

    /// Marks the enum as a flag set: content may list value names, which are or-ed together.
    Enum& Flags() {
        info_->flags = true;
        return *this;
    }

private:
    EnumInfo* info_;
};

}  // namespace stalwyn::reflect
