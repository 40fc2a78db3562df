#pragma once
// A data asset as content: a JSON document naming a registered data class and the values of its
// fields. Packages carry it as a plain file; whoever loads one reads it here into a fresh object.
// docs/CONTENT.md describes the format.
//
// Everything is checked before the object is made, so a bad document yields nothing half-set.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/ScriptableObject.h"

namespace stalwyn::reflect {

class DataAssetJson {
public:
    /// Reads `text`; `file` names it in errors and, without a "name" key, gives the object its
    /// name (the last path segment). Throws ContentError.
    static std::shared_ptr<engine::ScriptableObject> Parse(std::string_view text,
                                                           const std::string& file);
};

}  // namespace stalwyn::reflect
