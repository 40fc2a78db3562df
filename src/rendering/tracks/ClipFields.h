#pragma once
// Reads a clip's values from its "asset" object in a sequence file: each read names a key, keys
// nobody read are refused at the end, and every value is checked (finite numbers within bounds,
// short texts). Faults are json::JsonError naming the value's path.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/MathTypes.h"
#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn::rendering {

class ClipFields {
public:
    /// Numbers beyond this magnitude are refused.
    static constexpr float kMaxMagnitude = 1.0e6f;

    ClipFields(const nlohmann::json& fields, std::string_view path);

    void Float(const char* key, float& into);
    void Int(const char* key, int& into);
    void Bool(const char* key, bool& into);
    /// [r, g, b, a].
    void Colour(const char* key, Color& into);
    /// [x, y].
    void Vector(const char* key, Vector2& into);
    /// `key` names the director's reference, `key` + "Path" a node below the director's node.
    void Reference(const char* key, engine::ExposedReference& into);
    /// One of `names`, stored as its index.
    int Choice(const char* key, std::initializer_list<const char*> names, int fallback);
    /// Refuses every key no read named.
    void Done() const;

private:
    const nlohmann::json* Find(const char* key);
    float Number(const nlohmann::json& value, const std::string& at) const;
    std::string Text(const char* key);

    const nlohmann::json& fields_;
    std::string path_;
    std::vector<std::string> known_;
};

}  // namespace stalwyn::rendering
