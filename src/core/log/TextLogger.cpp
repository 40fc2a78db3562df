/*
 * Appends log lines to applog.txt from a short-lived thread. A log call builds its line, queues it
 * and starts a thread only when none is draining the queue; the file stays open just while that
 * thread runs. lock_ guards the queue and the writing flag but is released around each write, so
 * callers can queue lines meanwhile.
 */
#include "core/log/TextLogger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "core/log/LogFileWriter.h"
#include "core/log/LogLine.h"

namespace stalwyn {

TextLogger::TextLogger() : path_(LogFileWriter::RotateLogFile("applog.txt", "applog_history.txt")) {
    // Rotation has just moved any older file away, so with O_EXCL creation fails if another has
    // appeared since.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot create " + path_.string());
    }
    ::close(fd);
}

TextLogger::~TextLogger() {
    WaitUntilWritten();
    // The thread signals idle_ while still holding lock_, so it must have ended before the members
    // it uses are destroyed.
    if (write_.joinable()) write_.join();
}

void TextLogger::LogInfo(const text::DateTime& time, std::string_view tag,
                         std::string_view message) {
    WriteBytes(LogLine::Build(LogLine::InfoPrefix, time, tag, message));
}

void TextLogger::LogWarning(const text::DateTime& time, std::string_view tag,
                            std::string_view message) {
    WriteBytes(LogLine::Build(LogLine::WarningPrefix, time, tag, message));
}

void TextLogger::LogError(const text::DateTime& time, std::string_view tag,
                          std::string_view message) {
    WriteBytes(LogLine::Build(LogLine::ErrorPrefix, time, tag, message));
}

void TextLogger::WriteBytes(std::string bytes) {
    std::lock_guard lock(lock_);
    queue_.push_back(std::move(bytes));
    if (writing_) return;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd_ < 0) {
        // Nothing can take the lines: drop them instead of letting the queue grow.
        if (!reportedError_) {
            reportedError_ = true;
            std::fprintf(stderr, "applog.txt: open failed (%s); lines are dropped\n",
                         std::strerror(errno));
        }
        queue_.clear();
        return;
    }
    writing_ = true;
    // The previous write has already finished its last callback; collect its thread.
    if (write_.joinable()) write_.join();
    write_ = std::thread([this] { WriteCallBack(); });
}

void TextLogger::WriteCallBack() {
    std::unique_lock lock(lock_);
    while (!queue_.empty()) {
        const std::string bytes = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        size_t done = 0;
        while (done < bytes.size()) {
            // A write may take fewer bytes than offered: if 4 of 10 are taken, done becomes 4 and
            // the next call offers the remaining 6.
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;  // the line is lost; the next one may still go through
            done += static_cast<size_t>(n);
        }
        lock.lock();
    }
    ::close(fd_);
    fd_ = -1;
    // Cleared under the same hold of lock_ that found the queue empty; otherwise a line queued in
    // between would start no thread and stay behind.
    writing_ = false;
    idle_.notify_all();
}

void TextLogger::WaitUntilWritten() {
    std::unique_lock lock(lock_);
    idle_.wait(lock, [this] { return !writing_; });
}

}  // namespace stalwyn
