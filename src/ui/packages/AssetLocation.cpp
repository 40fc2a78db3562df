/*
 * Cuts the extension, then lower-cases the rest.
 */
#include "ui/packages/AssetLocation.h"

#include <algorithm>
#include <cctype>

namespace stalwyn {

std::string AssetLocationOf(std::string_view path) {
    std::string out(path);
    const size_t slash = out.rfind('/');
    const size_t dot = out.rfind('.');
    // A dot that opens a segment after a slash stays: "a/.png" keeps it, "a/b.PNG" becomes "a/b".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) out.resize(dot);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace stalwyn
