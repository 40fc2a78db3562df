#pragma once
// The image cache: the folder "image" beside the persistent data folder, fixed and created the
// first time it is used. A cached picture is the file of its cache name in that folder; files are
// never expired. A cache name must name a file directly in the folder: "", ".", ".." and names
// with a separator are refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stalwyn::NetWork::HTTP {

class HttpImageConfig {
public:
    static const std::string& imagePath();
    /// The client's shutdown: the folder is derived again at the next use.
    static void Shutdown();
    static bool IsCacheName(std::string_view fileName);

    static void CheckPath();
    /// Replaces the cache file; false for a refused name or a failed write (the old file stays).
    static bool SaveFile(const std::string& fileName, const std::vector<uint8_t>& bytes);
    static bool CheckHaveFile(const std::string& fileName);
    /// The whole cache file; none for a refused name or a missing file.
    static std::optional<std::vector<uint8_t>> ReadImageBytes(const std::string& fileName);
    static bool SaveFileByPath(const std::string& filePath, const std::vector<uint8_t>& bytes);
    static bool FileExist(const std::string& filePath);
};

}  // namespace stalwyn::NetWork::HTTP
