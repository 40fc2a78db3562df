/*
 * Each log call builds one finished line with LogLine::Build and hands that same string first to
 * the file writer and then to the engine console, so both receive identical text. The three levels
 * differ only in the prefix and in the console function they pick. Open and Close act on the
 * writer alone, so the console echo does not depend on them.
 */
#include "core/log/TextLoggerUseByteBuffer.h"

#include <string>

#include "core/log/LogLine.h"
#include "platform/device/Console.h"

namespace stalwyn {

TextLoggerUseByteBuffer::TextLoggerUseByteBuffer() : writer_("applog.txt", "applog_history.txt") {}

void TextLoggerUseByteBuffer::Open() {
    writer_.Open();
}

void TextLoggerUseByteBuffer::Close() {
    writer_.Close();
}

void TextLoggerUseByteBuffer::LogInfo(const text::DateTime& time, std::string_view tag,
                                      std::string_view message) {
    const std::string line = LogLine::Build(LogLine::InfoPrefix, time, tag, message);
    writer_.WriteString(line);
    engine::Console::Log(line);
}

void TextLoggerUseByteBuffer::LogWarning(const text::DateTime& time, std::string_view tag,
                                         std::string_view message) {
    const std::string line = LogLine::Build(LogLine::WarningPrefix, time, tag, message);
    writer_.WriteString(line);
    engine::Console::LogWarning(line);
}

void TextLoggerUseByteBuffer::LogError(const text::DateTime& time, std::string_view tag,
                                       std::string_view message) {
    const std::string line = LogLine::Build(LogLine::ErrorPrefix, time, tag, message);
    writer_.WriteString(line);
    engine::Console::LogError(line);
}

}  // namespace stalwyn
