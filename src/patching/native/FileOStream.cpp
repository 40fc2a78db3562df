#include "patching/native/FileOStream.h"

#include <cstring>

#include "patching/native/NurvoFSDLL.h"
#include "patching/native/MemoryPool.h"
#include "patching/native/StreamErrors.h"

namespace stalwyn {

namespace {

constexpr HandleStream::Native kOutput{
    .read = &NurvoFSDLL::nurvofs_ostream_Read,
    .seek = &NurvoFSDLL::nurvofs_ostream_Seek,
    .position = &NurvoFSDLL::nurvofs_ostream_GetPosition,
    .length = &NurvoFSDLL::nurvofs_ostream_GetLength,
    .close = &NurvoFSDLL::nurvofs_ostream_Close,
    .disposedName = "osHandle_ == NurvoFSDLL.INVALID_NURVOFSHANDLE",
    .seekError = "seek error",
};

}  // namespace

FileOStream::FileOStream(int32_t handle) : HandleStream(handle, kOutput) {}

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
                last = NurvoFSDLL::nurvofs_ostream_Write(handle(), block, n);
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
    if (!CanWrite()) throw ObjectDisposedException(native().disposedName);
    throw IOException("write error");
}

}  // namespace stalwyn
