#include "core/log/LogFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <system_error>
#include <utility>

#include "core/paths/Config.h"
#include "core/paths/PathTool.h"

namespace stalwyn {

namespace {
// How many times an idle writer yields the processor, looking for new lines, before it sleeps.
constexpr int kLookouts = 64;
}  // namespace

LogFileWriter::LogFileWriter(std::string fileName, std::string historyName, FileMode mode)
    : appLogPathName(std::move(fileName)),
      historicalAppLogName(std::move(historyName)),
      mode_(mode) {}

LogFileWriter::~LogFileWriter() {
    {
        std::lock_guard lock(mem_sync);
        needClose = true;
    }
    wake_.notify_all();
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
        wake_.notify_all();
        pulse_.notify_all();
        throw;
    }
}

void LogFileWriter::WriteString(std::string_view line) {
    bool wake = false;
    {
        std::lock_guard lock(mem_sync);
        if (state_ == State::Failed || state_ == State::Finished) return;
        const auto n = static_cast<int64_t>(line.size());
        const int64_t room = int64_t(mem_buffer.Capacity()) - mem_buffer.WriteIndex();
        if (n > room && n <= kMaxPending) {
            // Grow by at least what is pending already, so a burst costs a few copies rather
            // than one per 1024 bytes; never asking for more than the buffer can ever hold.
            const int64_t spare = kMaxPending - mem_buffer.Capacity();
            const int64_t want = std::max(n, std::min<int64_t>(mem_buffer.Length(), spare));
            mem_buffer.TailSpace(static_cast<int32_t>(want));
        }
        mem_buffer.WriteString(line);
        pendingHint_.store(true, std::memory_order_relaxed);
        wake = writerIdle_;
        writerIdle_ = false;
    }
    if (wake) wake_.notify_one();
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
    wake_.notify_all();
    pulse_.notify_all();
}

std::filesystem::path LogFileWriter::Path() const {
    std::lock_guard lock(mem_sync);
    return path_;
}

void LogFileWriter::Run() {
    std::unique_lock lock(mem_sync);
    // The writer takes the lock back by trying a few times before it waits for it: a writer
    // asleep on the lock would cost the caller holding it a wake-up call when it lets go.
    const auto relock = [&lock] {
        for (int i = 0; i < kLookouts; ++i) {
            if (lock.try_lock()) return;
            std::this_thread::yield();
        }
        lock.lock();
    };
    while (true) {
        if (mem_buffer.Length() == 0 && !needClose) {
            // Lines often come in runs: look out for the next one for a little while, giving the
            // processor away meanwhile, before sleeping until a caller has to wake this thread.
            lock.unlock();
            for (int i = 0; i < kLookouts && !pendingHint_.load(std::memory_order_relaxed); ++i)
                std::this_thread::yield();
            relock();
        }
        if (mem_buffer.Length() == 0 && !needClose) {
            writerIdle_ = true;
            wake_.wait(lock, [this] { return mem_buffer.Length() > 0 || needClose; });
            writerIdle_ = false;
        }
        if (mem_buffer.Length() > 0) {
            // file_buffer is always drained here, so taking the pending bytes is an exchange of
            // the two buffers; the one left pending is then empty, and back at 4096 bytes if it
            // had grown.
            swap(file_buffer, mem_buffer);
            pendingHint_.store(false, std::memory_order_relaxed);
            if (mem_buffer.Capacity() > kBufferSize) {
                mem_buffer = StalwynByteBuffer(kBufferSize, 0);
            } else {
                mem_buffer.MoveReadIndex(mem_buffer.Length());
            }
            writing_ = true;
            lock.unlock();
            WriteOut();
            relock();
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
