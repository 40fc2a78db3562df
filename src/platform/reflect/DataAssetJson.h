#pragma once
// A data asset as content: a JSON document naming a registered data class and the values of its
// fields. Packages carry it as a plain file; whoever loads one reads it here into a fresh object.
// docs/CONTENT.md describes the format.
//
// Everything is checked before the object is made, so a bad document yields nothing half-set.
// Fields of value records (reflect::Record) are nested objects read field by field; lists of
// them are arrays of such objects. Packages come from servers, so the reader is bounded: the
// document's size, its nesting (ContentJson's limit) and the length of every list.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/ScriptableObject.h"

namespace stalwyn::reflect {

class DataAssetJson {
public:
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr size_t kMaxListLength = 4096;

    /// Reads `text`; `file` names it in errors and, without a "name" key, gives the object its
    /// name (the last path segment). Throws ContentError.
    static std::shared_ptr<engine::ScriptableObject> Parse(std::string_view text,
                                                           const std::string& file);
};

}  // namespace stalwyn::reflect
