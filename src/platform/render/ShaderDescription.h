#pragma once
// What a shader declares: its properties (with types and defaults), the keywords it knows, its
// passes by name and its own render queue. A material whose shader has a description answers
// HasProperty from it and reads an unset declared property as its default.
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"

namespace stalwyn::render {

enum class ShaderPropertyType { Float = 0, Int = 1, Color = 2, Vector = 3, Texture = 4 };

struct ShaderPropertyDesc {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    /// x for a float or an integer; all four for a colour or a vector; unused for a texture.
    Vector4 defaultValue{0.0f};
};

struct ShaderDescription {
    std::string name;
    std::vector<ShaderPropertyDesc> properties;
    std::vector<std::string> keywords;
    std::vector<std::string> passes;
    int renderQueue = 2000;
};

}  // namespace stalwyn::render
