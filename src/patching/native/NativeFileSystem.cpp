#include "patching/native/NativeFileSystem.h"

#include <vector>

#include "patching/native/NativeText.h"
#include "patching/native/NurvoFSDLL.h"
#include "platform/device/Console.h"

namespace stalwyn {

NurvoFS_FileType NativeFileSystem::GetFileType(const std::string& path) {
    return ToFileType(NurvoFSDLL::nurvofs_native_GetFileType(path.c_str()));
}
int64_t NativeFileSystem::GetFileSize(const std::string& path) {
    return NurvoFSDLL::nurvofs_native_GetFileSize(path.c_str());
}
bool NativeFileSystem::CreateDirectory(const std::string& dir) {
    return NurvoFSDLL::nurvofs_native_CreateDirectory(dir.c_str());
}
bool NativeFileSystem::RemoveFile(const std::string& path) {
    return NurvoFSDLL::nurvofs_native_RemoveFile(path.c_str());
}
bool NativeFileSystem::RemoveDirectory(const std::string& dir) {
    return NurvoFSDLL::nurvofs_native_RemoveDirectory(dir.c_str());
}
bool NativeFileSystem::MoveDirectory(const std::string& srcdir, const std::string& desdir) {
    return NurvoFSDLL::nurvofs_native_MoveDirectory(srcdir.c_str(), desdir.c_str());
}
bool NativeFileSystem::CleanEmptyDirectory(const std::string& dir) {
    return NurvoFSDLL::nurvofs_native_CleanEmptyDirectory(dir.c_str());
}

std::unique_ptr<FileIStream> NativeFileSystem::OpenIStream(const std::string& path) {
    const int32_t h = NurvoFSDLL::nurvofs_native_OpenIStream(path.c_str());
    if (h == NurvoFSDLL::INVALID_NURVOFSHANDLE) return nullptr;
    return std::make_unique<FileIStream>(h);
}

std::unique_ptr<FileOStream> NativeFileSystem::OpenOStream(const std::string& path) {
    const int32_t h = NurvoFSDLL::nurvofs_native_OpenOStream(path.c_str());
    if (h == NurvoFSDLL::INVALID_NURVOFSHANDLE) return nullptr;
    return std::make_unique<FileOStream>(h);
}

std::unique_ptr<FileIStream> NativeFileSystem::OpenIStreamIfExist(const std::string& path) {
    const NurvoFS_FileType type = GetFileType(path);
    if (type == NurvoFS_FileType::None) return nullptr;
    if (type == NurvoFS_FileType::REGULAR) return OpenIStream(path);
    engine::Console::LogError("NativeFileSystem OpenIStreamIfExist file = " + path +
                              ", type != REGULAR");
    return nullptr;
}

std::optional<std::vector<std::string>> NativeFileSystem::GetAllFiles(const std::string& dir) {
    const std::optional<std::string> text = detail::TakeNativeText(
        [&](char** cell) { return NurvoFSDLL::nurvofs_native_GetAllFiles(dir.c_str(), cell); });
    if (!text) return std::nullopt;
    try {
        return detail::ParseStringArray(*text);
    } catch (const std::exception& e) {
        engine::Console::LogError("NativeFileSystem nurvofs_native_GetAllFiles dirpath = " + dir +
                                  ", ex = " + e.what());
        return std::nullopt;
    }
}

bool NativeFileSystem::CopyFile(const std::string& srcpath, const std::string& destpath) {
    std::unique_ptr<FileIStream> source = OpenIStream(srcpath);
    if (!source) return false;
    std::unique_ptr<FileOStream> dest = OpenOStream(destpath);
    if (!dest) {
        source->Close();
        return false;
    }
    bool ok = true;
    try {
        std::vector<uint8_t> buffer(32768);
        int64_t copied = 0;
        for (;;) {
            const int32_t got = source->Read(buffer, 0, static_cast<int32_t>(buffer.size()));
            if (got <= 0) break;
            dest->Write(buffer, 0, got);
            copied += got;
            // A short write ends Write quietly; the position tells.
            if (dest->Position() != copied) {
                ok = false;
                break;
            }
        }
    } catch (const std::exception&) {
        ok = false;
    }
    source->Close();
    dest->Close();
    return ok;
}

std::unique_ptr<FileIStream> AssetManagerSystem::OpenIStream(const std::string& path) {
    const int32_t h = NurvoFSDLL::nurvofs_assetmanager_OpenIStream(path.c_str());
    if (h == NurvoFSDLL::INVALID_NURVOFSHANDLE) return nullptr;
    return std::make_unique<FileIStream>(h);
}

}  // namespace stalwyn
