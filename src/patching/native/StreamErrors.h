#pragma once
// The errors a byte stream raises: an I/O failure, use after disposal, an operation the stream
// does not have.
#include <stdexcept>
#include <string>

namespace stalwyn {

class IOException : public std::runtime_error {
public:
    /// The platform's default text when no message of its own is given.
    IOException() : std::runtime_error("I/O error occurred.") {}
    explicit IOException(const std::string& message) : std::runtime_error(message) {}
};

class ObjectDisposedException : public std::logic_error {
public:
    explicit ObjectDisposedException(const std::string& objectName)
        : std::logic_error("Cannot access a disposed object. Object name: '" + objectName + "'."),
          objectName_(objectName) {}
    const std::string& objectName() const { return objectName_; }

private:
    std::string objectName_;
};

class NotImplementedException : public std::logic_error {
public:
    NotImplementedException() : std::logic_error("The method or operation is not implemented.") {}
};

}  // namespace stalwyn
