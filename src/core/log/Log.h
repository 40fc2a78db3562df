#pragma once
// The one logging entry of the system. Every call stamps the local time once and hands the line to
// each open logger in the order the loggers were opened; the Format forms hand the format and its
// arguments on unformatted, so each logger formats for itself. With no logger open a call does
// nothing at all. The first use of Log also starts the engine-message log ("engine.txt").
//
// Any thread may log. Loggers are opened and closed on the main thread; callers on other threads
// see the set of loggers either before or after such a change, never half of it.
//
// An error raised by a logger (a malformed format, a file error) is not caught: it reaches the
// caller and the loggers after the failing one miss that line.
#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "core/log/ILogger.h"
#include "platform/device/Console.h"
#include "platform/text/Format.h"

namespace stalwyn {

class EngineLog;

class Log {
public:
    /// The separator between tag and message.
    static constexpr std::string_view TwoSPACE = "  ";

    // A null text is an empty message.
    static void LogInfo(std::string_view tag, std::string_view message);
    static void LogInfo(std::string_view tag, const char* message);
    static void LogWarning(std::string_view tag, std::string_view message);
    static void LogWarning(std::string_view tag, const char* message);
    static void LogError(std::string_view tag, std::string_view message);
    static void LogError(std::string_view tag, const char* message);

    /// A message that is not a text (a number, a flag, a date) is written in its usual text form.
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view> &&
             std::constructible_from<text::FormatArg,
                                     const T&>) static void LogInfo(std::string_view tag,
                                                                    const T& message) {
        LogValue(Level::Info, tag, text::FormatArg(message));
    }
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view> &&
             std::constructible_from<text::FormatArg,
                                     const T&>) static void LogWarning(std::string_view tag,
                                                                       const T& message) {
        LogValue(Level::Warning, tag, text::FormatArg(message));
    }
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view> &&
             std::constructible_from<text::FormatArg,
                                     const T&>) static void LogError(std::string_view tag,
                                                                     const T& message) {
        LogValue(Level::Error, tag, text::FormatArg(message));
    }

    static void LogInfoFormat(std::string_view tag, std::string_view format,
                              std::span<const text::FormatArg> args);
    static void LogWarningFormat(std::string_view tag, std::string_view format,
                                 std::span<const text::FormatArg> args);
    static void LogErrorFormat(std::string_view tag, std::string_view format,
                               std::span<const text::FormatArg> args);

    template <class... Args>
    requires(std::constructible_from<text::FormatArg, const Args&>&&...) static void LogInfoFormat(
        std::string_view tag, std::string_view format, const Args&... args) {
        const text::FormatArg array[sizeof...(Args) + 1] = {text::FormatArg(args)...};
        LogInfoFormat(tag, format, std::span<const text::FormatArg>(array, sizeof...(Args)));
    }
    template <class... Args>
    requires(std::constructible_from<
             text::FormatArg, const Args&>&&...) static void LogWarningFormat(std::string_view tag,
                                                                              std::string_view
                                                                                  format,
                                                                              const Args&... args) {
        const text::FormatArg array[sizeof...(Args) + 1] = {text::FormatArg(args)...};
        LogWarningFormat(tag, format, std::span<const text::FormatArg>(array, sizeof...(Args)));
    }
    template <class... Args>
    requires(std::constructible_from<text::FormatArg, const Args&>&&...) static void LogErrorFormat(
        std::string_view tag, std::string_view format, const Args&... args) {
        const text::FormatArg array[sizeof...(Args) + 1] = {text::FormatArg(args)...};
        LogErrorFormat(tag, format, std::span<const text::FormatArg>(array, sizeof...(Args)));
    }

    /// The open logger of class T; when there is none, creates one, registers it, calls its Open
    /// and returns it. An error from Open reaches the caller and leaves the logger registered.
    template <class T>
    static std::shared_ptr<T> OpenLogger() {
        static_assert(std::is_base_of_v<ILogger, T>, "OpenLogger needs an ILogger");
        bool created = false;
        std::shared_ptr<ILogger> logger = AddLogger(
            typeid(T), []() -> std::shared_ptr<ILogger> { return std::make_shared<T>(); }, created);
        if (created) logger->Open();
        return std::static_pointer_cast<T>(logger);
    }

    /// Whether any logger is open: a caller can skip building an expensive line nobody writes.
    static bool HasLoggers();

    /// The open logger of class T, or none.
    template <class T>
    static std::shared_ptr<T> GetLogger() {
        return std::static_pointer_cast<T>(FindLogger(typeid(T)));
    }

    /// Closes every logger in the order they were opened and empties the registry, then asks the
    /// engine-message log to finish and drops it: later engine messages are not written.
    static void CloseAll();

    /// The client's shutdown: closes every logger and "engine.txt" and forgets them; the next log
    /// call starts afresh, opening "engine.txt" in the data folders of that moment.
    static void Shutdown();

    struct State;  // the open loggers of one client run

private:
    friend void EngineLogCallback(const std::string& condition, const std::string& stackTrace,
                                  engine::LogType type);

    enum class Level { Info, Warning, Error };

    static State& GetState();
    static void CloseState(State& state);

    static void LogValue(Level level, std::string_view tag, const text::FormatArg& message);
    static std::shared_ptr<ILogger> AddLogger(std::type_index type,
                                              std::shared_ptr<ILogger> (*make)(), bool& created);
    static std::shared_ptr<ILogger> FindLogger(std::type_index type);
    static std::shared_ptr<EngineLog> CurrentEngineLog();
};

}  // namespace stalwyn
