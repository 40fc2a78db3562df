#include "patching/native/FileOStream.h"

#include <cstring>

#include "patching/native/NurvoFSDLL.h"
#include "patching/native/PooledTransfer.h"
#include "patching/native/StreamErrors.h"

namespace stalwyn {
namespace {
constexpr const char* kDisposedName = "osHandle_ == NurvoFSDLL.INVALID_NURVOFSHANDLE";
}

bool FileOStream::CanRead() const {
    return osHandle_ != NurvoFSDLL::INVALID_NURVOFSHANDLE;
}
bool FileOStream::CanSeek() const {
    return osHandle_ != NurvoFSDLL::INVALID_NURVOFSHANDLE;
}
bool FileOStream::CanWrite() const {
    return osHandle_ != NurvoFSDLL::INVALID_NURVOFSHANDLE;
}

int64_t FileOStream::Length() const {
    if (!CanRead()) throw ObjectDisposedException(kDisposedName);
    return NurvoFSDLL::nurvofs_ostream_GetLength(osHandle_);
}

int64_t FileOStream::Position() const {
    if (!CanRead()) throw ObjectDisposedException(kDisposedName);
    return NurvoFSDLL::nurvofs_ostream_GetPosition(osHandle_);
}

void FileOStream::SetPosition(int64_t value) {
    if (Seek(value, SeekOrigin::Begin) != value) throw IOException("seek error");
}

int64_t FileOStream::Seek(int64_t offset, SeekOrigin origin) {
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
    if (!CanSeek() || native == 0) throw IOException("seek error");
    const int64_t position = NurvoFSDLL::nurvofs_ostream_Seek(osHandle_, offset, native);
    if (position < 0) throw IOException("seek error");
    return position;
}

void FileOStream::SetLength(int64_t) {
    throw NotImplementedException();
}

int32_t FileOStream::Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    if (CanRead()) {
        int64_t last = 0;
        const int32_t total =
            detail::PooledRead(buffer, offset, count, last, [&](void* block, int32_t n) {
                return NurvoFSDLL::nurvofs_ostream_Read(osHandle_, block, n);
            });
        if (last >= 0 || total > 0) return total;
    }
    if (!CanRead()) throw ObjectDisposedException(kDisposedName);
    throw IOException("read error");
}

void FileOStream::Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    int64_t last = 0;
    if (CanWrite()) {
        void* block = MemoryPool_32K::Alloc();
        int32_t written = 0;
        try {
            for (;;) {
                const int32_t n = std::min(MemoryPool_32K::Size, count);
                if (n > 0 &&
                    (offset < 0 || static_cast<size_t>(offset) + written + n > buffer.size()))
                    throw std::out_of_range("write outside the caller's buffer");
                if (n > 0)
                    std::memcpy(block, buffer.data() + offset + written, static_cast<size_t>(n));
                last = NurvoFSDLL::nurvofs_ostream_Write(osHandle_, block, n);
                count -= static_cast<int32_t>(std::max<int64_t>(last, 0));
                if (last != n) break;
                written += static_cast<int32_t>(last);
                if (count <= 0) break;
            }
        } catch (...) {
            MemoryPool_32K::Free(block);
            throw;
        }
        MemoryPool_32K::Free(block);
        if (last >= 0) return;
    }
    if (count <= 0) return;
    if (!CanWrite()) throw ObjectDisposedException(kDisposedName);
    throw IOException("write error");
}

void FileOStream::Dispose(bool disposing) {
    if (osHandle_ != NurvoFSDLL::INVALID_NURVOFSHANDLE) {
        NurvoFSDLL::nurvofs_ostream_Close(osHandle_);
        osHandle_ = NurvoFSDLL::INVALID_NURVOFSHANDLE;
    }
    Stream::Dispose(disposing);
}

}  // namespace stalwyn
