#pragma once
// The bound on one log line: a message longer than it (a script can log a text of hundreds of
// megabytes) is written as its head and a marker saying how much was cut, on standard error and
// in every log file alike.
#include <cstddef>
#include <string>
#include <string_view>

namespace stalwyn::engine {

/// The most bytes of one message, or of one tag or stack trace, a log line keeps.
inline constexpr size_t kLogLineBytes = 16 * 1024;

/// `text` itself when it fits in `limit` bytes; otherwise its head, cut before a character that
/// does not fit, and " [cut: N more bytes]", kept in `storage`.
std::string_view BoundLogText(std::string_view text, std::string& storage, size_t limit = kLogLineBytes);

}  // namespace stalwyn::engine
