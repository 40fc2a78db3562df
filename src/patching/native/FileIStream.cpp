#include "patching/native/FileIStream.h"

#include "patching/native/NurvoFSDLL.h"
#include "patching/native/PooledTransfer.h"
#include "patching/native/StreamErrors.h"

namespace stalwyn {
namespace {
constexpr const char* kDisposedName = "isHandle_ == NurvoFSDLL.INVALID_NURVOFSHANDLE";
}

bool FileIStream::CanRead() const {
    return isHandle_ != NurvoFSDLL::INVALID_NURVOFSHANDLE;
}
bool FileIStream::CanSeek() const {
    return isHandle_ != NurvoFSDLL::INVALID_NURVOFSHANDLE;
}

int64_t FileIStream::Length() const {
    if (!CanRead()) throw ObjectDisposedException(kDisposedName);
    return NurvoFSDLL::nurvofs_istream_GetLength(isHandle_);
}

int64_t FileIStream::Position() const {
    if (!CanRead()) throw ObjectDisposedException(kDisposedName);
    return NurvoFSDLL::nurvofs_istream_GetPosition(isHandle_);
}

void FileIStream::SetPosition(int64_t value) {
    if (Seek(value, SeekOrigin::Begin) != value) throw IOException("seek error");
}

void FileIStream::Flush() {
    throw NotImplementedException();
}

int64_t FileIStream::Seek(int64_t offset, SeekOrigin origin) {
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
    if (!CanSeek() || native == 0) throw IOException();
    const int64_t position = NurvoFSDLL::nurvofs_istream_Seek(isHandle_, offset, native);
    if (position < 0) throw IOException();
    return position;
}

void FileIStream::SetLength(int64_t) {
    throw NotImplementedException();
}

int32_t FileIStream::Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    if (CanRead()) {
        int64_t last = 0;
        const int32_t total =
            detail::PooledRead(buffer, offset, count, last, [&](void* block, int32_t n) {
                return NurvoFSDLL::nurvofs_istream_Read(isHandle_, block, n);
            });
        if (last >= 0 || total > 0) return total;
    }
    if (!CanRead()) throw ObjectDisposedException(kDisposedName);
    throw IOException("read error");
}

void FileIStream::Write(std::span<const uint8_t>, int32_t, int32_t) {
    throw NotImplementedException();
}

void FileIStream::Dispose(bool disposing) {
    if (isHandle_ != NurvoFSDLL::INVALID_NURVOFSHANDLE) {
        NurvoFSDLL::nurvofs_istream_Close(isHandle_);
        isHandle_ = NurvoFSDLL::INVALID_NURVOFSHANDLE;
    }
    Stream::Dispose(disposing);
}

}  // namespace stalwyn
