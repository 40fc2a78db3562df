#pragma once
// File operations for the remote Lua debugger, which mirrors Lua files onto the device. Built
// into every build type unless STALWYN_REMOTE_LUA_DEBUG is turned off, and confined to the
// Lua code folder (Config::ExternalLuaCodePath()): a path, absolute or relative to that folder,
// that leads anywhere else (by "..", an absolute path elsewhere or a symbolic link) is refused
// with std::invalid_argument. Other failures throw std::filesystem::filesystem_error or
// std::runtime_error; the binding turns both into errors of the calling script, except in
// DeleteDirectory, which reports them on the engine console.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stalwyn {

class LuaRemoteDebugHelper {
public:
    /// A folder or a file exists there.
    static bool Exists(std::string_view path);
    /// Creates the folder and missing parents.
    static void CreateDirectory(std::string_view path);
    /// Every "*.lua" file below `root` (given without a trailing separator): its path relative to
    /// `root` with "/" separators and its last write time in UTC as ticks (100 ns since
    /// 0001-01-01). Empty when `root` does not exist.
    static std::vector<std::pair<std::string, int64_t>> GetAllLuaFiles(std::string_view root);
    /// Creates the parent folder when missing and replaces the file with `content`.
    static void WriteFile(std::string_view path, const std::vector<uint8_t>& content);
    static void DeleteFile(std::string_view path);
    /// Deletes every file below the folder; the folders stay.
    static void ClearDirectory(std::string_view path);
    /// Deletes the folder with everything in it; a missing folder does nothing; failures are
    /// reported on the engine console.
    static void DeleteDirectory(std::string_view path);

    /// The path inside the Lua code folder that `path` names; throws std::invalid_argument when
    /// it leads outside.
    static std::string Confine(std::string_view path);
    /// Ticks of a Unix time in nanoseconds.
    static int64_t TicksFromUnixNanoseconds(int64_t nanoseconds);
};

}  // namespace stalwyn
