/*
 * Builds each message into one line with LogLine and passes it to the engine console call of
 * matching severity. The three format methods only expand their arguments and then go through the
 * plain method of the same severity, so the line's layout is decided in one place per level.
 */
#include "core/EngineDebugLogger.h"

#include "core/LogLine.h"
#include "platform/engine/Console.h"
#include "platform/text/Format.h"

namespace stalwyn {

void EngineDebugLogger::LogInfo(const text::DateTime& time, std::string_view tag,
                                std::string_view message) {
    engine::Console::Log(LogLine::Build(LogLine::ConsolePrefix, time, tag, message));
}

void EngineDebugLogger::LogWarning(const text::DateTime& time, std::string_view tag,
                                   std::string_view message) {
    engine::Console::LogWarning(LogLine::Build(LogLine::ConsolePrefix, time, tag, message));
}

void EngineDebugLogger::LogError(const text::DateTime& time, std::string_view tag,
                                 std::string_view message) {
    engine::Console::LogError(LogLine::Build(LogLine::ConsolePrefix, time, tag, message));
}

void EngineDebugLogger::LogInfoFormat(const text::DateTime& time, std::string_view tag,
                                      std::string_view format,
                                      std::span<const text::FormatArg> args) {
    // LogInfo is virtual, so a subclass that overrides it receives the formatted messages as well.
    LogInfo(time, tag, text::Format(format, args));
}

void EngineDebugLogger::LogWarningFormat(const text::DateTime& time, std::string_view tag,
                                         std::string_view format,
                                         std::span<const text::FormatArg> args) {
    LogWarning(time, tag, text::Format(format, args));
}

void EngineDebugLogger::LogErrorFormat(const text::DateTime& time, std::string_view tag,
                                       std::string_view format,
                                       std::span<const text::FormatArg> args) {
    // The text is expanded before LogError adds the time and tag, so braces in a tag are never
    // read as placeholders.
    LogError(time, tag, text::Format(format, args));
}

}  // namespace stalwyn
