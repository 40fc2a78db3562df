#include "patching/native/FileIStream.h"

#include "patching/native/NurvoFSDLL.h"
#include "patching/native/StreamErrors.h"

namespace stalwyn {

namespace {

constexpr HandleStream::Native kInput{
    .read = &NurvoFSDLL::nurvofs_istream_Read,
    .seek = &NurvoFSDLL::nurvofs_istream_Seek,
    .position = &NurvoFSDLL::nurvofs_istream_GetPosition,
    .length = &NurvoFSDLL::nurvofs_istream_GetLength,
    .close = &NurvoFSDLL::nurvofs_istream_Close,
    .disposedName = "isHandle_ == NurvoFSDLL.INVALID_NURVOFSHANDLE",
    .seekError = nullptr,
};

}  // namespace

FileIStream::FileIStream(int32_t handle) : HandleStream(handle, kInput) {}

void FileIStream::Flush() {
    throw NotImplementedException();
}

void FileIStream::Write(std::span<const uint8_t>, int32_t, int32_t) {
    throw NotImplementedException();
}

}  // namespace stalwyn
