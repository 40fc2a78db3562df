#include "net/http/HttpImageConfig.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/paths/PathTool.h"
#include "platform/device/Application.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/ConfinedPath.h"

namespace stalwyn::NetWork::HTTP {

namespace {

std::optional<std::string>& CachedImagePath() {
    static std::optional<std::string> path;
    return path;
}

}  // namespace

const std::string& HttpImageConfig::imagePath() {
    std::optional<std::string>& path = CachedImagePath();
    if (!path) {
        path = PathTool::PathCombine(engine::Application::persistentDataPath(), "../image");
        std::error_code ec;
        std::filesystem::create_directories(*path, ec);
    }
    return *path;
}

void HttpImageConfig::Shutdown() { CachedImagePath().reset(); }

bool HttpImageConfig::IsCacheName(std::string_view fileName) {
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of("/\\") == std::string_view::npos &&
           !engine::ConfinedPath::NameProblem(fileName);
}

namespace {
// The cache file of a checked name, unless a link planted in the cache leads out of it.
std::optional<std::string> CacheFile(std::string_view fileName) {
    if (!HttpImageConfig::IsCacheName(fileName)) return std::nullopt;
    return engine::ConfinedPath::Beneath(HttpImageConfig::imagePath(), fileName);
}
}  // namespace

void HttpImageConfig::CheckPath() {
    std::error_code ec;
    std::filesystem::create_directories(imagePath(), ec);
}

bool HttpImageConfig::SaveFile(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    CheckPath();
    const auto file = CacheFile(fileName);
    return file && SaveFileByPath(*file, bytes);
}

bool HttpImageConfig::CheckHaveFile(const std::string& fileName) {
    const auto file = CacheFile(fileName);
    return file && FileExist(*file);
}

std::optional<std::vector<uint8_t>> HttpImageConfig::ReadImageBytes(const std::string& fileName) {
    const auto file = CacheFile(fileName);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool HttpImageConfig::SaveFileByPath(const std::string& filePath,
                                     const std::vector<uint8_t>& bytes) {
    // Two downloads of one picture may finish together; each renames a whole file into place, so
    // a reader never sees a half-written one.
    return engine::AtomicFile::Replace(
               filePath,
               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
               engine::AtomicFile::Durability::Process)
        .empty();
}

bool HttpImageConfig::FileExist(const std::string& filePath) {
    std::error_code ec;
    return std::filesystem::is_regular_file(filePath, ec);
}

}  // namespace stalwyn::NetWork::HTTP
