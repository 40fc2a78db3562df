#pragma once
// A byte stream over an output stream of the layered file-system library (which reads too). Every
// transfer goes through a 32 KiB block of MemoryPool_32K. A short write of the library ends Write
// without an error: callers that must not lose data compare the position afterwards.
#include "patching/native/Stream.h"

namespace stalwyn {

class FileOStream : public Stream {
public:
    explicit FileOStream(int32_t handle) : osHandle_(handle) {}
    ~FileOStream() override { Dispose(false); }

    using Stream::Dispose;

    bool CanRead() const override;
    bool CanSeek() const override;
    bool CanWrite() const override;
    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t value) override;
    void Flush() override {}
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t value) override;
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;

    int32_t handle() const { return osHandle_; }

protected:
    void Dispose(bool disposing) override;

private:
    int32_t osHandle_;
};

}  // namespace stalwyn
