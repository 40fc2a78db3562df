/*
 * Checks account input and prepares request data without keeping any state. An e-mail address is
 * split at its separator, and the two halves go to small hand-written matchers that must each
 * accept their whole text. The remaining functions stand alone: identity number format, MD5 text,
 * form encoding and error texts.
 */
#include "startup/sdk/account/AccountChecks.h"

#include <openssl/evp.h>

#include <cctype>

namespace stalwyn::account {
namespace {

// The cast matters: isalnum is undefined for negative values, which bytes of UTF-8 text become
// where char is signed.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWord(char c) { return IsAlnum(c) || c == '_'; }

// The ends must be letters or digits, so a dot can only stand inside, and two in a row are
// refused: "a.b" passes, "a..b" and ".a" do not.
bool UnquotedLocal(std::string_view s) {
    if (s.empty() || !IsAlnum(s.front()) || !IsAlnum(s.back())) return false;
    constexpr std::string_view kSigns = "-!#$%&'*+/=?^`{}|~";
    for (size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.') {
            if (i + 1 < s.size() && s[i + 1] == '.') return false;
            continue;
        }
        if (!IsWord(c) && kSigns.find(c) == std::string_view::npos) return false;
    }
    return true;
}

bool QuotedLocal(std::string_view s) {
    // A quote, at least one character, and a closing quote not preceded by a backslash.
    return s.size() >= 3 && s.front() == '"' && s.back() == '"' && s[s.size() - 2] != '\\';
}

bool IpLiteral(std::string_view s) {
    if (s.size() < 9 || s.front() != '[' || s.back() != ']') return false;
    s = s.substr(1, s.size() - 2);
    for (int group = 0; group < 4; ++group) {
        size_t n = 0;
        while (n < s.size() && IsDigit(s[n])) ++n;
        if (n < 1 || n > 3) return false;
        s.remove_prefix(n);
        if (group < 3) {
            if (s.empty() || s.front() != '.') return false;
            s.remove_prefix(1);
        }
    }
    return s.empty();
}

// For "mail.example.org" the top label is "org" and the loop then takes "mail" and "example". A
// single label without a dot is refused.
bool Labels(std::string_view s) {
    const size_t lastDot = s.rfind('.');
    if (lastDot == std::string_view::npos) return false;
    const std::string_view top = s.substr(lastDot + 1);
    if (top.size() < 2 || top.size() > 24 || !IsAlnum(top.front()) || !IsAlnum(top.back())) return false;
    for (char c : top)
        if (!IsAlnum(c) && c != '-') return false;
    // Keeping the last dot means each label ends in one, so the search in the loop always finds
    // it.
    std::string_view rest = s.substr(0, lastDot + 1);  // "label.label."
    while (!rest.empty()) {
        const size_t dot = rest.find('.');
        const std::string_view label = rest.substr(0, dot);
        if (label.empty() || !IsAlnum(label.front())) return false;
        for (char c : label)
            if (!IsAlnum(c) && c != '-') return false;
        rest.remove_prefix(dot + 1);
    }
    return true;
}

bool Domain(std::string_view s) { return IpLiteral(s) || Labels(s); }

}  // namespace

// For "a@b"@example.com, quotes included, the first "@" leaves an unclosed quote and fails; the
// second gives the local part "a@b" and passes.
bool CheckEmailFormat(std::string_view email) {
    if (email.empty()) return false;
    if (email.front() == '"') {
        // The quoted part may hold "@": try each one as the separator.
        for (size_t at = email.find('@'); at != std::string_view::npos; at = email.find('@', at + 1))
            if (QuotedLocal(email.substr(0, at)) && Domain(email.substr(at + 1))) return true;
        return false;
    }
    const size_t at = email.find('@');
    if (at == std::string_view::npos) return false;
    return UnquotedLocal(email.substr(0, at)) && Domain(email.substr(at + 1));
}

bool CheckIdFormat(std::string_view id) {
    const auto digits = [](std::string_view s) {
        for (char c : s)
            if (!IsDigit(c)) return false;
        return true;
    };
    // Indexes 1 to 16 must be digits; only the last character may be X.
    if (id.size() == 18)
        return id[0] >= '1' && id[0] <= '9' && digits(id.substr(1, 16)) &&
               (IsDigit(id[17]) || id[17] == 'X' || id[17] == 'x');
    if (id.size() == 13) return id[0] >= '1' && id[0] <= '9' && digits(id);
    return false;
}

// A failed digest also returns "", so callers cannot tell it from empty input.
std::string GenerateMD5(std::string_view input, bool upperCase) {
    if (input.empty()) return "";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1) return "";
    const char* hex = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half of the byte first: 0x3F gives "3f".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// Works byte by byte, so a multi-byte character becomes several escapes. "a b&c" gives "a+b%26c";
// the reserve covers the worst case of three characters per byte.
std::string FormUrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || ch == '-' || ch == '_' || ch == '.' || ch == '!' || ch == '*' || ch == '(' || ch == ')') {
            out += ch;
        } else if (ch == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Some codes share one text. An unlisted code such as -7 is shown as "-7".
std::string GetErrorCodeMessage(int32_t errorCode) {
    switch (errorCode) {
        case -5605: return "身份证绑定次数已达上限";
        case -5602: return "实名信息错误";
        case -1503: return "账号或密码错误";
        case -1501:
        case -1401: return "用户名不存在";
        case -1101:
        case -1001: return "邮箱已被注册";
        case -1052: return "邮箱格式错误";
        default: return std::to_string(errorCode);
    }
}

}  // namespace stalwyn::account
