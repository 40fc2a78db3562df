#pragma once
// A byte stream over an input stream of the layered file-system library. Every transfer goes
// through a 32 KiB block of MemoryPool_32K. The stream owns its handle and closes it once, on
// Dispose or when it is destroyed.
#include "patching/native/HandleStream.h"

namespace stalwyn {

class FileIStream : public HandleStream {
public:
    explicit FileIStream(int32_t handle);

    bool CanWrite() const override { return false; }
    void Flush() override;
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;
};

}  // namespace stalwyn
