#pragma once
// The error every formatting operation raises for a format text it cannot honour: an unclosed or
// stray brace, an argument index past the end of the list, a malformed alignment, or a format
// specifier the value does not understand.
#include <stdexcept>
#include <string>

namespace stalwyn::text {

class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace stalwyn::text
