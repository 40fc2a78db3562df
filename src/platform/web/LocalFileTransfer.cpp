#include "platform/web/LocalFileTransfer.h"

#include "platform/device/ConfinedPath.h"
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace stalwyn::web {

namespace {

constexpr std::string_view kFileScheme = "file://";

// Only `text` is folded to lower case, and only for ASCII letters, so `prefix` must already be
// lower case or it never matches.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Gives nothing if an escape is cut short or has a non-hex digit. "%2F" becomes 2 * 16 + 15 = 47,
// a slash; "+" stays a plus.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = HexValue(text[i + 1]);
        const int lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

}  // namespace

bool LocalFileTransfer::Handles(std::string_view uri) {
    if (StartsWithNoCase(uri, kFileScheme)) return true;
    return uri.find("://") == std::string_view::npos;
}

std::optional<std::string> LocalFileTransfer::PathOf(std::string_view uri) {
    // A plain path is returned undecoded, so a file really named "a%20b" can still be opened.
    if (!StartsWithNoCase(uri, kFileScheme)) return std::string(uri);
    std::string_view rest = uri.substr(kFileScheme.size());
    // "file:///abs" has an empty host; "file://localhost/abs" names this machine. Anything else
    // would be a network share, which a local read cannot honour.
    const size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    // The length test makes the prefix match exact; without it "localhost.example" would pass as
    // this machine.
    if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost")))
        return std::nullopt;
    if (slash == std::string_view::npos) return std::nullopt;
    return PercentDecode(rest.substr(slash));
}

WebResponse LocalFileTransfer::Read(std::string_view uri) {
    WebResponse response;
    const std::optional<std::string> path = PathOf(uri);
    if (!path) {
        response.result = WebRequestResult::ConnectionError;
        response.error = "Cannot resolve file URL: " + std::string(uri);
        return response;
    }
    std::error_code ec;
    // With `ec` a failed check returns false instead of throwing, so a missing file goes on to the
    // read below, which supplies the reason.
    if (std::filesystem::is_directory(*path, ec)) {
        response.result = WebRequestResult::ConnectionError;
        response.error = "Cannot read file " + *path + ": Is a directory";
        return response;
    }
    std::string problem;
    std::optional<std::string> bytes = engine::ConfinedPath::ReadRegularFile(*path, &problem);
    if (!bytes) {
        response.result = WebRequestResult::ConnectionError;
        response.error = "Cannot read file " + *path + ": " + problem;
        return response;
    }
    response.data.assign(bytes->begin(), bytes->end());
    response.result = WebRequestResult::Success;
    return response;
}

}  // namespace stalwyn::web
