#pragma once
// The error kinds the stream cipher raises. They derive from the standard exceptions so callers
// that only care about "bad argument" can catch std::invalid_argument or std::out_of_range.
#include <stdexcept>
#include <string>

namespace stalwyn::TCP {

/// A required buffer was not given.
class ArgumentNullError : public std::invalid_argument {
public:
    ArgumentNullError(std::string paramName, const std::string& message)
        : std::invalid_argument(message.empty() ? paramName : message),
          paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

/// A count or offset outside what its argument allows.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string paramName, const std::string& message)
        : std::out_of_range(message), paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

/// An offset and length that would reach outside a buffer.
class IndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// The cipher was used after Dispose().
class ObjectDisposedError : public std::logic_error {
public:
    ObjectDisposedError(std::string objectName, const std::string& message)
        : std::logic_error(message), objectName_(std::move(objectName)) {}
    const std::string& objectName() const { return objectName_; }

private:
    std::string objectName_;
};

}  // namespace stalwyn::TCP
