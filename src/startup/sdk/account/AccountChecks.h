#pragma once
// The account client's input checks, hashing and request encoding.
#include <cstdint>
#include <string>
#include <string_view>

namespace stalwyn::account {

/// The whole text is one e-mail address: a quoted local part or a dotted run of letters, digits
/// and the allowed signs that starts and ends with a letter or digit; "@"; a bracketed IPv4
/// address or labels ending in a top label of 2 to 24 characters. Any case. Checked by a direct
/// reading of that grammar, in time linear in the text.
bool CheckEmailFormat(std::string_view email);
/// 18 characters (a digit 1-9, 16 digits, then a digit or X or x), or 13 digits starting 1-9.
bool CheckIdFormat(std::string_view id);
/// MD5 of the UTF-8 bytes as 32 hexadecimal digits; "" for the empty input.
std::string GenerateMD5(std::string_view input, bool upperCase = false);
/// Form URL encoding of UTF-8 bytes: letters, digits and - _ . ! * ( ) unchanged, a space as "+",
/// every other byte "%" and two lower-case hexadecimal digits.
std::string FormUrlEncode(std::string_view text);
/// The text shown for a service error code; the code itself for codes without one.
std::string GetErrorCodeMessage(int32_t errorCode);

}  // namespace stalwyn::account
