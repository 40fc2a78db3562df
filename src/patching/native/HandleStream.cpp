#include "patching/native/HandleStream.h"

#include "patching/native/NurvoFSDLL.h"
#include "patching/native/PooledTransfer.h"
#include "patching/native/StreamErrors.h"

namespace stalwyn {

namespace {

[[noreturn]] void SeekFailed(const char* message) {
    if (message) throw IOException(message);
    throw IOException();
}

}  // namespace

bool HandleStream::IsOpen() const { return handle_ != NurvoFSDLL::INVALID_NURVOFSHANDLE; }

int64_t HandleStream::Length() const {
    if (!CanRead()) throw ObjectDisposedException(native_.disposedName);
    return native_.length(handle_);
}

int64_t HandleStream::Position() const {
    if (!CanRead()) throw ObjectDisposedException(native_.disposedName);
    return native_.position(handle_);
}

void HandleStream::SetPosition(int64_t value) {
    if (Seek(value, SeekOrigin::Begin) != value) throw IOException("seek error");
}

int64_t HandleStream::Seek(int64_t offset, SeekOrigin origin) {
    int32_t native = 0;
    switch (origin) {
        case SeekOrigin::Begin:
            native = NURVOFS_SEEK_BEGIN;
            break;
        case SeekOrigin::Current:
            native = NURVOFS_SEEK_CURRENT;
            break;
        case SeekOrigin::End:
            native = NURVOFS_SEEK_END;
            break;
    }
    if (!CanSeek() || native == 0) SeekFailed(native_.seekError);
    const int64_t position = native_.seek(handle_, offset, native);
    if (position < 0) SeekFailed(native_.seekError);
    return position;
}

void HandleStream::SetLength(int64_t) {
    throw NotImplementedException();
}

int32_t HandleStream::Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    if (CanRead()) {
        int64_t last = 0;
        const int32_t total =
            detail::PooledRead(buffer, offset, count, last, [&](void* block, int32_t n) {
                return native_.read(handle_, block, n);
            });
        if (last >= 0 || total > 0) return total;
    }
    if (!CanRead()) throw ObjectDisposedException(native_.disposedName);
    throw IOException("read error");
}

void HandleStream::Dispose(bool disposing) {
    if (handle_ != NurvoFSDLL::INVALID_NURVOFSHANDLE) {
        native_.close(handle_);
        handle_ = NurvoFSDLL::INVALID_NURVOFSHANDLE;
    }
    Stream::Dispose(disposing);
}

}  // namespace stalwyn
