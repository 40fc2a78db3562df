/*
 * Reads numbers, texts, vectors, colours, lists and curves out of parsed JSON and checks them
 * before they reach a clip or marker. An absent key gives the caller's fallback, an empty text,
 * null or no value; a present value of the wrong size or range goes to json::Fail with the path
 * extended by key or index. Vectors, colours and curves pass their elements through Component, so
 * the finite and range tests sit in one place. The functions keep no state, and the pointers they
 * return lead into the caller's JSON, which must outlive them.
 */
#include "sequences/skill/SkillJson.h"

#include <cmath>
#include <vector>

#include "platform/json/CheckedJson.h"

namespace stalwyn::skilljson {

namespace {

// The range is checked on the double, before narrowing, so within the limits used here the cast
// can't produce a float infinity. NaN needs the isfinite test because both comparisons are false
// for it.
float Component(const J& value, std::string_view path, double lo, double hi) {
    const double v = json::As<double>(value, path);
    if (!std::isfinite(v) || v < lo || v > hi)
        json::Fail(path, "expected a number from " + json::Describe(J(lo)) + " to " + json::Describe(J(hi)));
    return static_cast<float>(v);
}

// Null means the key is absent. A returned array has lo to hi elements, but their types are still
// unchecked. The message joins the bounds with "or", which reads right for neighbouring sizes such
// as 3 and 4.
const J* Array(const J& object, const char* key, size_t lo, size_t hi, std::string_view path) {
    const J* value = json::Find(object, key, path);
    if (!value) return nullptr;
    const std::string at = json::Key(path, key);
    if (!value->is_array() || value->size() < lo || value->size() > hi)
        json::Fail(at, "expected an array of " + std::to_string(lo) + (lo == hi ? "" : " or " + std::to_string(hi)) +
                           " numbers, got " + json::Describe(*value));
    return value;
}

}  // namespace

// Missing keys pass and only extra ones fail, so a misspelt optional field is reported instead of
// silently taking its default. An empty key list accepts just {}.
void OnlyKeys(const J& value, std::string_view path, std::initializer_list<const char*> keys) {
    if (!value.is_object()) json::Fail(path, "expected an object, got " + json::Describe(value));
    for (const auto& item : value.items()) {
        bool known = false;
        for (const char* key : keys) known = known || item.key() == key;
        // The key's length is up to the file, so the message quotes no more than its first 256
        // bytes.
        if (!known) json::Fail(path, "unknown key \"" + item.key().substr(0, kMaxText) + "\"");
    }
}

// The limit counts UTF-8 bytes, not characters: two Chinese characters use 6 of it. Callers can't
// tell an absent key from an empty text.
std::string Text(const J& object, const char* key, std::string_view path, size_t most) {
    std::string text = json::Get<std::string>(object, key, std::string(), path);
    if (text.size() > most) json::Fail(json::Key(path, key), "longer than " + std::to_string(most) + " bytes");
    return text;
}

bool Bool(const J& object, const char* key, bool fallback, std::string_view path) {
    return json::Get<bool>(object, key, fallback, path);
}

// The fallback is returned without a range check, whereas Int tests its fallback like a value from
// the file.
float Number(const J& object, const char* key, float fallback, std::string_view path, double lo, double hi) {
    const J* value = json::Find(object, key, path);
    return value ? Component(*value, json::Key(path, key), lo, hi) : fallback;
}

int Int(const J& object, const char* key, int fallback, std::string_view path, int lo, int hi) {
    const int v = json::Get<int>(object, key, fallback, path);
    if (v < lo || v > hi)
        json::Fail(json::Key(path, key), "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

Vector3 Vec3(const J& object, const char* key, Vector3 fallback, std::string_view path) {
    const J* value = Array(object, key, 3, 3, path);
    if (!value) return fallback;
    const std::string at = json::Key(path, key);
    Vector3 v;
    for (int i = 0; i < 3; ++i) v[i] = Component((*value)[i], json::Index(at, i), -kMaxNumber, kMaxNumber);
    return v;
}

Vector2 Vec2(const J& object, const char* key, Vector2 fallback, std::string_view path) {
    const J* value = Array(object, key, 2, 2, path);
    if (!value) return fallback;
    const std::string at = json::Key(path, key);
    Vector2 v;
    for (int i = 0; i < 2; ++i) v[i] = Component((*value)[i], json::Index(at, i), -kMaxNumber, kMaxNumber);
    return v;
}

Color Colour(const J& object, const char* key, Color fallback, std::string_view path) {
    const J* value = Array(object, key, 3, 4, path);
    if (!value) return fallback;
    const std::string at = json::Key(path, key);
    // Alpha starts at 1 and only a fourth number replaces it: [2, 0.5, 0] gives {2, 0.5, 0, 1}.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < value->size(); ++i) c[i] = Component((*value)[i], json::Index(at, i), 0.0, 64.0);
    return Color{c[0], c[1], c[2], c[3]};
}

const J* List(const J& object, const char* key, size_t most, std::string_view path) {
    const J* list = json::Find(object, key, path);
    if (!list) return nullptr;
    if (!list->is_array()) json::Fail(json::Key(path, key), "expected an array, got " + json::Describe(*list));
    if (list->size() > most) json::Fail(json::Key(path, key), "more than " + std::to_string(most) + " entries");
    return list;
}

// An empty list differs from an absent key: it gives a curve without keys, not nullopt.
std::optional<engine::AnimationCurve> Curve(const J& object, const char* key, std::string_view path) {
    const J* keys = List(object, key, kMaxCurveKeys, path);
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
        frame.time = Component(k[0], json::Index(kat, 0), -kMaxNumber, kMaxNumber);
        frame.value = Component(k[1], json::Index(kat, 1), -kMaxNumber, kMaxNumber);
        // A key of two numbers leaves the tangents at Keyframe's own defaults.
        if (k.size() == 4) {
            frame.inTangent = Component(k[2], json::Index(kat, 2), -kMaxNumber, kMaxNumber);
            frame.outTangent = Component(k[3], json::Index(kat, 3), -kMaxNumber, kMaxNumber);
        }
        // Times must rise strictly and are compared as floats: 999999.99 and 1000000 round to the
        // same float, so that pair fails although the file's numbers differ.
        if (!frames.empty() && !(frame.time > frames.back().time)) json::Fail(kat, "keys out of time order");
        frames.push_back(frame);
    }
    return engine::AnimationCurve(std::move(frames));
}

}  // namespace stalwyn::skilljson
