#include "platform/json/CheckedJson.h"

#include <algorithm>

namespace stalwyn::json {

std::string Key(std::string_view path, std::string_view key) {
    if (path.empty()) return std::string(key);
    std::string out(path);
    out += '.';
    out += key;
    return out;
}

std::string Index(std::string_view path, size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

void Fail(std::string_view path, std::string_view what) {
    throw JsonError(path.empty() ? std::string(what) : std::string(path) + ": " + std::string(what));
}

size_t TooDeepAt(std::string_view text, size_t limit) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

namespace {

/// Follows a parse to where it gave up: errors such as a number out of range carry no position
/// of their own, but the parser tells a SAX receiver where it stopped. It also keeps the key path
/// of the value being read, so a refusal can name the key.
struct FailureLocator {
    using json = nlohmann::json;
    struct Frame {
        bool array = false;
        long long index = -1;
        std::string key;
    };
    std::vector<Frame> frames;
    size_t position = 0;
    bool failed = false;
    std::string reason;

    bool Value() {
        if (!frames.empty() && frames.back().array) ++frames.back().index;
        return true;
    }
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(json::number_integer_t) { return Value(); }
    bool number_unsigned(json::number_unsigned_t) { return Value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return Value(); }
    bool string(json::string_t&) { return Value(); }
    bool binary(json::binary_t&) { return Value(); }
    bool start_object(std::size_t) {
        Value();
        frames.push_back({});
        return true;
    }
    bool key(json::string_t& k) {
        frames.back().key = k;
        return true;
    }
    bool end_object() {
        frames.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        Value();
        frames.push_back(Frame{true, -1, {}});
        return true;
    }
    bool end_array() {
        frames.pop_back();
        return true;
    }
    bool parse_error(std::size_t at, const std::string& token, const json::exception& e) {
        position = at >= token.size() ? at - token.size() : 0;  // where the token starts
        failed = true;
        reason = e.what();
        return false;
    }

    /// The path of the value the parser was reading when it failed.
    std::string Path() const {
        std::string path;
        for (size_t i = 0; i < frames.size(); ++i) {
            const Frame& f = frames[i];
            if (f.array) {
                // The innermost array was reading its next element.
                const long long index = i + 1 == frames.size() ? f.index + 1 : f.index;
                if (index >= 0) path = Index(path, static_cast<size_t>(index));
            } else if (!f.key.empty()) {
                path = Key(path, f.key);
            }
        }
        return path;
    }
};

/// nlohmann's description of what went wrong, without its own "[json.exception…]" prefix or
/// the "syntax error while parsing …" preamble's position (the place is given apart).
std::string Problem(std::string what) {
    if (what.starts_with("[json.exception.")) {
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    }
    if (what.starts_with("parse error at ")) {
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    }
    return what;
}

}  // namespace

TextError::TextError(std::string_view source, std::string keyPath, std::string lineAndColumn, std::string reason,
                     bool tooDeep)
    : JsonError(std::string(source) + (source.empty() ? "" : ": ") + "not valid JSON at " +
                (keyPath.empty() ? "" : keyPath + ", ") + lineAndColumn + ": " + reason),
      keyPath_(std::move(keyPath)),
      lineAndColumn_(std::move(lineAndColumn)),
      reason_(std::move(reason)),
      tooDeep_(tooDeep) {}

std::string LineAndColumn(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void FailToParse(std::string_view text, std::string_view source, const std::exception& e) {
    FailureLocator locator;
    nlohmann::json::sax_parse(text.begin(), text.end(), &locator);
    size_t offset = locator.position;
    // A syntax error's `byte` is 1-based and points at the character that failed (one past the
    // end at the end of the text).
    if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&e))
        offset = syntax->byte == 0 ? 0 : syntax->byte - 1;
    const bool ours = dynamic_cast<const nlohmann::json::exception*>(&e) == nullptr;
    throw TextError(source, locator.Path(), LineAndColumn(text, offset),
                    Problem(ours && locator.failed ? locator.reason : e.what()));
}

void FailTooDeep(std::string_view text, std::string_view source, size_t offset, size_t limit) {
    throw TextError(source, "", LineAndColumn(text, offset),
                    "arrays and objects nest deeper than " + std::to_string(limit) + " levels", true);
}

}  // namespace stalwyn::json
