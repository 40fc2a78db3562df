/*
 * Reads typed clip settings out of a JSON object and rejects bad input with the path of the
 * offending value. Each reader goes through Find, which notes the key as known, and Done then
 * reports keys that no reader asked for. Most readers leave the target unchanged when the key is
 * absent, so the caller's defaults stand.
 */
#include "rendering/tracks/ClipFields.h"

#include <algorithm>
#include <cmath>

#include "platform/json/CheckedJson.h"

namespace stalwyn::rendering {

namespace {
constexpr size_t kMaxText = 256;
}

ClipFields::ClipFields(const nlohmann::json& fields, std::string_view path) : fields_(fields), path_(path) {
    if (!fields_.is_object()) json::Fail(path_, "expected an object, got " + json::Describe(fields_));
}

const nlohmann::json* ClipFields::Find(const char* key) {
    // Noted even when the key is absent, since Done needs the full list of accepted keys.
    known_.emplace_back(key);
    return json::Find(fields_, key, path_);
}

float ClipFields::Number(const nlohmann::json& value, const std::string& at) const {
    const float v = json::As<float>(value, at);
    if (std::abs(v) > kMaxMagnitude) json::Fail(at, "expected a number from -1000000 to 1000000");
    return v;
}

void ClipFields::Float(const char* key, float& into) {
    if (const auto* value = Find(key)) into = Number(*value, json::Key(path_, key));
}

void ClipFields::Int(const char* key, int& into) {
    if (const auto* value = Find(key)) {
        const int v = json::As<int>(*value, json::Key(path_, key));
        if (v < -1000000 || v > 1000000) json::Fail(json::Key(path_, key), "expected a number from -1000000 to 1000000");
        into = v;
    }
}

void ClipFields::Bool(const char* key, bool& into) {
    if (const auto* value = Find(key)) into = json::As<bool>(*value, json::Key(path_, key));
}

void ClipFields::Colour(const char* key, Color& into) {
    const auto* value = Find(key);
    if (!value) return;
    const std::string at = json::Key(path_, key);
    if (!value->is_array() || value->size() != 4) json::Fail(at, "expected [r, g, b, a]");
    // The four numbers are checked before the assignment, so a bad one leaves into untouched.
    into = {Number((*value)[0], json::Index(at, 0)), Number((*value)[1], json::Index(at, 1)),
            Number((*value)[2], json::Index(at, 2)), Number((*value)[3], json::Index(at, 3))};
}

void ClipFields::Vector(const char* key, Vector2& into) {
    const auto* value = Find(key);
    if (!value) return;
    const std::string at = json::Key(path_, key);
    if (!value->is_array() || value->size() != 2) json::Fail(at, "expected [x, y]");
    into = {Number((*value)[0], json::Index(at, 0)), Number((*value)[1], json::Index(at, 1))};
}

std::string ClipFields::Text(const char* key) {
    const auto* value = Find(key);
    if (!value) return {};
    std::string text = json::As<std::string>(*value, json::Key(path_, key));
    // Counts bytes, not characters: 256 pass and 257 fail.
    if (text.size() > kMaxText) json::Fail(json::Key(path_, key), "longer than 256 characters");
    return text;
}

void ClipFields::Reference(const char* key, engine::ExposedReference& into) {
    // Both parts are overwritten, with empty text when absent. The key "target" also reads
    // "targetPath".
    into.exposedName = Text(key);
    into.defaultPath = Text((std::string(key) + "Path").c_str());
}

int ClipFields::Choice(const char* key, std::initializer_list<const char*> names, int fallback) {
    const std::string name = Text(key);
    // Absent and empty text both give the fallback, which is not checked against the names.
    if (name.empty()) return fallback;
    int index = 0;
    for (const char* n : names) {
        // The position in names is the result, so their order must follow the caller's values:
        // "Additive" in {"Blend", "Additive"} gives 1. Case matters.
        if (name == n) return index;
        ++index;
    }
    std::string list;
    for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    json::Fail(json::Key(path_, key), "expected one of " + list);
}

void ClipFields::Done() const {
    // Must run after all the readers, or a key not yet read is reported as unknown. The cut keeps
    // an overlong key from filling the message.
    for (const auto& item : fields_.items())
        if (std::find(known_.begin(), known_.end(), item.key()) == known_.end())
            json::Fail(json::Key(path_, item.key().substr(0, kMaxText)), "unknown key");
}

}  // namespace stalwyn::rendering
