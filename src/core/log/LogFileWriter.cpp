#include "core/log/LogFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "core/paths/Config.h"
#include "core/paths/PathTool.h"

namespace stalwyn {

LogFileWriter::LogFileWriter(std::string fileName, std::string historyName, FileMode mode)
    : appLogPathName(std::move(fileName)),
      historicalAppLogName(std::move(historyName)),
      mode_(mode) {}

LogFileWriter::~LogFileWriter() {
    {
        std::lock_guard lock(mem_sync);
        needClose = true;
    }
    pulse_.notify_all();
    if (writer_.joinable()) writer_.join();
    if (stream >= 0) ::close(stream);
}

std::filesystem::path LogFileWriter::RotateLogFile(const std::string& fileName,
                                                   const std::string& historyName) {
    namespace fs = std::filesystem;
    const fs::path path = PathTool::PathCombine(Config::ExternalPath(), fileName);
    if (fs::exists(path)) {
        // rename replaces the old history in one step, so there is never a moment without either
        // file.
        fs::rename(path, path.parent_path() / historyName);
    } else {
        fs::create_directories(path.parent_path());
    }
    return path;
}

void LogFileWriter::Open() {
    try {
        const std::filesystem::path path = RotateLogFile(appLogPathName, historicalAppLogName);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            throw std::system_error(errno, std::generic_category(),
                                    "cannot create " + path.string());
        }
        std::lock_guard lock(mem_sync);
        path_ = path;
        if (mode_ == FileMode::KeepOpen) {
            stream = fd;
        } else {
            ::close(fd);
        }
        state_ = State::Running;
        writer_ = std::thread(&LogFileWriter::Run, this);
    } catch (...) {
        std::lock_guard lock(mem_sync);
        state_ = State::Failed;
        mem_buffer = StalwynByteBuffer(kBufferSize, 0);
        pulse_.notify_all();
        throw;
    }
}

void LogFileWriter::WriteString(std::string_view line) {
    {
        std::lock_guard lock(mem_sync);
        if (state_ == State::Failed || state_ == State::Finished) return;
        mem_buffer.WriteString(line);
    }
    pulse_.notify_all();
}

void LogFileWriter::Close() {
    {
        std::lock_guard lock(mem_sync);
        needClose = true;
        // Nothing will ever drain a writer that was never opened.
        if (state_ == State::Created) {
            state_ = State::Finished;
            mem_buffer = StalwynByteBuffer(kBufferSize, 0);
        }
    }
    pulse_.notify_all();
}

std::filesystem::path LogFileWriter::Path() const {
    std::lock_guard lock(mem_sync);
    return path_;
}

void LogFileWriter::Run() {
    std::unique_lock lock(mem_sync);
    while (true) {
        pulse_.wait(lock, [this] { return mem_buffer.Length() > 0 || needClose; });
        if (mem_buffer.Length() > 0) {
            file_buffer.WriteByteBuffer(mem_buffer);
            if (mem_buffer.Capacity() > kBufferSize) {
                mem_buffer = StalwynByteBuffer(kBufferSize, 0);
            } else {
                mem_buffer.MoveReadIndex(mem_buffer.Length());
            }
            writing_ = true;
            lock.unlock();
            WriteOut();
            lock.lock();
            writing_ = false;
        }
        if (mem_buffer.Length() == 0) {
            if (needClose) {
                if (stream >= 0) {
                    ::close(stream);
                    stream = -1;
                }
                state_ = State::Finished;
                pulse_.notify_all();
                return;
            }
            if (file_buffer.Capacity() > kBufferSize)
                file_buffer = StalwynByteBuffer(kBufferSize, 0);
        }
        // Wakes WaitUntilWritten.
        pulse_.notify_all();
    }
}

void LogFileWriter::WriteOut() {
    const int32_t length = file_buffer.Length();
    const uint8_t* data = file_buffer.Buffer()->data() + file_buffer.ReadIndex();
    int fd = stream;
    if (mode_ == FileMode::ReopenEachWrite) {
        fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0) ReportWriteError(errno);
    }
    // write(2) hands the bytes to the system: that is the flush. A failed write drops this batch
    // rather than retrying it forever or letting it pile up; the writer goes on with new lines.
    int32_t done = 0;
    while (fd >= 0 && done < length) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(length - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ReportWriteError(n < 0 ? errno : EIO);
            break;
        }
        done += static_cast<int32_t>(n);
    }
    if (mode_ == FileMode::ReopenEachWrite && fd >= 0) ::close(fd);
    file_buffer.MoveReadIndex(length);
}

void LogFileWriter::ReportWriteError(int error) {
    // Once per file, and to standard error only: the engine console would feed the message back
    // into "engine.txt" and, when that is the failing file, loop.
    if (reportedWriteError_) return;
    reportedWriteError_ = true;
    std::fprintf(stderr, "%s: write failed (%s); failed lines are dropped\n",
                 appLogPathName.c_str(), std::strerror(error));
}

LogFileWriter::Capacities LogFileWriter::BufferCapacities() const {
    std::lock_guard lock(mem_sync);
    return {mem_buffer.Capacity(), file_buffer.Capacity()};
}

int32_t LogFileWriter::PendingBytes() const {
    std::lock_guard lock(mem_sync);
    return mem_buffer.Length();
}

void LogFileWriter::WaitUntilWritten() const {
    std::unique_lock lock(mem_sync);
    pulse_.wait(lock, [this] {
        // Once a close is asked for, "written" means the writer has finished and closed the file.
        return state_ != State::Running || (!needClose && mem_buffer.Length() == 0 && !writing_);
    });
}

bool LogFileWriter::Finished() const {
    std::lock_guard lock(mem_sync);
    return state_ == State::Finished;
}

}  // namespace stalwyn
