#pragma once
// The engine console: the engine's own log, as opposed to the client's Log facade.
//
// Every console message is handed, on the thread that logged it, to the subscribers of the
// threaded log-message notification (the client's engine-log hook is one of them) and echoed to
// stderr. Logging and subscribing are safe from any thread at the same time: a message is raised
// to the subscriber list as it stood when the message was logged, so a subscriber removed while
// another thread is logging may still receive that one message.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace stalwyn::engine {

enum class LogType : int {
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

/// "Error", "Assert", "Warning", "Log" or "Exception".
const char* LogTypeName(LogType type);

class Console {
public:
    /// (condition, stackTrace, type); the stack trace may be empty.
    using Subscriber = std::function<void(const std::string& condition,
                                          const std::string& stackTrace, LogType type)>;
    using SubscriptionId = uint64_t;

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    /// Condition is the exception's type name, ": " and its message, for example
    /// "std::runtime_error: file missing".
    static void LogException(const std::exception& e, const std::string& stackTrace = {});
    /// Raises one message of any type; the other operations end here.
    static void Write(LogType type, const std::string& condition,
                      const std::string& stackTrace = {});

    /// Adds a subscriber of the threaded log-message notification; returns its id (never 0).
    /// A null subscriber is refused with std::invalid_argument.
    static SubscriptionId Subscribe(Subscriber subscriber);
    /// Removes the subscriber; unknown ids are ignored.
    static void Unsubscribe(SubscriptionId id);
    static size_t subscriberCount();

    /// On by default; tests and benchmarks switch it off to keep their output readable.
    static void SetEchoToStderr(bool echo);
    static bool echoToStderr();

    /// Drops every subscriber and switches the echo back on (a test between cases, the host
    /// at exit).
    static void Reset();
};

}  // namespace stalwyn::engine
