#pragma once
// Checked reads of the authored fields of skill clips and markers in sequence files. Package
// files are untrusted: every object takes only its known keys, texts are bounded, numbers are
// finite and within the given range, vectors have exactly their components. Every fault is a
// json::JsonError naming the value's path.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationCurve.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::skilljson {

using J = nlohmann::json;

/// Longest text field (names, paths, ids).
inline constexpr size_t kMaxText = 256;
/// Longest Lua code text.
inline constexpr size_t kMaxCode = 8192;
/// Largest magnitude of an authored number.
inline constexpr double kMaxNumber = 1e6;

/// `value` must be an object holding only these keys.
void OnlyKeys(const J& value, std::string_view path, std::initializer_list<const char*> keys);
std::string Text(const J& object, const char* key, std::string_view path, size_t most = kMaxText);
bool Bool(const J& object, const char* key, bool fallback, std::string_view path);
float Number(const J& object, const char* key, float fallback, std::string_view path, double lo = -kMaxNumber,
             double hi = kMaxNumber);
int Int(const J& object, const char* key, int fallback, std::string_view path, int lo, int hi);
/// [x, y, z]; the fallback when the key is absent.
Vector3 Vec3(const J& object, const char* key, Vector3 fallback, std::string_view path);
Vector2 Vec2(const J& object, const char* key, Vector2 fallback, std::string_view path);
/// [r, g, b] or [r, g, b, a], each 0 to 64 (colours may be bright).
Color Colour(const J& object, const char* key, Color fallback, std::string_view path);
/// The array under `key` (null when absent), with at most `most` entries.
const J* List(const J& object, const char* key, size_t most, std::string_view path);
/// Most keys of a curve.
inline constexpr size_t kMaxCurveKeys = 64;
/// A curve: a list of keys [time, value] or [time, value, inTangent, outTangent] in rising time
/// order; none when the key is absent.
std::optional<engine::AnimationCurve> Curve(const J& object, const char* key, std::string_view path);

}  // namespace stalwyn::skilljson
