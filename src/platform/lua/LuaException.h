#pragma once
// The error a script raises, seen from C++: the Lua message and the traceback of where it happened.
#include <stdexcept>
#include <string>

namespace stalwyn::lua {

class LuaException : public std::runtime_error {
public:
    LuaException(std::string message, std::string traceback)
        : std::runtime_error(traceback.empty() ? message : message + "\n" + traceback),
          message_(std::move(message)),
          traceback_(std::move(traceback)) {}

    /// The error value as text, without the traceback.
    const std::string& message() const { return message_; }
    /// "stack traceback:\n..." as Lua formats it; empty when none was taken.
    const std::string& traceback() const { return traceback_; }

private:
    std::string message_;
    std::string traceback_;
};

}  // namespace stalwyn::lua
