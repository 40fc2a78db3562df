#pragma once
// Standard numeric format strings, as the runtime the system's texts were first produced with
// writes them (invariant culture: '.' decimal point, ',' groups of three, '-' sign).
//
//   G / g   general: integers in decimal; floating point as the shortest text that reads back as
//           the same value, in exponent form when the exponent is >= 15 (double) or >= 7 (float),
//           or below -5 ("1E+15", "1E-05"); with a precision, that many significant digits
//   R / r   round-trip: the shortest text, as G (integers reject it)
//   F / f   fixed point, precision decimals (default 2)
//   N / n   as F, with group separators
//   E / e   d.dddddde+ddd, precision decimals (default 6)
//   D / d   integers only: decimal, zero-padded to precision digits
//   X / x   integers only: hexadecimal of the value's two's-complement bits at its own width
//
// A precision has at most two digits. An empty format is G. Anything else raises FormatError.
// NaN and the infinities give "NaN", "∞" and "-∞" whatever the format.
#include <cstdint>
#include <string>
#include <string_view>

namespace stalwyn::text {

/// `byteWidth` (1, 2, 4 or 8) is the width of the value's type, used by X.
void AppendSigned(std::string& out, int64_t value, int byteWidth, std::string_view format);
void AppendUnsigned(std::string& out, uint64_t value, int byteWidth, std::string_view format);
void AppendDouble(std::string& out, double value, std::string_view format);
void AppendFloat(std::string& out, float value, std::string_view format);

}  // namespace stalwyn::text
