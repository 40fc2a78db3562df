#pragma once
// An application file logger without a writer thread of its own: lines queue under a lock, and the
// first queued line opens "applog.txt" for appending and starts an asynchronous write; each
// completed write starts the next queued line or, with the queue empty, closes the file again.
// It does not echo to the console.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "core/log/FormattingLogger.h"

namespace stalwyn {

class TextLogger : public FormattingLogger {
public:
    /// Rotates "applog.txt" to "applog_history.txt" and creates the empty file. Raises the file
    /// error when that fails.
    TextLogger();
    /// Waits for the queued lines to be written.
    ~TextLogger() override;

    void LogInfo(const text::DateTime& time, std::string_view tag,
                 std::string_view message) override;
    void LogWarning(const text::DateTime& time, std::string_view tag,
                    std::string_view message) override;
    void LogError(const text::DateTime& time, std::string_view tag,
                  std::string_view message) override;

    /// Blocks until the queue is empty and the file is closed again (tests).
    void WaitUntilWritten();

private:
    void WriteBytes(std::string bytes);
    void WriteCallBack();

    std::filesystem::path path_;
    std::mutex lock_;
    std::condition_variable idle_;
    std::deque<std::string> queue_;
    bool writing_ = false;
    bool reportedError_ = false;
    int fd_ = -1;
    std::thread write_;
};

}  // namespace stalwyn
