#pragma once
// The file side shared by the file loggers: callers append a line's bytes to a pending buffer
// under a lock, and one writer thread per file moves whatever is pending, writes it and flushes
// it, outside the lock. There is no timer and no size threshold: the writer writes as soon as
// anything is pending and batches what arrived while it was writing. A buffer that grew for a
// long line shrinks back to its initial 4096 bytes once drained. While lines pile up faster than
// the file takes them, the pending buffer at least doubles each time it grows, and the writer
// takes its bytes by exchanging the two buffers rather than copying them under the lock.
//
// Opening moves the previous run's file to the history name (one generation) and creates a new
// file, which must not exist yet. Lines are accepted from construction on; while the writer thread
// is not running they wait in the pending buffer. A writer that could not be opened, or that has
// finished after Close, drops lines instead of holding them in a buffer nothing drains.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/buffer/StalwynByteBuffer.h"

namespace stalwyn {

class LogFileWriter {
public:
    static constexpr int32_t kBufferSize = 4096;
    /// The most pending bytes the byte buffer can hold.
    static constexpr int64_t kMaxPending = 0x7FFFFFFF;

    /// How the writer holds the file: open for its whole life, or opened for appending around
    /// every write and closed after the flush (so that other programs may rotate or read it).
    enum class FileMode { KeepOpen, ReopenEachWrite };

    LogFileWriter(std::string fileName, std::string historyName,
                  FileMode mode = FileMode::KeepOpen);
    /// Writes what is pending, closes the file and ends the writer thread.
    ~LogFileWriter();
    LogFileWriter(const LogFileWriter&) = delete;
    LogFileWriter& operator=(const LogFileWriter&) = delete;

    /// Rotates and creates the file in the external data folder and starts the writer thread.
    /// Raises std::filesystem::filesystem_error or std::system_error when the file cannot be
    /// prepared; the writer then drops every line.
    void Open();
    /// Appends the line's UTF-8 bytes to the pending buffer and wakes the writer.
    void WriteString(std::string_view line);
    /// Asks the writer to finish: what is pending is still written, then the file is closed.
    void Close();

    /// Steps shared by every file logger before it creates its file: the path in the external
    /// data folder (Config::ExternalPath); an existing file there becomes the history file
    /// (replacing the older one), otherwise the folder is created. Returns the path.
    static std::filesystem::path RotateLogFile(const std::string& fileName,
                                               const std::string& historyName);

    /// The path of the log file once Open has run.
    std::filesystem::path Path() const;

    // --- for tests and benchmarks --------------------------------------------------------------
    struct Capacities {
        int32_t pending;  // mem_buffer
        int32_t file;     // file_buffer
    };
    Capacities BufferCapacities() const;
    /// Pending bytes not yet taken by the writer (always 0 once lines are being dropped).
    int32_t PendingBytes() const;
    /// Blocks until every accepted line has been written (or dropped) and the writer is idle;
    /// after Close, until the writer has closed the file and ended.
    void WaitUntilWritten() const;
    /// True once the writer thread has closed the file and ended.
    bool Finished() const;

private:
    enum class State { Created, Running, Failed, Finished };

    void Run();
    void WriteOut();
    void ReportWriteError(int error);

    const std::string appLogPathName;
    const std::string historicalAppLogName;
    const FileMode mode_;
    std::filesystem::path path_;

    mutable std::mutex mem_sync;
    // Wakes the writer; callers wake it only while it waits with nothing to do, so a writer busy
    // with a write is not woken once per line that arrives meanwhile.
    std::condition_variable wake_;
    bool writerIdle_ = false;
    // Set with every append, cleared when the writer takes the bytes: lets the writer look for
    // more lines for a moment before it sleeps, without taking the lock.
    std::atomic<bool> pendingHint_{false};
    // Wakes WaitUntilWritten.
    mutable std::condition_variable pulse_;
    StalwynByteBuffer mem_buffer{kBufferSize, 0};
    StalwynByteBuffer file_buffer{kBufferSize, 0};  // touched by the writer thread only
    int stream = -1;
    bool needClose = false;
    bool writing_ = false;  // the writer holds bytes it has not written yet
    bool reportedWriteError_ = false;
    State state_ = State::Created;
    std::thread writer_;
};

}  // namespace stalwyn
