#pragma once
// The one way readers of untrusted JSON (content, package sources, server replies, downloaded
// metadata) take values out of it. Every read checks the type, the range of the target type and,
// for integers, that the number is whole: a float of 1e10 read as an int or 2.5 read as a count
// is an error, never a wrap or a silent truncation. Every failure is a JsonError
// (std::runtime_error) whose message starts with the key path of the value ("objects[3].width:
// expected an integer from -2147483648 to 2147483647, got 1e10").
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace stalwyn::json {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// "path.key" (or "key" for the top).
std::string Key(std::string_view path, std::string_view key);
/// "path[index]".
std::string Index(std::string_view path, size_t index);
/// A short description of a value for a message: its type, or the number or string itself.
template <class J>
std::string Describe(const J& value) {
    if (value.is_number() || value.is_boolean() || value.is_null()) return value.dump();
    if (value.is_string()) {
        std::string text = value.template get_ref<const typename J::string_t&>();
        if (text.size() > 40) text = text.substr(0, 40) + "...";
        return "the string \"" + text + "\"";
    }
    return value.is_array() ? "an array" : value.is_object() ? "an object" : "something else";
}
[[noreturn]] void Fail(std::string_view path, std::string_view what);

/// Where arrays and objects first nest deeper than `limit`, or npos. Whatever walks a parsed
/// document (serializing, copying, comparing) recurses per nesting level, so readers refuse deep
/// input with this before parsing. Brackets inside strings do not count; anything else malformed
/// is left to the parser.
size_t TooDeepAt(std::string_view text, size_t limit);

/// Untrusted documents nest at most this deep unless a reader asks for less.
inline constexpr size_t kMaxDepth = 512;

/// A text that is not JSON, or nests too deeply: where (line and column, and the key path of the
/// value being read when there is one) and why, apart, for readers that report places their own
/// way. what() is "<source>: not valid JSON at <key path>, line L, column C: <reason>".
class TextError : public JsonError {
public:
    TextError(std::string_view source, std::string keyPath, std::string lineAndColumn, std::string reason,
              bool tooDeep = false);
    /// "items[2].width", or "" at the top or when the failure is not inside a value.
    const std::string& keyPath() const { return keyPath_; }
    /// "line 3, column 14".
    const std::string& lineAndColumn() const { return lineAndColumn_; }
    /// The parser's reason without its own prefix: "number overflow parsing '1e309'".
    const std::string& reason() const { return reason_; }
    /// The text nests too deeply; it was not parsed.
    bool tooDeep() const { return tooDeep_; }

private:
    std::string keyPath_, lineAndColumn_, reason_;
    bool tooDeep_ = false;
};

/// "line L, column C" of the byte at `offset` (1-based, as editors count).
std::string LineAndColumn(std::string_view text, size_t offset);
/// Throws the TextError for a parser failure `e` on `text`, finding the place again when the
/// failure carries none of its own (a number too large for a double, say).
[[noreturn]] void FailToParse(std::string_view text, std::string_view source, const std::exception& e);
/// Throws the TextError for nesting deeper than `limit` at `offset`.
[[noreturn]] void FailTooDeep(std::string_view text, std::string_view source, size_t offset, size_t limit);

/// The one way untrusted text becomes a document: nesting deeper than `maxDepth` is refused
/// before the parser runs, and a syntax error, a number out of range or any other parser failure
/// is a TextError naming `source`, the line and column and the key being read.
template <class J = nlohmann::json>
J Parse(std::string_view text, std::string_view source, size_t maxDepth = kMaxDepth) {
    if (const size_t at = TooDeepAt(text, maxDepth); at != std::string_view::npos)
        FailTooDeep(text, source, at, maxDepth);
    try {
        return J::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        FailToParse(text, source, e);
    }
}

/// Parse for readers that only ask whether the text is a document of the right shape: a text
/// Parse refuses (too deep, not JSON) gives a discarded value.
template <class J = nlohmann::json>
J ParseOrDiscard(std::string_view text, size_t maxDepth = kMaxDepth) {
    if (TooDeepAt(text, maxDepth) != std::string_view::npos) return J(J::value_t::discarded);
    return J::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

/// Runs `sax` (nlohmann's SAX interface) over untrusted text with the same bound and the same
/// failures as Parse, for readers that build their own result as they go. The receiver may
/// throw JsonError for values it refuses.
template <class Sax>
void SaxParse(std::string_view text, std::string_view source, Sax& sax, size_t maxDepth = kMaxDepth) {
    if (const size_t at = TooDeepAt(text, maxDepth); at != std::string_view::npos)
        FailTooDeep(text, source, at, maxDepth);
    try {
        if (!nlohmann::json::sax_parse(text.begin(), text.end(), &sax))
            FailToParse(text, source, std::runtime_error("the document ends early"));
    } catch (const nlohmann::json::exception& e) {
        FailToParse(text, source, e);
    }
}

/// `value` at `path` as T: bool, std::string, an integer type, float or double, or a
/// std::vector of one of those.
template <class T, class J>
T As(const J& value, std::string_view path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) Fail(path, "expected true or false, got " + Describe(value));
        return value.template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) Fail(path, "expected a string, got " + Describe(value));
        return value.template get<std::string>();
    } else if constexpr (std::is_integral_v<T>) {
        constexpr auto lo = std::numeric_limits<T>::min();
        constexpr auto hi = std::numeric_limits<T>::max();
        auto range = [&] {
            return "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
                   Describe(value);
        };
        if (value.is_number_unsigned()) {
            const uint64_t v = value.template get<uint64_t>();
            if (v > static_cast<uint64_t>(hi)) Fail(path, range());
            return static_cast<T>(v);
        }
        if (value.is_number_integer()) {
            const int64_t v = value.template get<int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi)) Fail(path, range());
            } else {
                if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(hi)) Fail(path, range());
            }
            return static_cast<T>(v);
        }
        if (value.is_number_float()) {
            const double d = value.template get<double>();
            if (!std::isfinite(d) || std::trunc(d) != d) Fail(path, "expected a whole number, got " + Describe(value));
            // Compared as long double so that the bounds of 64-bit types are exact.
            if (static_cast<long double>(d) < static_cast<long double>(lo) ||
                static_cast<long double>(d) > static_cast<long double>(hi))
                Fail(path, range());
            return static_cast<T>(d);
        }
        Fail(path, range());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) Fail(path, "expected a number, got " + Describe(value));
        const double d = value.template get<double>();
        if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            Fail(path, "expected a finite number, got " + Describe(value));
        return static_cast<T>(d);
    } else {
        static_assert(std::is_same_v<T, std::vector<typename T::value_type>>, "unsupported JSON target type");
        if (!value.is_array()) Fail(path, "expected an array, got " + Describe(value));
        T out;
        out.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i)
            out.push_back(As<typename T::value_type>(value[i], Index(path, i)));
        return out;
    }
}

/// The member `key` of `object` (at `path`), or none when the object lacks it or it is null.
/// `object` must be an object.
template <class J>
const J* Find(const J& object, std::string_view key, std::string_view path) {
    if (!object.is_object()) Fail(path, "expected an object, got " + Describe(object));
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

/// The member `key` as T, or `fallback` when it is absent or null.
template <class T, class J>
T Get(const J& object, std::string_view key, T fallback, std::string_view path) {
    const J* member = Find(object, key, path);
    return member ? As<T>(*member, Key(path, key)) : std::move(fallback);
}

/// The member `key` as T, or none when it is absent or null.
template <class T, class J>
std::optional<T> Optional(const J& object, std::string_view key, std::string_view path) {
    const J* member = Find(object, key, path);
    if (!member) return std::nullopt;
    return As<T>(*member, Key(path, key));
}

/// The member `key` as T; its absence is an error.
template <class T, class J>
T Require(const J& object, std::string_view key, std::string_view path) {
    const J* member = Find(object, key, path);
    if (!member) Fail(Key(path, key), "missing");
    return As<T>(*member, Key(path, key));
}

/// The member `key`, which must be present and of the kind `is` tests ("an array", "an object").
template <class J>
const J& RequireKind(const J& object, std::string_view key, std::string_view path, bool (J::*is)() const noexcept,
                     std::string_view kind) {
    const J* member = Find(object, key, path);
    if (!member) Fail(Key(path, key), "missing");
    if (!((*member).*is)()) Fail(Key(path, key), "expected " + std::string(kind) + ", got " + Describe(*member));
    return *member;
}

}  // namespace stalwyn::json
