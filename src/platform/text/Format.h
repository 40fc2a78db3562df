#pragma once
// Composite formatting: "{index[,alignment][:format]}" items in a literal text, "{{" and "}}" for
// literal braces, as the runtime the system's messages and exported fragments were first written
// against does it. A positive alignment pads on the left, a negative one on the right, counting
// UTF-16 code units. A format that cannot be honoured raises FormatError.
#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "platform/text/FormatArg.h"
#include "platform/text/FormatError.h"

namespace stalwyn::text {

/// Appends the formatted text to `out`; on error `out` may hold part of it.
void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args);

inline std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    FormatTo(out, format, args);
    return out;
}

template <class... Args>
requires(std::constructible_from<FormatArg, const Args&>&&...) std::string
    Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> array{FormatArg(args)...};
    return Format(format, std::span<const FormatArg>(array.data(), array.size()));
}

}  // namespace stalwyn::text
