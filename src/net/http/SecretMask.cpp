/*
 * Masks secret values in texts meant for the log. MaskSecrets tries the text as JSON first and
 * walks it with MaskJson; what does not parse and contains '=' goes to MaskForm. Both ask
 * IsSecretName about each name. The input is returned as it was unless something was masked or the
 * nesting limit was passed.
 */
#include "net/http/SecretMask.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace stalwyn::NetWork {

namespace {

constexpr const char* kMask = "***";
// Deeper JSON is not worth taking apart for a log line; it is left out whole.
constexpr int kMaxDepth = 32;

// Drops '_' and '-' and lowers the case, so "Access-Token" and "access_token" both become
// "accesstoken".
std::string Folded(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != '_' && c != '-') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool MaskJson(nlohmann::json& value) {
    bool masked = false;
    if (value.is_object()) {
        for (auto& [key, item] : value.items()) {
            // An object or array under a secret name is not replaced whole: the walk goes into it
            // and judges its inner names one by one.
            if (IsSecretName(key) && !item.is_object() && !item.is_array()) {
                item = kMask;
                masked = true;
            } else {
                masked |= MaskJson(item);
            }
        }
    } else if (value.is_array()) {
        for (auto& item : value) masked |= MaskJson(item);
    }
    return masked;
}

std::string MaskForm(std::string_view text, bool& masked) {
    std::string out;
    size_t start = 0;
    // The "<=" lets a text ending in '&' run one last round with an empty pair, which keeps that
    // '&' in the output.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('&', start), text.size());
        const std::string_view pair = text.substr(start, end - start);
        const size_t eq = pair.find('=');
        if (eq != std::string_view::npos && IsSecretName(pair.substr(0, eq))) {
            out.append(pair.substr(0, eq + 1));
            out += kMask;
            masked = true;
        } else {
            out.append(pair);
        }
        if (end == text.size()) break;
        out += '&';
        start = end + 1;
    }
    return out;
}

}  // namespace

bool IsSecretName(std::string_view name) {
    const std::string n = Folded(name);
    for (const char* word : {"token", "password", "passwd", "secret", "authorization"})
        if (n.find(word) != std::string::npos) return true;
    // "key" counts at the end only: "api_key" matches, "keyboard" does not.
    return n.size() >= 3 && n.compare(n.size() - 3, 3, "key") == 0;
}

std::string MaskSecrets(std::string_view text) {
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t bound = [&](int depth, nlohmann::json::parse_event_t,
                                                         nlohmann::json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    nlohmann::json value = nlohmann::json::parse(text, bound, /*allow_exceptions=*/false);
    // Tested before is_discarded, since a parse cut off by the callback would otherwise be treated
    // as form text.
    if (tooDeep) return "(JSON nested too deeply to log)";
    if (!value.is_discarded()) {
        if (!value.is_object() && !value.is_array()) return std::string(text);
        // dump() writes the JSON anew without its original spacing, so it is used only after a
        // value was replaced.
        return MaskJson(value) ? value.dump() : std::string(text);
    }
    if (text.find('=') == std::string_view::npos) return std::string(text);
    bool masked = false;
    std::string out = MaskForm(text, masked);
    return masked ? out : std::string(text);
}

}  // namespace stalwyn::NetWork
