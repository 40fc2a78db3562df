#pragma once
// A byte stream over an input stream of the layered file-system library. Every transfer goes
// through a 32 KiB block of MemoryPool_32K. The stream owns its handle and closes it once, on
// Dispose or when it is destroyed.
#include "patching/native/Stream.h"

namespace stalwyn {

class FileIStream : public Stream {
public:
    explicit FileIStream(int32_t handle) : isHandle_(handle) {}
    ~FileIStream() override { Dispose(false); }

    using Stream::Dispose;

    bool CanRead() const override;
    bool CanSeek() const override;
    bool CanWrite() const override { return false; }
    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t value) override;
    void Flush() override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t value) override;
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;

    int32_t handle() const { return isHandle_; }

protected:
    void Dispose(bool disposing) override;

private:
    int32_t isHandle_;
};

}  // namespace stalwyn
