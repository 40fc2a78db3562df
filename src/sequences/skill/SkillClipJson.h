#pragma once
// Checked reads of the skill clips' "asset" objects in sequence files: every key known, numbers
// finite and bounded, texts and lists short. Failures are json::JsonError naming the key path.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationCurve.h"
#include "platform/engine/MathTypes.h"

namespace stalwyn::skill_json {

using J = nlohmann::json;

/// Largest magnitude of a number in a skill clip.
inline constexpr double kMaxNumber = 1e6;
inline constexpr size_t kMaxText = 256;
inline constexpr size_t kMaxKeys = 64;
inline constexpr size_t kMaxList = 64;

/// `fields` must be an object with no key outside `keys`.
void OnlyKeys(const J& fields, std::string_view path, std::initializer_list<std::string_view> keys);
float Float(const J& fields, std::string_view key, float fallback, std::string_view path, double lo = -kMaxNumber,
            double hi = kMaxNumber);
int32_t Int(const J& fields, std::string_view key, int32_t fallback, std::string_view path, int64_t lo, int64_t hi);
bool Bool(const J& fields, std::string_view key, bool fallback, std::string_view path);
std::string Text(const J& fields, std::string_view key, std::string_view path);
/// [x, y, z] (or [x, y], [r, g, b, a]).
Vector2 Vec2(const J& fields, std::string_view key, Vector2 fallback, std::string_view path);
Vector3 Vec3(const J& fields, std::string_view key, Vector3 fallback, std::string_view path);
Vector4 Vec4(const J& fields, std::string_view key, Vector4 fallback, std::string_view path);
Color Colour(const J& fields, std::string_view key, Color fallback, std::string_view path);
/// A curve as a list of keys [time, value] or [time, value, inTangent, outTangent] in time
/// order; none when the key is absent.
std::optional<engine::AnimationCurve> Curve(const J& fields, std::string_view key, std::string_view path);
/// The list at `key` (at most kMaxList entries), or null when absent.
const J* List(const J& fields, std::string_view key, std::string_view path, size_t most = kMaxList);

}  // namespace stalwyn::skill_json
