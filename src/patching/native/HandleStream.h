#pragma once
// The part both native file streams share: a handle of the layered file-system library, its
// length, position, seek, pooled read and close, through the library's functions for one kind of
// stream. The stream owns its handle and closes it once, on Dispose or when it is destroyed.
#include "patching/native/Stream.h"

namespace stalwyn {

class HandleStream : public Stream {
public:
    /// The library's functions for one kind of stream, and the texts its errors carry.
    struct Native {
        int64_t (*read)(int32_t handle, void* buf, int64_t n);
        int64_t (*seek)(int32_t handle, int64_t offset, int32_t origin);
        int64_t (*position)(int32_t handle);
        int64_t (*length)(int32_t handle);
        void (*close)(int32_t handle);
        /// The object name of ObjectDisposedException.
        const char* disposedName;
        /// The message of a failed seek; null for the platform's default text.
        const char* seekError;
    };

    ~HandleStream() override { Dispose(false); }

    using Stream::Dispose;

    bool CanRead() const override { return IsOpen(); }
    bool CanSeek() const override { return IsOpen(); }
    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t value) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t value) override;
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;

    int32_t handle() const { return handle_; }

protected:
    HandleStream(int32_t handle, const Native& native) : handle_(handle), native_(native) {}

    bool IsOpen() const;
    const Native& native() const { return native_; }
    void Dispose(bool disposing) override;

private:
    int32_t handle_;
    const Native& native_;
};

}  // namespace stalwyn
