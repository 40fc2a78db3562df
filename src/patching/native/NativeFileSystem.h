#pragma once
// Plain files and folders through the library, and the app-package reader.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "patching/native/FileIStream.h"
#include "patching/native/FileOStream.h"
#include "patching/native/NurvoFSTypes.h"

namespace stalwyn {

class NativeFileSystem {
public:
    static NurvoFS_FileType GetFileType(const std::string& path);
    static int64_t GetFileSize(const std::string& path);
    static bool CreateDirectory(const std::string& dir);
    static bool RemoveFile(const std::string& path);
    static bool RemoveDirectory(const std::string& dir);
    static bool MoveDirectory(const std::string& srcdir, const std::string& desdir);
    static bool CleanEmptyDirectory(const std::string& dir);

    static std::unique_ptr<FileIStream> OpenIStream(const std::string& path);
    static std::unique_ptr<FileOStream> OpenOStream(const std::string& path);
    /// Null when nothing is there (silently) or when it is not a regular file (with an error line).
    static std::unique_ptr<FileIStream> OpenIStreamIfExist(const std::string& path);
    /// Every file below dir as full paths; nullopt when the library gives nothing or the text is
    /// not a JSON array of strings (with an error line).
    static std::optional<std::vector<std::string>> GetAllFiles(const std::string& dir);
    /// Copies in 32 KiB pieces; false when a side cannot be opened, a transfer fails or fewer
    /// bytes reach the destination than were read.
    static bool CopyFile(const std::string& srcpath, const std::string& destpath);
};

class AssetManagerSystem {
public:
    static std::unique_ptr<FileIStream> OpenIStream(const std::string& path);
};

}  // namespace stalwyn
