/*
 * Reads single fields out of a JSON object and checks type, size and range before handing them on.
 * An absent key yields the caller's fallback, or an empty text, null or nullopt, while a present
 * but malformed value fails with its key path instead of falling back. Floats, array elements and
 * curve keys all pass through Number; the vector and colour readers share Numbers, and Curve
 * builds on List. The field readers do not notice unknown keys, so a caller runs OnlyKeys on the
 * object as well.
 */
#include "sequences/skill/SkillClipJson.h"

#include <array>
#include <cmath>
#include <optional>

#include "platform/json/CheckedJson.h"

namespace stalwyn::skill_json {

namespace {

std::string Range(double lo, double hi) {
    return "expected a number from " + json::Describe(J(lo)) + " to " + json::Describe(J(hi));
}

// Both bounds are inclusive. The finite test is needed beside them because NaN compares false with
// everything and would pass `v < lo || v > hi`.
double Number(const J& value, std::string_view path, double lo = -kMaxNumber, double hi = kMaxNumber) {
    const double v = json::As<double>(value, path);
    if (!std::isfinite(v) || v < lo || v > hi) json::Fail(path, Range(lo, hi));
    return v;
}

// `found` separates an absent key from a present [0, 0, 0]: both give an array of zeros, but only
// the absent one may be replaced by the caller's fallback.
template <size_t N>
std::array<float, N> Numbers(const J& fields, std::string_view key, std::string_view path, bool* found) {
    std::array<float, N> out{};
    *found = false;
    const J* list = json::Find(fields, key, path);
    if (!list) return out;
    const std::string at = json::Key(path, key);
    // The length must match exactly and nothing is padded: [1, 2] read as a Vector3 fails.
    if (!list->is_array() || list->size() != N)
        json::Fail(at, "expected an array of " + std::to_string(N) + " numbers");
    for (size_t i = 0; i < N; ++i) out[i] = static_cast<float>(Number((*list)[i], json::Index(at, i)));
    *found = true;
    return out;
}

}  // namespace

void OnlyKeys(const J& fields, std::string_view path, std::initializer_list<std::string_view> keys) {
    if (!fields.is_object()) json::Fail(path, "expected an object, got " + json::Describe(fields));
    // Checked before the loop, which compares each key with the whole list of known ones, so the
    // work stays bounded.
    if (fields.size() > kMaxKeys) json::Fail(path, "more than " + std::to_string(kMaxKeys) + " keys");
    for (const auto& item : fields.items()) {
        bool known = false;
        for (std::string_view key : keys) known = known || item.key() == key;
        if (!known) json::Fail(path, "unknown key \"" + item.key().substr(0, kMaxText) + "\"");
    }
}

float Float(const J& fields, std::string_view key, float fallback, std::string_view path, double lo, double hi) {
    const J* value = json::Find(fields, key, path);
    if (!value) return fallback;
    // The range is checked in double, before the value is rounded to float.
    return static_cast<float>(Number(*value, json::Key(path, key), lo, hi));
}

int32_t Int(const J& fields, std::string_view key, int32_t fallback, std::string_view path, int64_t lo, int64_t hi) {
    const J* value = json::Find(fields, key, path);
    if (!value) return fallback;
    const std::string at = json::Key(path, key);
    // Read as 64 bits and checked before narrowing, so a large number fails instead of wrapping.
    // The cast keeps the value only if `lo` and `hi` themselves fit in int32_t.
    const int64_t v = json::As<int64_t>(*value, at);
    if (v < lo || v > hi) json::Fail(at, Range(static_cast<double>(lo), static_cast<double>(hi)));
    return static_cast<int32_t>(v);
}

bool Bool(const J& fields, std::string_view key, bool fallback, std::string_view path) {
    return json::Get<bool>(fields, key, fallback, path);
}

std::string Text(const J& fields, std::string_view key, std::string_view path) {
    // An absent key and an empty string give the same result, so callers cannot tell them apart.
    std::string text = json::Get<std::string>(fields, key, std::string(), path);
    if (text.size() > kMaxText) json::Fail(json::Key(path, key), "longer than 256 characters");
    return text;
}

Vector2 Vec2(const J& fields, std::string_view key, Vector2 fallback, std::string_view path) {
    bool found = false;
    const auto v = Numbers<2>(fields, key, path, &found);
    return found ? Vector2(v[0], v[1]) : fallback;
}

Vector3 Vec3(const J& fields, std::string_view key, Vector3 fallback, std::string_view path) {
    bool found = false;
    const auto v = Numbers<3>(fields, key, path, &found);
    return found ? Vector3(v[0], v[1], v[2]) : fallback;
}

Vector4 Vec4(const J& fields, std::string_view key, Vector4 fallback, std::string_view path) {
    bool found = false;
    const auto v = Numbers<4>(fields, key, path, &found);
    return found ? Vector4(v[0], v[1], v[2], v[3]) : fallback;
}

Color Colour(const J& fields, std::string_view key, Color fallback, std::string_view path) {
    bool found = false;
    const auto v = Numbers<4>(fields, key, path, &found);
    return found ? Color{v[0], v[1], v[2], v[3]} : fallback;
}

// Null means the key is absent; an empty array gives a non-null pointer to a list of size 0. The
// list is not copied, so `fields` must outlive the use of the result.
const J* List(const J& fields, std::string_view key, std::string_view path, size_t most) {
    const J* list = json::Find(fields, key, path);
    if (!list) return nullptr;
    const std::string at = json::Key(path, key);
    if (!list->is_array()) json::Fail(at, "expected an array, got " + json::Describe(*list));
    if (list->size() > most) json::Fail(at, "more than " + std::to_string(most) + " entries");
    return list;
}

std::optional<engine::AnimationCurve> Curve(const J& fields, std::string_view key, std::string_view path) {
    const J* keys = List(fields, key, path);
    // Only an absent key gives nullopt; an empty list passes the loop untouched and yields a curve
    // without keys.
    if (!keys) return std::nullopt;
    const std::string at = json::Key(path, key);
    std::vector<engine::Keyframe> frames;
    frames.reserve(keys->size());
    for (size_t i = 0; i < keys->size(); ++i) {
        const J& k = (*keys)[i];
        const std::string kat = json::Index(at, i);
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            json::Fail(kat, "expected [time, value] or [time, value, inTangent, outTangent]");
        engine::Keyframe frame;
        frame.time = static_cast<float>(Number(k[0], json::Index(kat, 0)));
        frame.value = static_cast<float>(Number(k[1], json::Index(kat, 1)));
        // A two-number key leaves both tangents at the defaults of Keyframe.
        if (k.size() == 4) {
            frame.inTangent = static_cast<float>(Number(k[2], json::Index(kat, 2)));
            frame.outTangent = static_cast<float>(Number(k[3], json::Index(kat, 3)));
        }
        // Equal times fail as well as descending ones. The comparison uses the rounded floats, so
        // 1.0 followed by 1.00000001 is rejected, since both become 1.0f.
        if (!frames.empty() && !(frame.time > frames.back().time)) json::Fail(kat, "keys out of time order");
        frames.push_back(frame);
    }
    return engine::AnimationCurve(std::move(frames));
}

}  // namespace stalwyn::skill_json
