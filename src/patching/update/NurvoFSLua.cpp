// NurvoFS for the scripts: reading content through the overlays of the layered file system (the
// main resource's and those of the sub-resources) and the roots they stand on. Setting the roots,
// mounting overlays, the log callback and the release stay with the host. A stream a script opens
// reads in the binding's byte form: Read(count) gives the bytes read as a string, shorter at the
// end of the file; the stream closes on Close/Dispose or when the script drops it.
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "patching/native/NurvoFS.h"
#include "patching/update/RegisterUpdateLua.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

namespace {

std::shared_ptr<FileIStream> OpenIStreamFromMain(const std::string& path) {
    return NurvoFS::OpenIStreamFromMain(path);
}
std::shared_ptr<FileIStream> OpenIStream(const std::string& resName, const std::string& path) {
    return NurvoFS::OpenIStream(resName, path);
}
std::optional<std::vector<std::string>> GetAllFilesFromMain(const std::string& dir) {
    return NurvoFS::GetAllFilesFromMain(dir);
}
std::string InternalPath() { return NurvoFS::InternalPath(); }
std::string ExternalPath() { return NurvoFS::ExternalPath(); }
bool IsEditor() { return NurvoFS::IsEditor(); }

// At most what is left of the stream, so a script's count never sizes a buffer beyond the file.
std::vector<uint8_t> Read(FileIStream* stream, int64_t count) {
    if (count < 0) throw std::invalid_argument("count must not be negative");
    const int64_t left = std::max<int64_t>(0, stream->Length() - stream->Position());
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min({count, left, int64_t{1} << 30})));
    const int32_t read = stream->Read(bytes, 0, static_cast<int32_t>(bytes.size()));
    bytes.resize(static_cast<size_t>(std::max(0, read)));
    return bytes;
}
int64_t Seek(FileIStream* stream, int64_t offset, int32_t origin) {
    if (origin < 0 || origin > 2) throw std::invalid_argument("origin must be 0 (begin), 1 (current) or 2 (end)");
    return stream->Seek(offset, static_cast<SeekOrigin>(origin));
}
void Close(FileIStream* stream) { stream->Close(); }
void Dispose(FileIStream* stream) { stream->Dispose(); }

}  // namespace

void InstallNurvoFSLua(lua_State* L) {
    using S = FileIStream;
    lua::LuaSharedClass<S>(L, "FileIStream")
        .Property<&S::CanRead>("CanRead")
        .Property<&S::CanSeek>("CanSeek")
        .Property<&S::CanWrite>("CanWrite")
        .Property<&S::Length>("Length")
        .Property<&S::Position, &S::SetPosition>("Position")
        .Method<&Read>("Read")
        .Method<&Seek>("Seek")
        .Method<&Close>("Close")
        .Method<&Dispose>("Dispose");
    lua::LuaClass<NurvoFS>(L, "NurvoFS")
        .Property<&InternalPath>("InternalPath")
        .Property<&ExternalPath>("ExternalPath")
        .Property<&IsEditor>("IsEditor")
        .Function<&OpenIStreamFromMain>("OpenIStreamFromMain")
        .Function<&OpenIStream>("OpenIStream")
        .Function<&GetAllFilesFromMain>("GetAllFilesFromMain");
}

}  // namespace stalwyn
