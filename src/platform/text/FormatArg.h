#pragma once
// One argument of a composite format: a number of any width, a flag, a character, a text, a
// DateTime or null (which formats as empty).
//
// A FormatArg made from a text refers to it without copying, so it lives for one formatting call;
// that is why it cannot be made from a temporary std::string.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/text/DateTime.h"

namespace stalwyn::text {

template <class T>
concept FormatInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
    !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
    !std::is_same_v<T, char32_t>;

class FormatArg {
public:
    enum class Kind : uint8_t { Null, Signed, Unsigned, Float, Double, Bool, Char, String, Date };

    FormatArg() noexcept : kind_(Kind::Null) {}
    FormatArg(std::nullptr_t) noexcept : kind_(Kind::Null) {}
    FormatArg(bool value) noexcept : kind_(Kind::Bool) { b_ = value; }
    FormatArg(char value) noexcept : kind_(Kind::Char) { c_ = value; }
    template <FormatInteger T>
    FormatArg(T value) noexcept : width_(static_cast<uint8_t>(sizeof(T))) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            i_ = value;
        } else {
            kind_ = Kind::Unsigned;
            u_ = value;
        }
    }
    FormatArg(float value) noexcept : kind_(Kind::Float) { f_ = value; }
    FormatArg(double value) noexcept : kind_(Kind::Double) { d_ = value; }
    FormatArg(std::string_view value) noexcept : kind_(Kind::String) { s_ = value; }
    FormatArg(const std::string& value) noexcept : kind_(Kind::String) { s_ = value; }
    FormatArg(std::string&&) = delete;
    /// A null pointer is a null argument.
    FormatArg(const char* value) noexcept {
        if (value == nullptr) {
            kind_ = Kind::Null;
        } else {
            kind_ = Kind::String;
            s_ = value;
        }
    }
    FormatArg(const DateTime& value) noexcept : kind_(Kind::Date) { t_ = value; }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }

    /// Appends the value's text for `format` (empty: its usual text form). Flags, characters and
    /// texts ignore the format, as values without formatting of their own do. Throws FormatError.
    void AppendTo(std::string& out, std::string_view format = {}) const;
    std::string ToString(std::string_view format = {}) const {
        std::string out;
        AppendTo(out, format);
        return out;
    }

private:
    Kind kind_;
    uint8_t width_ = 0;
    union {
        int64_t i_;
        uint64_t u_;
        float f_;
        double d_;
        bool b_;
        char c_;
        std::string_view s_;
        DateTime t_;
    };
};

}  // namespace stalwyn::text
