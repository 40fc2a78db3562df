#pragma once
// A material as content: a JSON document with the shader name, render queue, property values and
// enabled keywords. Packages carry it as a plain file; docs/CONTENT.md describes the format.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Material.h"

namespace stalwyn::render {

class MaterialJson {
public:
    /// Reads `text`; `file` names it in errors and, without a "name" key, gives the material its
    /// name (the last path segment). Throws reflect::ContentError.
    static std::shared_ptr<Material> Parse(std::string_view text, const std::string& file);
};

}  // namespace stalwyn::render
