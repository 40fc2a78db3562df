#include "core/log/EngineDebugLogger.h"

#include "core/log/LogLine.h"
#include "platform/device/Console.h"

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

}  // namespace stalwyn
