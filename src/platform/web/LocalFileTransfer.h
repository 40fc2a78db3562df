#pragma once
// Reads the targets of web requests that name local files: plain paths and "file://" URLs. On a
// device the streaming assets are reached this way, so the outcomes mirror a network fetch: a file
// that cannot be read is a connection error, never an empty success.
#include <optional>
#include <string>
#include <string_view>

#include "platform/web/WebResponse.h"

namespace stalwyn::web {

class LocalFileTransfer {
public:
    /// True for "file://" URLs and for anything without a "scheme://" prefix.
    static bool Handles(std::string_view uri);
    /// The file system path of a local target; none for a "file://" URL naming another host or
    /// carrying a malformed escape.
    static std::optional<std::string> PathOf(std::string_view uri);
    /// Reads the whole file at once.
    static WebResponse Read(std::string_view uri);
};

}  // namespace stalwyn::web
