#pragma once
// The library's enumerations as the subsystem uses them, and the names of its files and folders.
#include <cstdint>
#include <string_view>

namespace stalwyn {

enum class NurvoFS_FileType : int32_t { Unknown = -1, None = 0, REGULAR = 1, DIRECTORY = 2 };

enum class NurvoFS_LogLevel : int32_t { LogInfo = 1, LogWarn = 2, LogErr = 3 };

struct ConstValue {
    static constexpr std::string_view VersionMeta = "version.json";
    static constexpr std::string_view FileMeta = "files.json";
    static constexpr std::string_view PatchMeta = "patch.json";
    static constexpr std::string_view AppUpdateMeta = "appupdate.json";
    static constexpr std::string_view ResName_Main = "main";
    static constexpr std::string_view Overlay_cache = "cache";
    static constexpr std::string_view Overlay_temp = "temp";
};

/// A library result outside the enumeration counts as Unknown.
inline NurvoFS_FileType ToFileType(int32_t value) {
    switch (value) {
        case 0:
            return NurvoFS_FileType::None;
        case 1:
            return NurvoFS_FileType::REGULAR;
        case 2:
            return NurvoFS_FileType::DIRECTORY;
        default:
            return NurvoFS_FileType::Unknown;
    }
}

}  // namespace stalwyn
