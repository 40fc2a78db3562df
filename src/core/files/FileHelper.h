#pragma once
// File tests and streams over local files and streaming assets, reachable by the scripts.
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace stalwyn {

class FileHelper {
public:
    /// A path without ":" is tested as a local file (false outside the data folders, see
    /// engine::ConfinedPath::DataFolders). Anything else is taken as a URL: a GET is
    /// sent and the answer is true only when it already succeeded right after sending; this never
    /// waits, so a remote URL answers false.
    static bool IsExists(const std::string& path);
    /// The file opened for reading, or nullptr when it does not exist or lies outside the data
    /// folders (links resolved; refusals are logged).
    static std::unique_ptr<std::istream> GetExternalStream(const std::string& path);
    /// Fetches a file or streaming-assets URL and blocks the calling thread until it is done; a
    /// read-only stream over the received bytes, or nullptr when the fetch failed.
    static std::unique_ptr<std::istream> GetInternalStream(const std::string& path);
    /// Writes content, replacing any old file, to `path` below the editor's Lua code folder (the
    /// "luacode" folder beside the application data folder). A path that would leave that folder,
    /// by its spelling or through a link, is refused and logged. The file is replaced whole.
    static void WriteToLuaFile(std::string_view path, std::string_view content);
    static void WriteLogFile(std::string_view text);
};

}  // namespace stalwyn
