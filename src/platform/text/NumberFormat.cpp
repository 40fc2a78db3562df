#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/text/FormatError.h"

namespace stalwyn::text {
namespace {

// The shortest form switches to an exponent once the decimal point would sit more than this many
// digits in (or the value has more significant digits than that).
constexpr int kDoubleGeneralDigits = 15;
constexpr int kFloatGeneralDigits = 7;
constexpr int kDefaultDecimals = 2;
constexpr int kDefaultExponentDecimals = 6;

[[noreturn]] void BadSpecifier() {
    throw FormatError("Format specifier was invalid.");
}

struct Spec {
    char letter;    // upper-cased
    bool lower;     // the format used the lower-case letter
    int precision;  // -1 when absent
};

Spec ParseSpec(std::string_view format) {
    if (format.empty()) return {'G', false, -1};
    const char ch = format[0];
    const bool upper = ch >= 'A' && ch <= 'Z';
    const bool lower = ch >= 'a' && ch <= 'z';
    if (!upper && !lower) BadSpecifier();
    int precision = -1;
    if (format.size() > 3) BadSpecifier();
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') BadSpecifier();
        precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
    }
    return {static_cast<char>(upper ? ch : ch - 'a' + 'A'), lower, precision};
}

// A decimal significand: value = 0.d1d2d3... x 10^scale, no leading and no trailing zeros.
// Zero has no digits and scale 0.
struct Digits {
    std::string digits;
    int scale = 0;
};

void TrimTrailingZeros(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// Rounds half away from zero to `count` significant digits; used on exact decimal digits only.
void RoundDigits(Digits& d, int count) {
    if (count < 0) count = 0;
    if (static_cast<int>(d.digits.size()) <= count) return;
    const bool up = d.digits[static_cast<size_t>(count)] >= '5';
    d.digits.resize(static_cast<size_t>(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.scale;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    TrimTrailingZeros(d);
}

// Parses "d.ddde+XX" as written by to_chars or printf in scientific form (sign already removed).
Digits FromScientific(std::string_view text) {
    Digits d;
    size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.') d.digits += text[i];
    }
    const int exponent = std::atoi(std::string(text.substr(i + 1)).c_str());
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    if (lead == d.digits.size()) return Digits{};
    d.digits.erase(0, lead);
    d.scale = exponent + 1 - static_cast<int>(lead);
    TrimTrailingZeros(d);
    return d;
}

void AppendExponent(std::string& out, int exponent, char expChar, int minDigits) {
    out += expChar;
    out += exponent < 0 ? '-' : '+';
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    for (int i = static_cast<int>(digits.size()); i < minDigits; ++i) out += '0';
    out += digits;
}

void AppendGeneral(std::string& out, bool negative, const Digits& d, int maxDigits, char expChar) {
    if (negative) out += '-';
    int pos = d.scale;
    bool scientific = false;
    if (pos > maxDigits || pos < -3) {
        pos = 1;
        scientific = true;
    }
    size_t next = 0;
    if (pos > 0) {
        do {
            out += next < d.digits.size() ? d.digits[next++] : '0';
        } while (--pos > 0);
    } else {
        out += '0';
    }
    if (next < d.digits.size() || pos < 0) {
        out += '.';
        for (; pos < 0; ++pos) out += '0';
        out.append(d.digits, next);
    }
    if (scientific) AppendExponent(out, d.scale - 1, expChar, 2);
}

void AppendScientific(std::string& out, bool negative, const Digits& d, int decimals,
                      char expChar) {
    if (negative) out += '-';
    out += d.digits.empty() ? '0' : d.digits[0];
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i) {
            out +=
                static_cast<size_t>(i) < d.digits.size() ? d.digits[static_cast<size_t>(i)] : '0';
        }
    }
    AppendExponent(out, d.digits.empty() ? 0 : d.scale - 1, expChar, 3);
}

// Appends the integer digits `digits` with ',' between groups of three.
void AppendGrouped(std::string& out, std::string_view digits) {
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
}

void AppendInteger(std::string& out, bool negative, uint64_t magnitude, uint64_t bits,
                   int byteWidth, std::string_view format) {
    const Spec spec = ParseSpec(format);
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
    const std::string_view decimal(buf, static_cast<size_t>(end - buf));
    switch (spec.letter) {
        case 'G':
            if (spec.precision <= 0) {
                if (negative) out += '-';
                out += decimal;
                return;
            }
            {
                Digits d{std::string(decimal), static_cast<int>(decimal.size())};
                if (magnitude == 0) d = Digits{};
                TrimTrailingZeros(d);
                RoundDigits(d, spec.precision);
                AppendGeneral(out, negative, d, spec.precision, spec.lower ? 'e' : 'E');
            }
            return;
        case 'D':
            if (negative) out += '-';
            for (int i = static_cast<int>(decimal.size()); i < spec.precision; ++i) out += '0';
            out += decimal;
            return;
        case 'X': {
            if (byteWidth < 8) bits &= (uint64_t{1} << (8 * byteWidth)) - 1;
            char hex[17];
            const auto hexEnd = std::to_chars(hex, hex + sizeof hex, bits, 16).ptr;
            for (int i = static_cast<int>(hexEnd - hex); i < spec.precision; ++i) out += '0';
            for (char* p = hex; p != hexEnd; ++p) {
                out += (!spec.lower && *p >= 'a') ? static_cast<char>(*p - 'a' + 'A') : *p;
            }
            return;
        }
        case 'F':
        case 'N': {
            if (negative) out += '-';
            if (spec.letter == 'N') {
                AppendGrouped(out, decimal);
            } else {
                out += decimal;
            }
            const int decimals = spec.precision < 0 ? kDefaultDecimals : spec.precision;
            if (decimals > 0) {
                out += '.';
                out.append(static_cast<size_t>(decimals), '0');
            }
            return;
        }
        case 'E': {
            const int decimals = spec.precision < 0 ? kDefaultExponentDecimals : spec.precision;
            Digits d{std::string(decimal), static_cast<int>(decimal.size())};
            if (magnitude == 0) d = Digits{};
            TrimTrailingZeros(d);
            RoundDigits(d, decimals + 1);
            AppendScientific(out, negative, d, decimals, spec.lower ? 'e' : 'E');
            return;
        }
        default:
            BadSpecifier();
    }
}

// Shortest round-trip digits of a finite value, without its sign.
template <class T>
Digits ShortestDigits(T value) {
    char buf[64];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific).ptr;
    return FromScientific(std::string_view(buf, static_cast<size_t>(end - buf)));
}

// Correctly rounded significant digits of a finite value, without its sign.
Digits PrecisionDigits(double value, int significant) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    return FromScientific(buf);
}

// `isFloat`: the value came from a float, whose shortest text and exponent switch differ.
void AppendFloating(std::string& out, double value, bool isFloat, std::string_view format) {
    const Spec spec = ParseSpec(format);
    const bool negative = std::signbit(value);
    const char expChar = spec.lower ? 'e' : 'E';
    switch (spec.letter) {
        case 'G':
            if (spec.precision > 0) {
                AppendGeneral(out, negative, PrecisionDigits(value, spec.precision), spec.precision,
                              expChar);
                return;
            }
            [[fallthrough]];
        case 'R': {
            const Digits shortest =
                isFloat ? ShortestDigits(static_cast<float>(value)) : ShortestDigits(value);
            const int generalDigits = isFloat ? kFloatGeneralDigits : kDoubleGeneralDigits;
            const int maxDigits = std::max(static_cast<int>(shortest.digits.size()), generalDigits);
            AppendGeneral(out, negative, shortest, maxDigits, expChar);
            return;
        }
        case 'E': {
            const int decimals = spec.precision < 0 ? kDefaultExponentDecimals : spec.precision;
            AppendScientific(out, negative, PrecisionDigits(value, decimals + 1), decimals,
                             expChar);
            return;
        }
        case 'F':
        case 'N': {
            const int decimals = spec.precision < 0 ? kDefaultDecimals : spec.precision;
            // 309 integer digits, 99 decimals, sign and point fit.
            char buf[448];
            const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(value));
            const std::string_view text(buf, static_cast<size_t>(n));
            if (negative) out += '-';
            if (spec.letter == 'F') {
                out += text;
                return;
            }
            const size_t point = text.find('.');
            AppendGrouped(out, text.substr(0, point));
            if (point != std::string_view::npos) out += text.substr(point);
            return;
        }
        default:
            BadSpecifier();
    }
}

bool AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-\u221E" : "\u221E";
        return true;
    }
    return false;
}

}  // namespace

void AppendSigned(std::string& out, int64_t value, int byteWidth, std::string_view format) {
    const uint64_t bits = static_cast<uint64_t>(value);
    const uint64_t magnitude = value < 0 ? ~bits + 1 : bits;
    AppendInteger(out, value < 0, magnitude, bits, byteWidth, format);
}

void AppendUnsigned(std::string& out, uint64_t value, int byteWidth, std::string_view format) {
    AppendInteger(out, false, value, value, byteWidth, format);
}

void AppendDouble(std::string& out, double value, std::string_view format) {
    if (AppendNonFinite(out, value)) return;
    AppendFloating(out, value, false, format);
}

void AppendFloat(std::string& out, float value, std::string_view format) {
    if (AppendNonFinite(out, value)) return;
    AppendFloating(out, value, true, format);
}

}  // namespace stalwyn::text
