#pragma once
// The application file logger: writes every Log line to "applog.txt" through one writer thread and
// echoes it to the engine console at the same level. Opened once at start-up through
// Log::OpenLogger.
#include "core/log/FormattingLogger.h"
#include "core/log/LogFileWriter.h"

namespace stalwyn {

class TextLoggerUseByteBuffer : public FormattingLogger {
public:
    TextLoggerUseByteBuffer();

    /// Rotates "applog.txt" to "applog_history.txt", creates a new one and starts the writer.
    /// Raises the file error when the file cannot be prepared; the logger then still echoes to the
    /// console but drops the file lines.
    void Open() override;
    void Close() override;

    void LogInfo(const text::DateTime& time, std::string_view tag,
                 std::string_view message) override;
    void LogWarning(const text::DateTime& time, std::string_view tag,
                    std::string_view message) override;
    void LogError(const text::DateTime& time, std::string_view tag,
                  std::string_view message) override;

    LogFileWriter& Writer() { return writer_; }

private:
    LogFileWriter writer_;
};

}  // namespace stalwyn
