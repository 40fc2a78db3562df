#include "core/log/EngineLog.h"

#include <string>

#include "core/log/LogLine.h"
#include "platform/text/Format.h"

namespace stalwyn {
namespace {

std::string_view EnginePrefix(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
            return "[Error]{0:MM/dd/yyy HH:mm:ss.fff}";
        case engine::LogType::Assert:
            return "[Assert]{0:MM/dd/yyy HH:mm:ss.fff}";
        case engine::LogType::Log:
            return "[Log]{0:MM/dd/yyy HH:mm:ss.fff}";
        case engine::LogType::Exception:
            return "[Exception]{0:MM/dd/yyy HH:mm:ss.fff}";
        case engine::LogType::Warning:
            break;
    }
    return {};
}

}  // namespace

EngineLog::EngineLog() : EngineLog(LogFileWriter::FileMode::KeepOpen) {}

EngineLog::EngineLog(LogFileWriter::FileMode mode)
    : writer_("engine.txt", "engine_history.txt", mode) {
    writer_.Open();
}

void EngineLog::Log(std::string_view condition, std::string_view stackTrace, engine::LogType type) {
    const std::string_view prefix = EnginePrefix(type);
    if (prefix.empty()) return;
    std::string line;
    line.reserve(prefix.size() + condition.size() + stackTrace.size() + 32);
    LogLine::AppendPrefix(line, prefix, text::DateTime::Now());
    line += "  ";
    line += condition;
    line += LogLine::LineBreak;
    if (!stackTrace.empty()) {
        line += "nStackTrace:";
        line += LogLine::LineBreak;
        line += stackTrace;
        line += LogLine::LineBreak;
    }
    writer_.WriteString(line);
}

void EngineLog::Close() {
    writer_.Close();
}

}  // namespace stalwyn
