#pragma once
// A byte stream over an output stream of the layered file-system library (which reads too). Every
// transfer goes through a 32 KiB block of MemoryPool_32K. A short write of the library ends Write
// without an error: callers that must not lose data compare the position afterwards.
#include "patching/native/HandleStream.h"

namespace stalwyn {

class FileOStream : public HandleStream {
public:
    explicit FileOStream(int32_t handle);

    bool CanWrite() const override { return IsOpen(); }
    void Flush() override {}
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;
};

}  // namespace stalwyn
