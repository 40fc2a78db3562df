#pragma once
// The abstract byte stream the readers and writers of the subsystem sit on. Offsets are signed
// 64-bit; Read and Write take a buffer with an offset and a count, like every stream of the
// platform. Close and Dispose end the stream; the virtual Dispose(disposing) does the work once.
#include <cstdint>
#include <span>

namespace stalwyn {

enum class SeekOrigin : int32_t { Begin = 0, Current = 1, End = 2 };

class Stream {
public:
    virtual ~Stream() = default;
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    virtual bool CanRead() const = 0;
    virtual bool CanSeek() const = 0;
    virtual bool CanWrite() const = 0;
    virtual int64_t Length() const = 0;
    virtual int64_t Position() const = 0;
    virtual void SetPosition(int64_t value) = 0;
    virtual void Flush() = 0;
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual void SetLength(int64_t value) = 0;
    /// Reads up to count bytes into buffer[offset..]; 0 at the end.
    virtual int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) = 0;
    virtual void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) = 0;

    void Close() { Dispose(); }
    void Dispose() { Dispose(true); }

protected:
    virtual void Dispose(bool disposing) { (void)disposing; }
};

}  // namespace stalwyn
