#pragma once
// UTF-8 <-> UTF-16 helpers. The scripts and the UI count text positions in UTF-16 code units, as
// the runtime they were written against does, while the system stores text as UTF-8.
//
// Decoding replaces each maximal ill-formed subsequence of the UTF-8 input with U+FFFD; encoding
// replaces an unpaired surrogate with U+FFFD. So every result is well-formed.
#include <cstddef>
#include <string>
#include <string_view>

namespace stalwyn::text {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

/// Number of UTF-16 code units of the decoded text: a character outside the BMP counts 2.
size_t Utf16Length(std::string_view utf8);

/// The UTF-8 text of the UTF-16 range [startIndex, startIndex + length) of `utf8`. A range edge
/// that splits a surrogate pair leaves half a character, which becomes U+FFFD. Throws
/// std::out_of_range when the range is not inside the text.
std::string Utf16Substring(std::string_view utf8, size_t startIndex, size_t length);
/// From startIndex to the end.
std::string Utf16Substring(std::string_view utf8, size_t startIndex);

}  // namespace stalwyn::text
