#pragma once
// Writes the messages the engine logs to "engine.txt", warnings excepted, with one writer thread.
// Log creates the one instance at its first use; the engine-log hook feeds it from whatever thread
// the engine logged on.
#include <string_view>

#include "core/log/LogFileWriter.h"
#include "platform/device/Console.h"

namespace stalwyn {

class EngineLog {
public:
    /// Rotates "engine.txt" to "engine_history.txt", creates a new one and starts the writer.
    /// Raises the file error when the file cannot be prepared.
    EngineLog();
    virtual ~EngineLog() = default;

    /// Appends the engine line for a message; warnings and unknown types write nothing.
    void Log(std::string_view condition, std::string_view stackTrace, engine::LogType type);
    /// The writer still writes what is pending, then closes the file.
    void Close();

    LogFileWriter& Writer() { return writer_; }

protected:
    explicit EngineLog(LogFileWriter::FileMode mode);

private:
    LogFileWriter writer_;
};

}  // namespace stalwyn
