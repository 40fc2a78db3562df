/*
 * Keeps downloaded pictures as files in one image folder, addressed by plain file name. Saving,
 * checking and reading by name all go through IsCacheName first, then work on the path under
 * imagePath. Failures come back as false or an empty optional, not as file-system exceptions.
 */
#include "net/HttpImageConfig.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "core/paths/PathTool.h"
#include "platform/engine/Application.h"

namespace stalwyn::NetWork::HTTP {

// Worked out and created once, on first use; the folder lies beside the persistent data folder,
// not in it.
const std::string& HttpImageConfig::imagePath() {
    static const std::string path = [] {
        std::string folder =
            PathTool::PathCombine(engine::Application::persistentDataPath(), "../image");
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        return folder;
    }();
    return path;
}

// Keeps names inside the folder: "a.png" passes, "sub/a.png" and ".." do not.
bool HttpImageConfig::IsCacheName(std::string_view fileName) {
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of("/\\") == std::string_view::npos;
}

// Runs before each save by name, so a folder deleted while the program runs is made again.
void HttpImageConfig::CheckPath() {
    std::error_code ec;
    std::filesystem::create_directories(imagePath(), ec);
}

bool HttpImageConfig::SaveFile(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    if (!IsCacheName(fileName)) return false;
    CheckPath();
    return SaveFileByPath(imagePath() + "/" + fileName, bytes);
}

bool HttpImageConfig::CheckHaveFile(const std::string& fileName) {
    return IsCacheName(fileName) && FileExist(imagePath() + "/" + fileName);
}

std::optional<std::vector<uint8_t>> HttpImageConfig::ReadImageBytes(const std::string& fileName) {
    if (!IsCacheName(fileName)) return std::nullopt;
    std::ifstream in(imagePath() + "/" + fileName, std::ios::binary);
    if (!in) return std::nullopt;
    // An existing empty file yields an empty vector, which differs from nullopt.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool HttpImageConfig::SaveFileByPath(const std::string& filePath,
                                     const std::vector<uint8_t>& bytes) {
    // Two downloads of one picture may finish together; each renames a whole file into place, so
    // a reader never sees a half-written one.
    static std::atomic<unsigned> counter{0};
    // Process id and counter keep parallel writers apart, as in "a.png.part-4242-0". The temporary
    // file lies next to its target, so the rename stays within one folder.
    const std::string temp =
        filePath + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    // The inner scope has closed the stream by now; renaming earlier could expose a file whose
    // buffered bytes were still unwritten.
    std::filesystem::rename(temp, filePath, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}

bool HttpImageConfig::FileExist(const std::string& filePath) {
    std::error_code ec;
    return std::filesystem::is_regular_file(filePath, ec);
}

}  // namespace stalwyn::NetWork::HTTP
